/*
 * Draws a walking figure as separate body-part pictures and writes the atlas, the skeleton with
 * its movements and two config tables that the game loads. bones() holds the rest pose and
 * movements() the key poses as changes from it; placeAll() combines the two into absolute
 * positions, which skeletonXml() writes out. The pictures are packed into one page, and the
 * picture list and the rectangle list are matched by index from then on. Bone, picture and
 * movement names tie the parts together, so renaming one means changing it wherever it is used.
 */
#include "HeroSkeleton.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

// Key lengths are counted in these frames: 18 frames last 0.75 seconds.
constexpr int kFrameRate = 24;
// Free pixels between packed pictures, so that texture filtering does not pick up a neighbour's
// edge.
constexpr int kAtlasGap = 2;
// Skeleton files are authored at a reference resolution that the 480 x 800
// bucket loads at a texture ratio of 0.4, while its atlas pictures are drawn
// at the bucket's own size: lengths in the file are 1 / 0.4 times the pixels.
constexpr double kFileScale = 2.5;
constexpr double kPi = 3.14159265358979323846;

// One picture of the atlas; the pivot is where the bone sits, in picture
// pixels from the top-left corner.
struct Picture {
    // Without an extension; the bones' displays refer to it, and the plist adds ".png".
    std::string name;
    Canvas canvas;
    float pivotX, pivotY;
};

Colour outline() { return hexColour(0x2B2118); }

// A filled shape with a dark rim of `rim` pixels.
void inked(Canvas& canvas, const Shape& shape, const Paint& paint, float rim = 1.6f) {
    // The rim lies inside the shape: the whole is filled dark, then a copy shrunk by rim is
    // painted over it.
    canvas.fill(shape, outline());
    canvas.fill(shapes::grow(shape, -rim), paint);
}

// The colour is captured by value because the Paint outlives this call.
Paint solid(unsigned rgb) {
    const Colour c = hexColour(rgb);
    return [c](float, float) { return c; };
}

Paint vertical(int height, unsigned top, unsigned bottom) {
    return linearGradient(0, 0, hexColour(top), 0, float(height), hexColour(bottom));
}

const unsigned kSkin = 0xF3C9A0, kSkinShade = 0xDDA67C;
const unsigned kShirt = 0xE4572E, kShirtShade = 0xB83F1C;
const unsigned kShorts = 0x2F4B7C, kShortsShade = 0x22375C;

// A limb hanging down from its pivot: a rounded bar, with a sleeve or trouser
// leg of `coverHeight` pixels at the top.
Picture limb(const char* name, int w, int h, unsigned cover, unsigned coverShade, int coverHeight) {
    Canvas c(w, h);
    const float hw = w * 0.5f;
    // Half a pixel stays free all round: a 20 x 48 thigh spans 0.5 to 19.5 across, with round ends
    // of radius 9.
    Shape bar = shapes::roundedBox(hw, h * 0.5f, hw - 0.5f, h * 0.5f - 0.5f, hw - 1);
    inked(c, bar, vertical(h, kSkin, kSkinShade));
    if (coverHeight > 0) {
        // The shrink of 1.6 equals the default rim of inked(), so the sleeve ends where the dark
        // rim begins. Change both together.
        Shape top = shapes::intersect(shapes::grow(bar, -1.6f), shapes::halfPlane(0, float(coverHeight), 0, 1));
        c.fill(top, vertical(coverHeight, cover, coverShade));
        // The hem, a dark line across the lower end of the cover, clipped to stay inside the rim.
        c.fill(shapes::intersect(shapes::grow(bar, -1.6f),
                                 shapes::segment(0, float(coverHeight), float(w), float(coverHeight), 0.9f)),
               outline());
    }
    // The joint sits in the middle, 5 pixels below the top, so the rounded end overlaps the part
    // above when the limb turns.
    return {name, c, hw, 5};
}

