#pragma once

#include <map>
#include <string>
#include <vector>

#include "FontType.h"
#include "base/Color.h"
#include "scene/LabelBMFont.h"

// One font file of a family and its nominal pixel size.
struct FontConfig {
    int size = 0;
    std::string path;
};

// The outcome of a font pick: the file and the scale that brings its glyphs to
// the wanted size; colour always white.
struct FontItem {
    float scale = 0;
    std::string path;
    stage::Color3B color = stage::Color3B::kWhite;
};

// The engine's bitmap-font label, made at a wanted on-screen size: the font
// file of the family whose size fits best is picked (and cached per FontType)
// and the label is scaled so the glyphs come out at that size. From outside,
// the scale is relative: setScale(1) shows the text at the size asked for.
class LabelBM : public stage::LabelBMFont {
public:
    // An autoreleased label of `text` in the cached pick for `font`, line width
    // `width` (kLabelAutomaticWidth: no wrapping), white. Null (and the log line
    // "LabelBM::create: <path>, <type>") when the font cannot be loaded.
    static LabelBM* create(const char* text, FontType font, float width = stage::kLabelAutomaticWidth,
                           stage::TextAlignment alignment = stage::TextAlignment::kCenter);
    // As above, coloured `color`.
    static LabelBM* create(const char* text, FontType font, const stage::Color3B& color,
                           float width = stage::kLabelAutomaticWidth,
                           stage::TextAlignment alignment = stage::TextAlignment::kCenter);
    // A label of `family` at `size` pixels (scale size / file size x
    // ScreenUtils::defaultScale()); no colour set. `node` is not used. Null
    // without log line when the family has no file or the font cannot be loaded.
    static LabelBM* create(stage::Node* node, const char* text, float size, const char* family,
                           float width = stage::kLabelAutomaticWidth,
                           stage::TextAlignment alignment = stage::TextAlignment::kCenter);
    ~LabelBM() override;

    // --- font selection (static; main thread) -----------------------------
    // The cached pick for the type, made on first use from the director's
    // window size and ScreenUtils::defaultScale() at that time.
    static FontItem getFontItem(FontType font);
    // The family's file for a wanted pixel size. A family without files gives
    // size 0 and an empty path (and the assertion line "Khong pick dc font").
    static FontConfig getFontConfig(const char* family, float size);
    // Adds the built-in font table to mapFont (existing families are kept).
    static void loadFontConfig();
    // Drops the table and the pick cache; the next pick rebuilds both.
    static void purge();
    // Family name and base size of a type ("outline", 80 for unknown values).
    static const char* familyOf(FontType font);
    static int baseSizeOf(FontType font);
    // The table and the cache, for inspection.
    static const std::map<std::string, std::vector<FontConfig>>& getFontTable() { return mapFont; }
    static size_t getLoadedFontCount() { return mapLoadedFont.size(); }

    // --- label ------------------------------------------------------------
    void setText(const char* text);
    void setPos(float x, float y) { setPosition(x, y); }
    // defaultScale = s; raw scale = current raw scale x s.
    void setDefaulScale(float s);
    float getDefaultScale() const { return defaultScale; }
    // Raw scale = defaultScale x s.
    void setScale(float s) override;
    // Raw scale / defaultScale (the raw scale while defaultScale is 0).
    float getScale() const;
    // Content width x defaultScale; for empty content, the wrapping width x
    // defaultScale, or 0 without wrapping.
    float getWidth() const;
    // Content height x defaultScale.
    float getHeight() const;
    // Switches to the type's font file and scale, keeping the relative scale
    // (getScale() is the same before and after) and taking the type's colour.
    void setFontType(FontType font);
    // Does nothing.
    void setEnable(bool) {}

    int getId() const { return id; }
    void setId(int newId) { id = newId; }

protected:
    LabelBM() = default;
    static LabelBM* createWithItem(const char* text, const FontItem& item, float width, stage::TextAlignment alignment);

    int id = 0;
    float defaultScale = 0;

    static std::map<std::string, std::vector<FontConfig>> mapFont;
    static std::map<int, FontItem> mapLoadedFont;
    static bool needFontConfig;
};
