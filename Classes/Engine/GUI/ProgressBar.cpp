/*
 * Builds a picture node with a horizontal timer bar on top. The constructors that take pictures
 * end in makeBar, which lays the bar out once; after that only the timer's percentage changes. A
 * bar whose picture is missing leaves imgBar null, and the percentage calls then do nothing or
 * give 0.
 */
#include "ProgressBar.h"

#include "CScaleSprite.h"
#include "ScreenUtils.h"
#include "scene/ProgressTimer.h"

ProgressBar::ProgressBar() = default;

ProgressBar::ProgressBar(const char* bar, const char* background, float ratioX) {
    makeBar(bar, background && *background, background, ratioX, 0);
}

ProgressBar::ProgressBar(const char* bar, const char* background, float ratioX, float ratioY) {
    makeBar(bar, true, background, ratioX, ratioY);
}

ProgressBar* ProgressBar::create(const char* bar, const char* background, float ratioX) {
    auto* progress = new ProgressBar(bar, background, ratioX);
    progress->autorelease();
    return progress;
}

ProgressBar* ProgressBar::create(const char* bar, const char* background, float ratioX, float ratioY) {
    auto* progress = new ProgressBar(bar, background, ratioX, ratioY);
    progress->autorelease();
    return progress;
}

// Gives up the bar's own reference, held besides the one it has as a child.
ProgressBar::~ProgressBar() { stage::releaseAndNull(imgBar); }

void ProgressBar::makeBar(const char* bar, bool withBackground, const char* background, float ratioX, float ratioY) {
    // The background comes first because the bar's position is read from its size: width 200 with
    // ratioX 0.5 puts the bar at x = 100.
    if (withBackground) makePicture(background, false);
    // ProgressTimer::create gives null for a null sprite (missing bar picture).
    stage::assignRetained(imgBar, stage::ProgressTimer::create(CScaleSprite::create(bar, false)));
    if (imgBar) {
        imgBar->setScale(ScreenUtils::imageScale());
        addChild(imgBar);
        imgBar->setType(stage::ProgressTimer::Type::kBar);
        // Midpoint x = 0 pins the left edge and change rate (1, 0) varies only the width, so 25
        // percent shows the left quarter at full height.
        imgBar->setMidpoint(stage::Point(0, 0.5f));
        imgBar->setBarChangeRate(stage::Point(1, 0));
        // Without a background the widths are 0: the bar sits at the origin.
        imgBar->setPosition(getWidth() * ratioX, getHeight() * ratioY);
    }
    setZOrder(-1);
}

void ProgressBar::setPercent(float percent) {
    if (imgBar) imgBar->setPercentage(percent);
}

float ProgressBar::getPercent() const { return imgBar ? imgBar->getPercentage() : 0; }
