#include "scene/LineBreaker.h"

namespace stage {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
// A sentence end is taken as the break only when it leaves the line this full.
constexpr float kSeamFill = 0.4f;

bool isDigit(uint32_t cp) { return cp >= '0' && cp <= '9'; }
bool endsSentence(uint32_t cp) { return cp == '.' || cp == '!' || cp == '?'; }

// The first code point after the spaces starting at `i`, or 0 at the end.
uint32_t nextWordStart(const std::vector<uint32_t>& text, size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i < text.size() ? text[i] : 0;
}

}  // namespace

void breakLines(const std::vector<uint32_t>& text, float maxWidth, const GlyphMeasure& measure,
                std::vector<LineRange>& out) {
    out.clear();
    const size_t n = text.size();
    const bool wrap = maxWidth > 0;
    size_t lineStart = 0;
    size_t lastSpace = kNone, lastSeam = kNone;
    float seamPen = 0;
    float pen = 0;
    uint32_t previous = 0;
    auto closeLine = [&](size_t end) {
        while (end > lineStart && text[end - 1] == ' ') --end;
        out.push_back({lineStart, end});
    };
    auto startLine = [&](size_t at) {
        lineStart = at;
        pen = 0;
        previous = 0;
        lastSpace = lastSeam = kNone;
    };
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = text[i];
        if (cp == '\n') {
            closeLine(i);
            startLine(i + 1);
            continue;
        }
        float step = measure.advance(previous, cp);
        if (wrap && cp != ' ' && i > lineStart && pen + step > maxWidth) {
            const size_t at = lastSeam != kNone && seamPen >= maxWidth * kSeamFill ? lastSeam : lastSpace;
            if (at != kNone) {
                // Break there and measure what follows again on the new line.
                closeLine(at);
                startLine(at + 1);
                i = at;
                continue;
            }
            closeLine(i);
            startLine(i);
            step = measure.advance(0, cp);
        }
        // The last of a run of spaces is the break, so the next line starts
        // with its word; a space at a line's start is none (the line would be empty).
        if (cp == ' ' && i > lineStart && !isDigit(nextWordStart(text, i))) {
            lastSpace = i;
            size_t before = i;
            while (before > lineStart && text[before - 1] == ' ') --before;
            if (before > lineStart && endsSentence(text[before - 1])) {
                lastSeam = i;
                if (before == i) seamPen = pen;
            }
        }
        pen += step;
        previous = cp;
    }
    if (n > 0) closeLine(n);
}

}  // namespace stage
