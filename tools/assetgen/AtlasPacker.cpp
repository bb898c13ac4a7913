#include "AtlasPacker.h"

#include <algorithm>

namespace assetgen {
namespace {

// Places rects[order[first..]] on one page in shelves; returns how many fit (a prefix).
size_t packShelves(std::vector<PackRect>& rects, const std::vector<size_t>& order, size_t first, PageSize page,
                   int pageIndex, int gap) {
    int x = gap;
    int y = gap;
    int shelfHeight = 0;
    size_t i = first;
    for (; i < order.size(); ++i) {
        PackRect& r = rects[order[i]];
        if (x + r.width + gap > page.width) {
            y += shelfHeight + gap;
            x = gap;
            shelfHeight = 0;
        }
        if (x + r.width + gap > page.width || y + r.height + gap > page.height) break;
        r.page = pageIndex;
        r.x = x;
        r.y = y;
        x += r.width + gap;
        shelfHeight = std::max(shelfHeight, r.height);
    }
    return i - first;
}

}  // namespace

std::vector<PageSize> packRects(std::vector<PackRect>& rects, int maxSide, int gap) {
    std::vector<size_t> order;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].width > 0 && rects[i].height > 0) {
            order.push_back(i);
        } else {
            rects[i].page = 0;
            rects[i].x = 0;
            rects[i].y = 0;
        }
    }
    // Tallest first, then widest, then input order: a fixed order gives fixed output.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
        return rects[a].width > rects[b].width;
    });

    std::vector<PageSize> candidates;
    for (int side = 32; side <= maxSide; side *= 2) {
        if (side / 2 >= 32) candidates.push_back({side, side / 2});
        candidates.push_back({side, side});
    }

    std::vector<PageSize> pages;
    size_t done = 0;
    while (done < order.size() || pages.empty()) {
        if (done == order.size()) {  // nothing to place at all: one minimal page
            pages.push_back(candidates.front());
            break;
        }
        int pageIndex = static_cast<int>(pages.size());
        size_t placed = 0;
        PageSize chosen = candidates.back();
        // Only a font that fits one page gets a smaller page: the text format gives every page one size.
        for (const PageSize& size : candidates) {
            if (done > 0) break;
            if (packShelves(rects, order, done, size, pageIndex, gap) == order.size() - done) {
                chosen = size;
                placed = order.size() - done;
                break;
            }
        }
        if (placed == 0) placed = packShelves(rects, order, done, chosen, pageIndex, gap);
        if (placed == 0) return {};  // a rectangle larger than the largest page
        pages.push_back(chosen);
        done += placed;
    }
    return pages;
}

}  // namespace assetgen
