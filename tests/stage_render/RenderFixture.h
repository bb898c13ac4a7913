#pragma once

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "run/Director.h"
#include "scene/Node.h"
#include "scene/RenderTexture.h"
#include "support/GLTestContext.h"

namespace stage::test {

// A GL context, a renderer and helpers to draw a node into a small offscreen
// target and read it back. The director keeps its defaults (scale 1).
class RenderFixture : public ::testing::Test {
public:
    // A texture of `w` x `h` pixels given row by row from the top, straight alpha.
    static Texture2D* makeTexture(int w, int h, const std::vector<Color4B>& pixels) {
        Image image;
        image.initWithPixels(reinterpret_cast<const uint8_t*>(pixels.data()), w, h, false);
        return Texture2D::createWithImage(std::move(image));
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(GLTestContext::ensure()) << GLTestContext::lastError();
        Director::getInstance()->reset();
        renderer = new Renderer();
    }
    void TearDown() override {
        delete renderer;
        AutoreleasePool::current().drain();
    }

    // Draws `node` from the identity into a fresh `w` x `h` target cleared to `clear`.
    Image render(Node* node, int w, int h, const Color4F& clear = Color4F{0, 0, 0, 1}) {
        return RenderTexture::captureScene(*renderer, node, Size(float(w), float(h)), clear);
    }

    Renderer* renderer = nullptr;
};

inline ::testing::AssertionResult pixelNear(const Image& image, int x, int y, Color4B expected, int tolerance = 2) {
    Color4B got = image.getPixel(x, y);
    if (colorDistance(got, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << " " << int(got.g)
                                         << " " << int(got.b) << " " << int(got.a) << ", expected " << int(expected.r)
                                         << " " << int(expected.g) << " " << int(expected.b) << " " << int(expected.a);
}

}  // namespace stage::test
