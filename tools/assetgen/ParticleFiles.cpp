/*
 * Builds the particle emitter files from a fixed table of designs. For each design
 * writeParticleFiles paints the picture it names, turns the design's numbers into property-list
 * text with that picture embedded, and hands the text to the writer. The pictures are pure white
 * and vary only in alpha, which leaves the hue to the colours in the design. Nothing is random and
 * no state is kept between designs, so the same table gives the same text on each run.
 */
#include "ParticleFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "Canvas.h"
#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

// Each name is both the textureFileName written to the file and the key particleTexture looks up,
// so a design must use one of these three or it gets no file.
constexpr const char* kFire = "particleFire.png";
constexpr const char* kStar = "particleStar.png";
constexpr const char* kSpark = "particleSpark.png";

Bitmap firePuff() {
    constexpr int kSide = 64;
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    // The radius is 31.5 in a 64-wide picture, which leaves half a texel clear at each side so the
    // round edge is not cut off by the border.
    canvas.fill(shapes::circle(c, c, c - 0.5f), [=](float x, float y) {
        float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c - 0.5f);
        // A dense core that thins out smoothly to nothing at the edge.
        float a = std::pow(std::max(0.0f, 1 - r * r), 1.8f);
        // Squaring r keeps the middle dense: halfway out, alpha is still 0.75 to the power 1.8,
        // about 0.6.
        return Colour{1, 1, 1, a};
    });
    return canvas.toBitmap();
}

Bitmap starSprite() {
    constexpr int kSide = 64;
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    canvas.fill(shapes::circle(c, c, c - 0.5f), [=](float x, float y) {
        float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c - 0.5f);
        // The halo is faint, 0.35 at the centre and 0 at the rim, and is painted first so the
        // solid star lies over it.
        return Colour{1, 1, 1, 0.35f * std::pow(std::max(0.0f, 1 - r), 2.0f)};
    });
    // Before rounding, a five-pointed star reaches 27 above its centre but only 27 times cos 36
    // degrees, about 21.8, below it. Lowering the centre by 1.5 brings the ink nearer the middle
    // of the picture, about which a sprite turns.
    canvas.fill(shapes::star(c, c + 1.5f, 27, 11.5f, 5, -90, 3), Colour{1, 1, 1, 1});
    return canvas.toBitmap();
}

Bitmap spark() {
    constexpr int kSide = 32;
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    canvas.fill(shapes::circle(c, c, c - 0.5f), [=](float x, float y) {
        float dx = (x - c) / c, dy = (y - c) / c;
        // A Gaussian with a spread of 0.16 of the half width, about 2.6 texels, so the round glow
        // is almost gone halfway to the edge.
        float glow = std::exp(-(dx * dx + dy * dy) / (2 * 0.16f * 0.16f));
        // Two thin flares across the glow make it twinkle.
        float flare = std::exp(-std::fabs(dx) * 18) * std::exp(-std::fabs(dy) * 3) +
                      std::exp(-std::fabs(dy) * 18) * std::exp(-std::fabs(dx) * 3);
        // Brings the flares to zero at the circle's rim; without it their slow falloff (still
        // about 0.05 at the tip) would end in a visible cut.
        float fade = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
        // The sum is 2.6 at the exact centre, hence the clamp. Halfway along a flare it is about
        // 0.008 + 0.8 * 0.223 * 0.5, or 0.10, while at the same distance on the diagonal it is
        // below 0.01.
        return Colour{1, 1, 1, std::min(1.0f, glow + 0.8f * flare * fade)};
    });
    return canvas.toBitmap();
}

