#pragma once
// A scene: the objects it owns (in creation order, which is also update order), its
// dependency container, and per-scene services such as the physics world.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentPhaseList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/di/Container.h"

namespace lumen {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, Container* parentContainer);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Container& container() { return container_; }

    /// Creates an empty object. Outside a build it is live at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Builds a fresh copy of `prefab` under `parent`. With `inject`, every component of the
    /// new tree gets Inject(*inject) before its Awake.
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr, Container* inject = nullptr);
    /// Runs `build` with every object it creates held back; then injects (scene container)
    /// and awakens them all. Scene builders use it so Awake sees authored fields.
    void Build(const std::function<void(Scene&)>& build);
    bool Building() const { return buildDepth_ > 0; }

    /// Marks the object and its subtree; they are torn down at the end of the step.
    void Destroy(GameObject& go);
    void Destroy(Component& c);
    /// Tears down everything marked for destruction (the end-of-step point).
    void FlushDestroyed();
    /// Destroys every object now (scene unload).
    void DestroyAll();

    /// First active object with this name, searching every object.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    /// FindWithTag for several tags in one walk of the scene: `out[i]` is refilled with the
    /// objects tagged `tags[i]` (the vectors keep their storage from call to call).
    void FindWithTags(std::span<const std::string_view> tags, std::span<std::vector<GameObject*>> out) const;
    /// The first of FindWithTag(tag), without walking the rest of the scene.
    GameObject* FindFirstWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    /// A per-scene singleton of T, constructed on first use as T(Scene&).
    template <class T>
    T& Service() { return services_.template Get<T>(*this); }
    template <class T>
    T* FindService() const { return services_.template Find<T>(); }

    // ---- step phases (called by the engine loop) --------------------------------------------
    void RunStart();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();

    // ---- engine internals ------------------------------------------------------------------
    void Internal_MoveTo(GameObject& root, Scene& target);  ///< moves a subtree to `target`
    int Internal_NextInstanceId();
    /// Whether objects or components are marked and wait for the end-of-step teardown.
    bool Internal_HasPendingDestroy() const { return !destroyQueue_.empty() || !componentDestroyQueue_.empty(); }
    /// How many times objects have been moved out to another scene.
    uint64_t Internal_MovesOut() const { return movesOut_; }
    void Internal_ComponentLive(Component& c);  ///< it became active and enabled
    void Internal_RoutineStarted(Component& c);
    void Internal_UpdateWanted(Component& c);  ///< its Update has work again (no longer idle)
    void Internal_ComponentGone(Component& c);  ///< torn down or let go: never called again

private:
    /// Calls `fn(c)` on each component of `list` that is active and enabled, the way a walk
    /// over every object and component would; `fn` returns false when `c` can leave the list.
    template <class Fn>
    void WalkEnabled(ComponentPhaseList& list, Fn&& fn);
    static ComponentPhaseList::Key KeyOf(const Component& c);
    void PlaceObject(GameObject& go);
    void AddToPhases(Component& c);
    void RemoveFromPhases(Component& c);
    void Activate(const std::vector<GameObject*>& roots, Container* inject);

    Engine& engine_;
    std::string name_;
    Container container_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int buildDepth_ = 0;
    // What each step phase may call: the components that are active and enabled (and those
    // with routines); a component joins again when it becomes so. Update and LateUpdate also
    // drop the components whose callback turns out to be the empty default.
    ComponentPhaseList starting_, updating_, routines_, lateUpdating_;
    uint64_t nextObjectOrder_ = 0;
    uint64_t movesOut_ = 0;
    ServiceRegistry<Scene> services_;
};

}  // namespace lumen