// The order of this list only has to stay the same between packing and writing. The figure faces
// right: nose, toes and mouth point or sit that way.
std::vector<Picture> drawPictures() {
    std::vector<Picture> out;
    {
        Canvas c(92, 16);
        c.fill(shapes::roundedBox(46, 8, 44, 6, 6), Colour{0.1f, 0.08f, 0.12f, 0.35f});
        out.push_back({"shadow", c, 46, 8});
    }
    {
        Canvas c(42, 28);
        inked(c, shapes::roundedBox(21, 14, 20, 13, 7), vertical(28, kShorts, kShortsShade));
        out.push_back({"hips", c, 21, 9});
    }
    out.push_back(limb("thigh", 20, 48, kShorts, kShortsShade, 22));
    {
        // Cover height 0 leaves the bar bare skin; the sock is painted on afterwards.
        Picture shin = limb("shin", 16, 46, 0xF4F1EA, 0xD9D4C8, 0);
        // A white sock at the ankle.
        Shape sock = shapes::intersect(shapes::roundedBox(8, 23, 6.4f, 21.4f, 6), shapes::halfPlane(0, 32, 0, -1));
        shin.canvas.fill(sock, vertical(46, 0xF4F1EA, 0xD9D4C8));
        // Together with the shin's offset of -40 this hides the knee: the thigh reaches 48 - 5 =
        // 43 pixels below its pivot and the shin starts at 40 - 4 = 36, an overlap of 7.
        shin.pivotY = 4;
        out.push_back(shin);
    }
    {
        Canvas c(32, 16);
        Shape shoe = shapes::unite(shapes::roundedBox(15, 9, 14, 6, 6), shapes::roundedBox(9, 6, 8, 5, 4));
        inked(c, shoe, vertical(16, 0x5B3A29, 0x3B2418));
        c.fill(shapes::roundedBox(16, 14, 14, 1.2f, 1), hexColour(0xEDE6D6));
        // The pivot is the ankle, left of the middle, so the toes reach forward.
        out.push_back({"foot", c, 9, 5});
    }
    {
        Canvas c(46, 60);
        Shape body = shapes::roundedBox(23, 30, 22, 29, 11);
        inked(c, body, linearGradient(0, 0, hexColour(kShirt), 46, 0, hexColour(kShirtShade)));
        // A pocket and a stripe, so the turn of the chest shows.
        c.fill(shapes::roundedBox(30, 40, 7, 6, 2), hexColour(0xF08A5D));
        c.fill(shapes::intersect(shapes::grow(body, -1.6f), shapes::roundedBox(23, 16, 24, 3, 0)), hexColour(0xF7C548));
        // The pivot is near the lower edge, so the chest leans from the waist and carries neck and
        // arms with it.
        out.push_back({"torso", c, 23, 56});
    }
    {
        Canvas c(28, 42);
        inked(c, shapes::roundedBox(14, 21, 13, 20, 6), vertical(42, 0x5E8C31, 0x3E6B1F));
        c.fill(shapes::roundedBox(14, 12, 9, 4, 2), hexColour(0x2E4F16));
        out.push_back({"pack", c, 14, 21});
    }
    {
        Canvas c(14, 14);
        inked(c, shapes::roundedBox(7, 7, 6, 6, 3), vertical(14, kSkinShade, kSkin));
        out.push_back({"neck", c, 7, 11});
    }
    {
        Canvas c(58, 56);
        Shape head = shapes::unite(shapes::circle(26, 28, 25), shapes::circle(49, 33, 6));  // and a nose
        inked(c, head, radialGradient(30, 22, 34, hexColour(kSkin), hexColour(kSkinShade)));
        c.fill(shapes::circle(14, 30, 6), hexColour(kSkinShade));          // ear
        c.fill(shapes::circle(40, 20, 5), Colour{1, 0.55f, 0.5f, 0.35f});  // cheek
        // Turns at the neck, 4 pixels above the lower edge. The hair, eye and mouth offsets in
        // bones() are measured from this point.
        out.push_back({"head", c, 25, 52});
    }
    {
        Canvas c(60, 34);
        // Keeps the part of the circle above y = 24; the box joined to it runs down the back of
        // the head.
        Shape cap = shapes::subtract(shapes::circle(29, 30, 28), shapes::halfPlane(0, 24, 0, -1));
        Shape hair = shapes::unite(cap, shapes::roundedBox(10, 26, 9, 8, 5));
        inked(c, hair, vertical(34, 0x7A4B2A, 0x4E2E17));
        c.fill(shapes::roundedBox(46, 24, 14, 3, 3), hexColour(0x4E2E17));  // the peak over the brow
        out.push_back({"hair", c, 27, 25});
    }
    {
        Canvas c(9, 11);
        c.fill(shapes::roundedBox(4.5f, 5.5f, 4, 5, 4), hexColour(0x1E1A26));
        c.fill(shapes::circle(5.5f, 3.5f, 1.4f), hexColour(0xFFFFFF));
        out.push_back({"eye", c, 4.5f, 5.5f});
    }
    {
        Canvas c(11, 4);
        c.fill(shapes::roundedBox(5.5f, 2, 5, 1.2f, 1.2f), hexColour(0x1E1A26));
        // The pivots of both eye pictures are their centres, so swapping them in a blink does not
        // shift the eye. The two mouths follow the same rule.
        out.push_back({"eyeShut", c, 5.5f, 2});
    }
    {
        Canvas c(14, 6);
        // The circle's centre lies above the picture; with radius 7 from y = -3 the curve reaches
        // down to y = 4, a shallow smile.
        c.fill(shapes::arc(5, -3, 7, 90, 55, 1.3f), hexColour(0x7A2E2E));
        out.push_back({"mouth", c, 7, 3});
    }
    {
        Canvas c(14, 12);
        inked(c, shapes::roundedBox(7, 6, 6, 5, 5), solid(0x7A2E2E), 1.2f);
        out.push_back({"mouthOpen", c, 7, 6});
    }
    out.push_back(limb("upperArm", 16, 38, kShirt, kShirtShade, 16));
    {
        // The cover colours are not read when the cover height is 0.
        Picture fore = limb("foreArm", 14, 34, 0, 0, 0);
        fore.pivotY = 4;
        out.push_back(fore);
    }
    {
        Canvas c(18, 18);
        inked(c, shapes::unite(shapes::circle(9, 10, 7), shapes::roundedBox(13, 7, 3, 4, 3)),
              vertical(18, kSkin, kSkinShade));
        out.push_back({"hand", c, 9, 4});
    }
    return out;
}

