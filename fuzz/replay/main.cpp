// Runs a fuzz target's entry point once on every file of the folders given:
// the seeds and the inputs that once crashed, replayed as a plain test in any
// build (the sanitizers then judge each run). Fails when a folder cannot be
// read or holds no file, so a moved or emptied seed folder cannot pass unseen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined only by the targets that set something up first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        std::vector<fs::path> files;
        for (fs::directory_iterator it(argv[i], error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error)) files.push_back(it->path());
        }
        if (error || files.empty()) {
            std::fprintf(stderr, "%s: no inputs in '%s'%s%s\n", argv[0], argv[i], error ? ": " : "",
                         error ? error.message().c_str() : "");
            return 1;
        }
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) {
                std::fprintf(stderr, "%s: cannot read '%s'\n", argv[0], file.c_str());
                return 1;
            }
            // A copy of its own for each input, as libFuzzer gives: a read past
            // the end is then caught by the sanitizers.
            std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
            std::copy(bytes.begin(), bytes.end(), data.get());
            LLVMFuzzerTestOneInput(data.get(), bytes.size());
        }
        std::printf("%s: %zu inputs from '%s'\n", argv[0], files.size(), argv[i]);
    }
    return 0;
}
