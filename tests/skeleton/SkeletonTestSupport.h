#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Libs/TavAnimation/object/SkeletonData.h"
#include "Libs/TavAnimation/object/XMLDataParser.h"
#include "base/Log.h"

namespace skeleton_test {

inline std::string fixture(const std::string& name) { return std::string(TOBBLE_TEST_FIXTURES) + "/skeleton/" + name; }

// A parsed skeleton that frees itself.
inline std::unique_ptr<SkeletonData> parse(const std::string& xml, float ratio = 1) {
    return std::unique_ptr<SkeletonData>(XMLDataParser::parseSkeletonDocument(xml.data(), xml.size(), ratio));
}

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        _old = stage::setLogSink([this](stage::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { stage::setLogSink(_old); }
    bool contains(const std::string& piece) const {
        for (const std::string& line : lines) {
            if (line.find(piece) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    stage::LogSink _old;
};

}  // namespace skeleton_test
