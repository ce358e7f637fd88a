/*
 * Carries activity, building, destruction and scene changes from an object to its components and
 * down through its transform's children. Components wake only once the object is built and active
 * in the hierarchy. activeInHierarchy_ is a cached result, so it has to be updated before the
 * components are refreshed against it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace lumen {

GameObject::GameObject(Scene& scene, std::string name_, int instanceId)
    : name(std::move(name_)), scene_(&scene), transform_(*this), instanceId_(instanceId) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::Internal_UpdateActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Uses the parent's cached value, so parents must be updated before children: under an
    // inactive parent, a child with activeSelf_ true still gets false.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children_) child->gameObject().Internal_UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // The whole subtree's flags are settled before any callback runs, so OnEnable and OnDisable
    // see the final state.
    Internal_UpdateActiveInHierarchy();
    if (built_) Internal_RefreshTree();
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    // A path that leads back to this object counts as not found.
    return t && t != &transform_ ? &t->gameObject() : nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->Internal_Attach(this, scene_->Internal_NextInstanceId());
    components_.push_back(c);
    // Otherwise the component stays asleep until Internal_SetBuilt or Internal_RefreshTree reaches
    // it on an active object.
    if (built_ && !destroyed_ && activeInHierarchy()) c->Internal_Awake();
}

void GameObject::Internal_SetBuilt() {
    // Set before the loop, because Internal_Refresh lets no component go live on an object that is
    // not built.
    built_ = true;
    if (!destroyed_ && activeInHierarchy()) {
        // Callbacks may attach components and make the vector reallocate, hence the index and the
        // shared pointer held in keep. One attached during the loop has already been woken by
        // Attach.
        for (size_t i = 0; i < components_.size(); ++i) {
            auto keep = components_[i];
            if (!keep->Internal_Awakened()) keep->Internal_Awake();
            else keep->Internal_Refresh();
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->gameObject().Internal_SetBuilt();
}

void GameObject::Internal_RefreshTree() {
    const bool active = activeInHierarchy() && !destroyed_;
    for (size_t i = 0; i < components_.size(); ++i) {
        auto keep = components_[i];
        // A component that never woke on a still inactive object goes to Internal_Refresh, which
        // leaves it off because awake_ is false.
        if (active && !keep->Internal_Awakened()) keep->Internal_Awake();
        else keep->Internal_Refresh();
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->gameObject().Internal_RefreshTree();
}

// Sets flags only; OnDisable and OnDestroy run later, from each component's Internal_Destroy.
void GameObject::Internal_MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) c->Internal_MarkDestroyed();
    for (Transform* t : transform_.children_) t->gameObject().Internal_MarkDestroyed();
}

void GameObject::Internal_SetScene(Scene* s) {
    // Components find their scene through their owner, so they need no update of their own.
    scene_ = s;
    for (Transform* t : transform_.children_) t->gameObject().Internal_SetScene(s);
}

void GameObject::Internal_RemoveDestroyedComponents() {
    // Only those already torn down: the rest of a destroyed object's components are marked as
    // well, and still owe their OnDisable/OnDestroy when the object itself is flushed.
    std::erase_if(components_, [](const std::shared_ptr<Component>& c) { return c->Internal_TornDown(); });
}

}  // namespace lumen
