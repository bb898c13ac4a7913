/*
 * Builds paths under the skeleton fixture directory and parses XML held in a string into an owning
 * pointer, so a test has nothing to delete.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Libs/TavAnimation/object/SkeletonData.h"
#include "Libs/TavAnimation/object/XMLDataParser.h"
#include "base/Log.h"
#include "support/LogLines.h"

namespace skeleton_test {

inline std::string fixture(const std::string& name) { return std::string(TOBBLE_TEST_FIXTURES) + "/skeleton/" + name; }

// A parsed skeleton that frees itself.
inline std::unique_ptr<SkeletonData> parse(const std::string& xml, float ratio = 1) {
    // A null from the parser becomes an empty pointer, so assert before use.
    return std::unique_ptr<SkeletonData>(XMLDataParser::parseSkeletonDocument(xml.data(), xml.size(), ratio));
}

using LogCapture = ::LogLines;

}  // namespace skeleton_test
