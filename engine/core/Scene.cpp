/*
 * Owns the scene's objects and drives their lives: creation, activation, per-step walks,
 * destruction and moves to another scene. Objects made inside Build or Instantiate stay unbuilt
 * until the outermost build ends; Activate then injects into them, if given a container, and marks
 * them built. RunStart, RunUpdate, RunRoutines and RunLateUpdate each walk a list of components
 * keyed by object order and instance id. Destroy only marks and queues; FlushDestroyed does the
 * teardown and releases the objects.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lumen {
namespace {

void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* t : go.transform().children()) CollectSubtree(t->gameObject(), out);
}

}  // namespace

Scene::Scene(Engine& engine, std::string name, Container* parentContainer)
    : engine_(engine), name_(std::move(name)), container_(parentContainer) {}

Scene::~Scene() {
    // Components are torn down first, while the scene's services still exist.
    DestroyAll();
    services_.Clear();
}

int Scene::Internal_NextInstanceId() { return engine_.NextInstanceId(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto go = std::allocate_shared<GameObject>(PoolAllocator<GameObject>{}, *this, std::move(name), Internal_NextInstanceId());
    GameObject& ref = *go;
    objects_.push_back(std::move(go));
    PlaceObject(ref);
    if (parent) ref.transform().SetParent(&parent->transform(), false);
    // An object goes live at once only outside a build and under a built parent. Otherwise it
    // waits for the end of the build or for its parent to be marked built.
    const bool parentBuilt = !parent || parent->Internal_Built();
    if (!Building() && parentBuilt) ref.Internal_SetBuilt();
    return ref;
}

void Scene::Activate(const std::vector<GameObject*>& roots, Container* inject) {
    if (inject) {
        std::vector<GameObject*> all;
        for (GameObject* r : roots) CollectSubtree(*r, all);
        // Injection finishes for all the new subtrees before any object is marked built, so no
        // Awake triggered below runs ahead of another new component's injection.
        for (GameObject* go : all)
            for (size_t i = 0; i < go->Components().size(); ++i) {
                // The index loop and the held shared pointer allow for Inject adding components,
                // which can reallocate the vector.
                auto c = go->Components()[i];
                try {
                    c->Inject(*inject);
                } catch (const std::exception& e) {
                    Log::Error("Inject failed on '" + go->name + "': " + e.what());
                }
            }
    }
    for (GameObject* r : roots)
        if (!r->IsDestroyed()) r->Internal_SetBuilt();
}

namespace {
// Picks the topmost unbuilt objects from index `start` on. One with an unbuilt parent is left out,
// because Internal_SetBuilt covers the whole subtree: a new root with two children gives one
// entry.
std::vector<GameObject*> UnbuiltRoots(const std::vector<std::shared_ptr<GameObject>>& objects, size_t start) {
    std::vector<GameObject*> roots;
    for (size_t i = start; i < objects.size(); ++i) {
        GameObject* go = objects[i].get();
        if (go->Internal_Built()) continue;
        Transform* p = go->transform().parent();
        if (!p || p->gameObject().Internal_Built()) roots.push_back(go);
    }
    return roots;
}
}  // namespace

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent, Container* inject) {
    const size_t start = objects_.size();
    buildDepth_++;
    GameObject& root = CreateObject(prefab.name, parent);
    try {
        // A failed build is logged and not undone: the parts made before the exception stay and go
        // live with the rest.
        if (prefab.build) prefab.build(root);
        else Log::Error("Template '" + prefab.name + "' has no builder");
    } catch (const std::exception& e) {
        Log::Error("Building '" + prefab.name + "' failed: " + e.what());
    }
    buildDepth_--;
    // A nested call gets here with the depth still at 1 or more and leaves activation to the
    // outermost one, whose lower `start` takes in these objects and whose container is the one
    // injected.
    if (buildDepth_ == 0) Activate(UnbuiltRoots(objects_, start), inject);
    return root;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
    const size_t start = objects_.size();
    buildDepth_++;
    try {
        build(*this);
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + name_ + "' failed: " + e.what());
    }
    buildDepth_--;
    if (buildDepth_ == 0) Activate(UnbuiltRoots(objects_, start), &container_);
}

void Scene::Destroy(GameObject& go) {
    if (go.IsDestroyed()) return;
    // Marks the whole subtree, so a later Destroy on a child returns early and the child goes with
    // this root.
    go.Internal_MarkDestroyed();
    // Queued on the object's own scene, which need not be this one.
    go.scene().destroyQueue_.push_back(&go);
}

void Scene::Destroy(Component& c) {
    if (c.IsDestroyed()) return;
    c.Internal_MarkDestroyed();
    c.gameObject().scene().componentDestroyQueue_.push_back(&c);
}

void Scene::FlushDestroyed() {
    bool any = false;
    // Teardown can queue further destruction, so rounds repeat until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        any = true;
        // Taken out of the member first, so anything queued during this round waits for the next
        // one instead of changing the vector being walked.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            c->Internal_Destroy();
            c->gameObject().Internal_RemoveDestroyedComponents();
        }
        auto roots = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* root : roots) {
            std::vector<GameObject*> all;
            CollectSubtree(*root, all);
            for (GameObject* go : all)
                for (size_t i = 0; i < go->Components().size(); ++i) {
                    auto keep = go->Components()[i];
                    keep->Internal_Destroy();
                }
            root->transform().DetachFromParent();
        }
    }
    // Objects are released only after the last round, since the queues hold raw pointers to them.
    if (any) std::erase_if(objects_, [](const std::shared_ptr<GameObject>& go) { return go->IsDestroyed(); });
}

void Scene::DestroyAll() {
    for (auto& go : objects_)
        if (!go->transform().parent()) Destroy(*go);
    FlushDestroyed();
    objects_.clear();
    for (ComponentPhaseList* list : {&starting_, &updating_, &routines_, &lateUpdating_}) list->Clear();
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (go->name == name && !go->IsDestroyed() && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go->tag == tag && !go->IsDestroyed() && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

// Fills several lists in one pass over the objects. Each object goes to the first tag it matches,
// so a tag repeated in `tags` leaves its later list empty, and tags beyond the size of `out` are
// ignored.
void Scene::FindWithTags(std::span<const std::string_view> tags, std::span<std::vector<GameObject*>> out) const {
    for (auto& list : out) list.clear();
    for (auto& go : objects_) {
        if (go->IsDestroyed()) continue;
        for (size_t i = 0; i < tags.size() && i < out.size(); ++i)
            if (go->tag == tags[i]) {
                if (go->activeInHierarchy()) out[i].push_back(go.get());
                break;
            }
    }
}

GameObject* Scene::FindFirstWithTag(std::string_view tag) const {
    for (auto& go : objects_)
        if (go->tag == tag && !go->IsDestroyed() && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->transform().parent() && !go->IsDestroyed()) out.push_back(go.get());
    return out;
}

void Scene::PlaceObject(GameObject& go) { go.Internal_SetSceneOrder(nextObjectOrder_++); }

// Object order comes first; the instance id tells apart components of one object. Entries are
// removed by this key, so an object's order must not change while its components are listed.
ComponentPhaseList::Key Scene::KeyOf(const Component& c) {
    return {c.gameObject().Internal_SceneOrder(), c.InstanceId()};
}

void Scene::Internal_ComponentLive(Component& c) { AddToPhases(c); }

void Scene::Internal_RoutineStarted(Component& c) { routines_.Add(KeyOf(c), c); }

void Scene::Internal_UpdateWanted(Component& c) { updating_.Add(KeyOf(c), c); }

void Scene::Internal_ComponentGone(Component& c) { RemoveFromPhases(c); }

void Scene::AddToPhases(Component& c) {
    const auto key = KeyOf(c);
    if (c.isActiveAndEnabled()) {
        if (!c.Internal_Started()) starting_.Add(key, c);
        if (c.Internal_HasUpdate()) updating_.Add(key, c);
        if (c.Internal_HasLateUpdate()) lateUpdating_.Add(key, c);
    }
    // Outside the block above because routines do not depend on the component being enabled.
    if (c.HasRoutines()) routines_.Add(key, c);
}

void Scene::RemoveFromPhases(Component& c) {
    const auto key = KeyOf(c);
    for (ComponentPhaseList* list : {&starting_, &updating_, &routines_, &lateUpdating_}) list->Remove(key);
}

template <class Fn>
void Scene::WalkEnabled(ComponentPhaseList& list, Fn&& fn) {
    // Active and enabled implies a live object (built, active, not destroyed), which spares
    // a visit to every object; the rest join again when they become active and enabled.
    list.Walk(nextObjectOrder_, [this] { return engine_.PeekInstanceId(); }, [&](Component& c) {
        return c.isActiveAndEnabled() && !c.IsDestroyed() && fn(c);
    });
}

void Scene::RunStart() {
    WalkEnabled(starting_, [](Component& c) {
        if (c.isActiveAndEnabled() && c.Internal_NeedsStart()) c.Internal_Start();
        // Checked again after Start, which may have disabled the component; it stays listed only
        // while it still waits to start.
        return c.isActiveAndEnabled() && !c.Internal_Started();
    });
}

void Scene::RunUpdate() {
    WalkEnabled(updating_, [](Component& c) {
        // A component that has not started is passed over but keeps its place, so updates begin
        // once Start has run.
        if (c.isActiveAndEnabled() && c.Internal_Started()) c.Update();
        return c.isActiveAndEnabled() && c.Internal_HasUpdate();
    });
}

void Scene::RunRoutines() {
    // Objects placed during the walk wait for the next step. A component whose routines all
    // wait for a game time is passed over until the earliest of those times.
    const double now = engine_.time().time;
    auto awake = [now](double asleepUntil) { return Routine::ClockReached(now, asleepUntil); };
    routines_.WalkWaking(nextObjectOrder_, [this] { return engine_.PeekInstanceId(); }, awake,
                         [](Component& c, double& asleepUntil) {
        const GameObject& go = c.gameObject();
        if (go.IsDestroyed() || !go.Internal_Built() || !go.activeInHierarchy() || c.IsDestroyed())
            return c.isActiveAndEnabled() || c.HasRoutines();  // else it joins again when it can run
        if (!c.HasRoutines()) return false;
        c.Internal_TickRoutines();
        // Asked after the tick, which can change what the routines wait for.
        asleepUntil = c.Internal_RoutinesAsleepUntil();
        return c.HasRoutines();
    });
}

void Scene::RunLateUpdate() {
    WalkEnabled(lateUpdating_, [](Component& c) {
        if (c.isActiveAndEnabled() && c.Internal_Started()) c.LateUpdate();
        return c.isActiveAndEnabled() && c.Internal_HasLateUpdate();
    });
}

void Scene::Internal_MoveTo(GameObject& root, Scene& target) {
    if (&target == this) return;
    ++movesOut_;
    root.transform().DetachFromParent();
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* go : all) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& sp) { return sp.get() == go; });
        if (it == objects_.end()) continue;
        // Must come before PlaceObject: the key is made from the order in this scene, and with the
        // new order the old entries would not be found.
        for (const auto& c : go->Components()) RemoveFromPhases(*c);
        // The target takes its share before this scene drops its own, so the object stays alive
        // throughout.
        target.objects_.push_back(*it);
        objects_.erase(it);
        target.PlaceObject(*go);
        for (const auto& c : go->Components())
            if (!c->IsDestroyed()) target.AddToPhases(*c);
    }
    root.Internal_SetScene(&target);
}

}  // namespace lumen
