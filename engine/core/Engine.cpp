/*
 * Advances the world: Step moves the clocks, then alternates the hooks of each phase with passes
 * over the persistent scene and the active one. Destroyed objects are flushed and pending scene
 * changes applied after the last hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace lumen {

Engine::Engine(uint64_t seed) : seed_(seed), random_(seed), scenes_(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
    scenes_->UnloadAll();  // components may still use services and the bus while torn down
    services_.Clear();
    scenes_.reset();
}

HookId Engine::AddHook(StepPhase phase, std::function<void()> fn, int order) {
    auto& list = hooks_[phase];
    HookId id = nextHook_++;
    Hook h{id, order, std::move(fn)};
    // upper_bound puts a new hook after those of equal order: adding order 0 to 0, 0, 5 inserts at
    // index 2.
    auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(pos, std::move(h));
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& [phase, list] : hooks_)
        for (auto& h : list)
            if (h.id == id) h.removed = true;
}

void Engine::RunHooks(StepPhase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].removed) continue;
        // Called through a copy, since a hook that adds another can make the vector move its
        // elements.
        auto fn = list[i].fn;
        fn();
    }
    std::erase_if(list, [](const Hook& h) { return h.removed; });
}

template <class Fn>
void Engine::ForScenes(Fn&& fn) {
    fn(scenes_->PersistentScene());
    if (Scene* s = scenes_->ActiveScene()) fn(*s);
}

void Engine::Step(float dt) {
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    // With timeScale 0 game time stands still, while realtime and frameCount go on.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtime += dt;

    RunHooks(StepPhase::Input);
    ForScenes([](Scene& s) { s.RunStart(); });
    ForScenes([](Scene& s) { s.RunUpdate(); });
    ForScenes([](Scene& s) { s.RunRoutines(); });
    RunHooks(StepPhase::Routines);
    RunHooks(StepPhase::Physics);
    ForScenes([](Scene& s) { s.RunLateUpdate(); });
    RunHooks(StepPhase::Tweens);
    RunHooks(StepPhase::EndOfStep);
    ForScenes([](Scene& s) { s.FlushDestroyed(); });
    scenes_->ApplyPending();
    input_.EndStep();
}

void Engine::StepSeconds(float seconds) {
    // Adding 0.5 before the cut rounds to the nearest step: 0.11 seconds is 6.6 steps and runs 7.
    int n = static_cast<int>(seconds / Time::FixedStep + 0.5f);
    StepFrames(n);
}

}  // namespace lumen
