#pragma once
// A scene object: name, tag, active flag, Transform and the components it owns.
// Created only by a Scene; destroyed at the end of the step through Scene::Destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace lumen {

class Scene;
class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name, int instanceId);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    int InstanceId() const { return instanceId_; }
    Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active (kept up to date as those change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed_; }

    /// Adds a component. On a live object Awake and OnEnable run at once; on an object that
    /// is still being built they run when the build finishes.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants (inactive ones only when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Visit([&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        }, includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Visit([&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        }, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    /// Descendant by slash path of names, or nullptr.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    template <class Fn>
    void Visit(Fn&& fn, bool includeInactive) {
        if (!includeInactive && !activeSelf_) return;
        if (!fn(*this)) return;
        for (size_t i = 0; i < transform_.children_.size(); ++i)
            transform_.children_[i]->gameObject().Visit(fn, includeInactive);
    }

    // ---- engine internals ------------------------------------------------------------------
    bool Internal_Built() const { return built_; }
    void Internal_SetBuilt();           ///< marks the subtree live; awakens active components
    void Internal_RefreshTree();        ///< re-evaluates every component's live state below
    void Internal_MarkDestroyed();      ///< marks the subtree
    void Internal_SetScene(Scene* s);   ///< moves the subtree to another scene
    void Internal_RemoveDestroyedComponents();
    void Internal_UpdateActiveInHierarchy();  ///< after a parent or active flag changed: the subtree
    /// Its place in the scene's object order (the order the step walks objects in).
    uint64_t Internal_SceneOrder() const { return sceneOrder_; }
    void Internal_SetSceneOrder(uint64_t order) { sceneOrder_ = order; }

private:
    void Attach(std::shared_ptr<Component> c);

    Scene* scene_;
    Transform transform_;
    int instanceId_;
    uint64_t sceneOrder_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  ///< cached: every step asks it of every object
    bool built_ = false;
    bool destroyed_ = false;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace lumen

namespace lumen {
template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
}  // namespace lumen
