#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "io/PropertyList.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/RenderTexture.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "stage_render/RenderFixture.h"

namespace stage::test {
namespace {

const std::string kBurst = TOBBLE_TEST_FIXTURES "/nodes/burst.plist";

// burst.plist: 20 particles, duration 0.2 s, life 0.5 s, still particles of
// size 8, source position (160, 240), grouped, additive, auto-removal, and
// an embedded gzip'd 4 x 4 white texture.
using ParticleSystemTest = RenderFixture;

// The base for the tests that need no file: no variance, no texture, particles that start at size
// 4 and reach 8 after 10 s. At 50 a second one particle is due each 0.02 s, so an update of 0.03 s
// makes exactly one.
ValueMap gravityDictionary() {
    ValueMap d;
    d["maxParticles"] = Value(50);
    d["duration"] = Value(-1.0);
    d["particleLifespan"] = Value(10.0);
    d["emissionRate"] = Value(50.0);
    d["angle"] = Value(0.0);
    d["speed"] = Value(100.0);
    d["startParticleSize"] = Value(4.0);
    d["finishParticleSize"] = Value(8.0);
    return d;
}

TEST_F(ParticleSystemTest, ReadsThePropertyListWithEmbeddedTexture) {
    // Starts without textures that earlier tests left in the cache.
    TextureCache::getInstance()->removeAllTextures();
    ParticleSystemQuad* system = ParticleSystemQuad::create(kBurst);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.2f);
    // The file's 20 particles over a life of 0.5 s give 40 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 40.0f);  // max particles / life
    EXPECT_EQ(system->getPosition(), Point(160, 240));
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::kGrouped);
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FLOAT_EQ(system->getConfig().startSize, 8);
    // An end size equal to the start size is held as this marker, not as 8.
    EXPECT_FLOAT_EQ(system->getConfig().endSize, ParticleSystem::kStartSizeEqualToEndSize);
    // A second system of the file shares the decoded texture.
    ParticleSystemQuad* again = ParticleSystemQuad::create(kBurst);
    ASSERT_NE(again, nullptr);
    // The pointers are compared, so an equal texture decoded a second time would fail.
    EXPECT_EQ(again->getTexture(), system->getTexture());

    EXPECT_EQ(ParticleSystemQuad::create("no/such.plist"), nullptr);
}

TEST_F(ParticleSystemTest, EmitsDrawsAndRemovesItself) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(kBurst);
    ASSERT_NE(system, nullptr);
    // Auto-removal drops the parent's reference while the test still uses the system. This
    // reference keeps it alive until the release at the end.
    system->retain();
    Node* parent = Node::create();
    parent->addChild(system);
    // Replaces the position from the file, which lies outside the 32 x 32 image.
    system->setPosition(16, 16);

    system->update(0.1f);
    // 0.1 s at 40 a second makes 4.
    EXPECT_EQ(system->getParticleCount(), 4u);
    EXPECT_TRUE(system->isActive());
    system->setBlendAdditive(false);
    Image image = render(parent, 32, 32);
    EXPECT_TRUE(pixelNear(image, 16, 16, Color4B{255, 255, 255, 255}, 4));
    EXPECT_TRUE(pixelNear(image, 16, 10, Color4B{0, 0, 0, 255}, 4));  // 8 wide: rows 12..19 only

    system->update(0.15f);
    EXPECT_FALSE(system->isActive());  // the 0.2 s duration is over
    // Emission has ended at 0.25 s, but particles are still alive, so the system must stay in its
    // parent.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // These steps reach 0.85 s in total. The last particles were made before 0.25 s and live 0.5
    // s, so they are gone by then, and the system removes itself.
    for (int i = 0; i < 6; ++i) system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    system->update(0.1f);  // after removal: nothing more happens
    system->release();
}

