#pragma once

class BaseEntity;
namespace stage {
class Node;
}

// The obstacles the play loop stacks above the last one, by row. The loop
// picks row floor(12 x r) for one random draw r in [0, 1], so rows 0 to 11 come
// up evenly and row 12 only on a draw of exactly 1. Each row makes its
// obstacle with its own random draws, in a fixed order, so a seeded run
// replays the same column.
class SpawnTable {
public:
    static constexpr int kRowCount = 13;
    // The loop's draw scale: rows 0 .. kDrawnRows - 1 are drawn evenly.
    static constexpr int kDrawnRows = 12;

    struct Row {
        // The kind, for logs and test messages.
        const char* name;
        // A new obstacle (the caller owns it) at y 0, its sprites added to
        // `world`, for a screen `w` wide.
        BaseEntity* (*make)(stage::Node* world, float w);
    };

    // The row for a draw r in [0, 1].
    static int rowForDraw(float r);
    // Row `row`; a row outside the table gives row 0.
    static const Row& row(int row);
    // Row `row`'s obstacle (see Row::make).
    static BaseEntity* make(int row, stage::Node* world, float w) { return SpawnTable::row(row).make(world, w); }
};
