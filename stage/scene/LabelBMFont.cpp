/*
 * Turns UTF-8 text into textured quads of a bitmap font and queues them for drawing. loadFont
 * gathers the configuration and, by page id, a texture and an offset for each page. updateLabel
 * then decodes the text, breaks it into lines and has layOutGlyphs build quads in node space, with
 * _quadPages holding the page of each quad at the same index. Changes of text, font, width or
 * alignment redo this layout at once, so draw only transforms the finished quads and groups them
 * by page.
 */
#include "scene/LabelBMFont.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Utf8.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/BMFontConfiguration.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace stage {

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Point& imageOffset) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont::~LabelBMFont() {
    for (Texture2D* texture : _pageTextures) {
        if (texture) texture->release();
    }
    releaseAndNull(_config);
    releaseAndNull(_program);
}

bool LabelBMFont::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Point& imageOffset) {
    if (!init()) return false;
    if (!loadFont(fntFile)) return false;
    // The fields are set directly rather than through the setters, so the layout runs once, after
    // all of them are known.
    _text = text;
    _lineWidth = width;
    _alignment = alignment;
    _imageOffset = imageOffset;
    updateLabel();
    return true;
}

// Collects the new font in local lists and swaps them in only on success, so a failed load leaves
// the label with its old font. Callers must run updateLabel afterwards, because the existing quads
// index the old pages.
bool LabelBMFont::loadFont(const std::string& fntFile) {
    BMFontConfiguration* config = BMFontConfiguration::cached(fntFile);
    if (!config) {
        logAt(LogLevel::kWarning, "LabelBMFont: cannot load font %s", fntFile.c_str());
        return false;
    }
    std::vector<Texture2D*> textures;
    std::vector<Point> offsets;
    bool anyPage = false;
    for (const std::string& page : config->getPageFiles()) {
        // A page kept on an atlas is its frame there: the glyphs then batch with
        // the atlas's pictures. Glyph rectangles stay in the page's pixels and
        // move by the frame's place on the atlas, in the atlas's pixels.
        SpriteFrame* frame = page.empty() ? nullptr : SpriteFrameCache::getInstance()->findSpriteFrameForFile(page);
        Texture2D* texture = nullptr;
        Point offset;
        // A rotated frame is passed over, since an offset can move glyph rectangles but not turn
        // them; the page is then loaded as a picture of its own.
        if (frame && frame->getTexture() && !frame->isRotated()) {
            texture = frame->getTexture();
            const float scale = texture->getContentScale();
            // A frame at x 100 on a texture with content scale 2 gives an offset of 200 pixels.
            offset = Point(frame->getRect().origin.x * scale, frame->getRect().origin.y * scale);
        } else if (!page.empty()) {
            texture = TextureCache::getInstance()->addImage(page);
        }
        // Pushed for missing pages too, so that offsets and textures both stay indexed by page id.
        offsets.push_back(offset);
        if (texture) {
            texture->retain();
            anyPage = true;
        }
        textures.push_back(texture);
    }
    // One page is enough to go on; glyphs on missing pages take up their advance but get no quad.
    // When no page loaded, nothing was retained, so there is nothing to release here.
    if (!anyPage) {
        logAt(LogLevel::kWarning, "LabelBMFont: no page picture of %s can be loaded", fntFile.c_str());
        return false;
    }
    // The old textures are released only after the new ones are retained, so a texture used by
    // both fonts stays alive throughout.
    for (Texture2D* texture : _pageTextures) {
        if (texture) texture->release();
    }
    _pageTextures.swap(textures);
    _pageOffsets.swap(offsets);
    assignRetained(_config, config);
    _fntFile = fntFile;
    return true;
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    if (!loadFont(fntFile)) return false;
    updateLabel();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateLabel();
}

void LabelBMFont::setWidth(float width) {
    _lineWidth = width;
    updateLabel();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    _alignment = alignment;
    updateLabel();
}

// Only draw reads the program, so no new layout is needed.
void LabelBMFont::setShaderProgram(GLProgram* program) { assignRetained(_program, program); }

namespace {

class FontMeasure : public GlyphMeasure {
public:
    explicit FontMeasure(const BMFontConfiguration& font) : font(font) {}
    // Must add up the same kerning and advance as layOutGlyphs, or lines would break at other
    // widths than they are drawn with. An advance of 20 with kerning -2 gives 18; a `previous` of
    // 0 means no kerning, and a missing glyph adds no advance.
    float advance(uint32_t previous, uint32_t cp) const override {
        const BMFontGlyph* g = font.glyph(cp);
        return static_cast<float>((previous ? font.kerning(previous, cp) : 0) + (g ? g->xAdvance : 0));
    }

private:
    const BMFontConfiguration& font;
};

}  // namespace

void LabelBMFont::updateLabel() {
    _quads.clear();
    _quadPages.clear();
    _lineCount = 0;
    // Without a font the label has no quads and zero size, and draw returns at once.
    if (!_config) {
        setContentSize(Size());
        return;
    }
    decodeUtf8(_text, _codePoints);
    const BMFontConfiguration& font = *_config;
    breakLines(_codePoints, _lineWidth, FontMeasure(font), _lines);
    layOutGlyphs(font);
}

