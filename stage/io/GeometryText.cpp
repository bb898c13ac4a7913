/*
 * Parses brace-and-comma text into sizes, points and rectangles with a small forward-only reader.
 * Each step of the reader skips spaces, consumes one token and reports success, so a whole format
 * is written as a chain of steps that stops at the first mismatch. The three public functions also
 * demand the end of the text, and return a fresh default value on failure because a failed chain
 * may have filled some fields already.
 */
#include "io/GeometryText.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "io/NumberText.h"

namespace stage {

namespace {

// A tiny cursor over the text: each step skips spaces first.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool expect(char c) {
        skipSpace();
        if (_at >= _text.size() || _text[_at] != c) return false;
        ++_at;
        return true;
    }

    // A number runs up to the next ',', '{' or '}'.
    bool number(float& out) {
        skipSpace();
        size_t end = _text.find_first_of(",{}", _at);
        // A number needs a delimiter after it, so text that is cut off inside a number fails here.
        // The delimiter itself is left for the next expect.
        if (end == std::string_view::npos) return false;
        double value = 0;
        // The range is checked before the cast, because a double beyond float's range, such as
        // 1e39, has no defined conversion.
        if (!parseDouble(_text.substr(_at, end - _at), value) || std::fabs(value) > FLT_MAX) return false;
        out = static_cast<float>(value);
        _at = end;
        return true;
    }

    bool pair(float& first, float& second) {
        return expect('{') && number(first) && expect(',') && number(second) && expect('}');
    }

    bool atEnd() {
        skipSpace();
        return _at == _text.size();
    }

private:
    void skipSpace() {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r'))
            ++_at;
    }

    std::string_view _text;
    size_t _at = 0;
};

}  // namespace

Size sizeFromString(const std::string& text) {
    Reader reader(text);
    Size size;
    // "{3, 4}" passes, while "{3, 4} x" fails at atEnd.
    if (!reader.pair(size.width, size.height) || !reader.atEnd()) return Size();
    return size;
}

Point pointFromString(const std::string& text) {
    Reader reader(text);
    Point point;
    if (!reader.pair(point.x, point.y) || !reader.atEnd()) return Point();
    return point;
}

Rect rectFromString(const std::string& text) {
    Reader reader(text);
    Rect rect;
    if (!reader.expect('{') || !reader.pair(rect.origin.x, rect.origin.y) || !reader.expect(',') ||
        !reader.pair(rect.size.width, rect.size.height) || !reader.expect('}') || !reader.atEnd())
        return Rect();
    return rect;
}

}  // namespace stage
