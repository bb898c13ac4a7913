/*
 * Draws a text label in one of two ways. Creation and every setter that changes something lead to
 * updateTexture, which first offers the text to layOutFromTwin. When that declines, it picks a
 * font file for the name and text, renders the text with SDL_ttf and copies the pixels into a
 * texture that the base sprite draws. When it accepts, the sprite holds no texture and draw passes
 * the label's colour, opacity, blend and transform to the bitmap twin. Open fonts live in one
 * process-wide cache shared by the labels, keyed by file and size.
 */
#include "scene/LabelTTF.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "base/Log.h"
#include "base/Utf8.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "scene/BMFontConfiguration.h"

namespace stage {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/";
constexpr int kMaxFontSize = 512;
// Larger text would make textures no GPU takes.
constexpr int kMaxTextureSide = 4096;

// The pointers handed out from here stay valid until purgeFontCache closes them, so callers look a
// font up again for each use instead of storing it.
std::unordered_map<std::string, TTF_Font*>& fontCache() {
    // Never destroyed: open fonts stay reachable until the process ends.
    static auto* cache = new std::unordered_map<std::string, TTF_Font*>();
    return *cache;
}

// Works byte by byte. The cast to unsigned char is required because std::tolower is undefined for
// negative values, which bytes of 0x80 and above become where char is signed.
std::string lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool endsWith(const std::string& text, const char* suffix) {
    std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

// SDL_ttf is started on first use. A size is part of the key because a TTF_Font is opened at one
// size: the same file at 20 and at 32 gives two entries. A failed open is not cached, so it is
// tried, and logged, again on the next call.
TTF_Font* openFont(const std::string& path, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logAt(LogLevel::kError, "LabelTTF: cannot start SDL_ttf (%s)", TTF_GetError());
        return nullptr;
    }
    std::string key = path + "@" + std::to_string(size);
    auto& cache = fontCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        logAt(LogLevel::kWarning, "LabelTTF: cannot open font %s (%s)", path.c_str(), TTF_GetError());
        return nullptr;
    }
    cache.emplace(key, font);
    return font;
}

// Whether the face has a glyph for every code point of the UTF-8 `text`;
// malformed bytes count as missing.
bool coversText(TTF_Font* font, const std::string& text) {
    // The loop has no step of its own: nextCodePoint moves `at` past the character it read.
    for (size_t at = 0; at < text.size();) {
        uint32_t cp = 0;
        if (!nextCodePoint(text, at, cp)) return false;
        // Line breaks and tabs are layout characters, and fonts often have no glyph for them, so
        // they must not push the text to a fallback face.
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

}  // namespace

// Coverage is only tested when the resolved font opens. With no path or a file that fails to open,
// the resolved path goes back unchanged and the caller's own openFont reports the failure.
std::string LabelTTF::fontPathForText(const std::string& fontName, const std::string& text) {
    const std::string resolved = resolveFontPath(fontName);
    // Any size answers for the glyph set; a size labels use is likely cached.
    constexpr int kProbeSize = 20;
    TTF_Font* font = resolved.empty() ? nullptr : openFont(resolved, kProbeSize);
    if (!font || coversText(font, text)) return resolved;
    const bool bold = lower(fontName).find("bold") != std::string::npos;
    // For a bold name the bold face is tried first, then the regular one, since readable letters
    // matter more than the weight.
    const std::string fallbacks[] = {
        std::string(kFontFolder) + "dejavu/" + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"),
        std::string(kFontFolder) + "dejavu/DejaVuSans.ttf",
    };
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& candidate : fallbacks) {
        // The resolved face has just failed the coverage test, so testing it again would be wasted
        // work.
        if (candidate == resolved || !files->isFileExist(candidate)) continue;
        TTF_Font* other = openFont(candidate, kProbeSize);
        if (other && coversText(other, text)) return candidate;
    }
    return resolved;
}