// The bones. `parent` is the bone the figure hangs from; `fileParent`, when
// set, is the bone the file names instead, so that a far limb can draw
// behind the torso (children draw over their parent) while it still follows
// the torso at every key frame. Offsets and angles are the rest pose in the
// parent's space: y up, angles in degrees counter-clockwise. `shade` tints
// the far side in percent.
struct BoneDef {
    // Also the key under which a Pose stores this bone's change.
    const char* name;
    // Empty for a bone that stands directly in figure space.
    const char* parent;
    const char* fileParent;
    // Picture names in the order that Change::display counts them; empty for a bone that shows
    // nothing.
    std::vector<const char*> displays;
    // In atlas pixels, not file units; transform() does the scaling.
    float x, y, angle;
    // Drawing order among the bones that share a parent in the file.
    int z;
    int shade;
};

// Built once and kept, so references and pointers into it stay valid. At rest the ankle is at 92 -
// 6 - 40 - 38 = 8, and the sole, 11 pixels below the foot's pivot, ends at -3, within the shadow.
// The bones under hips in the file have z 1, 2, 3, 5 and 6: far thigh, far arm, pack, torso, near
// thigh.
const std::vector<BoneDef>& bones() {
    static const std::vector<BoneDef> list = {
        {"shadow", "", "", {"shadow"}, 0, 0, 0, 0, 100},
        {"root", "", "", {}, 0, 0, 0, 1, 100},
        {"hips", "root", "", {"hips"}, 0, 92, 0, 0, 100},
        {"thighFar", "hips", "", {"thigh"}, -4, -6, 0, 1, 78},
        {"shinFar", "thighFar", "", {"shin"}, 0, -40, 0, 0, 78},
        {"footFar", "shinFar", "", {"foot"}, 0, -38, 0, 0, 78},
        {"upperArmFar", "torso", "hips", {"upperArm"}, -3, 46, 4, 2, 78},
        {"foreArmFar", "upperArmFar", "", {"foreArm"}, 0, -31, 10, 0, 78},
        {"handFar", "foreArmFar", "", {"hand"}, 0, -28, 0, 0, 78},
        {"pack", "torso", "hips", {"pack"}, -24, 30, 0, 3, 100},
        {"torso", "hips", "", {"torso"}, 0, 6, 0, 5, 100},
        {"thighNear", "hips", "", {"thigh"}, 4, -6, 0, 6, 100},
        {"shinNear", "thighNear", "", {"shin"}, 0, -40, 0, 0, 100},
        {"footNear", "shinNear", "", {"foot"}, 0, -38, 0, 0, 100},
        {"neck", "torso", "", {"neck"}, 2, 52, 0, 1, 100},
        {"head", "neck", "", {"head"}, 0, 7, 0, 0, 100},
        {"hair", "head", "", {"hair"}, 1, 30, 0, 1, 100},
        {"eye", "head", "", {"eye", "eyeShut"}, 14, 27, 0, 2, 100},
        {"mouth", "head", "", {"mouth", "mouthOpen"}, 17, 11, 0, 3, 100},
        {"upperArmNear", "torso", "", {"upperArm"}, 1, 46, 4, 5, 100},
        {"foreArmNear", "upperArmNear", "", {"foreArm"}, 0, -31, 10, 0, 100},
        {"handNear", "foreArmNear", "", {"hand"}, 0, -28, 0, 0, 100},
    };
    return list;
}

