// The step calls components as a walk over every object (creation order) and every component
// of it (attach order) would, also when the callbacks add, remove or switch off components and
// objects while the walk is under way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace lumen {
namespace {

using Lines = std::vector<std::string>;

class Actor : public Component {
public:
    Lines* journal = nullptr;
    std::string id;
    std::function<void(Actor&)> onStart, onUpdate;  // each runs once

    void Start() override { Run("Start", onStart); }
    void Update() override { Run("Update", onUpdate); }

private:
    void Run(const char* what, std::function<void(Actor&)>& action) {
        journal->push_back(id + "." + what);
        if (auto once = std::exchange(action, nullptr)) once(*this);
    }
};

class Pulse : public Component {  // a routine that logs every step it is ticked
public:
    Lines* journal = nullptr;
    std::string id;
    int ticks = 1;
    std::function<void(Pulse&)> onTick;

    void Begin() { StartRoutine(Body()); }

private:
    Routine Body() {
        for (int i = 0; i < ticks; ++i) {
            co_await NextFrame();
            journal->push_back(id + ".tick");
            if (auto once = std::exchange(onTick, nullptr)) once(*this);
        }
    }
};

class Sleeper : public Component {  // nothing to do until woken; logs only when awake
public:
    Lines* journal = nullptr;
    bool awake = false;
    int calls = 0;

    void Update() override {
        ++calls;
        if (!awake) {
            SetUpdateIdle(true);
            return;
        }
        journal->push_back("s.Update");
    }
    void Wake() {
        awake = true;
        SetUpdateIdle(false);
    }
};

class StepOrderTest : public ::testing::Test {
protected:
    Lines journal;
    Engine engine;
    Scene& scene() { return engine.scenes().PersistentScene(); }