TEST_F(ParticleSystemTest, MovesDeterministicallyInBothModes) {
    ValueMap d = gravityDictionary();
    ParticleSystemQuad* a = ParticleSystemQuad::createWithDictionary(d, "");
    ParticleSystemQuad* b = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A spread of angles makes the paths depend on random numbers; without it the two systems
    // would match whatever their seeds were.
    a->getConfig().angleVar = 30;
    b->getConfig().angleVar = 30;
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    for (int i = 0; i < 10; ++i) {
        a->update(0.1f);
        b->update(0.1f);
    }
    // Ten steps of 0.1 s at 50 a second fill the pool of 50, and with a life of 10 s none has died
    // yet.
    ASSERT_EQ(a->getParticleCount(), 50u);
    for (unsigned int i = 0; i < a->getParticleCount(); ++i) EXPECT_EQ(a->getParticle(i).pos, b->getParticle(i).pos);

    // Without variance the first particle flies along +x at 100 points/s and grows.
    ParticleSystemQuad* straight = ParticleSystemQuad::createWithDictionary(d, "");
    straight->update(0.03f);  // 1.5 owed: one particle
    // Stops emission, otherwise the half particle still owed would lead to more in the next update
    // and the count would not stay at 1.
    straight->setEmissionRate(0);
    straight->update(1.0f);
    ASSERT_EQ(straight->getParticleCount(), 1u);
    // 100 points a second for 0.03 + 1.0 s gives 103.
    EXPECT_NEAR(straight->getParticle(0).pos.x, 103, 0.01);  // it moved in its first step too
    EXPECT_NEAR(straight->getParticle(0).pos.y, 0, 0.01);
    // The size grows by (8 - 4) / 10 = 0.4 a second, so after 1.03 s it is 4.412.
    EXPECT_NEAR(straight->getParticle(0).size, 4 + 0.4f * 1.03f, 0.01);

    // Radius mode: from maxRadius to minRadius over the life, turning.
    ValueMap r = d;
    // This value selects radius mode, where a particle's place comes from an angle and a distance
    // instead of a speed.
    r["emitterType"] = Value(1);
    r["maxRadius"] = Value(50.0);
    r["minRadius"] = Value(10.0);
    r["rotatePerSecond"] = Value(90.0);
    ParticleSystemQuad* radial = ParticleSystemQuad::createWithDictionary(r, "");
    radial->update(0.03f);
    radial->setEmissionRate(0);
    radial->update(5.0f);
    ASSERT_EQ(radial->getParticleCount(), 1u);
    // After 5.03 of 10 s the distance is 50 - 40 * 0.503 = 29.88, which the tolerance allows for.
    // Turning changes the direction but not the length, so the angle plays no part here.
    EXPECT_NEAR(radial->getParticle(0).pos.length(), 30, 0.5);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhatParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        Point expectedCentre;  // node space after the node and its parent moved
    };
    // The node moves by (10, 0) and its parent by (5, 20), so the node ends up (15, 20) away in
    // the world. A particle that stays behind is seen from the node at (-15, -20). One that moves
    // with the parent lags by just the node's own step, (-10, 0).
    const Case cases[] = {
        {ParticleSystem::PositionType::kFree, Point(-15, -20)},    // stays in the world
        {ParticleSystem::PositionType::kRelative, Point(-10, 0)},  // follows the parent only
        {ParticleSystem::PositionType::kGrouped, Point(0, 0)},     // follows the node
    };
    for (const Case& c : cases) {
        ValueMap d = gravityDictionary();
        // The particle has no motion of its own, so any offset comes from the nodes.
        d["speed"] = Value(0.0);
        ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(d, "");
        ASSERT_NE(system, nullptr);
        Node* parent = Node::create();
        parent->addChild(system);
        system->setPosition(0, 0);
        system->setPositionType(c.type);
        // The particle is made while the node and its parent are both at the origin; they move
        // afterwards.
        system->update(0.03f);
        system->setEmissionRate(0);
        system->setPosition(10, 0);
        parent->setPosition(5, 20);
        // Rebuilds the corners for the new transform without another update, so the particle has
        // neither aged nor moved.
        system->updateQuads(system->nodeToWorldTransform());
        ASSERT_EQ(system->getQuadBatch().getQuadCount(), 1u);
        const Quad& q = system->getQuadBatch().getQuads()[0];
        // The middle of two opposite corners is the centre, whatever the particle's size.
        Point centre((q.bl.x + q.tr.x) / 2, (q.bl.y + q.tr.y) / 2);
        EXPECT_TRUE(centre.fuzzyEquals(c.expectedCentre, 0.01f)) << int(c.type) << ": " << centre.x << ", " << centre.y;
    }
}