// A change from the rest pose: a turn, a shift, a stretch and the shown picture.
struct Change {
    // The defaults mean no change, so a bone that a pose does not mention stays at rest. The scale
    // stretches the width alone.
    float angle = 0, dx = 0, dy = 0, scale = 1;
    // Index into the bone's displays, such as 1 for the shut eye.
    int display = 0;
};
using Pose = std::map<std::string, Change>;

struct Key {
    Pose pose;
    // How long the key lasts before the next one begins.
    int frames;
};

struct Movement {
    const char* name;
    bool loop;
    // Written as the movement's "to" attribute, in frames.
    int blendFrames;
    std::vector<Key> keys;
};

// Bends a leg: the thigh and shin turn, the foot stays level with the hips.
void leg(Pose& p, const std::string& side, float thigh, float shin) {
    // Angles add up from parent to child. Thigh 28 and shin -6 turn the shin by 22 in all, and a
    // foot at -22 brings that back to 0.
    p["thigh" + side].angle = thigh;
    p["shin" + side].angle = shin;
    p["foot" + side].angle = -(thigh + shin);
}
// The angles are added to the arm's rest angles of 4 and 10 degrees; positive swings a hanging arm
// forward.
void arm(Pose& p, const std::string& side, float upper, float fore) {
    p["upperArm" + side].angle = upper;
    p["foreArm" + side].angle = fore;
}

// The names are repeated in heroMoves.csv, written by writeHeroSkeleton(), and must agree with it.
// Each movement ends with a one-frame key equal to its first, so loops close without a jump and
// the others end where they began.
std::vector<Movement> movements() {
    std::vector<Movement> out;
    {
        Pose rest;
        Pose breathe;
        breathe["hips"].dy = -2;
        breathe["torso"].angle = 2;
        breathe["head"].angle = 4;
        arm(breathe, "Near", -4, 8);
        arm(breathe, "Far", 4, 6);
        leg(breathe, "Near", 3, -5);
        leg(breathe, "Far", -3, -4);
        Pose blink = rest;
        blink["eye"].display = 1;
        // 18 + 18 + 3 + 1 = 40 frames, with the eyes shut for 3 of them.
        out.push_back({"idle", true, 6, {{rest, 18}, {breathe, 18}, {blink, 3}, {rest, 1}}});
    }
    {
        Pose a, pass1, b, pass2;
        // The arms swing against the legs: the near leg is forward while the near arm is back. b
        // is this pose with near and far exchanged, and pass2 is pass1 exchanged likewise.
        leg(a, "Near", 28, -6);
        leg(a, "Far", -24, -22);
        arm(a, "Near", -24, 12);
        arm(a, "Far", 22, 26);
        a["torso"].angle = -4;
        leg(pass1, "Near", 2, -6);
        leg(pass1, "Far", 14, -58);
        // The supporting leg is almost straight here and reaches about 78 pixels down from its
        // joint, against 71 in the stride, so the hips rise to keep the foot near the ground.
        pass1["hips"].dy = 5;
        pass1["torso"].angle = -3;
        pass1["head"].angle = -2;
        leg(b, "Near", -24, -22);
        leg(b, "Far", 28, -6);
        arm(b, "Near", 22, 26);
        arm(b, "Far", -24, 12);
        b["torso"].angle = -4;
        leg(pass2, "Near", 14, -58);
        leg(pass2, "Far", 2, -6);
        pass2["hips"].dy = 5;
        pass2["torso"].angle = -3;
        pass2["head"].angle = -2;
        out.push_back({"walk", true, 4, {{a, 7}, {pass1, 7}, {b, 7}, {pass2, 7}, {a, 1}}});
    }
    {
        Pose rest, up, left, right;
        // The three raised poses share this set-up; left and right then replace the forearm's
        // angle alone, so the waving comes from the elbow.
        for (Pose* p : {&up, &left, &right}) {
            arm(*p, "Near", 115, 35);
            (*p)["mouth"].display = 1;
            (*p)["head"].angle = 3;
            (*p)["torso"].angle = 2;
        }
        left["foreArmNear"].angle = 65;
        right["foreArmNear"].angle = 10;
        out.push_back(
            {"wave", false, 4, {{rest, 6}, {up, 6}, {left, 6}, {right, 6}, {left, 6}, {right, 6}, {rest, 1}}});
    }
    {
        Pose rest, crouch, air;
        // Lowering the hips by 16 matches the bent legs: the near thigh at 40 and shin at -35
        // degrees put the ankle at about 8, its height at rest.
        crouch["hips"].dy = -16;
        leg(crouch, "Near", 40, -75);
        leg(crouch, "Far", 36, -70);
        crouch["torso"].angle = -12;
        arm(crouch, "Near", -40, 20);
        arm(crouch, "Far", -36, 18);
        // The shadow has no parent, so it stays on the ground as the hips move; its width alone
        // follows the jump.
        crouch["shadow"].scale = 1.1f;
        air["hips"].dy = 70;
        leg(air, "Near", 30, -50);
        leg(air, "Far", -10, -30);
        air["torso"].angle = 4;
        arm(air, "Near", 165, 10);
        arm(air, "Far", 150, 15);
        air["mouth"].display = 1;
        air["shadow"].scale = 0.55f;
        // 4 + 5 + 9 + 5 + 1 = 24 frames, one second.
        out.push_back({"jump", false, 4, {{rest, 4}, {crouch, 5}, {air, 9}, {crouch, 5}, {rest, 1}}});
    }
    return out;
}

