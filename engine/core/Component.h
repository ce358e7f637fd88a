#pragma once
// Base of every behaviour attached to a GameObject.
//
// Callback order for one component: Inject (when created through a container) → Awake (once,
// when its object is first active) → OnEnable → Start (once, before its first Update) →
// Update / LateUpdate each step → OnDisable → OnDestroy. Destruction is deferred to the end of
// the step. Listeners declared with Listen() are registered while the component is enabled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/EventBus.h"
#include "engine/timing/Routine.h"

namespace lumen {

class GameObject;
class Transform;
class Scene;
class Engine;
class Container;
class Collider;
struct Time;

using RoutineId = uint64_t;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // ---- callbacks -------------------------------------------------------------------------
    virtual void Inject(Container& container) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that they were reached, so the scene stops calling them.
    virtual void Update() { defaultUpdate_ = true; }
    virtual void LateUpdate() { defaultLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // ---- identity and state ----------------------------------------------------------------
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;
    EventBus& bus() const;
    int InstanceId() const { return instanceId_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    /// Sibling component on the same object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;

    template <class T = Component>
    Ref<T> SelfRef() {
        return Ref<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(shared_from_this())));
    }

    // ---- events ----------------------------------------------------------------------------
    /// Declares a listener that is registered while this component is enabled.
    template <class T>
    void Listen(std::function<void(const T&)> handler) {
        AddListen([h = std::move(handler)](EventBus& bus) { return bus.Subscribe<T>(h); },
                  [](EventBus& bus, ListenerId id) { bus.Unsubscribe<T>(id); });
    }
    void ListenNamed(const std::string& name, std::function<void(const std::string&)> handler);

    // ---- routines --------------------------------------------------------------------------
    /// Starts `routine` now (it runs to its first wait) and steps it every step after.
    RoutineId StartRoutine(Routine routine, std::string tag = {});
    void StopRoutine(RoutineId id);
    void StopRoutines(const std::string& tag);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;
    bool HasRoutines() const { return !routines_.empty(); }

    /// Calls `fn` after `delay` seconds of game time, then every `rate` seconds (rate <= 0:
    /// once). Named so it can be cancelled.
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
    void Invoke(const std::string& name, std::function<void()> fn, float delay) { InvokeRepeating(name, std::move(fn), delay, 0); }
    void CancelInvoke(const std::string& name) { StopRoutines("invoke:" + name); }
    bool IsInvoking(const std::string& name) const;

    /// Runs `fn` when this component is destroyed (subscriptions bound to its lifetime).
    void OnDestroyed(std::function<void()> fn) { destroyCallbacks_.push_back(std::move(fn)); }

    /// For a component whose Update has nothing to do until something starts it again (a
    /// sequence that is not playing): while idle, Update is not called at all, so a crowd of
    /// such components costs the step nothing. Set it from Update when there is nothing to do,
    /// and clear it wherever the work begins; cleared, Update runs again from the next place
    /// the update phase reaches it (this step's, if the phase has not passed it yet).
    void SetUpdateIdle(bool idle);

    // ---- engine internals ------------------------------------------------------------------
    void Internal_Attach(GameObject* owner, int instanceId) { owner_ = owner; instanceId_ = instanceId; }
    void Internal_Awake();
    void Internal_Refresh();  ///< re-evaluates live state; calls OnEnable/OnDisable on change
    void Internal_Start();
    bool Internal_NeedsStart() const { return awake_ && !started_; }
    bool Internal_Started() const { return started_; }
    bool Internal_Awakened() const { return awake_; }
    /// False once the empty default Update / LateUpdate has run: there is nothing to call.
    bool Internal_HasUpdate() const { return !defaultUpdate_ && !updateIdle_; }
    bool Internal_HasLateUpdate() const { return !defaultLateUpdate_; }
    void Internal_TickRoutines();
    /// The game time before which none of its routines can resume (see Routine::AsleepUntil).
    double Internal_RoutinesAsleepUntil() const;
    void Internal_Destroy();  ///< OnDisable/OnDestroy and teardown; called at end of step
    void Internal_MarkDestroyed() { destroyed_ = true; }
    /// Its OnDisable/OnDestroy have run and it has left the scene's lists.
    bool Internal_TornDown() const { return tornDown_; }

private:
    struct ListenRecord {
        std::function<ListenerId(EventBus&)> subscribe;
        std::function<void(EventBus&, ListenerId)> unsubscribe;
        ListenerId id = 0;
        bool active = false;
    };
    struct RoutineSlot {
        RoutineId id;
        std::string tag;
        // Held here rather than behind a pointer: a crowd's routine ticks read one block less.
        // Slots may move while a routine runs (it can start another), so a routine is taken
        // out of its slot for as long as it runs (see RunInSlot).
        Routine routine;
        bool stopped = false;
    };

    void AddListen(std::function<ListenerId(EventBus&)> sub, std::function<void(EventBus&, ListenerId)> unsub);
    void SubscribeAll();
    void UnsubscribeAll();
    void PruneRoutines();
    /// Runs `step(routine)` on the routine of slot `index` with the routine out of the slot.
    template <class Step>
    void RunInSlot(size_t index, Step&& step);

    GameObject* owner_ = nullptr;
    int instanceId_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool tornDown_ = false;
    bool defaultUpdate_ = false;
    bool updateIdle_ = false;
    bool defaultLateUpdate_ = false;
    int tickingDepth_ = 0;
    std::vector<ListenRecord> listens_;
    std::vector<RoutineSlot> routines_;
    RoutineId nextRoutine_ = 1;
    std::vector<std::function<void()>> destroyCallbacks_;
};

}  // namespace lumen

// Component::GetComponent is defined with GameObject; every user of a component gets both.
#include "engine/core/GameObject.h"
