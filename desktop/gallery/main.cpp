// tobble_gallery: every part of the framework on screen. With no flags, the
// menu in a window; --example NAME opens one example; the launcher's flags
// (--headless, --seconds, --tap-every, --screenshot, --data-dir ...) work as
// they do for the game.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Gallery.h"
#include "GalleryRunner.h"
#include "LaunchOptions.h"

namespace {

void usage(const std::string& program) {
    std::printf("usage: %s [--example NAME] [--check-drawn] [launcher flags]\n       %s --list\nexamples:\n",
                program.c_str(), program.c_str());
    for (const ExampleEntry& entry : galleryExamples()) std::printf("  %-9s %s\n", entry.name, entry.summary);
    std::printf(
        "--check-drawn (headless, with --screenshot): fail unless the last frame differs from the "
        "first\n\nlauncher flags:\n%s",
        launchUsage(program).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "tobble_gallery";
    GalleryRun run;
    // Our own flags are taken out; the rest are the launcher's.
    std::vector<const char*> rest = {program.c_str()};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--example") == 0) {
            if (i + 1 >= argc || !findExample(argv[i + 1])) {
                std::fprintf(stderr, "%s: --example needs one of the names below\n", program.c_str());
                usage(program);
                return 2;
            }
            run.example = argv[++i];
        } else if (std::strcmp(argv[i], "--list") == 0) {
            for (const ExampleEntry& entry : galleryExamples())
                std::printf("%s\t%s\t%s\n", entry.name, entry.summary, entry.source);
            return 0;
        } else if (std::strcmp(argv[i], "--check-drawn") == 0) {
            run.checkDrawn = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    std::string error;
    switch (parseLaunchOptions(int(rest.size()), rest.data(), run.options, error)) {
        case LaunchParse::kHelp: usage(program); return 0;
        case LaunchParse::kError: std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str()); return 2;
        case LaunchParse::kRun: break;
    }
    if (run.checkDrawn && (!run.options.headless || run.options.screenshot.empty())) {
        std::fprintf(stderr, "%s: --check-drawn needs --headless and --screenshot\n", program.c_str());
        return 2;
    }
    return runGallery(run, program);
}
