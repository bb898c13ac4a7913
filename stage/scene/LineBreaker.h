#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// How wide a glyph is on a line: its advance after `previous` (0 at a line's
// start), kerning included.
class GlyphMeasure {
public:
    virtual ~GlyphMeasure() = default;
    virtual float advance(uint32_t previous, uint32_t codePoint) const = 0;
};

// One line of a text: code points [begin, end), trailing spaces left out.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;
};

// Breaks `text` (code points) into lines no wider than `maxWidth` where it can;
// `maxWidth` zero or below breaks only at '\n'. A line that runs over breaks at
// a space: the last sentence end on it ('.', '!' or '?' before the space) when
// that leaves the line at least two fifths full, else the last space; never at
// a space followed by a number, so a number stays with the words before it. A
// word wider than the line is cut where it runs over. `out` is cleared first.
void breakLines(const std::vector<uint32_t>& text, float maxWidth, const GlyphMeasure& measure,
                std::vector<LineRange>& out);

}  // namespace stage
