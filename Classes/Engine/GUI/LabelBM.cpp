/*
 * Turns a wanted text size into a bitmap-font file plus a scale, and builds labels from that pair.
 * The FontType route goes through getFontItem(), which computes a target size from the window,
 * lets getFontConfig() choose the file and caches the outcome; the route by family and size calls
 * getFontConfig() directly and caches nothing. Both end in createWithItem(), which stores the
 * scale as defaultScale. After that the label's scale methods treat defaultScale as 1, so callers
 * work with relative scales.
 */
#include "LabelBM.h"

#include "ScreenUtils.h"
#include "base/Log.h"
#include "run/Director.h"

std::map<std::string, std::vector<FontConfig>> LabelBM::mapFont;
// Entries depend on the window size and default scale at the time of the first pick, so purge() is
// needed before a change of either shows up in new labels.
std::map<int, FontItem> LabelBM::mapLoadedFont;
bool LabelBM::needFontConfig = true;

namespace {

// The sizes must be in ascending order, because getFontConfig() compares each file with the next
// one.
struct FamilyFiles {
    const char* family;
    FontConfig files[4];
};

// Bold has no 30 file of its own: its 30 entry reuses the 20 glyphs, scaled as 30.
const FamilyFiles kFontTable[] = {
    {"outline",
     {{20, "fonts/outline/20.fnt"},
      {30, "fonts/outline/30.fnt"},
      {50, "fonts/outline/50.fnt"},
      {80, "fonts/outline/80.fnt"}}},
    {"normal",
     {{20, "fonts/normal/20.fnt"},
      {30, "fonts/normal/30.fnt"},
      {50, "fonts/normal/50.fnt"},
      {80, "fonts/normal/80.fnt"}}},
    {"bold",
     {{20, "fonts/bold/20.fnt"}, {30, "fonts/bold/20.fnt"}, {50, "fonts/bold/50.fnt"}, {80, "fonts/bold/80.fnt"}}},
};

}  // namespace

// --- font selection ---------------------------------------------------------

const char* LabelBM::familyOf(FontType font) {
    switch (font) {
        case kFontNormal60:
        case kFontNormal80: return "normal";
        case kFontOutline60:
        case kFontOutline80: return "outline";
        case kFontBold80: return "bold";
    }
    return "outline";
}

int LabelBM::baseSizeOf(FontType font) {
    switch (font) {
        case kFontNormal60:
        case kFontOutline60: return 60;
        case kFontNormal80:
        case kFontOutline80:
        case kFontBold80: return 80;
    }
    return 80;
}

void LabelBM::loadFontConfig() {
    for (const FamilyFiles& entry : kFontTable) {
        if (mapFont.count(entry.family)) continue;
        mapFont[entry.family] = std::vector<FontConfig>(std::begin(entry.files), std::end(entry.files));
    }
}

void LabelBM::purge() {
    // Without this the emptied table would not be filled again and later picks would find no
    // files.
    needFontConfig = true;
    mapLoadedFont.clear();
    mapFont.clear();
}

// Sizes below the first file or above the last take that file. Between two files the choice
// compares the distance to the lower one with the distance to the upper one. Between 50 and 80, a
// size of 52 gives 2 / 28 = 0.07 and takes 50, while 53 gives 3 / 27 = 0.11 and takes 80.
FontConfig LabelBM::getFontConfig(const char* family, float size) {
    if (needFontConfig) {
        loadFontConfig();
        needFontConfig = false;
    }
    static const std::vector<FontConfig> kNoFiles;
    auto found = family ? mapFont.find(family) : mapFont.end();
    const std::vector<FontConfig>& files = found != mapFont.end() ? found->second : kNoFiles;
    const size_t n = files.size();
    for (size_t i = 0; i < n; ++i) {
        const FontConfig& c = files[i];
        const float cSize = static_cast<float>(c.size);
        if (i == 0 && cSize >= size) return c;
        if (i == n - 1 && cSize <= size) return c;
        if (i < n - 1) {
            const FontConfig& d = files[i + 1];
            const float dSize = static_cast<float>(d.size);
            // Earlier passes have ruled out a size below c, so c is at or below the wanted size
            // here and the divisor is positive.
            if (dSize > size) {
                // The smaller file only when the size is within a tenth of the way up.
                const float t = (size - cSize) / (dSize - size);
                return t > 0.1f ? d : c;
            }
        }
    }
    STAGE_ASSERT(false, "Khong pick dc font");
    return FontConfig();
}

