// Where text breaks into lines: at a sentence's end when there is one, never
// between a number and the words before it, at the last space otherwise.
#include "scene/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

// Every glyph one unit wide, so widths are counted in characters.
class OneEach : public GlyphMeasure {
public:
    float advance(uint32_t, uint32_t) const override { return 1; }
};

std::vector<std::string> lines(const std::string& text, float width) {
    const std::vector<uint32_t> cps(text.begin(), text.end());
    std::vector<LineRange> ranges;
    breakLines(cps, width, OneEach(), ranges);
    std::vector<std::string> out;
    for (const LineRange& r : ranges) out.push_back(text.substr(r.begin, r.end - r.begin));
    return out;
}

TEST(LineBreakerTest, BreaksAtSeamsAndKeepsNumbersWithTheirWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Fits: one line; no width: only hard breaks.
        {"Game Over. Your Score: 0", 40, {"Game Over. Your Score: 0"}},
        {"a b\nc d", 0, {"a b", "c d"}},
        {"", 10, {}},
        // The sentence's end rather than the last space that fits.
        {"Game Over. Your Score: 0", 16, {"Game Over.", "Your Score: 0"}},
        {"Game Over. New Highscore: 999999", 22, {"Game Over.", "New Highscore: 999999"}},
        // A number never starts a line while words before it can take it along.
        {"Your Score: 0", 12, {"Your", "Score: 0"}},
        {"Diem cua ban: 12", 14, {"Diem cua", "ban: 12"}},
        // A sentence end too early on the line is not worth a half-empty line.
        {"Hi. this line runs on", 14, {"Hi. this line", "runs on"}},
        // No space to break at: the word is cut where it runs over.
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        // Spaces at a break are dropped from the line's end.
        {"ab   cd", 3, {"ab", "cd"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text << " / " << c.width;
}

}  // namespace
}  // namespace stage