// A bone's place on the figure: position (y up) and turn (degrees, counter-clockwise).
struct Place {
    double x = 0, y = 0, angle = 0, scale = 1;
};

// Works out where each bone stands in figure space by adding its change to the rest pose and
// carrying the sum through its parent. The parent here is the one the figure hangs from, not the
// one named in the file.
std::map<std::string, Place> placeAll(const Pose& pose) {
    std::map<std::string, Place> placed;
    // The list names parents before their children, except the far limbs,
    // which follow the torso: place in two passes.
    for (int pass = 0; pass < 2; ++pass) {
        for (const BoneDef& bone : bones()) {
            if (placed.count(bone.name)) continue;
            Place parent;
            if (*bone.parent) {
                auto it = placed.find(bone.parent);
                // The parent comes later in the list; the second pass picks the bone up. A bone
                // that needed a third pass would be missing from the result, and the at() calls in
                // skeletonXml() would throw.
                if (it == placed.end()) continue;
                parent = it->second;
            }
            Change change;
            if (auto it = pose.find(bone.name); it != pose.end()) change = it->second;
            const double lx = bone.x + change.dx;
            const double ly = bone.y + change.dy;
            const double turn = parent.angle * kPi / 180;
            Place here;
            // Turns the offset by the parent's angle. In the first walk key the torso is at (0,
            // 98), turned by -4 degrees, so the neck's offset (2, 52) lands at about (5.6, 149.7):
            // the figure leans forward.
            here.x = parent.x + std::cos(turn) * lx - std::sin(turn) * ly;
            here.y = parent.y + std::sin(turn) * lx + std::cos(turn) * ly;
            here.angle = parent.angle + bone.angle + change.angle;
            // Unlike the angle, the scale is not passed on to children.
            here.scale = change.scale;
            placed[bone.name] = here;
        }
    }
    return placed;
}

std::string number(double value) {
    char text[32];
    // Tiny values become plain 0, since negating a zero angle or y would otherwise print as
    // "-0.000".
    std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 0.0005 ? 0.0 : value);
    return text;
}

// The transform attributes: the file's y grows downward and its turns are clockwise.
std::string transform(const Place& place) {
    // Equal kX and kY make a pure turn without slant. The hips at y = 92 are written as y =
    // -230.000.
    const std::string turn = number(-place.angle);
    return "x=\"" + number(place.x * kFileScale) + "\" y=\"" + number(-place.y * kFileScale) + "\" kX=\"" + turn +
           "\" kY=\"" + turn + "\" cX=\"" + number(place.scale) + "\" cY=\"1\"";
}