FontItem LabelBM::getFontItem(FontType font) {
    auto cached = mapLoadedFont.find(static_cast<int>(font));
    if (cached != mapLoadedFont.end()) return cached->second;

    const stage::Size win = stage::Director::getInstance()->getWinSize();
    const float base = static_cast<float>(baseSizeOf(font));
    float target = ScreenUtils::defaultScale() * base;
    // Matches landscape 4:3 windows such as 1024 x 768; a portrait 768 x 1024 window does not
    // qualify.
    if (win.height != 0 && win.width / win.height == 4.0f / 3.0f) {
        target = static_cast<float>(static_cast<double>(ScreenUtils::defaultScale()) * base * 0.8);
    }
    const FontConfig config = getFontConfig(familyOf(font), target);

    FontItem item;
    item.scale = config.size > 0 ? target / static_cast<float>(config.size) : 0;
    item.path = config.path;
    item.color = stage::Color3B::kWhite;
    // Applied after the file is chosen, so it enlarges the glyphs without affecting the pick. For
    // base 60 at default scale 1 in a 1024 x 768 window, the target is 48, the file is 50, and the
    // scale is 48 / 50 x 1.1 = 1.056.
    item.scale *= win.width == 320 ? 1.6f : 1.1f;
    stage::log("getFontItem %f , %s", item.scale, item.path.c_str());
    mapLoadedFont[static_cast<int>(font)] = item;
    return item;
}

// --- creation ---------------------------------------------------------------

LabelBM::~LabelBM() = default;

LabelBM* LabelBM::createWithItem(const char* text, const FontItem& item, float width, stage::TextAlignment alignment) {
    if (item.path.empty()) return nullptr;
    auto* label = new LabelBM();
    if (!label->initWithString(text ? text : "", item.path, width, alignment, stage::Point())) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    // Comes after the initialisation has succeeded, and once per label, since setDefaulScale()
    // multiplies into the raw scale.
    label->setDefaulScale(item.scale);
    return label;
}

LabelBM* LabelBM::create(const char* text, FontType font, float width, stage::TextAlignment alignment) {
    const FontItem item = getFontItem(font);
    return create(text, font, item.color, width, alignment);
}

LabelBM* LabelBM::create(const char* text, FontType font, const stage::Color3B& color, float width,
                         stage::TextAlignment alignment) {
    const FontItem item = getFontItem(font);
    LabelBM* label = createWithItem(text, item, width, alignment);
    if (!label) {
        stage::logAt(stage::LogLevel::kWarning, "LabelBM::create: %s, %d", item.path.c_str(), static_cast<int>(font));
        return nullptr;
    }
    label->setColor(color);
    return label;
}

LabelBM* LabelBM::create(stage::Node*, const char* text, float size, const char* family, float width,
                         stage::TextAlignment alignment) {
    const FontConfig config = getFontConfig(family, size);
    if (config.size <= 0) return nullptr;
    FontItem item;
    item.path = config.path;
    // The file is picked for the unscaled size, and the window-dependent factors of getFontItem()
    // are not applied. Size 40 takes the 50 file in the built-in families, giving 0.8 times the
    // default scale.
    item.scale = size / static_cast<float>(config.size) * ScreenUtils::defaultScale();
    return createWithItem(text, item, width, alignment);
}

// --- label ------------------------------------------------------------------

void LabelBM::setText(const char* text) { setString(text ? text : ""); }

void LabelBM::setDefaulScale(float s) {
    defaultScale = s;
    stage::LabelBMFont::setScaleX(getScaleX() * s);
    stage::LabelBMFont::setScaleY(getScaleY() * s);
}

void LabelBM::setScale(float s) { stage::LabelBMFont::setScale(defaultScale * s); }

float LabelBM::getScale() const {
    return defaultScale != 0 ? stage::LabelBMFont::getScale() / defaultScale : stage::LabelBMFont::getScale();
}

// Leaves out the relative scale set by setScale(): content 200 wide with defaultScale 0.5 gives
// 100 even after setScale(2).
float LabelBM::getWidth() const {
    const float width = getContentSize().width;
    if (width != 0) return width * defaultScale;
    // An empty label with wrapping reports its box; without wrapping it has no width.
    const float lineWidth = getLineWidth();
    return lineWidth > 0 ? lineWidth * defaultScale : 0;
}

float LabelBM::getHeight() const { return getContentSize().height * defaultScale; }

void LabelBM::setFontType(FontType font) {
    const FontItem item = getFontItem(font);
    // Tried before anything else changes, so on failure the scale and colour stay as they were.
    if (!setFntFile(item.path)) {
        stage::logAt(stage::LogLevel::kWarning, "LabelBM::setFontType: %s, %d", item.path.c_str(),
                     static_cast<int>(font));
        return;
    }
    // Swap the type's scale under the caller's relative one instead of
    // multiplying into it, so switching types never compounds.
    const float relativeX = defaultScale != 0 ? getScaleX() / defaultScale : getScaleX();
    const float relativeY = defaultScale != 0 ? getScaleY() / defaultScale : getScaleY();
    // Must follow the two divisions above, which need the old value. With defaultScale 0.5 and raw
    // scale 1 the relative scale is 2, and a new type scale of 0.8 gives a raw scale of 1.6.
    defaultScale = item.scale;
    stage::LabelBMFont::setScaleX(relativeX * item.scale);
    stage::LabelBMFont::setScaleY(relativeY * item.scale);
    setColor(item.color);
}
