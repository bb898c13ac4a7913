#pragma once

#include <gtest/gtest.h>

#include "action/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "run/Director.h"
#include "scene/Node.h"

namespace stage::testing {

constexpr float kFrame = 1.0f / 60;

// A node that reports its destruction.
class ProbeNode : public Node {
public:
    explicit ProbeNode(bool* destroyed) : _destroyed(destroyed) { init(); }
    ~ProbeNode() override {
        if (_destroyed) *_destroyed = true;
    }

private:
    bool* _destroyed;
};

// A running root node and the director's action manager, driven by hand.
// `drain` empties the autorelease pool, as the end of a frame does.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager = Director::getInstance()->getActionManager();
        root = Node::create();
        root->retain();
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        root->cleanup();
        root->release();
        manager->removeAllActions();
        drain();
    }

    // A running child of the root.
    Node* addNode(Point position = {}) {
        Node* node = Node::create();
        node->setPosition(position);
        root->addChild(node);
        return node;
    }
    // A running child of the root owned by the root alone (the pool is drained).
    ProbeNode* addProbe(bool* destroyed) {
        auto* node = new ProbeNode(destroyed);
        root->addChild(node);
        node->release();
        return node;
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) manager->update(dt);
    }
    void drain() { AutoreleasePool::current().drain(); }

    ActionManager* manager = nullptr;
    Node* root = nullptr;
};

}  // namespace stage::testing