TEST_F(ParticleSystemTest, QuadsKeepTheTextureRectangleAndTurn) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(kBurst);
    ASSERT_NE(system, nullptr);
    const AffineTransform identity = AffineTransform::identity();
    auto expectRect = [&](float u1, float vBottom, const char* when) {
        const QuadBatch& batch = system->getQuadBatch();
        ASSERT_GT(batch.getQuadCount(), 0u) << when;
        for (size_t i = 0; i < batch.getQuadCount(); ++i) {
            const Quad& q = batch.getQuads()[i];
            EXPECT_TRUE(q.bl.u == 0 && q.tl.u == 0 && q.br.u == u1 && q.tr.u == u1) << when << " quad " << i;
            EXPECT_TRUE(q.tl.v == 0 && q.tr.v == 0 && q.bl.v == vBottom && q.br.v == vBottom) << when << " quad " << i;
        }
    };
    system->update(0.1f);
    system->updateQuads(identity);
    expectRect(1, 1, "whole texture");
    // A new rectangle reaches the quads already made and those made later,
    // also after the batch has emptied and filled again.
    system->setTextureWithRect(system->getTexture(), Rect(0, 0, 2, 1));
    system->updateQuads(identity);
    expectRect(0.5f, 0.25f, "new rectangle");
    system->update(0.05f);
    system->updateQuads(identity);
    expectRect(0.5f, 0.25f, "more particles");
    for (int i = 0; i < 8; ++i) system->update(0.1f);
    system->updateQuads(identity);
    EXPECT_EQ(system->getQuadBatch().getQuadCount(), 0u);
    system->resetSystem();
    system->update(0.1f);
    system->updateQuads(identity);
    expectRect(0.5f, 0.25f, "after emptying");

    // A particle turned a quarter clockwise has its bottom-left corner at
    // the top left; one that does not turn keeps it at the bottom left. Any
    // turn, however many times round and either way, puts the corner where
    // the exact turn does.
    for (float spin : {0.0f, 90.0f, 30.0f, -135.0f, 200.0f, 405.0f, 3610.0f, -7199.0f}) {
        ValueMap d = gravityDictionary();
        d["speed"] = Value(0.0);
        d["rotationStart"] = Value(double(spin));
        d["rotationEnd"] = Value(double(spin));
        d["finishParticleSize"] = Value(4.0);  // stays 4 wide
        ParticleSystemQuad* turning = ParticleSystemQuad::createWithDictionary(d, "");
        ASSERT_NE(turning, nullptr);
        turning->setPositionType(ParticleSystem::PositionType::kGrouped);
        turning->update(0.03f);
        turning->updateQuads(identity);
        ASSERT_EQ(turning->getQuadBatch().getQuadCount(), 1u);
        const Quad& q = turning->getQuadBatch().getQuads()[0];
        const double a = double(spin) * 3.14159265358979323846 / 180;
        EXPECT_NEAR(q.bl.x, -2 * std::cos(a) - 2 * std::sin(a), 1e-5) << spin;
        EXPECT_NEAR(q.bl.y, 2 * std::sin(a) - 2 * std::cos(a), 1e-5) << spin;
        EXPECT_NEAR(q.tr.x, 2 * std::cos(a) + 2 * std::sin(a), 1e-5) << spin;
    }
}

