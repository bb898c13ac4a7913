/*
 * Gives a data folder a persistent random identifier. get() returns the stored value when it
 * passes isWellFormed(); otherwise it makes a new one, writes it to a temporary file and renames
 * that over the real one, so a reader never meets a half-written file. An empty string means
 * nothing could be kept.
 */
#include "DesktopDeviceId.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Log.h"

namespace {

std::string makeIdentifier() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    id.reserve(DesktopDeviceId::kLength);
    while (id.size() < DesktopDeviceId::kLength) {
        // Each draw supplies eight digits of four bits, so 32 digits take four draws.
        unsigned int bits = source();
        for (int k = 0; k < 8 && id.size() < DesktopDeviceId::kLength; ++k, bits >>= 4) id += kDigits[bits & 0xF];
    }
    return id;
}

std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    // A file that cannot be opened leaves the line empty, which isWellFormed() rejects by its
    // length.
    if (in) std::getline(in, line);
    return line;
}

}  // namespace

bool DesktopDeviceId::isWellFormed(const std::string& text) {
    if (text.size() != kLength) return false;
    for (char c : text) {
        // Uppercase digits are refused too, because makeIdentifier() writes only lowercase ones.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DesktopDeviceId::get(const std::string& folder) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    const std::string path = base + kFileName;
    std::string id = readFirstLine(path);
    if (isWellFormed(id)) return id;

    id = makeIdentifier();
    std::ostringstream temporary;
    // The process id keeps two processes from writing into the same temporary file.
    temporary << path << ".tmp-" << ::getpid();
    {
        std::ofstream out(temporary.str(), std::ios::trunc);
        out << id << '\n';
        out.flush();
        // Checked after the flush, because buffered output may fail only when it is really
        // written.
        if (!out) {
            stage::logAt(stage::LogLevel::kWarning, "DesktopDeviceId: cannot write %s", temporary.str().c_str());
            std::remove(temporary.str().c_str());
            return {};
        }
    }
    if (std::rename(temporary.str().c_str(), path.c_str()) != 0) {
        stage::logAt(stage::LogLevel::kWarning, "DesktopDeviceId: cannot keep the identifier in %s", path.c_str());
        std::remove(temporary.str().c_str());
        return {};
    }
    // Another process on the same folder may have renamed its value in last.
    const std::string kept = readFirstLine(path);
    return isWellFormed(kept) ? kept : id;
}
