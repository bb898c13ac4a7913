#include "AtlasPages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "Bitmap.h"
#include "ParticleFiles.h"
#include "PictureFiles.h"

namespace assetgen {
namespace {

constexpr const char* kFolder = "480_800/";
constexpr const char* kPageName = "pictures";
// The play screen's and the dialog's pictures, by path below the assets folder.
constexpr const char* kPictures[] = {
    "circle.png",         "blackCircle.png",    "bubble.png",         "Progressbar50.png",  "btnBack.png",
    "btnPause.png",       "btnPlay.png",        "btnSoundOn.png",     "btnSoundOff.png",    "9patch.png",
    "bgDialog.png",       "btnOk.png",          "btnCancel.png",      "btnNewGame.png",     "btnShare1.png",
    "brick/digits_0.png", "brick/digits_1.png", "brick/digits_2.png", "brick/digits_3.png", "brick/digits_4.png",
    "brick/digits_5.png", "brick/digits_6.png", "brick/digits_7.png", "brick/digits_8.png", "brick/digits_9.png",
};
// Bitmap-font pages the play screen's and the dialog's labels use, by path below the
// assets folder, and the toast's; the fonts have one density, so both pages hold
// them at their pixels.
constexpr const char* kFontPages[] = {"fonts/normal/30_0.png", "fonts/toast/20_0.png"};
// The particle effects' pictures (also embedded in their files), named as the files
// name them below particles/; one density, like the fonts.
constexpr const char* kParticlePictures[] = {"particleFire.png", "particleSpark.png", "particleStar.png"};
// The frame colour layers sample: opaque white, filled with their colour by the vertices.
constexpr const char* kSolidName = "pictures/solid";
// Side at 1x; the dense page uses twice as much, 16.
constexpr int kSolidSide = 8;
// Each picture's edge texels are repeated this far outwards, so linear filtering at
// a picture's border reads its own edge, as it does on a texture of its own.
constexpr int kExtrude = 2;
// Larger pages are not tried: if the pictures need more than this at either density, the run
// fails.
constexpr int kMaxPageSide = 2048;

std::string denseName(const std::string& path) {
    size_t dot = path.find_last_of('.');
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

bool readPng(AssetWriter& writer, const std::string& relPath, Bitmap& out) {
    std::string full = writer.prepare(relPath);
    SDL_Surface* loaded = full.empty() ? nullptr : IMG_Load(full.c_str());
    // Converting gives four bytes per pixel in R, G, B, A order whatever the PNG's own format,
    // which the row copy below relies on.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        std::fprintf(stderr, "assetgen: cannot read %s for the atlas: %s\n", relPath.c_str(), IMG_GetError());
        return false;
    }
    out = Bitmap(rgba->w, rgba->h, 0, 0, 0, 0);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y) std::copy_n(rows + y * rgba->pitch, rgba->w * 4, out.at(0, y));
    SDL_FreeSurface(rgba);
    return true;
}

// Copies the picture to (x, y) of the page with its edges extruded by kExtrude.
void blit(Bitmap& page, const Bitmap& picture, int x, int y) {
    // The loops run past the picture on each side, and clamping maps those positions to the
    // nearest edge texel. For a width of 10, px goes from -2 to 11, with -2 and -1 reading column
    // 0 and 10 and 11 reading column 9. Corners repeat the corner texel. The picture must not be
    // empty, and (x, y) must lie at least kExtrude inside the page.
    for (int py = -kExtrude; py < picture.height + kExtrude; ++py) {
        const int sy = std::clamp(py, 0, picture.height - 1);
        for (int px = -kExtrude; px < picture.width + kExtrude; ++px) {
            const int sx = std::clamp(px, 0, picture.width - 1);
            std::copy_n(picture.at(sx, sy), 4, page.at(x + px, y + py));
        }
    }
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

// The frame name and its pixels; the name is the plain 1x path even when the pixels come from the
// dense file.
struct Entry {
    std::string name;
    Bitmap picture;
};

// Entries and rects share one index throughout: rects[i] is the place of entries[i], while byName
// only changes the order of visiting them.
bool writePage(AssetWriter& writer, std::vector<Entry>& entries, const std::string& suffix) {
    std::vector<PackRect> rects(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Room for the repeated edges on both sides: a 20-pixel picture reserves 24.
        rects[i].width = entries[i].picture.width + 2 * kExtrude;
        rects[i].height = entries[i].picture.height + 2 * kExtrude;
    }
    // No extra gap is needed, since each rectangle carries its own border; neighbouring pictures
    // end up at least 4 pixels apart.
    std::vector<PageSize> pages = packRects(rects, kMaxPageSide, 0);
    // Covers both outcomes: no pages when a rectangle is larger than a page, and several pages
    // when the set is too big for one.
    if (pages.size() != 1) {
        std::fprintf(stderr, "assetgen: the pictures do not fit one %d-pixel page\n", kMaxPageSide);
        return false;
    }
    Bitmap page(pages[0].width, pages[0].height, 0, 0, 0, 0);
    // Names in order, so the file does not depend on the packing order.
    std::vector<size_t> byName(entries.size());
    for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return entries[a].name < entries[b].name; });
    std::string frames;
    for (size_t i : byName) {
        const Bitmap& picture = entries[i].picture;
        // Steps over the border, so the frame written below covers the picture alone and not its
        // repeated edges.
        const int x = rects[i].x + kExtrude, y = rects[i].y + kExtrude;
        blit(page, picture, x, y);
        frames += "\t\t<key>" + entries[i].name + "</key>\n\t\t<dict>\n";
        frames +=
            "\t\t\t<key>frame</key>\n\t\t\t<string>" + rectText(x, y, picture.width, picture.height) + "</string>\n";
        frames += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        frames += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        frames += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" + rectText(0, 0, picture.width, picture.height) +
                  "</string>\n";
        frames += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" + sizeText(picture.width, picture.height) +
                  "</string>\n\t\t</dict>\n";
    }
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n" +
        frames +
        "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        "\t\t<key>size</key>\n\t\t<string>" +
        sizeText(page.width, page.height) + "</string>\n\t\t<key>textureFileName</key>\n\t\t<string>" + kPageName +
        ".png</string>\n\t</dict>\n</dict>\n</plist>\n";
    const std::string base = std::string(kFolder) + kPageName + suffix;
    // The frame list is written only after the page image has been saved.
    return writePng(writer, base + ".png", page) && writer.writeText(base + ".plist", plist);
}

}  // namespace

bool writeAtlasPages(AssetWriter& writer) {
    for (int scale = 1; scale <= 2; ++scale) {
        std::vector<Entry> entries;
        for (const char* name : kPictures) {
            const std::string rel = std::string(kFolder) + name;
            Entry entry{rel, {}};
            if (!readPng(writer, scale == 1 ? rel : denseName(rel), entry.picture)) {
                writer.fail();
                return false;
            }
            entries.push_back(std::move(entry));
        }
        for (const char* page : kFontPages) {
            Entry entry{page, {}};
            if (!readPng(writer, page, entry.picture)) {
                writer.fail();
                return false;
            }
            entries.push_back(std::move(entry));
        }
        for (const char* name : kParticlePictures) {
            Bitmap picture = particleTexture(name);
            if (picture.width == 0) {
                std::fprintf(stderr, "assetgen: no particle picture %s for the atlas\n", name);
                writer.fail();
                return false;
            }
            entries.push_back({std::string("particles/") + name, std::move(picture)});
        }
        const int side = kSolidSide * scale;
        entries.push_back({kSolidName, Bitmap(side, side, 255, 255, 255, 255)});
        if (!writePage(writer, entries, scale == 1 ? "" : "@2x")) {
            writer.fail();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
