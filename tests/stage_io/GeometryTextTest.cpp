/*
 * Feeds well-formed and malformed texts to the size, point and rectangle parsers. Spaces and tabs
 * around numbers and braces are accepted, but the whole text must match; otherwise the result is a
 * zero value, with no partly filled fields.
 */
#include "io/GeometryText.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

TEST(GeometryTextTest, SizesAndPoints) {
    struct Case {
        const char* text;
        float a, b;
    };
    // Rejected texts expect 0, 0 even where a first number was readable, as in "{1, 2". The
    // largest float is about 3.4e38, so 1e39 does not fit.
    const Case cases[] = {
        {"{30, 32}", 30, 32},
        {"{30,32}", 30, 32},
        {"  {  -1.5 ,\t2e2 }  ", -1.5f, 200},
        {"{+3, 0.25}", 3, 0.25f},
        {"{1, 2", 0, 0},      // unclosed
        {"{1}", 0, 0},        // one number
        {"{1, 2, 3}", 0, 0},  // three
        {"{1, 2} x", 0, 0},   // trailing text
        {"{a, 2}", 0, 0},
        {"{1 2, 3}", 0, 0},
        {"{nan, 1}", 0, 0},   // not finite
        {"{1e39, 1}", 0, 0},  // past float
        {"", 0, 0},
        {"{{1, 2}, {3, 4}}", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sizeFromString(c.text), Size(c.a, c.b));
        EXPECT_EQ(pointFromString(c.text), Point(c.a, c.b));
    }
}

TEST(GeometryTextTest, Rects) {
    struct Case {
        const char* text;
        Rect rect;
    };
    // The rejected rows vary the braces, commas and number count one at a time, so flat lists and
    // surplus braces also give an empty Rect.
    const Case cases[] = {
        {"{{2, 4}, {30, 32}}", Rect(2, 4, 30, 32)},
        {"{{2,4},{30,32}}", Rect(2, 4, 30, 32)},
        {" { { -2.5 , 4 } , { 30 , 0.5 } } ", Rect(-2.5f, 4, 30, 0.5f)},
        {"{{2, 4}, {30, 32}", Rect()},
        {"{{2, 4} {30, 32}}", Rect()},
        {"{{2, 4}, {30}}", Rect()},
        {"{2, 4, 30, 32}", Rect()},
        {"{{2, 4}, {30, 32}}}", Rect()},
        {"{30, 32}", Rect()},
        {"", Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rectFromString(c.text), c.rect);
    }
}

}  // namespace
}  // namespace stage
