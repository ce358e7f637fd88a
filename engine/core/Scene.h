#pragma once
// A scene: the objects it owns (in creation order, which is also update order), its
// dependency container, and per-scene services such as the physics world.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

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

private:
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn);
    void Activate(const std::vector<GameObject*>& roots, Container* inject);

    Engine& engine_;
    std::string name_;
    Container container_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int buildDepth_ = 0;
    ServiceRegistry<Scene> services_;
};

}  // namespace lumen