std::string colour(int shade) {
    const std::string s = std::to_string(shade);
    return "alpha=\"100\" red=\"" + s + "\" green=\"" + s + "\" blue=\"" + s + "\"";
}

const BoneDef* boneNamed(const std::string& name) {
    for (const BoneDef& bone : bones()) {
        if (name == bone.name) return &bone;
    }
    return nullptr;
}

// For the far upper arm this gives hips, although placeAll() hangs it from the torso.
std::string fileParentOf(const BoneDef& bone) { return *bone.fileParent ? bone.fileParent : bone.parent; }

// Writes the rest pose, then the movements, then the picture table. Lengths are in file units
// throughout, while angles and frame counts are not scaled.
std::string skeletonXml(const std::vector<Picture>& pictures, const std::vector<PackRect>& rects, PageSize page) {
    const std::map<std::string, Place> rest = placeAll({});
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Made by tools/assetgen (HeroSkeleton.cpp): the gallery's walking figure. Poses are given\n"
        "     in figure space; a bone names its parent through a child element that bears the parent's\n"
        "     name and pose. -->\n";
    xml += "<skeleton name=\"hero\" frameRate=\"" + std::to_string(kFrameRate) + "\" version=\"2.0\">\n";
    xml += "  <armatures>\n    <armature name=\"hero\">\n";
    for (const BoneDef& bone : bones()) {
        const std::string parent = fileParentOf(bone);
        xml += "      <b name=\"" + std::string(bone.name) + "\"";
        if (!parent.empty()) xml += " parent=\"" + parent + "\"";
        xml +=
            " " + transform(rest.at(bone.name)) + " z=\"" + std::to_string(bone.z) + "\" " + colour(bone.shade) + ">\n";
        // Must keep the order of the list, because the dI numbers of the frames count these
        // elements.
        for (const char* display : bone.displays) xml += "        <d name=\"" + std::string(display) + "\"/>\n";
        if (!parent.empty()) xml += "        <d name=\"" + parent + "\" " + transform(rest.at(parent)) + "/>\n";
        xml += "      </b>\n";
    }
    xml += "    </armature>\n  </armatures>\n  <animations>\n    <animation name=\"hero\">\n";
    for (const Movement& movement : movements()) {
        // The movement's length is the sum of its keys, 29 frames for the walk.
        int total = 0;
        for (const Key& key : movement.keys) total += key.frames;
        const std::string dr = std::to_string(total);
        xml += "      <movement name=\"" + std::string(movement.name) + "\" dr=\"" + dr + "\" to=\"" +
               std::to_string(movement.blendFrames) + "\" drTW=\"" + dr + "\" lp=\"" + (movement.loop ? "1" : "0") +
               "\">\n";
        // Poses are stored by key but the file is grouped by bone, so the whole figure is placed
        // once per key and then read bone by bone.
        std::vector<std::map<std::string, Place>> placed;
        for (const Key& key : movement.keys) placed.push_back(placeAll(key.pose));
        for (const BoneDef& bone : bones()) {
            xml += "        <t name=\"" + std::string(bone.name) + "\">\n";
            for (size_t i = 0; i < movement.keys.size(); ++i) {
                const Key& key = movement.keys[i];
                // -1 shows no picture, as for the root; otherwise the first one shows unless the
                // key's pose names another.
                int display = bone.displays.empty() ? -1 : 0;
                if (auto it = key.pose.find(bone.name); it != key.pose.end()) display = it->second.display;
                // Eased in and out between keys (tween easing 2).
                xml += "          <f " + transform(placed[i].at(bone.name)) + " z=\"" + std::to_string(bone.z) + "\" " +
                       colour(bone.shade) + " dr=\"" + std::to_string(key.frames) + "\" twE=\"2\" dI=\"" +
                       std::to_string(display) + "\"/>\n";
            }
            xml += "        </t>\n";
        }
        xml += "      </movement>\n";
    }
    xml += "    </animation>\n  </animations>\n";
    xml += "  <TextureAtlas name=\"hero\" width=\"" + number(page.width * kFileScale) + "\" height=\"" +
           number(page.height * kFileScale) + "\">\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        // Position, size and pivot are scaled like the bones, so that pictures and skeleton agree:
        // 20 pixels are written as 50.000.
        xml += "    <SubTexture name=\"" + p.name + "\" x=\"" + number(rects[i].x * kFileScale) + "\" y=\"" +
               number(rects[i].y * kFileScale) + "\" width=\"" + number(p.canvas.width() * kFileScale) +
               "\" height=\"" + number(p.canvas.height() * kFileScale) + "\" pX=\"" + number(p.pivotX * kFileScale) +
               "\" pY=\"" + number(p.pivotY * kFileScale) + "\"/>\n";
    }
    xml += "  </TextureAtlas>\n</skeleton>\n";
    return xml;
}

