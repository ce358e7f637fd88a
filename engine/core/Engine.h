#pragma once
// The world: clocks, input records, event bus, resources, scenes, the project container and
// the seeded random generator, stepped at a fixed 60 Hz by Step(). Owned by the app; tests
// make their own. Nothing in the world reads an OS clock: time enters only through Step().
//
// One step: input hooks → Start/Update → routines and timers → physics → LateUpdate →
// tweens → end-of-step hooks → destroy queue → pending scene load → input records cleared.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/events/EventBus.h"

namespace lumen {

enum class StepPhase { Input, Routines, Physics, Tweens, EndOfStep };

using HookId = uint64_t;

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    EventBus& bus() { return bus_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return *scenes_; }
    Container& projectContainer() { return projectContainer_; }
    Random& random() { return random_; }
    uint64_t seed() const { return seed_; }
    ScreenInfo& screen() { return screen_; }

    /// Runs one world step of `dt` real seconds (normally Time::FixedStep).
    void Step(float dt = Time::FixedStep);
    /// Runs `n` fixed steps.
    void StepFrames(int n) { for (int i = 0; i < n; ++i) Step(); }
    /// Runs fixed steps for `seconds` of real time.
    void StepSeconds(float seconds);

    /// Registers a function run every step in `phase`, ordered by `order` then by
    /// registration. Hooks run whatever scene is active.
    HookId AddHook(StepPhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(HookId id);

    /// An engine-wide singleton of T, constructed on first use as T(Engine&), destroyed with
    /// the engine in reverse order of creation.
    template <class T>
    T& Service() { return services_.template Get<T>(*this); }
    template <class T>
    T* FindService() const { return services_.template Find<T>(); }

    /// Instance ids are unique within one engine and repeat from run to run.
    int NextInstanceId() { return nextInstanceId_++; }
    /// The id NextInstanceId will give next, without taking it.
    int PeekInstanceId() const { return nextInstanceId_; }

    /// The scene new objects go to by default (the active one).
    Scene* ActiveScene() { return scenes_->ActiveScene(); }

private:
    void RunHooks(StepPhase phase);
    template <class Fn>
    void ForScenes(Fn&& fn);

    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };

    uint64_t seed_;
    Time time_;
    Input input_;
    EventBus bus_;
    Resources resources_;
    Container projectContainer_;
    Random random_;
    ScreenInfo screen_;
    std::unique_ptr<SceneManager> scenes_;
    std::map<StepPhase, std::vector<Hook>> hooks_;
    HookId nextHook_ = 1;
    int nextInstanceId_ = 1;
    ServiceRegistry<Engine> services_;
};

}  // namespace lumen
