#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace stage {
class Node;
}

// One asset size bucket: the art in its folder is drawn for this many pixels.
struct ScreenProperty {
    float width = 0;
    float height = 0;
    // Scale handed to skeleton art loaded for this bucket.
    float textureRatio = 0;
};

// Reference size for the general scale factor (1536 x 2048, set by ScreenUtils::init).
extern stage::Size defauleSpriteSize;

// How the art is scaled to the screen: the asset size bucket picked once for the
// director's window, the image scale that goes with it, the general scale factor
// against defauleSpriteSize, and the only place where asset paths are formed.
// One shared instance, made by the first share() and never destroyed.
class ScreenUtils : public stage::Ref {
public:
    // A blank instance: no bucket, every scale zero (share() sets the shared one up).
    ScreenUtils() = default;

    // The shared instance; the first call makes it and runs init(), so it must
    // come after the director's window and design resolution are set.
    static ScreenUtils* share();
    // Sets the shared instance up (pick ratio, snap tolerance, the one bucket)
    // and chooses the bucket for the director's window; true.
    static bool init();
    // Chooses the shared instance's bucket again for the director's window size.
    static void findSize();

    // min(window width / 1536, window height / 2048).
    virtual float getScale() const { return scaleFactor; }
    // The chosen bucket's fit scale, exactly 1 when within the snap tolerance.
    virtual float getImageScale() const { return imageScaleFactor; }
    // The chosen bucket's width and height.
    virtual stage::Size getSpriteSize() const { return spriteSize; }

    // share()->getScale(); bitmap-font labels scale by it.
    static float defaultScale();
    // share()->getImageScale().
    static float imageScale();
    // Sets the node's uniform scale to imageScale(); null is ignored.
    static void scale(stage::Node* node);
    // Scales the node horizontally so that it shows `width` wide; a null node or
    // one without content width is left alone (one log line).
    static void sketchX(stage::Node* node, float width);
    // Scales the node vertically so that it shows `height` high; as sketchX.
    static void sketchY(stage::Node* node, float height);
    // Content width x horizontal scale (0 for null).
    static float getWidth(stage::Node* node);
    // Content height x vertical scale (0 for null).
    static float getHeight(stage::Node* node);
    // The chosen bucket's texture ratio.
    static float textureRatio();
    // The chosen bucket's folder + name: "<width>_<height>/" + name ("480_800/a.png").
    static std::string fileFull(const std::string& name);
    // "common/" + name: art that is the same for every bucket.
    static std::string fileCommon(const std::string& name);

    // --- the bucket choice of one instance --------------------------------
    // Pick ratio 0.4, snap tolerance 0.1, defauleSpriteSize 1536 x 2048 and the
    // one bucket 480 x 800 (texture ratio 0.4) as the whole bucket list.
    void loadDefaults();
    // Appends a bucket; buckets go smallest first.
    void addProperty(const ScreenProperty& property);
    const std::vector<ScreenProperty>& getProperties() const { return properties; }
    // Chooses the bucket and scales for a window of `window` pixels.
    void findSizeFor(const stage::Size& window);
    float getSelectedTextureRatio() const { return selectedTextureRatio; }
    // The folder of the chosen bucket, "<width>_<height>/".
    std::string bucketFolder() const;

private:
    void choose(const ScreenProperty& property, float imageScale);

    float scaleFactor = 0;
    float imageScaleFactor = 0;
    stage::Size spriteSize;
    std::vector<ScreenProperty> properties;
    float pickRatio = 0;
    float snapTolerance = 0;
    float selectedTextureRatio = 0;

    static ScreenUtils* _share;
};