// Describes the same rectangles as the skeleton's picture table, but in real atlas pixels. The
// pictures are stored whole and upright, hence the zero offset, no rotation, and a source size
// equal to the frame.
std::string atlasPlist(const std::vector<Picture>& pictures, const std::vector<PackRect>& rects, PageSize page) {
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  "
        "<dict>\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string w = std::to_string(pictures[i].canvas.width());
        const std::string h = std::to_string(pictures[i].canvas.height());
        plist += "    <key>" + pictures[i].name + ".png</key>\n    <dict>\n";
        plist += "      <key>frame</key><string>{{" + std::to_string(rects[i].x) + "," + std::to_string(rects[i].y) +
                 "},{" + w + "," + h + "}}</string>\n";
        plist += "      <key>offset</key><string>{0,0}</string>\n      <key>rotated</key><false/>\n";
        plist += "      <key>sourceSize</key><string>{" + w + "," + h + "}</string>\n    </dict>\n";
    }
    plist += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n";
    plist += "    <key>size</key><string>{" + std::to_string(page.width) + "," + std::to_string(page.height) +
             "}</string>\n    <key>textureFileName</key><string>hero.png</string>\n  </dict>\n</dict>\n</plist>\n";
    return plist;
}

}  // namespace

// Checks the bone table first, then packs, draws and writes. A bad table or a second atlas page
// stops it before any file is written; after that, a failed write does not keep the others from
// being tried.
bool writeHeroSkeleton(AssetWriter& writer) {
    for (const BoneDef& bone : bones()) {
        for (const char* name : {bone.parent, bone.fileParent}) {
            // An unknown parent would otherwise surface later as an exception from at() in
            // skeletonXml().
            if (*name && !boneNamed(name)) {
                std::fprintf(stderr, "assetgen: hero bone %s names no bone %s\n", bone.name, name);
                writer.fail();
                return false;
            }
        }
    }
    std::vector<Picture> pictures = drawPictures();
    std::vector<PackRect> rects;
    // The rectangles go in with sizes alone; packRects() supplies the positions. rects[i] has to
    // remain the place of pictures[i].
    for (const Picture& p : pictures) rects.push_back({p.canvas.width(), p.canvas.height(), 0, 0, 0});
    const std::vector<PageSize> pages = packRects(rects, 512, kAtlasGap);
    // Both the plist and the skeleton describe one texture, so a second page could not be
    // expressed.
    if (pages.size() != 1) {
        std::fprintf(stderr, "assetgen: the hero's pictures do not fit one atlas page\n");
        writer.fail();
        return false;
    }
    Canvas atlas(pages[0].width, pages[0].height);
    for (size_t i = 0; i < pictures.size(); ++i) atlas.draw(pictures[i].canvas, rects[i].x, rects[i].y);

    bool ok = writePng(writer, "480_800/hero.png", atlas.toBitmap());
    ok = writer.writeText("480_800/hero.plist", atlasPlist(pictures, rects, pages[0])) && ok;
    ok = writer.writeText("common/hero.xml", skeletonXml(pictures, rects, pages[0])) && ok;
    // The first row names the columns, the second gives their types, and the data follows.
    ok = writer.writeText("common/config/animationConfig.csv",
                          "id,sourceFile,note\nstring,string,string\nhero,hero,the gallery's walking figure\n") &&
         ok;
    // One group: the armature and, per key, the movements to pick from.
    ok = writer.writeText("common/config/heroMoves.csv",
                          "id,armature,idle,move,once\nstring,string,string,string,string\nhero,hero,idle,walk,wave\n"
                          ",,,,jump\n") &&
         ok;
    return ok;
}

}  // namespace assetgen