TEST_F(ParticleSystemTest, ParticlesThatTurnAndFadeKeepDoingSoWhenTheyTakeADeadOnesPlace) {
    // Still, unfading particles first; then the emitter turns and fades them.
    // Once the first ones die, the later ones fill their places and must keep
    // turning and fading.
    ValueMap d = gravityDictionary();
    d["speed"] = Value(0.0);
    d["particleLifespan"] = Value(1.0);
    d["finishParticleSize"] = Value(4.0);
    ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(system, nullptr);
    system->setPositionType(ParticleSystem::PositionType::kGrouped);
    system->getConfig().startColor = system->getConfig().endColor = {1, 1, 1, 1};
    system->getConfig().startColorVar = system->getConfig().endColorVar = {0, 0, 0, 0};
    system->update(0.1f);  // 5 still ones
    system->getConfig().startSpin = system->getConfig().endSpin = 90;
    system->getConfig().endColor.a = 0;
    system->update(0.5f);  // and 25 turned a quarter, fading out over their second
    system->setEmissionRate(0);
    system->update(0.45f);  // the still ones are gone
    ASSERT_EQ(system->getParticleCount(), 25u);
    system->updateQuads(AffineTransform::identity());
    for (unsigned int i = 0; i < system->getParticleCount(); ++i) {
        EXPECT_EQ(system->getParticle(i).rotation, 90) << i;
        EXPECT_NEAR(system->getParticle(i).color.a, 0.05f, 1e-4) << i;  // 0.95 s into a 1 s fade
        const Quad& q = system->getQuadBatch().getQuads()[i];
        EXPECT_NEAR(q.bl.x, -2, 1e-5) << i;  // a quarter clockwise: bottom-left at the top left
        EXPECT_NEAR(q.bl.y, 2, 1e-5) << i;
    }
}

// Eleven particles of different sizes and colours: most are drawn several
// at a time, the last few one by one, and every quad must be its particle's
// square, where its position type puts it, turned by its rotation, in its
// premultiplied colour.
TEST_F(ParticleSystemTest, EveryQuadIsItsParticleWhereverItsOriginIs) {
    struct Case {
        const char* name;
        ParticleSystem::PositionType type;
        bool emitterMoves;  // while emitting: each particle has an origin of its own
        bool turning;
    };
    const Case cases[] = {
        {"free, emitter still", ParticleSystem::PositionType::kFree, false, false},
        {"free, emitter moving", ParticleSystem::PositionType::kFree, true, false},
        {"relative, emitter moving", ParticleSystem::PositionType::kRelative, true, false},
        {"grouped", ParticleSystem::PositionType::kGrouped, true, false},
        {"free, emitter still, turning", ParticleSystem::PositionType::kFree, false, true},
        {"free, emitter moving, turning", ParticleSystem::PositionType::kFree, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(gravityDictionary(), "");
        ASSERT_NE(system, nullptr);
        Node* parent = Node::create();
        parent->addChild(system);
        parent->setPosition(5, 20);
        parent->setScale(1.5f);
        system->setPositionType(c.type);
        EmitterConfig& config = system->getConfig();
        config.angleVar = 180;
        config.speedVar = 50;
        config.startSizeVar = 3;
        config.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
        config.endColor = {0.2f, 0.9f, 0.4f, 0.3f};
        if (c.turning) {
            config.startSpinVar = 180;
            config.endSpin = 400;
            config.endSpinVar = 360;
        }
        for (int k = 0; k < 11; ++k) {
            if (c.emitterMoves) system->setPosition(3.0f * k, -2.0f * k);
            system->update(0.02f);  // one particle a step
        }
        ASSERT_EQ(system->getParticleCount(), 11u);
        system->setPosition(7, -4);
        parent->setPosition(-3, 9);
        const AffineTransform world = system->nodeToWorldTransform();
        system->updateQuads(world);
        ASSERT_EQ(system->getQuadBatch().getQuadCount(), 11u);
        for (unsigned int i = 0; i < 11; ++i) {
            const ParticleSystem::Particle p = system->getParticle(i);
            Point centre = p.pos;
            if (c.type == ParticleSystem::PositionType::kFree) centre = world.inverse().apply(p.origin) + p.pos;
            if (c.type == ParticleSystem::PositionType::kRelative) {
                centre = system->parentToNodeTransform().apply(p.origin) + p.pos;
            }
            const float h = p.size / 2;
            // A turn is clockwise on screen, as nodes turn.
            const double turn = double(p.rotation) * 3.14159265358979323846 / 180;
            const float cosine = float(std::cos(turn)), sine = float(std::sin(turn));
            const auto at = [&](float dx, float dy) {
                return Point(centre.x + dx * cosine + dy * sine, centre.y - dx * sine + dy * cosine);
            };
            const float a = std::clamp(p.color.a, 0.0f, 1.0f);
            const auto byte = [&](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * a * 255 + 0.5f); };
            const Color4B color{byte(p.color.r), byte(p.color.g), byte(p.color.b), uint8_t(a * 255 + 0.5f)};
            const Quad& q = system->getQuadBatch().getQuads()[i];
            EXPECT_EQ(p.rotation != 0, c.turning) << "particle " << i;
            const struct {
                const Vertex& v;
                Point expected;
            } corners[] = {{q.bl, at(-h, -h)}, {q.br, at(h, -h)}, {q.tl, at(-h, h)}, {q.tr, at(h, h)}};
            for (const auto& corner : corners) {
                EXPECT_NEAR(corner.v.x, corner.expected.x, 1e-3) << "particle " << i;
                EXPECT_NEAR(corner.v.y, corner.expected.y, 1e-3) << "particle " << i;
                EXPECT_EQ(corner.v.color, color) << "particle " << i;
            }
        }
    }
}

