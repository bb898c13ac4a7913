#pragma once

#include <vector>

namespace assetgen {

// A rectangle to place on a texture page; packRects fills page, x and y.
struct PackRect {
    int width = 0;
    int height = 0;
    int page = 0;
    int x = 0;
    int y = 0;
};

// The size of one texture page.
struct PageSize {
    int width = 0;
    int height = 0;
};

// Places every rectangle on power-of-two pages of at most maxSide x maxSide, `gap`
// pixels apart and from the page edges, in shelves ordered by height. One page is the
// smallest candidate size that holds everything; when none does, every page has the
// largest size. Empty rectangles go to page 0 at (0, 0). Returns the page sizes; empty
// when a rectangle is larger than a page.
std::vector<PageSize> packRects(std::vector<PackRect>& rects, int maxSide, int gap);

}  // namespace assetgen
