/*
 * Checks how the renderer groups quads into draw calls, mostly by reading its counters after
 * drawing into an offscreen target. Some tests visit a small node tree through the fixture's
 * helper, while others queue quads on a renderer directly to reach the buffer limits. Counters are
 * reset after a target is begun, so that only the pass under test is counted. Quads may stay
 * queued until the target ends, so totals read earlier can lack them. The last test also reads
 * pixels back.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/QuadBatch.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace stage::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

class BatchingTest : public RenderFixture {
protected:
    // Draws `root` into a target and returns the counters of that pass alone.
    RenderCounters countersFor(Node* root) {
        // The target's 64 x 64 size is also the view that sprites are culled against.
        RenderTexture* target = RenderTexture::create(64, 64);
        target->beginWithClear(*renderer, Color4F{0, 0, 0, 1});
        renderer->resetCounters();
        root->visit(*renderer, AffineTransform::identity());
        // Ending the target flushes what is still queued, so the counters are complete only after
        // this.
        target->end(*renderer);
        return renderer->getCounters();
    }
};

TEST_F(BatchingTest, SpritesOfOneTextureShareOneDrawCall) {
    // Two textures with equal pixels: what splits a batch is the texture object, not its content.
    Texture2D* a = makeTexture(2, 2, std::vector<Color4B>(4, kWhite));
    Texture2D* b = makeTexture(2, 2, std::vector<Color4B>(4, kWhite));
    struct Case {
        const char* name;
        bool alternate;
        int drawCalls;
        int stateChanges;
    };
    // Alternating a, b, a, b over 100 sprites changes texture 99 times. Each change flushes, and
    // the target's end sends the last quad, giving 100 draw calls.
    for (const Case& c : {Case{"one texture", false, 1, 0}, Case{"alternating", true, 100, 99}}) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (int i = 0; i < 100; ++i) {
            Sprite* s = Sprite::createWithTexture(c.alternate && i % 2 ? b : a);
            // A 10 by 10 grid with positions from 0 to 54, so no sprite is culled and all 100
            // quads count.
            s->setPosition(float(i % 10) * 6, float(i / 10) * 6);
            s->setColor(Color3B{uint8_t(i), 200, 10});  // colour never splits a batch
            root->addChild(s);
        }
        RenderCounters counters = countersFor(root);
        EXPECT_EQ(counters.drawCalls, c.drawCalls);
        EXPECT_EQ(counters.quads, 100);
        EXPECT_EQ(counters.flushCount(FlushReason::kStateChange), c.stateChanges);
        EXPECT_EQ(counters.flushCount(FlushReason::kRenderTarget), 1);
        EXPECT_EQ(counters.totalFlushes(), c.stateChanges + 1);
    }
}

TEST_F(BatchingTest, SpritesWhollyOutOfViewAreSkippedButTheirChildrenAreNot) {
    // A 2 x 2 sprite, centred on its position, in the 64 x 64 view of the target.
    Texture2D* a = makeTexture(2, 2, std::vector<Color4B>(4, kWhite));
    struct Case {
        const char* name;
        Point at;
        float rotation;
        int quads;
    };
    // The sprite reaches 1 unit either side of its position. At x -1 its right edge lies exactly
    // on 0 and still counts as visible; at -1.1 it ends at -0.1 and is skipped. Turned by 45
    // degrees it reaches about 1.41, so from -1.2 a corner gets to 0.21.
    const Case cases[] = {
        {"inside", {32, 32}, 0, 1},
        {"touching the left edge", {-1, 32}, 0, 1},
        {"left of the view", {-1.1f, 32}, 0, 0},
        {"above the view", {32, 65.5f}, 0, 0},
        {"right of the view", {66, 0}, 0, 0},
        {"turned, a corner inside", {-1.2f, 32}, 45, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        Sprite* s = Sprite::createWithTexture(a);
        s->setPosition(c.at);
        s->setRotation(c.rotation);
        root->addChild(s);
        EXPECT_EQ(countersFor(root).quads, c.quads);
    }
    // Out of view itself, with a child in view; then moved in after a frame.
    Node* root = Node::create();
    Sprite* parent = Sprite::createWithTexture(a);
    parent->setPosition(-50, 32);
    Sprite* child = Sprite::createWithTexture(a);
    child->setPosition(80, 0);  // in the parent's space: (29, 31) in the view
    parent->addChild(child);
    root->addChild(parent);
    // One quad is expected after every move, but not always the same sprite's: first the child,
    // then the parent, then the child again. The transform checks confirm where each one went,
    // including a sprite that was culled.
    EXPECT_EQ(countersFor(root).quads, 1);
    parent->setPositionX(10);
    EXPECT_EQ(countersFor(root).quads, 1);                                // the child is now out to the right
    // The child's transform must be current even though it is now off screen at 88.
    EXPECT_FLOAT_EQ(child->getLastWorldTransform().tx, 10 - 1 + 80 - 1);  // anchors at the centres
    root->setPositionX(-50);                                              // a change above both moves both
    EXPECT_EQ(countersFor(root).quads, 1);
    EXPECT_FLOAT_EQ(parent->getLastWorldTransform().tx, -40 - 1);
    EXPECT_FLOAT_EQ(child->getLastWorldTransform().tx, -40 - 1 + 80 - 1);
}

TEST_F(BatchingTest, BlendProgramAndNodeKindSplitBatches) {
    Texture2D* a = makeTexture(2, 2, std::vector<Color4B>(4, kWhite));
    Node* root = Node::create();
    // layer, layer | sprite, sprite | additive sprite | sprite
    root->addChild(LayerColor::create(Color4B{10, 20, 30, 255}, 8, 8));
    root->addChild(LayerColor::create(Color4B{10, 20, 30, 128}, 8, 8));
    root->addChild(Sprite::createWithTexture(a));
    root->addChild(Sprite::createWithTexture(a));
    Sprite* additive = Sprite::createWithTexture(a);
    additive->setBlendFunc(BlendFunc::kAdditive);
    root->addChild(additive);
    root->addChild(Sprite::createWithTexture(a));
    RenderCounters counters = countersFor(root);
    // The layers share a batch despite their different alpha. The last sprite can't join the first
    // two, because the additive one between them has to be drawn in order.
    EXPECT_EQ(counters.drawCalls, 4);
    EXPECT_EQ(counters.quads, 6);
}

TEST_F(BatchingTest, FullBufferFlushesAndTextureChangeFlushesFirst) {
    Texture2D* a = makeTexture(1, 1, {kWhite});
    Quad quad;
    // Ten more than the buffer holds, so it fills and flushes once and leaves ten queued.
    std::vector<Quad> many(Renderer::kMaxQuads + 10, quad);
    DrawState state{a, nullptr, BlendFunc::kAlphaPremultiplied, PrimitiveMode::kTriangles};
    RenderTexture* target = RenderTexture::create(4, 4);
    target->begin(*renderer);
    renderer->resetCounters();
    renderer->drawQuads(many.data(), many.size(), state);
    EXPECT_EQ(renderer->getCounters().flushCount(FlushReason::kBufferFull), 1);
    EXPECT_EQ(renderer->getQueuedQuadCount(), 10u);
    // Changing pixels of a queued texture sends the queue out before the change.
    const uint8_t red[4] = {255, 0, 0, 255};
    // The queued quads were meant to show the old pixels, so they must be drawn before the upload
    // replaces them.
    EXPECT_TRUE(a->updatePixels(0, 0, 1, 1, red));
    EXPECT_EQ(renderer->getCounters().flushCount(FlushReason::kTextureChange), 1);
    EXPECT_FALSE(renderer->hasQueued());
    target->end(*renderer);
    // One call for the full buffer and one for the texture change; the target's end finds an empty
    // queue and adds none.
    EXPECT_EQ(renderer->getCounters().drawCalls, 2);
    EXPECT_EQ(renderer->getCounters().quads, int(many.size()));
}

TEST_F(BatchingTest, TheQueueStartsSmallAndGrowsToWhatAFrameNeeds) {
    Texture2D* a = makeTexture(1, 1, {kWhite});
    DrawState state{a, nullptr, BlendFunc::kAlphaPremultiplied, PrimitiveMode::kTriangles};
    Renderer fresh;
    EXPECT_EQ(fresh.getVertexCapacity(), Renderer::kInitialQuads * 4);
    // More than three times the starting room, so the queue has to grow in the middle of a batch.
    std::vector<Quad> many(3 * Renderer::kInitialQuads + 1, Quad());
    RenderTexture* target = RenderTexture::create(4, 4);
    // The second frame runs on the queue already enlarged by the first, and must give the same
    // counts.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        target->begin(fresh);
        fresh.resetCounters();
        // In two parts, so the second finds the first queued: both must stay.
        fresh.drawQuads(many.data(), 5, state);
        fresh.drawQuads(many.data() + 5, many.size() - 5, state);
        target->end(fresh);
        // Growing must not flush: everything still leaves in one call.
        EXPECT_EQ(fresh.getCounters().drawCalls, 1);
        EXPECT_EQ(fresh.getCounters().quads, int(many.size()));
        EXPECT_GE(fresh.getVertexCapacity(), many.size() * 4);
        EXPECT_LE(fresh.getVertexCapacity(), Renderer::kMaxVertices);
    }
}

TEST_F(BatchingTest, QuadBatchDrawsAllItsQuadsInOneCallThroughTheTransform) {
    Texture2D* white = makeTexture(1, 1, {kWhite});
    // Room for only 2 quads, so adding 50 makes the batch grow.
    QuadBatch batch(2);
    batch.setTexture(white);
    // 50 one-unit quads along a row, coloured green.
    for (int i = 0; i < 50; ++i) {
        Quad q;
        float x = float(i);
        Color4B green{0, 255, 0, 255};
        // Each corner is x, y, colour, then texture u and v, with v 0 at the top. The texture is a
        // single white texel, so the vertex colour comes out unchanged.
        q.bl = {x, 0, green, 0, 1};
        q.br = {x + 1, 0, green, 1, 1};
        q.tl = {x, 1, green, 0, 0};
        q.tr = {x + 1, 1, green, 1, 0};
        EXPECT_TRUE(batch.addQuad(q));
    }
    EXPECT_GE(batch.getCapacity(), 50u);
    RenderTexture* target = RenderTexture::create(64, 8);
    target->beginWithClear(*renderer, Color4F{0, 0, 0, 1});
    renderer->resetCounters();
    // A queued sprite quad goes out first (custom draw), then the batch as one call.
    renderer->drawQuad(Quad{}, DrawState{white});
    batch.draw(*renderer, AffineTransform::translation(2, 3), nullptr, BlendFunc::kAlphaPremultiplied);
    EXPECT_EQ(renderer->getCounters().flushCount(FlushReason::kCustomDraw), 1);
    EXPECT_EQ(renderer->getCounters().drawCalls, 2);
    // The one queued quad plus the batch's 50.
    EXPECT_EQ(renderer->getCounters().quads, 51);
    target->end(*renderer);
    Image image = target->readPixels(*renderer);
    // Row 3 from the bottom is row 4 from the top; x 2..51 are green.
    EXPECT_TRUE(pixelNear(image, 2, 4, Color4B{0, 255, 0, 255}, 0));
    // Moved by 2, the row covers x from 2 up to 52, so 51 is the last green pixel and 52 and 1
    // must still be black, with no tolerance.
    EXPECT_TRUE(pixelNear(image, 51, 4, Color4B{0, 255, 0, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 52, 4, Color4B{0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 1, 4, Color4B{0, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace stage::test
