/*
 * Describes the particle emitters as data, draws their textures in code and writes one property
 * list per emitter with the picture embedded. writeParticleFiles takes each design, has
 * particleTexture draw the picture the design names, and passes both to emitterPlist, which builds
 * the text through PlistWriter. The texture name constants tie the two sides together: a new
 * picture needs a constant and a branch in particleTexture. The pictures are plain white with
 * varying alpha, so the hue on screen comes from the design's start and finish colours.
 */
#include "ParticleFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Canvas.h"
#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

constexpr const char* kFire = "particleFire.png";
constexpr const char* kStar = "particleStar.png";
constexpr const char* kSpark = "particleSpark.png";

// A round puff whose alpha is (1 - r²)^1.8, with r running from 0 at the centre to 1 at the rim: 1
// in the middle, about 0.6 halfway out, 0 at the edge. The max matters on edge pixels just beyond
// r = 1, where a negative base with a fractional power would give NaN.
Bitmap firePuff() {
    constexpr int kSide = 64;
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    canvas.fill(shapes::circle(c, c, c - 0.5f), [=](float x, float y) {
        float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c - 0.5f);
        // A dense core that thins out smoothly to nothing at the edge.
        float a = std::pow(std::max(0.0f, 1 - r * r), 1.8f);
        return Colour{1, 1, 1, a};
    });
    return canvas.toBitmap();
}

// A solid star over a faint round glow that peaks at 0.35 alpha. The star is filled second so that
// it lies on top of the glow.
Bitmap starSprite() {
    constexpr int kSide = 64;
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    canvas.fill(shapes::circle(c, c, c - 0.5f), [=](float x, float y) {
        float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c - 0.5f);
        return Colour{1, 1, 1, 0.35f * std::pow(std::max(0.0f, 1 - r), 2.0f)};
    });
    // The centre is 1.5 lower than the canvas's because an upright five-pointed star reaches 27
    // above its centre but only about 21.8 below it.
    canvas.fill(shapes::star(c, c + 1.5f, 27, 11.5f, 5, -90, 3), Colour{1, 1, 1, 1});
    return canvas.toBitmap();
}

// A small Gaussian core with a cross of two flares. Halfway along an axis the alpha is still about
// 0.1, while at the same distance on a diagonal it is under 0.01, which gives the four-rayed look.
Bitmap spark() {
    constexpr int kSide = 32;
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    canvas.fill(shapes::circle(c, c, c - 0.5f), [=](float x, float y) {
        float dx = (x - c) / c, dy = (y - c) / c;
        float glow = std::exp(-(dx * dx + dy * dy) / (2 * 0.16f * 0.16f));
        // Two thin flares across the glow make it twinkle.
        float flare = std::exp(-std::fabs(dx) * 18) * std::exp(-std::fabs(dy) * 3) +
                      std::exp(-std::fabs(dy) * 18) * std::exp(-std::fabs(dx) * 3);
        // Brings the flares to zero at the circle's edge; they fall off slowly along their length
        // and would otherwise end in a visible cut.
        float fade = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
        // The sum reaches 2.6 at the centre, so it is capped at full opacity.
        return Colour{1, 1, 1, std::min(1.0f, glow + 0.8f * flare * fade)};
    });
    return canvas.toBitmap();
}

// Four decimals at most: 0.15 goes from "0.1500" to "0.15", and 190 from "190.0000" to "190". The
// point stops the trimming, so a whole number keeps its own zeros. A tiny negative such as
// -0.00001 rounds to "-0.0000" and ends as "0".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    // Trim trailing zeros (and a bare point) for a tidy file.
    std::string s = text;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Appends one key and its value per call to out, in call order; the caller supplies the opening