// When particles die, the last live one takes each dead one's place and is
// looked at in its turn: the order that later steps and draws see.
TEST_F(ParticleSystemTest, TheLastLiveParticleTakesEachDeadOnesPlace) {
    ValueMap d = gravityDictionary();
    d["maxParticles"] = Value(40);
    ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(system, nullptr);
    system->getConfig().life = 1;
    system->getConfig().lifeVar = 0.9f;
    system->getConfig().startSizeVar = 3;  // with the life, tells each particle's growth apart
    system->setEmissionRate(4000);
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 40u);
    system->setEmissionRate(0);
    const float dt = 0.07f;
    int stepsWithDeaths = 0;
    while (system->getParticleCount() > 0) {
        const unsigned int n = system->getParticleCount();
        std::vector<float> growth(n);
        std::vector<bool> dies(n);
        for (unsigned int i = 0; i < n; ++i) {
            growth[i] = system->getParticle(i).deltaSize;
            dies[i] = system->getParticle(i).timeToLive - dt <= 0;
        }
        std::vector<unsigned int> expected(n);
        for (unsigned int i = 0; i < n; ++i) expected[i] = i;
        unsigned int live = n;
        for (unsigned int i = 0; i < live;) {
            if (dies[expected[i]]) {
                expected[i] = expected[--live];
            } else {
                ++i;
            }
        }
        if (live < n && live > 0) ++stepsWithDeaths;
        system->update(dt);
        ASSERT_EQ(system->getParticleCount(), live);
        for (unsigned int i = 0; i < live; ++i) ASSERT_EQ(system->getParticle(i).deltaSize, growth[expected[i]]) << i;
    }
    EXPECT_GT(stepsWithDeaths, 10);
}

