// The desktop launcher. For now it plays a small engine scene headless: nodes
// that move and fade, stepped at a fixed 1/60 s, with one line per second.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "action/FadeActions.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/Sequence.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Application.h"
#include "run/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kDots = 12;

// A ball bouncing inside the design area, moved by its per-frame update.
class Ball : public stage::Node {
public:
    static Ball* create() {
        auto* ball = new Ball();
        ball->init();
        ball->autorelease();
        return ball;
    }
    void update(float dt) override {
        const stage::Size area = stage::Director::getInstance()->getWinSize();
        stage::Point p = getPosition() + _velocity * dt;
        if (p.x < 0 || p.x > area.width) _velocity.x = -_velocity.x;
        if (p.y < 0 || p.y > area.height) _velocity.y = -_velocity.y;
        setPosition(p);
    }

private:
    stage::Point _velocity{170, 230};
};

class DemoApp : public stage::Application {
public:
    bool applicationDidFinishLaunching() override {
        stage::Director* director = stage::Director::getInstance();
        director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
        director->setAnimationInterval(1.0 / kFramesPerSecond);
        stage::Scene* scene = stage::Scene::create();
        stage::Layer* layer = stage::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < kDots; ++i) {
            stage::Node* dot = stage::Node::create();
            dot->setContentSize(stage::Size(16, 16));
            dot->setPosition(40.0f + 35.0f * static_cast<float>(i), 100.0f);
            const float rise = 200.0f + 40.0f * static_cast<float>(i % 4);
            auto* trip = stage::Sequence::create(stage::MoveBy::create(1.0f, stage::Point(0, rise)),
                                                 stage::MoveBy::create(1.0f, stage::Point(0, -rise)));
            auto* blink = stage::Sequence::create(stage::FadeOut::create(0.75f), stage::FadeIn::create(0.75f));
            dot->runAction(stage::RepeatForever::create(trip));
            dot->runAction(stage::RepeatForever::create(blink));
            layer->addChild(dot, i % 3);
        }
        _ball = Ball::create();
        _ball->setPosition(240, 400);
        _ball->scheduleUpdate();
        layer->addChild(_ball, 10);
        _firstDot = layer->getChildren().front();
        director->runWithScene(scene);
        return true;
    }
    stage::Node* ball() const { return _ball; }
    stage::Node* firstDot() const { return _firstDot; }

private:
    stage::Node* _ball = nullptr;
    stage::Node* _firstDot = nullptr;
};

int countNodes(const stage::Node* node) {
    int n = 1;
    for (const stage::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

void printUsage() { std::fprintf(stderr, "usage: tobble [--seconds S]   (S > 0, default 3)\n"); }

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (!end || *end != '\0' || !(seconds > 0) || seconds > 3600) {
                printUsage();
                return 2;
            }
        } else {
            printUsage();
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }

    stage::HeadlessPlatform platform(stage::Size(480, 800));
    stage::Director* director = stage::Director::getInstance();
    director->setPlatform(&platform);
    DemoApp app;
    if (!app.applicationDidFinishLaunching()) return 1;

    const long frames = static_cast<long>(seconds * kFramesPerSecond + 0.5);
    for (long frame = 1; frame <= frames; ++frame) {
        platform.step(1, 1.0f / kFramesPerSecond);
        if (frame % kFramesPerSecond == 0 || frame == frames) {
            const stage::Point b = app.ball()->getPosition();
            const stage::Node* dot = app.firstDot();
            std::printf("frame %ld  nodes %d  ball (%.1f, %.1f)  dot y %.1f opacity %d\n", frame,
                        countNodes(director->getRunningScene()), b.x, b.y, dot->getPositionY(), dot->getOpacity());
        }
    }
    director->end();
    director->mainLoop(0);
    return 0;
}