// and closing tags. Strings go in as they are, without XML escaping, so they must hold no markup
// characters such as & or <.
struct PlistWriter {
    std::string out;
    void real(const char* key, float v) {
        out += "\t<key>" + std::string(key) + "</key>\n\t<real>" + number(v) + "</real>\n";
    }
    void integer(const char* key, int v) {
        out += "\t<key>" + std::string(key) + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
    }
    void text(const char* key, const std::string& v) {
        out += "\t<key>" + std::string(key) + "</key>\n\t<string>" + v + "</string>\n";
    }
    // Expands one colour into four keys, for example finishColorAlpha to finishColorRed; this
    // channel order keeps the keys alphabetical.
    void colour(const std::string& prefix, const ParticleColour& c) {
        real((prefix + "Alpha").c_str(), c.a);
        real((prefix + "Blue").c_str(), c.b);
        real((prefix + "Green").c_str(), c.g);
        real((prefix + "Red").c_str(), c.r);
    }
};

}  // namespace

// Each design starts from the defaults of EmitterDesign and sets only what differs. In these
// designs maxParticles matches emissionRate times duration (730 × 0.15 = 109.5 against 110, 360 ×
// 0.1 = 36), so the whole burst fits; raise the three together, or the cap cuts the emission
// short. The name is also the output file's name, so changing it moves the file.
std::vector<EmitterDesign> emitterDesigns() {
    std::vector<EmitterDesign> designs;

    // The ball bursts: a white flash that flies out fast, brakes and cools through
    // lilac and rose to the night's violet.
    EmitterDesign explosion;
    explosion.name = "Explosion";
    explosion.texture = kFire;
    explosion.maxParticles = 110;
    explosion.emissionRate = 730;
    explosion.duration = 0.15f;
    explosion.angle = 90;
    // A spread of 180 either side covers the full circle; the angle itself then has no effect on
    // the shape of the burst.
    explosion.angleVariance = 180;
    explosion.speed = 190;
    explosion.speedVariance = 80;
    explosion.gravityY = -60;
    // Negative pulls back towards the source. At the mean values, 190 drops by 250 × 0.5 = 125
    // over a life, leaving about 65: slowed, but not reversed.
    explosion.radialAccel = -250;
    explosion.radialAccelVariance = 40;
    explosion.tangentialAccelVariance = 30;
    explosion.sourceVarianceX = explosion.sourceVarianceY = 3;
    explosion.life = 0.5f;
    explosion.lifeVariance = 0.2f;
    explosion.startColour = {0.92f, 0.88f, 1.0f, 1.0f};
    explosion.startColourVariance = {0.08f, 0.12f, 0.0f, 0.0f};
    explosion.finishColour = {0.62f, 0.36f, 1.0f, 0.0f};
    // Red spans 0.32 to 0.92, which spreads the finish from violet to rose. The alpha variance
    // stays 0, so each particle fades out completely.
    explosion.finishColourVariance = {0.30f, 0.10f, 0.0f, 0.0f};
    explosion.startSize = 32;
    explosion.startSizeVariance = 12;
    explosion.finishSize = 7;
    explosion.finishSizeVariance = 4;
    explosion.rotationStartVariance = 180;
    explosion.rotationEndVariance = 180;
    designs.push_back(explosion);

    // A star picked up: a shower of tumbling gold stars that pops out and falls away.
    EmitterDesign pickUp;
    pickUp.name = "Test";
    pickUp.texture = kStar;
    pickUp.maxParticles = 36;
    pickUp.emissionRate = 360;
    pickUp.duration = 0.1f;
    pickUp.angle = 90;
    pickUp.angleVariance = 180;
    pickUp.speed = 115;
    pickUp.speedVariance = 40;
    // By gravity alone, a star thrown straight up at 115 has 115 - 170 × 0.7 = -4 left at the end
    // of its mean life, so it just begins to fall as it vanishes.
    pickUp.gravityY = -170;
    pickUp.radialAccel = -60;
    pickUp.life = 0.7f;
    pickUp.lifeVariance = 0.2f;
    pickUp.startColour = {1.0f, 0.95f, 0.62f, 1.0f};
    pickUp.startColourVariance = {0.0f, 0.05f, 0.30f, 0.0f};
    pickUp.finishColour = {1.0f, 0.84f, 0.36f, 0.0f};
    pickUp.startSize = 18;
    pickUp.startSizeVariance = 6;
    pickUp.finishSize = 6;
    pickUp.finishSizeVariance = 2;
    pickUp.rotationStartVariance = 180;
    pickUp.rotationEndVariance = 360;
    designs.push_back(pickUp);

    // A bright ring of sparks that widens from the point and fades, turning as it goes.
    EmitterDesign ring;
    ring.name = "ring";
    ring.texture = kSpark;
    // Radius mode: a particle moves from maxRadius to minRadius around the source, and speed and
    // gravity play no part.
    ring.emitterType = 1;
    ring.maxParticles = 64;
    ring.emissionRate = 640;
    ring.duration = 0.1f;
    ring.angle = 0;
    ring.angleVariance = 180;
    // The start radius is the smaller one on purpose: going from 8 to 110 makes the ring widen,
    // about 157 units a second over the mean life. Swapping the two would make it close in.
    ring.maxRadius = 8;
    ring.minRadius = 110;
    ring.rotatePerSecond = 40;
    ring.rotatePerSecondVariance = 10;
    ring.life = 0.65f;
    ring.lifeVariance = 0.1f;
    ring.startColour = {0.55f, 0.85f, 1.0f, 1.0f};
    ring.startColourVariance = {0.10f, 0.10f, 0.0f, 0.0f};
    ring.finishColour = {0.60f, 0.40f, 1.0f, 0.0f};
    ring.startSize = 22;
    ring.startSizeVariance = 6;
    ring.finishSize = 8;
    designs.push_back(ring);

    // A firework of many-coloured stars thrown up and out, arcing down as they fade.
    EmitterDesign firework;
    firework.name = "starfirewood";
    firework.texture = kStar;
    firework.maxParticles = 70;
    firework.emissionRate = 700;
    firework.duration = 0.1f;
    firework.angle = 90;
    firework.angleVariance = 180;
    firework.speed = 200;
    firework.speedVariance = 60;
    firework.gravityY = -220;
    firework.radialAccel = -40;
    firework.life = 1.1f;
    firework.lifeVariance = 0.3f;
    firework.startColour = {1.0f, 0.75f, 0.35f, 1.0f};
    // Red stays at 1 while green spans 0.5 to 1.0 and blue varies more widely still, so the stars
    // range over orange, yellow and pink.
    firework.startColourVariance = {0.0f, 0.25f, 0.60f, 0.0f};
    firework.finishColour = {1.0f, 0.30f, 0.60f, 0.0f};
    firework.finishColourVariance = {0.0f, 0.20f, 0.40f, 0.0f};
    firework.startSize = 22;
    firework.startSizeVariance = 8;
    firework.finishSize = 4;
    firework.finishSizeVariance = 2;
    firework.rotationStartVariance = 180;
    // With a start within 180 and an end within 540 degrees, a star turns by up to 720 degrees in
    // either direction during its life.
    firework.rotationEndVariance = 540;
    designs.push_back(firework);

    // Small stars that twinkle up over a wide patch for a second.
    EmitterDesign mini;
    mini.name = "starmini";
    mini.texture = kStar;
    mini.maxParticles = 40;
    // Spread over a full second, one star about every 0.025 s, so they appear in turn instead of
    // as one flash.
    mini.emissionRate = 40;
    mini.duration = 1.0f;
    mini.angle = 90;
    mini.angleVariance = 30;
    mini.speed = 30;
    mini.speedVariance = 15;
    // Positive, unlike in the bursts above, so the stars keep drifting upwards.
    mini.gravityY = 20;
    mini.sourceVarianceX = 160;
    mini.sourceVarianceY = 60;
    mini.life = 1.2f;
    mini.lifeVariance = 0.4f;
    mini.startColour = {1.0f, 0.95f, 0.70f, 1.0f};
    mini.startColourVariance = {0.0f, 0.05f, 0.30f, 0.0f};
    mini.finishColour = {1.0f, 0.85f, 0.50f, 0.0f};
    mini.startSize = 12;
    mini.startSizeVariance = 5;
    mini.finishSize = 4;
    mini.rotationStartVariance = 180;
    mini.rotationEndVariance = 180;
    designs.push_back(mini);

    return designs;
}