TEST_F(ParticleSystemTest, APictureKeptOnAnAtlasDrawsInTheAtlasCall) {
    // The particle's picture is the right half of a 4 x 2 atlas.
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    Texture2D* atlas = makeTexture(4, 2, {red, red, green, green, red, red, green, green});
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(atlas, Rect(2, 0, 2, 2)),
                                                    "atlas-dot.png");
    ValueMap d = gravityDictionary();
    d["textureFileName"] = Value("atlas-dot.png");
    // The same as a file: read once, then made again from what was read.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_atlas-dot-burst.plist");
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>maxParticles</key><integer>50</integer><key>duration</key><real>-1</real>"
                           "<key>particleLifespan</key><real>10</real><key>emissionRate</key><real>50</real>"
                           "<key>speed</key><real>100</real><key>startParticleSize</key><real>4</real>"
                           "<key>textureFileName</key><string>atlas-dot.png</string></dict></plist>\n";
    const char* const ways[] = {"from a dictionary", "from a file", "from the file again"};
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(ways[way]);
        ParticleSystemQuad* system =
            way == 0 ? ParticleSystemQuad::createWithDictionary(d, "") : ParticleSystemQuad::create(file.string());
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTexture(), atlas);
        EXPECT_TRUE(system->drawsThroughQueue());
        system->update(0.05f);
        system->updateQuads(AffineTransform::identity());
        ASSERT_GT(system->getQuadBatch().getQuadCount(), 0u);
        const Quad& q = system->getQuadBatch().getQuads()[0];
        EXPECT_FLOAT_EQ(q.bl.u, 0.5f);
        EXPECT_FLOAT_EQ(q.br.u, 1.0f);
        // Between two sprites of the atlas: one call for all three.
        Node* root = Node::create();
        root->addChild(Sprite::createWithTexture(atlas));
        root->addChild(system);
        root->addChild(Sprite::createWithTexture(atlas));
        RenderTexture* target = RenderTexture::create(16, 16);
        target->beginWithClear(*renderer, Color4F{0, 0, 0, 1});
        renderer->resetCounters();
        root->visit(*renderer, AffineTransform::identity());
        target->end(*renderer);
        EXPECT_EQ(renderer->getCounters().drawCalls, 1);
        EXPECT_EQ(renderer->getCounters().quads, 2 + int(system->getParticleCount()));
    }
    // Without the frame, the same file name is no texture at all.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("atlas-dot.png");
    ParticleSystemQuad* plain = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->drawsThroughQueue());
    std::filesystem::remove(file);
}

TEST_F(ParticleSystemTest, OddDictionariesAreRefusedOrTamed) {
    // A dictionary without any settings makes no system at all.
    EXPECT_EQ(ParticleSystemQuad::createWithDictionary(ValueMap(), ""), nullptr);
    ValueMap d = gravityDictionary();
    d["maxParticles"] = Value(1e9);
    d["particleLifespan"] = Value(0.0);
    // An unknown blend factor falls back to the default blending, and image data that cannot be
    // decoded leaves the system without a texture. Neither stops the creation.
    d["blendFuncSource"] = Value(12345);
    d["textureImageData"] = Value("not base64 !!");
    ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxTotalParticles);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::kAlphaPremultiplied);
    EXPECT_EQ(system->getTexture(), nullptr);
    // A rate of 1e30 over 1000 s owes 1e33 particles, far beyond any integer type, so the amount
    // must be capped before it is converted to a count.
    system->setEmissionRate(1e30f);
    system->update(1000.0f);  // capped at one pool's worth
    EXPECT_LE(system->getParticleCount(), ParticleSystem::kMaxTotalParticles);
    EXPECT_EQ(system->getParticleCount(), 0u);  // life 0: gone within the step that made them
}

// Integer fields arrive as floats; huge or odd values must land on a valid
// choice without an undefined conversion (the sanitizer build aborts on one).
TEST_F(ParticleSystemTest, PositionTypeOutOfRangeFallsBackToFree) {
    // 4294967297 is 2^32 + 1; cut to 32 bits it would become 1 and wrongly select kRelative.
    // Fractions in range are truncated, so 2.9 gives 2, which is kGrouped. NaN fails comparisons,
    // so a plain range test can let it through.
    const struct {
        double value;
        ParticleSystem::PositionType expected;
    } cases[] = {
        {1e10, ParticleSystem::PositionType::kFree},         {-1e10, ParticleSystem::PositionType::kFree},
        {4294967297.0, ParticleSystem::PositionType::kFree}, {std::nan(""), ParticleSystem::PositionType::kFree},
        {2.9, ParticleSystem::PositionType::kGrouped},       {1.0, ParticleSystem::PositionType::kRelative},
    };
    for (const auto& c : cases) {
        ValueMap d = gravityDictionary();
        d["positionType"] = Value(c.value);
        ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(d, "");
        ASSERT_NE(system, nullptr) << c.value;
        EXPECT_EQ(system->getPositionType(), c.expected) << c.value;
    }
}

