#pragma once

#include "Image.h"

namespace stage {
class ProgressTimer;
}

// An Image whose picture is a background, with a horizontal fill bar over it
// that grows from its left edge. The node's z-order is -1.
class ProgressBar : public Image {
public:
    // No background and no bar.
    ProgressBar();
    // Background `background` (none when empty), bar `bar` scaled by
    // ScreenUtils::imageScale() at (background width x ratioX, 0); without a
    // background the bar sits at the node's origin.
    ProgressBar(const char* bar, const char* background, float ratioX);
    // Background always made; bar at (width x ratioX, height x ratioY).
    ProgressBar(const char* bar, const char* background, float ratioX, float ratioY);
    // The same as the constructors, autoreleased.
    static ProgressBar* create(const char* bar, const char* background, float ratioX);
    static ProgressBar* create(const char* bar, const char* background, float ratioX, float ratioY);
    ~ProgressBar() override;

    // Bar fill in percent (clamped to 0..100 by the timer); starts at 0.
    void setPercent(float percent);
    // The fill percentage (0 without bar).
    float getPercent() const;
    // The bar (owned by the progress bar; null when its picture is missing).
    stage::ProgressTimer* getImgBar() const { return imgBar; }
    // Hook for subclasses; does nothing.
    virtual void onUpdate() {}

protected:
    void makeBar(const char* bar, bool withBackground, const char* background, float ratioX, float ratioY);

    stage::ProgressTimer* imgBar = nullptr;  // retained, and a child
};
