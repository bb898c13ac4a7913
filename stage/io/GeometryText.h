#pragma once

#include <string>

#include "base/Geometry.h"

namespace stage {

// Readers for the geometry text of property lists. Spaces may stand around
// any brace, comma or number; anything else malformed (missing parts, extra
// text, a number that is not finite) gives the zero value.

// "{w, h}" → Size.
Size sizeFromString(const std::string& text);
// "{x, y}" → Point.
Point pointFromString(const std::string& text);
// "{{x, y}, {w, h}}" → Rect.
Rect rectFromString(const std::string& text);

}  // namespace stage
