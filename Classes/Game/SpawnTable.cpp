/*
 * Holds the obstacle recipes and the mapping from a random draw to one of them. A caller turns its
 * draw into a row number with rowForDraw, and that row's function allocates the obstacle, takes
 * its own draws, sizes it from the screen width and adds it to the world. Obstacles are built at y
 * 0, leaving the caller to place them. All the draws come from GameUtility's one random source, so
 * adding, dropping or reordering a draw shifts every later one in a seeded run.
 */
#include "SpawnTable.h"

#include "Circle.h"
#include "CircleLine.h"
#include "Data/GameUtility.h"
#include "Lozenge.h"
#include "MoveCircle.h"
#include "SquareLine.h"
#include "ThreeCircle.h"
#include "ThreeLine.h"
#include "TriangleMoveCircle.h"
#include "TwoBar.h"
#include "TwoCircle.h"
#include "TwoConnectCircle.h"
#include "TwoConnectLine.h"

namespace {

float draw() { return GameUtility::getRandom(); }

// Some rows add the sprites before init and some after; each keeps its order,
// so that seeded runs replay as they always have.

BaseEntity* randomRing(stage::Node* world, float w) {
    // The random part of the diameter is in design units, not scaled by W.
    const float r = draw();
    // The two draws are separate statements because C++ leaves the evaluation order of function
    // arguments open. The first sets the diameter and the second the period, 3 to 4 seconds.
    const float r2 = draw();
    auto* e = new Circle();
    e->addToParent(world);
    e->init(w * 0.5f, 0, 0, w * 0.35f + r * 0.15f, 2, r2 + 3);
    return e;
}

// The width is unused here: init takes only the y, as in the other rows with an unnamed width.
BaseEntity* ringWithSpinner(stage::Node* world, float) {
    auto* e = new CircleLine();
    e->init(0);
    e->addToParent(world);
    return e;
}

BaseEntity* lozenge(stage::Node* world, float w) {
    // One draw sets the period, from 4 to 4.3 seconds.
    const float r = draw();
    auto* e = new Lozenge();
    e->addToParent(world);
    e->init(30, w * 0.3f, 15, w * 0.5f, 0, r * 0.3f + 4, 1);
    return e;
}

BaseEntity* slidingDoors(stage::Node* world, float w) {
    const float r = draw();
    auto* e = new TwoBar();
    // Each way takes 0.3 to 0.5 seconds, depending on the draw.
    e->init(0, w * 0.3f, 15, r * 0.2f + 0.3f);
    e->addToParent(world);
    return e;
}

BaseEntity* twoRings(stage::Node* world, float w) {
    auto* e = new TwoCircle();
    e->init(w * 0.5f, 0);
    e->addToParent(world);
    return e;
}

BaseEntity* threeRings(stage::Node* world, float w) {
    auto* e = new ThreeCircle();
    e->init(w * 0.5f, 0);
    e->addToParent(world);
    return e;
}

BaseEntity* dotSquare(stage::Node* world, float w) {
    const float r = draw();
    auto* e = new MoveCircle();
    // The size runs from 0.2 to 0.4 of the width; at w 600 and r 0.5 it is 180.
    e->init(w * 0.5f, 0, w * 0.2f + w * 0.2f * r, 3);
    e->addToParent(world);
    return e;
}

BaseEntity* dotTriangle(stage::Node* world, float w) {
    const float r = draw();
    auto* e = new TriangleMoveCircle();
    e->init(w * 0.5f, 0, w * 0.2f + w * 0.15f * r, 3);
    e->addToParent(world);
    return e;
}

BaseEntity* spinner(stage::Node* world, float w) {
    const float r = draw();
    auto* e = new ThreeLine();
    // Arm length runs from 0.1 to 0.3 of the width.
    e->init(w * 0.45f, 0, 2, w * 0.1f + w * 0.2f * r, 15, 0, 4);
    e->addToParent(world);
    return e;
}

BaseEntity* joinedRings(stage::Node* world, float) {
    auto* e = new TwoConnectCircle();
    e->init(0);
    e->addToParent(world);
    return e;
}

BaseEntity* joinedSpinners(stage::Node* world, float) {
    auto* e = new TwoConnectLine();
    e->init(0);
    e->addToParent(world);
    return e;
}

BaseEntity* frameWithSpinner(stage::Node* world, float) {
    auto* e = new SquareLine();
    e->init(0);
    e->addToParent(world);
    return e;
}

BaseEntity* fixedRing(stage::Node* world, float w) {
    auto* e = new Circle();
    e->addToParent(world);
    e->init(w * 0.5f, 0, 0, w * 0.3f, 2, 5);
    return e;
}

// A row's position is its number, so moving an entry changes which obstacle a given draw produces.
const SpawnTable::Row kRows[SpawnTable::kRowCount] = {
    {"random ring", randomRing},
    {"ring with spinner", ringWithSpinner},
    {"lozenge", lozenge},
    {"sliding doors", slidingDoors},
    {"two rings", twoRings},
    {"three rings", threeRings},
    {"dot square", dotSquare},
    {"dot triangle", dotTriangle},
    {"spinner", spinner},
    {"joined rings", joinedRings},
    {"joined spinners", joinedSpinners},
    {"frame with spinner", frameWithSpinner},
    // Only a draw of exactly 1 gets here.
    {"fixed ring", fixedRing},
};

}  // namespace

// The cast truncates, which equals floor for draws that are not negative: 0.5 gives 6, 0.99 gives
// 11 (from 11.88), and 1 gives 12.
int SpawnTable::rowForDraw(float r) { return static_cast<int>(r * kDrawnRows); }

const SpawnTable::Row& SpawnTable::row(int row) { return row >= 0 && row < kRowCount ? kRows[row] : kRows[0]; }