// Turns a name into a file by substring tests on its lower-case form. For example, "Times New
// Roman Bold" is bold and serif, so LiberationSerif-Bold.ttf is tried first. A name with a font
// suffix whose file does not exist is not an error: it falls through to the same family tests.
std::string LabelTTF::resolveFontPath(const std::string& fontName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string name = lower(fontName);
    if (endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc")) {
        std::string full = files->fullPathForFilename(fontName);
        if (files->isFileExist(full)) return full;
    }
    const bool bold = name.find("bold") != std::string::npos;
    const bool mono = name.find("courier") != std::string::npos || name.find("mono") != std::string::npos;
    // Mono wins over serif, and "sans" rules serif out. Without that test a name such as "Sans
    // Serif" would match "serif" and get the wrong family.
    const bool serif = !mono && name.find("sans") == std::string::npos &&
                       (name.find("times") != std::string::npos || name.find("serif") != std::string::npos ||
                        name.find("georgia") != std::string::npos);
    const char* family = mono ? "LiberationMono" : serif ? "LiberationSerif" : "LiberationSans";
    // Ordered from best match to last resort: the family in its weight, DejaVu Sans in that
    // weight, then the two regular sans faces, which give up family and weight to have some font
    // at all.
    const std::string candidates[] = {
        std::string(kFontFolder) + "liberation/" + family + (bold ? "-Bold.ttf" : "-Regular.ttf"),
        std::string(kFontFolder) + "dejavu/" + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"),
        std::string(kFontFolder) + "liberation/LiberationSans-Regular.ttf",
        std::string(kFontFolder) + "dejavu/DejaVuSans.ttf",
    };
    for (const std::string& candidate : candidates) {
        if (files->isFileExist(candidate)) return candidate;
    }
    return std::string();
}

// The map is cleared right after closing because its entries then dangle. Labels hold no font
// pointers, so they keep working, and the next openFont opens the file again.
void LabelTTF::purgeFontCache() {
    for (auto& entry : fontCache()) TTF_CloseFont(entry.second);
    fontCache().clear();
}

LabelTTF* LabelTTF::create() {
    auto* label = new LabelTTF();
    // Until autorelease is called the label belongs to this function alone, so a failed one is
    // deleted directly.
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::kCenter, VerticalTextAlignment::kTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF::~LabelTTF() { releaseAndNull(_twin); }

// Even an empty label needs an installed font: updateTexture opens one before it looks at the
// text, so this fails when none can be opened.
bool LabelTTF::init() { return initWithString("", "Arial", 12); }

// The fields are stored before updateTexture because it reads everything from them. Its result
// becomes the result of init, which is how create comes to return null without a font.
bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment) {
    if (!Sprite::init()) return false;
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _alignment = alignment;
    _verticalAlignment = verticalAlignment;
    return updateTexture();
}

// Rendering is costly, so an unchanged text returns early. The other setters render again even
// when given the value they already have.
void LabelTTF::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    _fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float fontSize) {
    _fontSize = fontSize;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    _dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    _alignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    _verticalAlignment = alignment;
    updateTexture();
}

// A pixelSize of zero or less is refused here because layOutFromTwin divides by the stored size.
// When a new font fails to load, the twin already in place is kept.
bool LabelTTF::setBitmapTwin(const std::string& fntFile, int pixelSize) {
    if (fntFile.empty() || pixelSize <= 0) {
        releaseAndNull(_twin);
        _twinActive = false;
        return updateTexture();
    }
    // Created with no text: layOutFromTwin supplies the string each time the label changes.
    LabelBMFont* twin = LabelBMFont::create("", fntFile, kLabelAutomaticWidth, _alignment);
    if (!twin) {
        logAt(LogLevel::kWarning, "LabelTTF: no bitmap twin %s", fntFile.c_str());
        return false;
    }
    assignRetained(_twin, twin);
    _twinSize = pixelSize;
    return updateTexture();
}