// A default Bitmap, with width 0, stands for an unknown name; writeParticleFiles tests for that.
Bitmap particleTexture(const std::string& name) {
    if (name == kFire) return firePuff();
    if (name == kStar) return starSprite();
    if (name == kSpark) return spark();
    return Bitmap();
}

std::string emitterPlist(const EmitterDesign& d, const Bitmap& texture) {
    PlistWriter w;
    w.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Keys in alphabetical order, as editors of this format write them.
    w.real("angle", d.angle);
    w.real("angleVariance", d.angleVariance);
    w.integer("blendFuncDestination", d.blendDestination);
    w.integer("blendFuncSource", d.blendSource);
    w.text("configName", d.name);
    w.real("duration", d.duration);
    w.real("emissionRate", d.emissionRate);
    w.integer("emitterType", d.emitterType);
    w.colour("finishColor", d.finishColour);
    w.colour("finishColorVariance", d.finishColourVariance);
    w.real("finishParticleSize", d.finishSize);
    w.real("finishParticleSizeVariance", d.finishSizeVariance);
    w.real("gravityx", d.gravityX);
    w.real("gravityy", d.gravityY);
    w.real("maxParticles", static_cast<float>(d.maxParticles));
    w.real("maxRadius", d.maxRadius);
    w.real("maxRadiusVariance", d.maxRadiusVariance);
    w.real("minRadius", d.minRadius);
    w.real("particleLifespan", d.life);
    w.real("particleLifespanVariance", d.lifeVariance);
    w.integer("positionType", 0);
    // Capitals sort before small letters here, so the Variance key precedes radialAcceleration;
    // the tangential and source position keys follow the same rule.
    w.real("radialAccelVariance", d.radialAccelVariance);
    w.real("radialAcceleration", d.radialAccel);
    w.real("rotatePerSecond", d.rotatePerSecond);
    w.real("rotatePerSecondVariance", d.rotatePerSecondVariance);
    w.real("rotationEnd", d.rotationEnd);
    w.real("rotationEndVariance", d.rotationEndVariance);
    w.real("rotationStart", d.rotationStart);
    w.real("rotationStartVariance", d.rotationStartVariance);
    w.real("sourcePositionVariancex", d.sourceVarianceX);
    w.real("sourcePositionVariancey", d.sourceVarianceY);
    w.real("sourcePositionx", 0);
    w.real("sourcePositiony", 0);
    w.real("speed", d.speed);
    w.real("speedVariance", d.speedVariance);
    w.real("startColorAlpha", d.startColour.a);
    w.real("startColorBlue", d.startColour.b);
    w.real("startColorGreen", d.startColour.g);
    w.real("startColorRed", d.startColour.r);
    w.colour("startColorVariance", d.startColourVariance);
    w.real("startParticleSize", d.startSize);
    w.real("startParticleSizeVariance", d.startSizeVariance);
    w.real("tangentialAccelVariance", d.tangentialAccelVariance);
    w.real("tangentialAcceleration", d.tangentialAccel);
    w.text("textureFileName", d.texture);
    // A reader undoes these steps in reverse: base64, then gzip, then PNG.
    w.text("textureImageData", gzipBase64(encodePng(texture)));
    w.out += "</dict>\n</plist>\n";
    return w.out;
}

bool writeParticleFiles(AssetWriter& writer) {
    bool ok = true;
    for (const EmitterDesign& design : emitterDesigns()) {
        Bitmap texture = particleTexture(design.texture);
        // An unknown texture marks the run as failed and skips this emitter only; the others are
        // still written.
        if (texture.width == 0) {
            std::fprintf(stderr, "assetgen: no particle picture %s\n", design.texture.c_str());
            writer.fail();
            ok = false;
            continue;
        }
        // The write stands to the left of &&, so it runs even after an earlier failure has made ok
        // false.
        ok = writer.writeText("particles/" + design.name + ".plist", emitterPlist(design, texture)) && ok;
    }
    return ok;
}

}  // namespace assetgen
