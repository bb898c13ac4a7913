#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/LabelBMFont.h"
#include "scene/Sprite.h"

namespace stage {

// Text rendered with a TrueType font (SDL2_ttf) into a texture of its own,
// then drawn as a sprite. A font name that is a .ttf/.otf file is used as it
// is (through FileUtils); any other name is a family: "Arial", "Helvetica"
// and other sans names give Liberation Sans (bold when the name says "Bold"),
// "Times..."/serif names Liberation Serif, "Courier..."/mono names Liberation
// Mono, each falling back to DejaVu Sans when missing. The glyphs are white;
// the node colour tints them. Without dimensions the content size is the
// text's; with a width the text wraps at it, and with a height too the text
// is placed in that box by the vertical alignment (and clipped). A label
// given a bitmap twin of its face draws texts the twin has every letter of
// from the twin's glyphs instead (see setBitmapTwin).
class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    // Null (and one log line) when no font can be opened.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment = VerticalTextAlignment::kTop);
    ~LabelTTF() override;

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextAlignment alignment = TextAlignment::kCenter,
                        VerticalTextAlignment verticalAlignment = VerticalTextAlignment::kTop);

    const std::string& getString() const { return _text; }
    void setString(const std::string& text);
    const std::string& getFontName() const { return _fontName; }
    void setFontName(const std::string& fontName);
    float getFontSize() const { return _fontSize; }
    void setFontSize(float fontSize);
    const Size& getDimensions() const { return _dimensions; }
    void setDimensions(const Size& dimensions);
    TextAlignment getHorizontalAlignment() const { return _alignment; }
    void setHorizontalAlignment(TextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return _verticalAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);

    // A bitmap font (.fnt) baked from this label's face at `pixelSize`. While it
    // has a glyph for every letter of a one-line text, and the label has no
    // dimensions, the text is laid out from its glyphs at the font size over
    // `pixelSize`, centred in the box the face measures for it (the content
    // size stays the face's), rather than rendered into a texture of its own:
    // with the font's page on an atlas, the text joins the atlas's pictures in
    // one draw call. Other texts are rendered as before. Empty `fntFile` drops
    // the twin. False (and one log line; the label keeps rendering) when the
    // font cannot be loaded.
    bool setBitmapTwin(const std::string& fntFile, int pixelSize);
    // The twin, or null; `isDrawnFromTwin` tells whether the current text uses it.
    LabelBMFont* getBitmapTwin() const { return _twin; }
    bool isDrawnFromTwin() const { return _twinActive; }

    // Sprite.
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

    // The font file a name resolves to (see above); empty when none is installed.
    static std::string resolveFontPath(const std::string& fontName);
    // The font file that draws `text` (UTF-8) for the name: the resolved one
    // when it has a glyph for every letter, else the first installed fallback
    // (DejaVu Sans, of the same weight) that has them all, else the resolved one.
    static std::string fontPathForText(const std::string& fontName, const std::string& text);
    // Closes every font opened by labels (their textures stay).
    static void purgeFontCache();

protected:
    LabelTTF() = default;
    // Renders the text again; false when the font cannot be opened.
    bool updateTexture();
    // Lays the text out from the twin when it can (see setBitmapTwin); false: render it.
    bool layOutFromTwin();

    std::string _text;
    std::string _fontName = "Arial";
    float _fontSize = 12;
    Size _dimensions;
    TextAlignment _alignment = TextAlignment::kCenter;
    VerticalTextAlignment _verticalAlignment = VerticalTextAlignment::kTop;

    LabelBMFont* _twin = nullptr;  // retained; not a child
    int _twinSize = 0;
    AffineTransform _twinTransform;  // the twin's layout into this label's box
    bool _twinActive = false;
    std::vector<uint32_t> _codePoints;  // reused by the twin's letter check
};

}  // namespace stage