// Four decimals at most, so anything finer is rounded away: 0.15 gives "0.15", 360 gives "360" and
// -0.00001 gives "0".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    // Trim trailing zeros (and a bare point) for a tidy file.
    std::string s = text;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // The point stops the loop above, so the zeros of a whole number survive: "360.0000" is cut to
    // "360." and then to "360".
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Collects the entries of one dict as text. Entries appear in the order of the calls, so the
// caller sets the key order, and the caller also adds the header and the closing tags around them.
struct PlistWriter {
    std::string out;
    void real(const char* key, float v) {
        out += "\t<key>" + std::string(key) + "</key>\n\t<real>" + number(v) + "</real>\n";
    }
    void integer(const char* key, int v) {
        out += "\t<key>" + std::string(key) + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
    }
    // The value goes in as it stands, without XML escaping, so it must not hold characters such as
    // < or &. Base64 text meets this.
    void text(const char* key, const std::string& v) {
        out += "\t<key>" + std::string(key) + "</key>\n\t<string>" + v + "</string>\n";
    }
    // The channels go out as alpha, blue, green, red to keep the keys alphabetical: the prefix
    // "finishColor" gives finishColorAlpha first and finishColorRed last.
    void colour(const std::string& prefix, const ParticleColour& c) {
        real((prefix + "Alpha").c_str(), c.a);
        real((prefix + "Blue").c_str(), c.b);
        real((prefix + "Green").c_str(), c.g);
        real((prefix + "Red").c_str(), c.r);
    }
};

// The designs in file order. Each row names only what differs from an
// EmitterDesign's defaults.
const EmitterDesign kDesigns[] = {
    // The ball bursts: a white flash that flies out fast, brakes and cools through
    // lilac and rose to the night's violet.
    {
        .name = "Explosion",
        .texture = kFire,
        .maxParticles = 110,
        .emissionRate = 730,
        .duration = 0.15f,
        .angle = 90,
        .angleVariance = 180,
        .speed = 190,
        .speedVariance = 80,
        .gravityY = -60,
        .radialAccel = -250,
        .radialAccelVariance = 40,
        .tangentialAccelVariance = 30,
        .sourceVarianceX = 3,
        .sourceVarianceY = 3,
        .life = 0.5f,
        .lifeVariance = 0.2f,
        .startColour = {0.92f, 0.88f, 1.0f, 1.0f},
        .startColourVariance = {0.08f, 0.12f, 0.0f, 0.0f},
        .finishColour = {0.62f, 0.36f, 1.0f, 0.0f},
        .finishColourVariance = {0.30f, 0.10f, 0.0f, 0.0f},
        .startSize = 32,
        .startSizeVariance = 12,
        .finishSize = 7,
        .finishSizeVariance = 4,
        .rotationStartVariance = 180,
        .rotationEndVariance = 180,
    },
    // A star picked up: a shower of tumbling gold stars that pops out and falls away.
    {
        .name = "Test",
        .texture = kStar,
        .maxParticles = 36,
        .emissionRate = 360,
        .duration = 0.1f,
        .angle = 90,
        .angleVariance = 180,
        .speed = 115,
        .speedVariance = 40,
        .gravityY = -170,
        .radialAccel = -60,
        .life = 0.7f,
        .lifeVariance = 0.2f,
        .startColour = {1.0f, 0.95f, 0.62f, 1.0f},
        .startColourVariance = {0.0f, 0.05f, 0.30f, 0.0f},
        .finishColour = {1.0f, 0.84f, 0.36f, 0.0f},
        .startSize = 18,
        .startSizeVariance = 6,
        .finishSize = 6,
        .finishSizeVariance = 2,
        .rotationStartVariance = 180,
        .rotationEndVariance = 360,
    },
    // A bright ring of sparks that widens from the point and fades, turning as it goes.
    {
        .name = "ring",
        .texture = kSpark,
        .maxParticles = 64,
        .emissionRate = 640,
        .duration = 0.1f,
        .emitterType = 1,
        .angle = 0,
        .angleVariance = 180,
        .life = 0.65f,
        .lifeVariance = 0.1f,
        .startColour = {0.55f, 0.85f, 1.0f, 1.0f},
        .startColourVariance = {0.10f, 0.10f, 0.0f, 0.0f},
        .finishColour = {0.60f, 0.40f, 1.0f, 0.0f},
        .startSize = 22,
        .startSizeVariance = 6,
        .finishSize = 8,
        .maxRadius = 8,
        .minRadius = 110,
        .rotatePerSecond = 40,
        .rotatePerSecondVariance = 10,
    },
    // A firework of many-coloured stars thrown up and out, arcing down as they fade.
    {
        .name = "starfirewood",
        .texture = kStar,
        .maxParticles = 70,
        .emissionRate = 700,
        .duration = 0.1f,
        .angle = 90,
        .angleVariance = 180,
        .speed = 200,
        .speedVariance = 60,
        .gravityY = -220,
        .radialAccel = -40,
        .life = 1.1f,
        .lifeVariance = 0.3f,
        .startColour = {1.0f, 0.75f, 0.35f, 1.0f},
        .startColourVariance = {0.0f, 0.25f, 0.60f, 0.0f},
        .finishColour = {1.0f, 0.30f, 0.60f, 0.0f},
        .finishColourVariance = {0.0f, 0.20f, 0.40f, 0.0f},
        .startSize = 22,
        .startSizeVariance = 8,
        .finishSize = 4,
        .finishSizeVariance = 2,
        .rotationStartVariance = 180,
        .rotationEndVariance = 540,
    },
    // Small stars that twinkle up over a wide patch for a second.
    {
        .name = "starmini",
        .texture = kStar,
        .maxParticles = 40,
        .emissionRate = 40,
        .duration = 1.0f,
        .angle = 90,
        .angleVariance = 30,
        .speed = 30,
        .speedVariance = 15,
        .gravityY = 20,
        .sourceVarianceX = 160,
        .sourceVarianceY = 60,
        .life = 1.2f,
        .lifeVariance = 0.4f,
        .startColour = {1.0f, 0.95f, 0.70f, 1.0f},
        .startColourVariance = {0.0f, 0.05f, 0.30f, 0.0f},
        .finishColour = {1.0f, 0.85f, 0.50f, 0.0f},
        .startSize = 12,
        .startSizeVariance = 5,
        .finishSize = 4,
        .rotationStartVariance = 180,
        .rotationEndVariance = 180,
    },
};

}  // namespace