// Decides whether the twin can draw the current text and, if so, computes its placement. A single
// missing glyph, a new line, an empty text or any dimension sends the whole text to rendering, so
// one label never mixes both ways.
bool LabelTTF::layOutFromTwin() {
    // Cleared first, so that each early return below leaves draw on the sprite path.
    _twinActive = false;
    if (!_twin || !_twin->getConfiguration() || _text.empty() || _dimensions.width > 0 || _dimensions.height > 0)
        return false;
    const BMFontConfiguration& font = *_twin->getConfiguration();
    decodeUtf8(_text, _codePoints);
    for (uint32_t cp : _codePoints) {
        // Lines of a text the face renders stack by its own line skip: those texts are rendered.
        if (cp == '\n' || !font.glyph(cp)) return false;
    }
    _twin->setAlignment(_alignment);
    _twin->setString(_text);
    const Size laidOut = _twin->getContentSize();
    // The size the face is rendered at, and the box it would render the text in,
    // so that the label measures the same whichever way it draws. A text the
    // named face lacks letters of would be rendered with a fallback face of
    // other widths: the twin's own measure stands then.
    const int size = std::clamp(static_cast<int>(_fontSize + 0.5f), 1, kMaxFontSize);
    const float scale = static_cast<float>(size) / static_cast<float>(_twinSize);
    Size box(laidOut.width * scale, laidOut.height * scale);
    const std::string path = resolveFontPath(_fontName);
    TTF_Font* face = path.empty() ? nullptr : openFont(path, size);
    int w = 0, h = 0;
    if (face && coversText(face, _text) && TTF_SizeUTF8(face, _text.c_str(), &w, &h) == 0 && w > 0 && h > 0)
        box = Size(static_cast<float>(w), static_cast<float>(h));
    // The vertical offset makes the top edges meet, as y grows upwards. With a twin baked at 40
    // and a font size of 20 the scale is 0.5: a layout 48 high becomes 24, and in a face box 30
    // high it is moved up by 6.
    _twinTransform = AffineTransform{scale, 0, 0, scale, 0, box.height - laidOut.height * scale};
    // The sprite gives up its texture, while the rect still carries the label's measure for
    // anything that asks for its size.
    setTexture(nullptr);
    setTextureRect(Rect(0, 0, box.width, box.height));
    _twinActive = true;
    return true;
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!_twinActive) {
        Sprite::draw(renderer, worldTransform);
        return;
    }
    // With premultiplied blending zero opacity adds nothing to the picture, so the draw can be
    // skipped. Under other blend modes it could still change pixels.
    if (_displayedOpacity == 0 && getBlendFunc() == BlendFunc::kAlphaPremultiplied) return;
    // The twin is not in the tree: it takes this label's colour, opacity and blend as they are drawn.
    _twin->setColor(_displayedColor);
    _twin->setOpacity(_displayedOpacity);
    _twin->setBlendFunc(getBlendFunc());
    _twin->setShaderProgram(getShaderProgram());
    // The twin's layout is first scaled and shifted into this label's box, and the result is then
    // placed in the world.
    _twin->draw(renderer, worldTransform.after(_twinTransform));
}

