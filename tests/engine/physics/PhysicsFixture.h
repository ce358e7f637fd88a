/*
 * Gives a physics test its own engine, an empty loaded scene and short helpers for placing
 * colliders. Circle() and Box() place an object through Object(), add the collider and hang a
 * TriggerProbe on it through Probe(), so the callbacks of these objects land in one shared journal
 * in the order they ran. A test then changes objects, steps the engine and compares what Take()
 * returns. The helpers use the scene pointer, so they work once SetUp() has run.
 */
#pragma once
// Shared set-up for the physics tests: a real engine with a loaded scene, and a component
// that writes every trigger callback it receives into a journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace lumen::test {

struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        // A moved-from vector is valid but its content is unspecified, so it is emptied before the
        // next step adds lines.
        lines.clear();
        return out;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

/// Writes "<object> enter <other object>" / "<object> exit <other object>" / "<object> destroyed".
class TriggerProbe : public Component {
public:
    // Must be set before the first callback, as the probe writes through it without a check;
    // Probe() does this.
    Journal* journal = nullptr;
    std::function<void(TriggerProbe&, Collider&)> onEnter;
    std::function<void(TriggerProbe&, Collider&)> onExit;

    void OnTriggerEnter(Collider& other) override {
        journal->lines.push_back(gameObject().name + " enter " + other.gameObject().name);
        // The line is written before the hook runs, so it stays even when the hook throws or
        // destroys objects.
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        journal->lines.push_back(gameObject().name + " exit " + other.gameObject().name);
        if (onExit) onExit(*this, other);
    }
    void OnDestroy() override { journal->lines.push_back(gameObject().name + " destroyed"); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: teardown may still write to it
    Engine engine;
    Scene* scene = nullptr;

    void SetUp() override {
        engine.scenes().Register("Arena", [](Scene&) {});
        engine.scenes().LoadSceneNow("Arena");
        // Read once, after the load has made a scene active; a later load does not update it.
        scene = engine.ActiveScene();
    }

    PhysicsWorld& world() { return scene->Service<PhysicsWorld>(); }

    GameObject& Object(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
        GameObject& go = scene->CreateObject(name, parent);
        // Relative to the parent when there is one.
        go.transform().localPosition = position;
        return go;
    }
    TriggerProbe& Probe(GameObject& go) {
        auto& p = go.AddComponent<TriggerProbe>();
        p.journal = &journal;
        return p;
    }
    /// An object with a circle collider and a probe.
    GameObject& Circle(const std::string& name, Vec2 position, float radius, bool trigger, GameObject* parent = nullptr) {
        GameObject& go = Object(name, position, parent);
        auto& c = go.AddComponent<CircleCollider2D>();
        c.radius = radius;
        c.isTrigger = trigger;
        Probe(go);
        return go;
    }
    GameObject& Box(const std::string& name, Vec2 position, Vec2 size, float degrees, bool trigger) {
        GameObject& go = Object(name, position);
        go.transform().localRotation = degrees;
        auto& b = go.AddComponent<BoxCollider2D>();
        b.size = size;
        b.isTrigger = trigger;
        Probe(go);
        return go;
    }
};

}  // namespace lumen::test