TEST_F(ParticleSystemTest, AFileIsReadOnceAndLaterSystemsCopyWhatItGave) {
    // The process id in the name keeps test runs at the same time from sharing the file.
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("once_" + std::to_string(::getpid()) + ".plist");
    std::filesystem::copy_file(kBurst, copy, std::filesystem::copy_options::overwrite_existing);
    // Forgets files read earlier, so that the first system really reads this copy.
    ParticleSystem::purgeFileTemplates();
    ParticleSystemQuad* first = ParticleSystemQuad::create(copy.string());
    ASSERT_NE(first, nullptr);
    std::filesystem::remove(copy);  // the next system must not need the file

    ParticleSystemQuad* second = ParticleSystemQuad::create(copy.string());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTexture(), first->getTexture());
    // The quad batch has a texture of its own to draw with, which must be set on a copied system
    // as well.
    EXPECT_EQ(second->getQuadBatch().getTexture(), first->getTexture());
    EXPECT_EQ(second->getTotalParticles(), first->getTotalParticles());
    EXPECT_FLOAT_EQ(second->getDuration(), first->getDuration());
    EXPECT_FLOAT_EQ(second->getEmissionRate(), first->getEmissionRate());
    EXPECT_EQ(second->getPosition(), first->getPosition());
    EXPECT_EQ(second->getPositionType(), first->getPositionType());
    EXPECT_EQ(second->isAutoRemoveOnFinish(), first->isAutoRemoveOnFinish());
    EXPECT_EQ(second->getBlendFunc(), first->getBlendFunc());
    // Each copy is a system of its own.
    second->setDuration(5);
    // A third system still gets the duration from the file and not 5, so a change to one copy does
    // not reach the stored template.
    EXPECT_FLOAT_EQ(ParticleSystemQuad::create(copy.string())->getDuration(), first->getDuration());

    // Without the template the file has to be read again, and as it was deleted, creation fails.
    ParticleSystem::purgeFileTemplates();
    EXPECT_EQ(ParticleSystemQuad::create(copy.string()), nullptr);  // read again: gone
}

TEST_F(ParticleSystemTest, PreloadingAFileLeavesTheSeedSequenceAlone) {
    // The first particle's life, drawn from the seed a new system takes.
    auto firstLife = [](bool preload) {
        // Without the purge a file kept from an earlier test could make the preload do no work,
        // and the comparison would prove nothing.
        ParticleSystem::purgeFileTemplates();
        // Both runs start from the same seed, so the preload is the one difference between them.
        ParticleSystem::setDefaultRandomSeed(7);
        if (preload) {
            EXPECT_TRUE(ParticleSystem::preloadFile(kBurst));
        }
        ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(gravityDictionary(), "");
        // Spreads the life around 10 s. Without it the first particle's life would be the same for
        // any seed.
        system->getConfig().lifeVar = 5;
        system->update(0.1f);
        EXPECT_GT(system->getParticleCount(), 0u);
        // With no particle there is nothing to index, so -1 stands for the missing life.
        return system->getParticleCount() ? system->getParticle(0).timeToLive : -1.0f;
    };
    // If the preload took a seed, the system made after it would get the next one and its first
    // life would differ.
    EXPECT_EQ(firstLife(true), firstLife(false));
    EXPECT_FALSE(ParticleSystem::preloadFile("no/such.plist"));
}

}  // namespace
}  // namespace stage::test