// Returns copies, so a caller may alter its designs without touching the table. The table holds
// strings and is built at program start, so this must not be called from another file's static
// initialiser.
std::vector<EmitterDesign> emitterDesigns() { return {std::begin(kDesigns), std::end(kDesigns)}; }

// Paints the picture anew on each call. An unknown name gives a picture of width 0, which
// writeParticleFiles takes as the sign of failure.
Bitmap particleTexture(const std::string& name) {
    if (name == kFire) return firePuff();
    if (name == kStar) return starSprite();
    if (name == kSpark) return spark();
    return Bitmap();
}

// Writes every key for every design, whatever its emitter type; fields the design leaves out
// appear with their defaults. The texture must be the picture that d.texture names, since the name
// and the pixels are stored side by side and nothing here compares them.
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
    // The table sets this cap to the size of the whole burst, emissionRate times duration: 360 *
    // 0.1 = 36 for "Test" and 730 * 0.15 = 109.5, rounded up to 110, for "Explosion". Change one
    // of the three and the others need a look, or the cap cuts the burst short.
    w.real("maxParticles", static_cast<float>(d.maxParticles));
    // In radius mode a particle starts at maxRadius and ends its life at minRadius, despite the
    // names. The "ring" design has 8 and 110, so it widens; swapped, it would shrink to the point.
    w.real("maxRadius", d.maxRadius);
    w.real("maxRadiusVariance", d.maxRadiusVariance);
    w.real("minRadius", d.minRadius);
    w.real("particleLifespan", d.life);
    w.real("particleLifespanVariance", d.lifeVariance);
    w.integer("positionType", 0);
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
    // The source stays at the origin for every design; only the variances above spread the
    // starting points around it.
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
    // The complete PNG file is compressed and encoded, not the bare pixels, so a reader undoes
    // base64, then gzip, then decodes a PNG.
    w.text("textureImageData", gzipBase64(encodePng(texture)));
    w.out += "</dict>\n</plist>\n";
    return w.out;
}

// One bad design does not stop the rest: the loop goes on and the result is false if anything
// failed.
bool writeParticleFiles(AssetWriter& writer) {
    bool ok = true;
    for (const EmitterDesign& design : emitterDesigns()) {
        Bitmap texture = particleTexture(design.texture);
        if (texture.width == 0) {
            std::fprintf(stderr, "assetgen: no particle picture %s\n", design.texture.c_str());
            // No write is tried for this design, so the writer has to be told of the failure here.
            writer.fail();
            ok = false;
            continue;
        }
        // The write stands before "&& ok" so that it still runs after an earlier failure; the
        // other way round, the first failure would skip all later files.
        ok = writer.writeText("particles/" + design.name + ".plist", emitterPlist(design, texture)) && ok;
    }
    return ok;
}

}  // namespace assetgen
