#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Color.h"
#include "render/Vertex.h"
#include "scene/LineBreaker.h"
#include "scene/Node.h"

namespace stage {

class BMFontConfiguration;
class GLProgram;
class Texture2D;

// Horizontal placement of the lines of a label.
enum class TextAlignment { kLeft, kCenter, kRight };
// Vertical placement of text inside a fixed box.
enum class VerticalTextAlignment { kTop, kCenter, kBottom };

// Line width meaning "no wrapping": lines break only at '\n'.
constexpr float kLabelAutomaticWidth = -1;

// Text drawn with a bitmap font (see BMFontConfiguration; the configuration
// comes from its cache). The text is UTF-8; code points without a glyph are
// skipped. With a line width above zero, lines wrap at the last space that
// fits (preferring a sentence's end, never just before a number; see
// breakLines), or inside a word longer than the line. Lines are aligned within the
// widest line; the content size is (widest line, lines x line height), zero
// for empty text. Colour times displayed opacity tints the glyphs. Anchor
// (0.5, 0.5). Glyph quads go through the renderer's queue, one page texture
// at a time, so labels of one font drawn in a row share a GL call. A page
// that the sprite-frame cache holds as a frame (named by the page's path) is
// drawn from that frame's texture, so glyphs batch with the atlas's pictures.
class LabelBMFont : public Node {
public:
    // An autoreleased empty label without font.
    static LabelBMFont* create();
    // An autoreleased label; null (and one log line) when the font or its page
    // pictures cannot be loaded. `imageOffset` shifts every glyph's rectangle
    // in the page picture.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = kLabelAutomaticWidth,
                               TextAlignment alignment = TextAlignment::kLeft, const Point& imageOffset = Point());
    ~LabelBMFont() override;

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width = kLabelAutomaticWidth,
                        TextAlignment alignment = TextAlignment::kLeft, const Point& imageOffset = Point());

    const std::string& getString() const { return _text; }
    void setString(const std::string& text);
    // Wrapping width in points; zero or below (kLabelAutomaticWidth) turns wrapping off.
    void setWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return _alignment; }
    // Switches to another font file; false (label unchanged) when it cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    BMFontConfiguration* getConfiguration() const { return _config; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setShaderProgram(GLProgram* program);

    // Layout results in node space, redone (and the content size set) by
    // every change of text, font, width or alignment.
    size_t getLineCount() const { return _lineCount; }
    size_t getGlyphCount() const { return _quads.size(); }
    // Quad of glyph `index` (< getGlyphCount()), and its page.
    const Quad& getGlyphQuad(size_t index) const { return _quads[index]; }
    int getGlyphPage(size_t index) const { return _quadPages[index]; }
    // The texture page `page` is drawn from (an atlas's when the page is a
    // frame there); null for a missing page.
    Texture2D* getPageTexture(size_t page) const { return page < _pageTextures.size() ? _pageTextures[page] : nullptr; }

    // Node.
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    LabelBMFont() = default;
    // Breaks the text into lines (breakLines), then lays out the glyphs.
    void updateLabel();
    // Glyph quads of `_lines`, aligned; sets the content size.
    void layOutGlyphs(const BMFontConfiguration& font);
    bool loadFont(const std::string& fntFile);

    std::string _text;
    std::string _fntFile;
    float _lineWidth = kLabelAutomaticWidth;
    TextAlignment _alignment = TextAlignment::kLeft;
    Point _imageOffset;
    BMFontConfiguration* _config = nullptr;
    std::vector<Texture2D*> _pageTextures;  // retained, by page id (null: missing)
    std::vector<Point> _pageOffsets;        // where each page sits on its texture, in pixels (top left)
    GLProgram* _program = nullptr;
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;

    std::vector<uint32_t> _codePoints;
    std::vector<LineRange> _lines;
    std::vector<Quad> _quads;
    std::vector<int> _quadPages;
    std::vector<size_t> _firstQuad;  // layout scratch: first quad of each line
    std::vector<float> _lineWidths;  // layout scratch
    size_t _lineCount = 0;
    std::vector<Quad> _world;  // reused each frame
};

}  // namespace stage
