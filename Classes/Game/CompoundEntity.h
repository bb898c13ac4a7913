#pragma once

#include <vector>

#include "BaseEntity.h"

// An obstacle made of other obstacles: it owns its parts and forwards to each,
// in the order they were added, the operations that are the same for all of
// them (adding to a parent, the frame's motion, the hit test, the height
// change, removal). Each compound keeps its own getHeight and init.
class CompoundEntity : public BaseEntity {
public:
    // Deletes the parts.
    ~CompoundEntity() override;

    // Each part's, in the order the parts were added.
    void addToParent(stage::Node* node) override;
    void update(float dt) override;
    // Whether any part is hit.
    bool checkHit(float ballX, float ballY) override;
    // Every part to newY; stores y.
    void setY(float newY) override;
    // Each part's, the last added first.
    void remove() override;

protected:
    CompoundEntity() {}
    // Takes ownership of `part` and hands it back, so a compound keeps a typed
    // pointer to it.
    template <class Part>
    Part* addPart(Part* part) {
        parts.push_back(part);
        return part;
    }

private:
    std::vector<BaseEntity*> parts;  // owned, in the order added
};