void LabelBMFont::layOutGlyphs(const BMFontConfiguration& font) {
    std::vector<LineRange>& lines = _lines;
    // Pass 2: glyph quads per line, then alignment.
    const float lineHeight = static_cast<float>(font.getLineHeight());
    const float height = lineHeight * static_cast<float>(lines.size());
    float widest = 0;
    // Reused buffers: a text no longer than one laid out before allocates nothing.
    std::vector<size_t>& firstQuad = _firstQuad;
    std::vector<float>& lineWidths = _lineWidths;
    // The extra entry marks the end of the last line, so the quads of line li run from
    // firstQuad[li] up to firstQuad[li + 1], even when the line is empty.
    firstQuad.assign(lines.size() + 1, 0);
    lineWidths.assign(lines.size(), 0);
    _quads.reserve(_codePoints.size());
    _quadPages.reserve(_codePoints.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineRange& line = lines[li];
        firstQuad[li] = _quads.size();
        // y grows upwards from the bottom of the last line: with three lines of height 20, the
        // tops are at 60, 40 and 20.
        const float top = height - lineHeight * static_cast<float>(li);
        float x = 0;
        uint32_t prev = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            uint32_t cp = _codePoints[i];
            if (prev) x += static_cast<float>(font.kerning(prev, cp));
            prev = cp;
            const BMFontGlyph* g = font.glyph(cp);
            if (!g) {
                // The configuration remembers reported code points, and labels of the same font
                // share it, so repeated layouts do not repeat the log line.
                if (_config->noteMissingGlyph(cp))
                    logAt(LogLevel::kWarning, "LabelBMFont: font %s has no glyph for U+%04X (in \"%s\")",
                          font.getName().c_str(), cp, _text.c_str());
                continue;
            }
            Texture2D* texture = static_cast<size_t>(g->page) < _pageTextures.size()
                                     ? _pageTextures[static_cast<size_t>(g->page)]
                                     : nullptr;
            // A glyph without area, such as a typical space, only moves the pen, so there can be
            // fewer quads than code points.
            if (texture && g->rect.size.width > 0 && g->rect.size.height > 0) {
                const float texW = static_cast<float>(std::max(1, texture->getPixelsWide()));
                const float texH = static_cast<float>(std::max(1, texture->getPixelsHigh()));
                const Point shift = _imageOffset + _pageOffsets[static_cast<size_t>(g->page)];
                // With a glyph at page x 10, 16 wide, a total shift of 200 and a texture 512 wide,
                // u runs from 210/512 to 226/512.
                const float u0 = (g->rect.getMinX() + shift.x) / texW;
                const float u1 = (g->rect.getMaxX() + shift.x) / texW;
                const float v0 = (g->rect.getMinY() + shift.y) / texH;  // top row
                const float v1 = (g->rect.getMaxY() + shift.y) / texH;
                const float x0 = x + static_cast<float>(g->xOffset);
                const float x1 = x0 + g->rect.size.width;
                // yOffset counts down from the line's top: top 60, offset 4 and glyph height 14
                // give y1 56 and y0 42.
                const float y1 = top - static_cast<float>(g->yOffset);
                const float y0 = y1 - g->rect.size.height;
                Quad q;
                // The bottom corners take v1, the larger v, because page rows count downwards
                // while node y counts upwards.
                q.bl = {x0, y0, {}, u0, v1};
                q.br = {x1, y0, {}, u1, v1};
                q.tl = {x0, y1, {}, u0, v0};
                q.tr = {x1, y1, {}, u1, v0};
                _quads.push_back(q);
                _quadPages.push_back(g->page);
            }
            x += static_cast<float>(g->xAdvance);
        }
        // Negative kerning or advances could pull the pen left of 0; a line's width never goes
        // below zero.
        lineWidths[li] = std::max(0.0f, x);
        widest = std::max(widest, lineWidths[li]);
    }
    firstQuad[lines.size()] = _quads.size();
    // Shifting needs the widest line, so it waits until all lines are measured; left-aligned lines
    // already start at x 0.
    if (_alignment != TextAlignment::kLeft) {
        const float factor = _alignment == TextAlignment::kCenter ? 0.5f : 1.0f;
        for (size_t li = 0; li < lines.size(); ++li) {
            // With a widest line of 100, a line of 60 moves by 20 when centred and by 40 when
            // right-aligned.
            const float shift = (widest - lineWidths[li]) * factor;
            for (size_t q = firstQuad[li]; q < firstQuad[li + 1]; ++q) {
                for (Vertex* v : {&_quads[q].bl, &_quads[q].br, &_quads[q].tl, &_quads[q].tr}) v->x += shift;
            }
        }
    }
    _lineCount = lines.size();
    setContentSize(Size(widest, height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (_quads.empty()) return;
    const Color4B color = Renderer::vertexColor(_displayedColor, _displayedOpacity);
    _world.resize(_quads.size());
    // Position and colour are worked out anew for each draw into a separate copy, so the
    // node-space quads survive for the next frame.
    for (size_t i = 0; i < _quads.size(); ++i) _world[i] = transformedQuad(_quads[i], worldTransform, color);
    // One queued draw per run of glyphs on the same page.
    DrawState state;
    state.program = _program;
    state.blend = _blend;
    size_t runStart = 0;
    // Runs one step past the end so that the last run is queued too: pages 0, 0, 1 give a draw of
    // two quads at i = 2 and of one at i = 3.
    for (size_t i = 1; i <= _world.size(); ++i) {
        if (i < _world.size() && _quadPages[i] == _quadPages[runStart]) continue;
        // Not null here, since layOutGlyphs makes quads only for pages that have a texture.
        state.texture = _pageTextures[static_cast<size_t>(_quadPages[runStart])];
        renderer.drawQuads(&_world[runStart], i - runStart, state);
        runStart = i;
    }
}

}  // namespace stage