// Rebuilds whatever the label draws from its current fields. False means only that no font could
// be opened. A text that fails to render is logged and still returns true, leaving an empty box or
// no texture.
bool LabelTTF::updateTexture() {
    if (layOutFromTwin()) return true;
    // A face without the text's letters would draw boxes in their place.
    const std::string path = fontPathForText(_fontName, _text);
    const int size = std::clamp(static_cast<int>(_fontSize + 0.5f), 1, kMaxFontSize);
    TTF_Font* font = path.empty() ? nullptr : openFont(path, size);
    if (!font) {
        logAt(LogLevel::kWarning, "LabelTTF: no font for \"%s\"", _fontName.c_str());
        return false;
    }
    // Zero means "no box" on that axis from here on. Negative dimensions are treated the same way,
    // and larger ones are cut to the texture limit.
    const int boxW = std::clamp(static_cast<int>(_dimensions.width), 0, kMaxTextureSide);
    const int boxH = std::clamp(static_cast<int>(_dimensions.height), 0, kMaxTextureSide);

    SDL_Surface* rgba = nullptr;
    if (!_text.empty()) {
        // The alignment is a setting of the font, and the font is shared through the cache with
        // other labels of the same file and size, so it has to be set before each render.
        TTF_SetFontWrappedAlign(font, _alignment == TextAlignment::kLeft    ? TTF_WRAPPED_ALIGN_LEFT
                                      : _alignment == TextAlignment::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap length of 0 breaks only at new lines.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), SDL_Color{255, 255, 255, 255},
                                                               static_cast<Uint32>(boxW));
        if (rendered) {
            // RGBA32 puts the bytes in R, G, B, A order on any machine, four to a pixel, which the
            // copy below relies on.
            rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
        }
        if (!rgba) logAt(LogLevel::kWarning, "LabelTTF: cannot render \"%s\" (%s)", _text.c_str(), TTF_GetError());
    }
    const int textW = rgba ? std::min(rgba->w, kMaxTextureSide) : 0;
    const int textH = rgba ? std::min(rgba->h, kMaxTextureSide) : 0;
    // A given dimension fixes that side of the texture; otherwise the text decides. A box 200 wide
    // with no height and text 60 high gives 200 by 60.
    const int outW = boxW > 0 ? boxW : textW;
    const int outH = boxH > 0 ? boxH : textH;

    Image image;
    if (outW > 0 && outH > 0) {
        // Starts out as zeros, which is fully transparent, so the part of the box the text does
        // not reach stays invisible.
        std::vector<uint8_t> pixels(static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4, 0);
        if (rgba) {
            // Offsets go negative when the text is larger than the box. Centred text 140 wide in a
            // box of 100 gets dx = -20, so 20 columns are cut from each side. Bottom-aligned text
            // 80 high in a box of 50 gets dy = -30 and loses its top 30 rows.
            const int dx = _alignment == TextAlignment::kLeft    ? 0
                           : _alignment == TextAlignment::kRight ? outW - textW
                                                                 : (outW - textW) / 2;
            const int dy = boxH <= 0 || _verticalAlignment == VerticalTextAlignment::kTop ? 0
                           : _verticalAlignment == VerticalTextAlignment::kBottom         ? outH - textH
                                                                                          : (outH - textH) / 2;
            // SDL only guarantees the pixel pointer while the surface is locked, so it is read
            // inside the lock.
            SDL_LockSurface(rgba);
            const auto* src = static_cast<const uint8_t*>(rgba->pixels);
            for (int y = 0; y < textH; ++y) {
                const int ty = y + dy;
                // These bounds tests do the clipping and keep the copy inside `pixels` when an
                // offset is negative or the text overruns the box.
                if (ty < 0 || ty >= outH) continue;
                for (int x = 0; x < textW; ++x) {
                    const int tx = x + dx;
                    if (tx < 0 || tx >= outW) continue;
                    // Source rows are stepped by pitch, since SDL may pad them beyond width times
                    // 4. The target rows are packed.
                    std::copy_n(src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + x * 4, 4,
                                pixels.data() + (static_cast<size_t>(ty) * outW + tx) * 4);
                }
            }
            SDL_UnlockSurface(rgba);
        }
        image.initWithPixels(pixels.data(), outW, outH, false);
    }
    if (rgba) SDL_FreeSurface(rgba);

    Texture2D* texture = image.isEmpty() ? nullptr : Texture2D::createWithImage(std::move(image));
    if (texture) {
        setTexture(texture);
        setTextureRect(Rect(0, 0, static_cast<float>(outW), static_cast<float>(outH)));
    } else {
        // Reached for an empty text unless both dimensions are set. The label then keeps the
        // height of one line, so a layout around it does not collapse: a width of 200 and no
        // height gives 200 by the font's height.
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, 0, 0));
        setContentSize(Size(static_cast<float>(boxW), static_cast<float>(boxH > 0 ? boxH : TTF_FontHeight(font))));
    }
    return true;
}

}  // namespace stage