    Actor& AddActor(GameObject& go, const std::string& id) {
        auto& a = go.AddComponent<Actor>();
        a.journal = &journal;
        a.id = id;
        return a;
    }
    /// Objects o0, o1, o2 with one actor each (a0, a1, a2), not started yet.
    std::vector<GameObject*> ThreeObjects() {
        std::vector<GameObject*> out;
        for (int i = 0; i < 3; ++i) {
            GameObject& go = scene().CreateObject("o" + std::to_string(i));
            go.AddComponent<Component>();  // one with no callbacks of its own in front
            AddActor(go, "a" + std::to_string(i));
            out.push_back(&go);
        }
        return out;
    }
    Lines Step() {
        journal.clear();
        engine.Step();
        return journal;
    }
};

TEST_F(StepOrderTest, WhatAStartAddsStartsInTheSamePassOnlyWhereTheWalkHasNotBeen) {
    struct Case {
        const char* name;
        int target;  // object index, or -1 for a new object
        Lines first, second;
    };
    const Case cases[] = {
        {"on a later object", 2,
         {"a0.Start", "a1.Start", "a2.Start", "n.Start", "a0.Update", "a1.Update", "a2.Update", "n.Update"},
         {"a0.Update", "a1.Update", "a2.Update", "n.Update"}},
        {"on an earlier object", 0,
         {"a0.Start", "a1.Start", "a2.Start", "a0.Update", "a1.Update", "a2.Update"},
         {"n.Start", "a0.Update", "n.Update", "a1.Update", "a2.Update"}},
        {"on its own object", 1,
         {"a0.Start", "a1.Start", "a2.Start", "a0.Update", "a1.Update", "a2.Update"},
         {"n.Start", "a0.Update", "a1.Update", "n.Update", "a2.Update"}},
        {"on a new object", -1,
         {"a0.Start", "a1.Start", "a2.Start", "a0.Update", "a1.Update", "a2.Update"},
         {"n.Start", "a0.Update", "a1.Update", "a2.Update", "n.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        scene().DestroyAll();
        auto objects = ThreeObjects();
        objects[1]->GetComponent<Actor>()->onStart = [&](Actor&) {
            GameObject& to = c.target < 0 ? scene().CreateObject("late") : *objects[c.target];
            AddActor(to, "n");
        };
        EXPECT_EQ(Step(), c.first);
        EXPECT_EQ(Step(), c.second);
    }
}

TEST_F(StepOrderTest, SwitchingOffOrDestroyingMidPassStopsTheRestOfThatWork) {
    using Objects = std::vector<GameObject*>;
    struct Case {
        const char* name;
        std::function<void(Objects&, Actor& b)> act;   // run by a1's Update
        Lines first;
        std::function<void(Objects&, Actor& b)> undo;  // then everyone updates again
    };
    const Case cases[] = {
        {"its own object deactivated", [](Objects& o, Actor&) { o[1]->SetActive(false); },
         {"a0.Update", "a1.Update", "a2.Update"}, [](Objects& o, Actor&) { o[1]->SetActive(true); }},
        {"a later object deactivated", [](Objects& o, Actor&) { o[2]->SetActive(false); },
         {"a0.Update", "a1.Update", "b.Update"}, [](Objects& o, Actor&) { o[2]->SetActive(true); }},
        {"a later sibling disabled", [](Objects&, Actor& b) { b.SetEnabled(false); },
         {"a0.Update", "a1.Update", "a2.Update"}, [](Objects&, Actor& b) { b.SetEnabled(true); }},
        {"an earlier object deactivated and back",
         [](Objects& o, Actor&) {
             o[0]->SetActive(false);
             o[0]->SetActive(true);
         },
         {"a0.Update", "a1.Update", "b.Update", "a2.Update"}, [](Objects&, Actor&) {}},
        {"a later sibling destroyed", [](Objects&, Actor& b) { b.scene().Destroy(b); },
         {"a0.Update", "a1.Update", "a2.Update"}, nullptr},
        {"its own object destroyed", [](Objects& o, Actor&) { o[1]->scene().Destroy(*o[1]); },
         {"a0.Update", "a1.Update", "a2.Update"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene().DestroyAll();
        auto objects = ThreeObjects();
        Actor& b = AddActor(*objects[1], "b");
        Step();  // everyone starts
        objects[1]->GetComponent<Actor>()->onUpdate = [&](Actor&) { c.act(objects, b); };
        EXPECT_EQ(Step(), c.first);
        if (!c.undo) continue;
        c.undo(objects, b);
        EXPECT_EQ(Step(), (Lines{"a0.Update", "a1.Update", "b.Update", "a2.Update"}));
    }
}

// An idle component is left out of the update phase altogether, and once woken it is called
// where the walk would have found it: in the same pass only if the walk has not passed it yet.
TEST_F(StepOrderTest, AnIdleComponentIsSkippedAndWokenWhereTheWalkFindsIt) {
    using Objects = std::vector<GameObject*>;
    struct Case {
        const char* name;
        int waker;  // the object whose actor wakes the sleeper in its Update, or -1: between steps
        bool disabledMeanwhile;
        Lines first, second;
    };
    const Lines all{"a0.Update", "a1.Update", "s.Update", "a2.Update"};
    const Lines actors{"a0.Update", "a1.Update", "a2.Update"};
    const Case cases[] = {
        {"by an earlier object", 0, false, all, all},
        {"by its own object's earlier component", 1, false, all, all},
        {"by a later object", 2, false, actors, all},
        {"between steps", -1, false, all, all},
        {"while disabled", -1, true, actors, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene().DestroyAll();
        Objects objects = ThreeObjects();
        auto& sleeper = objects[1]->AddComponent<Sleeper>();
        sleeper.journal = &journal;
        Step();  // everyone starts; the sleeper goes idle
        EXPECT_EQ(Step(), actors);
        EXPECT_EQ(sleeper.calls, 1) << "an idle component is still called";
        if (c.disabledMeanwhile) sleeper.SetEnabled(false);
        if (c.waker < 0) sleeper.Wake();
        else objects[c.waker]->GetComponent<Actor>()->onUpdate = [&](Actor&) { sleeper.Wake(); };
        EXPECT_EQ(Step(), c.first);
        if (c.disabledMeanwhile) sleeper.SetEnabled(true);
        EXPECT_EQ(Step(), c.second);
    }
}

// A routine always waits at least until the next step, so where a new one lands in the pass
// shows only from then on.
TEST_F(StepOrderTest, RoutinesStartedMidPassAndAfterAPauseAreTicked) {
    auto make = [&](const std::string& id, int ticks) -> Pulse& {
        auto& p = scene().CreateObject(id).AddComponent<Pulse>();
        p.journal = &journal;
        p.id = id;
        p.ticks = ticks;
        return p;
    };
    Pulse& early = make("early", 0);
    Pulse& first = make("first", 2);
    Pulse& late = make("late", 0);
    first.Begin();
    first.onTick = [&](Pulse&) {
        late.ticks = 1;
        late.Begin();
        early.ticks = 1;
        early.Begin();
    };
    EXPECT_EQ(Step(), (Lines{"first.tick"}));
    EXPECT_EQ(Step(), (Lines{"early.tick", "first.tick", "late.tick"}));
    EXPECT_EQ(Step(), Lines{});
    late.Begin();  // all of its routines ended long ago; a new one runs again
    EXPECT_EQ(Step(), Lines{"late.tick"});
}

}  // namespace
}  // namespace lumen
