/*
 * Keeps a scene's enabled colliders and bodies, and turns overlaps into enter and exit callbacks.
 * Each step moves the bodies, snapshots the shapes into bodies_, lets the grid propose pairs,
 * confirms them exactly, and compares the result with contacts_ to see what began or ended.
 * Callbacks may disable, destroy or add colliders, so loops that send them run over copied lists
 * and look their contact up again by key. colliders_ and ownBodies_ are parallel, and each
 * collider stores its own index into them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOverlap.h"

namespace lumen {
namespace {

// In a crowd of thousands the colliders, their objects and their bodies are each a cache miss
// when the step first reads them, so the walks over them ask for what they will read a few
// places ahead: the collider's header (vtable, owner) and its own fields, its object's layer
// and transform, its body's flags.
constexpr size_t PrefetchAhead = 8;

void PrefetchCollider(const Collider& c) {
    Prefetch(&c);
    Prefetch(&c.isTrigger);
}

// Reaching the object reads the collider's own header, so this pays off only once PrefetchCollider
// has brought that in.
void PrefetchPlacement(const Collider& c, const Rigidbody2D* ownBody) {
    const GameObject& go = c.gameObject();
    Prefetch(&go.layer);
    PrefetchBytes(&go.transform(), sizeof(Transform));
    if (ownBody) Prefetch(&ownBody->simulated);
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Ordering by InstanceId keeps results and callbacks independent of the order in colliders_, which
// swap-removal scrambles.
template <class T>
void SortByCreation(std::vector<T*>& v) {
    std::sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
}

// Bounds of a segment widened by the edge radius: (0, 0) to (3, 1) with pad 0.5 gives x -0.5, y
// -0.5, width 4, height 2.
Rect SegmentBox(Vec2 a, Vec2 b, float pad) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0 - pad, y0 - pad, std::fabs(a.x - b.x) + 2 * pad, std::fabs(a.y - b.y) + 2 * pad};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

PhysicsWorld::~PhysicsWorld() {
    // Objects moved to another scene since the last step are handed to that scene's world;
    // the scene's own objects are gone by now.
    const auto colliders = std::move(colliders_);
    const auto bodies = std::move(rigidbodies_);
    // Contacts end here without exit callbacks.
    contacts_.clear();
    contactKeys_.clear();
    ownBodies_.clear();
    bodyByObject_.clear();
    bodyIndex_.clear();
    for (Collider* c : colliders) {
        // The back pointer is cleared first; otherwise Internal_Add of the new world would call
        // back into this one to remove the collider while it is being destroyed.
        c->Internal_SetWorld(nullptr, 0);
        if (&c->scene() != &scene_ && c->isActiveAndEnabled()) c->scene().Service<PhysicsWorld>().Internal_Add(*c);
    }
    for (Rigidbody2D* rb : bodies) {
        rb->Internal_SetWorld(nullptr);
        if (&rb->scene() != &scene_ && rb->isActiveAndEnabled()) rb->scene().Service<PhysicsWorld>().Internal_AddBody(*rb);
    }
}

// The same key for either argument order: ids 7 and 3 both ways put 3 in the upper half and 7 in
// the lower. Sorting keys therefore sorts by the smaller id, then the larger.
uint64_t PhysicsWorld::KeyOf(int a, int b) {
    const auto ia = static_cast<uint32_t>(a), ib = static_cast<uint32_t>(b);
    return (static_cast<uint64_t>(std::min(ia, ib)) << 32) | std::max(ia, ib);
}

uint64_t PhysicsWorld::KeyOf(const Collider& a, const Collider& b) { return KeyOf(a.InstanceId(), b.InstanceId()); }

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::Internal_Add(Collider& c) {
    if (c.Internal_World() == this) return;
    // A collider belongs to one world at a time, so its contacts in the old one end with exits
    // before it joins here.
    if (PhysicsWorld* old = c.Internal_World()) old->Internal_Remove(c, Leave::Notify);
    c.Internal_SetWorld(this, colliders_.size());
    colliders_.push_back(&c);
    // A null entry means no cached body; BodyOf fills it on demand.
    ownBodies_.push_back(nullptr);
}

void PhysicsWorld::Internal_Remove(Collider& c, Leave leave) {
    if (c.Internal_World() != this) return;
    const size_t index = c.Internal_WorldIndex();
    // The last collider fills the gap and learns its new index. If c is itself the last, this
    // writes c's own entry, which is why c's world is cleared only afterwards.
    colliders_[index] = colliders_.back();
    colliders_[index]->Internal_SetWorld(this, index);
    colliders_.pop_back();
    ownBodies_[index] = ownBodies_.back();
    ownBodies_.pop_back();
    c.Internal_SetWorld(nullptr, 0);
    auto own = contactKeys_.find(&c);
    if (own == contactKeys_.end()) return;

    // The key list is taken out before any callback runs, because a callback may change
    // contactKeys_ and invalidate the iterator.
    std::vector<uint64_t> keys = std::move(own->second);
    contactKeys_.erase(own);
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
        auto it = contacts_.find(key);
        if (it == contacts_.end()) continue;  // ended by an earlier callback
        // The contact is erased before its exit goes out, so IsTouching already answers false
        // inside the callback.
        const Contact contact = EraseContact(it);
        if (leave != Leave::Silent) SendExit(contact, leave);
    }
}

// A contact is recorded in three places: contacts_ and the key lists of both colliders.
// EraseContact undoes all three, and GetContacts depends on them agreeing.
void PhysicsWorld::AddContact(uint64_t key, const Contact& contact) {
    contacts_.emplace(key, contact);
    contactKeys_[contact.low].push_back(key);
    contactKeys_[contact.high].push_back(key);
}

PhysicsWorld::Contact PhysicsWorld::EraseContact(ContactMap::iterator it) {
    // Key and contact are copied because erasing invalidates the iterator; callers still need the
    // contact to send exits.
    const uint64_t key = it->first;
    const Contact contact = it->second;
    contacts_.erase(it);
    for (const Collider* side : {contact.low, contact.high}) {
        auto keys = contactKeys_.find(side);
        if (keys == contactKeys_.end()) continue;  // the leaving collider's own list, already taken
        std::erase(keys->second, key);
        // Empty lists are dropped, so contactKeys_ holds no entry for a collider without contacts.
        if (keys->second.empty()) contactKeys_.erase(keys);
    }
    return contact;
}

void PhysicsWorld::Internal_AddBody(Rigidbody2D& rb) {
    if (rb.Internal_World() == this) return;
    if (PhysicsWorld* old = rb.Internal_World()) old->Internal_RemoveBody(rb);
    rb.Internal_SetWorld(this);
    bodyIndex_[&rb] = rigidbodies_.size();
    rigidbodies_.push_back(&rb);
    // An object may carry several bodies; the one registered first stands at the front, and BodyOf
    // returns that one.
    bodyByObject_[&rb.gameObject()].push_back(&rb);
    ForgetOwnBodies(rb.gameObject());
}

void PhysicsWorld::Internal_RemoveBody(Rigidbody2D& rb) {
    if (rb.Internal_World() != this) return;
    rb.Internal_SetWorld(nullptr);
    if (auto at = bodyIndex_.find(&rb); at != bodyIndex_.end()) {
        // Bodies move independently, so their order does not matter: swap-remove.
        const size_t index = at->second;
        bodyIndex_.erase(at);
        rigidbodies_[index] = rigidbodies_.back();
        rigidbodies_.pop_back();
        // With bodies A, B, C, removing A moves C to index 0 and updates its entry. Removing the
        // last body moves nothing, and the check skips it.
        if (index < rigidbodies_.size()) bodyIndex_[rigidbodies_[index]] = index;
    }
    // Colliders on the same object may have this body cached, and would keep returning it after it
    // has left.
    ForgetOwnBodies(rb.gameObject());
    auto it = bodyByObject_.find(&rb.gameObject());
    if (it == bodyByObject_.end()) return;
    std::erase(it->second, &rb);
    if (it->second.empty()) bodyByObject_.erase(it);
}

// Resets the cached body of the object's colliders. The world check matters because a collider's
// index is meaningful only in the arrays of its own world.
void PhysicsWorld::ForgetOwnBodies(const GameObject& go) {
    for (const auto& comp : go.Components())
        if (auto* c = dynamic_cast<const Collider*>(comp.get()); c && c->Internal_World() == this)
            ownBodies_[c->Internal_WorldIndex()] = nullptr;
}

// Finds the nearest registered body, starting at the collider's own object and going up through
// its parents.
Rigidbody2D* PhysicsWorld::BodyOf(const Collider& c) const {
    if (bodyByObject_.empty()) return nullptr;
    const bool mine = c.Internal_World() == this;
    if (mine && ownBodies_[c.Internal_WorldIndex()]) return ownBodies_[c.Internal_WorldIndex()];
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(&t->gameObject());
        if (it == bodyByObject_.end()) continue;
        // Only a body on the collider's own object is cached. ForgetOwnBodies resets just that
        // object's colliders, so a body found on a parent could go stale after a removal or
        // reparenting.
        if (mine && t == &c.transform()) ownBodies_[c.Internal_WorldIndex()] = it->second.front();
        return it->second.front();
    }
    return nullptr;
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // A callback that calls Step again returns here, which protects the shared buffers the outer
    // step is still using.
    if (stepping_) return;
    stepping_ = true;
    // The order matters: strays and destroyed objects leave before anything is moved or measured,
    // and bodies are integrated before their shapes are taken, so contacts match the new
    // positions.
    MigrateStrays();
    RemoveDestroyed();
    Integrate(dt);
    BuildBodies();
    touching_.clear();
    FindTouching(touching_);
    Dispatch(touching_);
    RemoveDestroyed();  // objects destroyed by the callbacks leave now
    stepping_ = false;
}

void PhysicsWorld::FlushDestroyed() { RemoveDestroyed(); }

void PhysicsWorld::MigrateStrays() {
    // An object moved to another scene (kept across loads) takes its colliders along.
    if (scene_.Internal_MovesOut() == movesOutSeen_) return;  // nothing has left this scene
    // Stored before the exits below are sent, so an object that a callback moves out is noticed at
    // the next step.
    movesOutSeen_ = scene_.Internal_MovesOut();
    // Collected first, since each removal reorders colliders_ and its callbacks may change it
    // further.
    std::vector<Collider*> strays;
    for (Collider* c : colliders_)
        if (&c->scene() != &scene_) strays.push_back(c);
    SortByCreation(strays);
    for (Collider* c : strays) {
        Internal_Remove(*c, Leave::Notify);
        c->scene().Service<PhysicsWorld>().Internal_Add(*c);
    }
    std::vector<Rigidbody2D*> strayBodies;
    for (Rigidbody2D* rb : rigidbodies_)
        if (&rb->scene() != &scene_) strayBodies.push_back(rb);
    // Internal_AddBody takes the body out of this world itself, so no separate removal is needed.
    for (Rigidbody2D* rb : strayBodies) rb->scene().Service<PhysicsWorld>().Internal_AddBody(*rb);
}

bool PhysicsWorld::AnyPendingDestroy() const {
    // A collider marked destroyed waits in its scene's teardown queue (its object's, which
    // may be a parent in another scene) until it is torn down and leaves the world.
    SceneManager& scenes = scene_.engine().scenes();
    const Scene* active = scenes.ActiveScene();
    return scene_.Internal_HasPendingDestroy() || scenes.PersistentScene().Internal_HasPendingDestroy() ||
           (active && active->Internal_HasPendingDestroy());
}

void PhysicsWorld::RemoveDestroyed() {
    // Cheap way out for the usual step, sparing a scan of every collider and body.
    if (!AnyPendingDestroy()) return;
    std::vector<Collider*> gone;
    for (Collider* c : colliders_)
        if (c->IsDestroyed()) gone.push_back(c);
    SortByCreation(gone);
    // Colliders go before bodies: Deliver looks up the body to reach its object's components, so
    // the bodies must still be registered while exits are sent.
    for (Collider* c : gone) Internal_Remove(*c, Leave::Notify);
    std::vector<Rigidbody2D*> goneBodies;
    for (Rigidbody2D* rb : rigidbodies_)
        if (rb->IsDestroyed()) goneBodies.push_back(rb);
    for (Rigidbody2D* rb : goneBodies) Internal_RemoveBody(*rb);
}

void PhysicsWorld::Integrate(float dt) {
    // With no time passed the bodies stay put, but the rest of the step still runs and can send
    // enters and exits.
    if (dt == 0) return;
    const size_t n = rigidbodies_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + PrefetchAhead < n) Prefetch(&rigidbodies_[i + PrefetchAhead]->simulated);
        rigidbodies_[i]->Internal_Integrate(dt);
    }
}

void PhysicsWorld::BuildBodies() {
    // The array never shrinks, so each slot's shape keeps the capacity of its point list. Slots
    // past this step's count hold old data, and no proxy refers to them.
    if (bodies_.size() < colliders_.size()) bodies_.resize(colliders_.size());
    boxes_.clear();
    filters_.clear();
    // boxes_, filters_ and proxies_ grow together: entry k of proxies_ gives the slot in bodies_
    // and the segment that box k came from, or -1 for a whole shape.
    proxies_.clear();
    const PhysicsSystem* system = scene_.engine().FindService<PhysicsSystem>();
    int count = 0;
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        // In two stages: first the collider, then (once it is in) its object and body.
        if (i + 2 * PrefetchAhead < n) PrefetchCollider(*colliders_[i + 2 * PrefetchAhead]);
        if (i + PrefetchAhead < n) PrefetchPlacement(*colliders_[i + PrefetchAhead], ownBodies_[i + PrefetchAhead]);
        Collider* c = colliders_[i];
        Rigidbody2D* rb = BodyOf(*c);
        if (rb && !rb->simulated) continue;
        Body& b = bodies_[count];
        b.collider = c;
        b.id = c->InstanceId();
        // Colliders under one body, or bodiless ones on one object, share an owner, and
        // FindTouching drops pairs with equal owners.
        b.owner = rb ? static_cast<const void*>(rb) : static_cast<const void*>(&c->gameObject());
        b.trigger = c->isTrigger;
        b.staticBody = rb && rb->bodyType == RigidbodyType2D::Static;
        const Transform& t = c->transform();
        c->ComputeShape(t.LocalToWorld(), t.lossyScale(), b.shape);
        if (!Finite(b.shape.bounds)) continue;  // a broken transform touches nothing
        const int layer = PhysicsSystem::LayerIndex(c->gameObject().layer);
        // Layer 3 becomes bit value 8. Without a PhysicsSystem every layer may touch every other.
        const BroadPhaseGrid::Filter filter{1u << layer, system ? system->CollisionMask(layer) : ~0u};
        if (b.shape.kind == ShapeKind::Edge) {
            // Each segment is its own box, so a long outline only meets what is near its line.
            const int segments = b.shape.SegmentCount();
            // An outline of five points adds four boxes, segments 0 to 3. Fewer than two points
            // add none, so the collider cannot touch anything.
            for (int s = 0; s < segments; ++s) {
                boxes_.push_back(SegmentBox(b.shape.points[s], b.shape.points[s + 1], b.shape.radius));
                filters_.push_back(filter);
                proxies_.emplace_back(count, s);
            }
        } else {
            boxes_.push_back(b.shape.bounds);
            filters_.push_back(filter);
            proxies_.emplace_back(count, -1);
        }
        // The slot is claimed only here, so a collider skipped for broken bounds leaves its slot
        // to be overwritten by the next one.
        ++count;
    }
}

void PhysicsWorld::FindTouching(std::vector<Found>& out) {
    candidates_.clear();
    grid_.FindPairs(boxes_, filters_, candidates_);
    for (const auto& [pi, pj] : candidates_) {
        const auto [bi, si] = proxies_[pi];
        const auto [bj, sj] = proxies_[pj];
        if (bi == bj || (si >= 0 && sj >= 0)) continue;  // one edge's own segments; edge against edge
        const Body& a = bodies_[bi];
        const Body& b = bodies_[bj];
        // Two solid colliders produce no contact; at least one must be a trigger.
        if (!a.trigger && !b.trigger) continue;
        if (a.owner == b.owner || (a.staticBody && b.staticBody)) continue;
        bool hit;
        // Only the proposed segment is tested, not the whole polyline; other segments near the
        // shape come as candidates of their own.
        if (si >= 0) hit = ShapeOverlap::SegmentShape(a.shape.points[si], a.shape.points[si + 1], a.shape.radius, b.shape);
        else if (sj >= 0) hit = ShapeOverlap::SegmentShape(b.shape.points[sj], b.shape.points[sj + 1], b.shape.radius, a.shape);
        else hit = ShapeOverlap::Shapes(a.shape, b.shape);
        if (!hit) continue;
        // The smaller id becomes the low side, matching the key, and Dispatch tells that side
        // first.
        const bool aOlder = a.id < b.id;
        out.push_back({KeyOf(a.id, b.id), aOlder ? a.collider : b.collider, aOlder ? b.collider : a.collider});
    }
    // An edge can hit the same shape with several segments, giving several entries with one key.
    // Sorting brings them together for unique and also fixes the order of the enter callbacks.
    std::sort(out.begin(), out.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    out.erase(std::unique(out.begin(), out.end(), [](const Found& x, const Found& y) { return x.key == y.key; }), out.end());
}

void PhysicsWorld::Dispatch(const std::vector<Found>& touching) {
    // Contacts found again are stamped with the new serial, so those with an older stamp have
    // ended, with no flags to reset between steps.
    ++stepSerial_;
    std::vector<Found> enters;
    for (const Found& f : touching) {
        auto it = contacts_.find(f.key);
        if (it == contacts_.end()) enters.push_back(f);
        else it->second.seen = stepSerial_;
    }
    // Keys are gathered first because exit callbacks may erase entries of contacts_ during a walk
    // over it.
    std::vector<uint64_t> exits;
    for (const auto& [key, contact] : contacts_)
        if (contact.seen != stepSerial_) exits.push_back(key);
    std::sort(exits.begin(), exits.end());

    for (uint64_t key : exits) {
        auto it = contacts_.find(key);
        // An earlier exit callback may already have ended this contact, for example by disabling
        // one of its colliders.
        if (it == contacts_.end()) continue;
        SendExit(EraseContact(it), Leave::Notify);
    }
    for (const Found& f : enters) {
        // Earlier callbacks may have switched either collider off or marked it destroyed.
        if (f.low->Internal_World() != this || f.high->Internal_World() != this) continue;
        if (f.low->IsDestroyed() || f.high->IsDestroyed() || contacts_.count(f.key)) continue;
        // Recorded before the callbacks, so IsTouching is already true inside them. Both entered
        // flags start false and are set side by side.
        AddContact(f.key, Contact{f.low, f.high, false, false, stepSerial_});
        // The high side is told only if the contact survived the low side's callbacks.
        if (DeliverEnter(f.key, *f.low, *f.high, true)) DeliverEnter(f.key, *f.high, *f.low, false);
    }
}

// ---- callbacks ------------------------------------------------------------------------------

void PhysicsWorld::SendExit(const Contact& c, Leave leave) {
    // Only a side that was sent its enter gets an exit. Notify also reaches components marked
    // destroyed, while Teardown leaves them out.
    const bool includeMarked = leave == Leave::Notify;
    if (c.lowEntered) Deliver(*c.low, *c.high, Event::Exit, includeMarked, 0);
    if (c.highEntered) Deliver(*c.high, *c.low, Event::Exit, includeMarked, 0);
}

bool PhysicsWorld::DeliverEnter(uint64_t key, Collider& self, Collider& other, bool lowSide) {
    auto it = contacts_.find(key);
    if (it == contacts_.end()) return false;
    if (self.IsDestroyed()) return true;  // marked by an earlier callback: it leaves, unannounced
    // Marked before the calls: if a callback ends the contact, this side still gets its exit.
    (lowSide ? it->second.lowEntered : it->second.highEntered) = true;
    Deliver(self, other, Event::Enter, false, key);
    // False tells Dispatch that a callback ended the contact.
    return contacts_.count(key) > 0;
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, Event event, bool includeMarked, uint64_t whileKey) {
    GameObject& go = self.gameObject();
    // Copies, so components added or removed by a callback do not disturb the walk.
    std::vector<std::shared_ptr<Component>> receivers(go.Components());
    // A body on a parent object receives the events too; when it sits on the collider's own
    // object, its components are already in the list.
    if (Rigidbody2D* rb = BodyOf(self); rb && &rb->gameObject() != &go)
        receivers.insert(receivers.end(), rb->gameObject().Components().begin(), rb->gameObject().Components().end());
    for (const auto& comp : receivers) {
        // For enters, the remaining receivers are skipped once a callback has ended the contact.
        // Exits pass 0 and run to the end.
        if (whileKey && !contacts_.count(whileKey)) return;
        if (!comp->Internal_Awakened() || (!includeMarked && comp->IsDestroyed())) continue;
        // An exception is logged and the next receiver still gets its call; one escaping would
        // also leave stepping_ set and block later steps.
        try {
            if (event == Event::Enter) comp->OnTriggerEnter(other);
            else comp->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Log::Error(std::string(event == Event::Enter ? "OnTriggerEnter" : "OnTriggerExit") + " failed on '" +
                       comp->gameObject().name + "': " + e.what());
        } catch (...) {
            Log::Error(std::string(event == Event::Enter ? "OnTriggerEnter" : "OnTriggerExit") + " failed on '" +
                       comp->gameObject().name + "'");
        }
    }
}

// ---- queries --------------------------------------------------------------------------------

template <class Fn>
void PhysicsWorld::ForEachQueryShape(uint32_t layerMask, Fn&& fn) const {
    // Queries compute shapes from the current transforms, not from the step's snapshot, and reuse
    // one shape to avoid allocations. The callback must not add or remove colliders, as this walks
    // colliders_ directly.
    ColliderShape shape;
    for (Collider* c : colliders_) {
        if (!(layerMask & (1u << PhysicsSystem::LayerIndex(c->gameObject().layer)))) continue;
        if (Rigidbody2D* rb = BodyOf(*c); rb && !rb->simulated) continue;
        c->ComputeShape(c->transform().LocalToWorld(), c->transform().lossyScale(), shape);
        if (Finite(shape.bounds)) fn(*c, shape);
    }
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) const {
    std::vector<Collider*> out;
    ForEachQueryShape(layerMask, [&](Collider& c, const ColliderShape& shape) {
        if (ShapeOverlap::ContainsPoint(shape, point)) out.push_back(&c);
    });
    SortByCreation(out);
    return out;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const {
    auto all = OverlapPointAll(point, layerMask);
    // The list is sorted, so among several hits the collider with the smallest InstanceId wins.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) const {
    ColliderShape probe;
    probe.kind = ShapeKind::Circle;
    probe.center = center;
    // A negative radius acts like its positive value, as in CircleCollider2D.
    probe.radius = std::fabs(radius);
    std::vector<Collider*> out;
    ForEachQueryShape(layerMask, [&](Collider& c, const ColliderShape& shape) {
        if (ShapeOverlap::Shapes(probe, shape)) out.push_back(&c);
    });
    SortByCreation(out);
    return out;
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    // Answers from the recorded contacts, not from geometry: a collider moved since the last step
    // still reports its old contacts.
    return &a != &b && contacts_.count(KeyOf(a, b)) > 0;
}

std::vector<Collider*> PhysicsWorld::GetContacts(const Collider& c) const {
    std::vector<Collider*> out;
    auto own = contactKeys_.find(&c);
    if (own == contactKeys_.end()) return out;
    for (uint64_t key : own->second) {
        // The lookup cannot miss, because AddContact and EraseContact keep the key lists in line
        // with contacts_.
        const Contact& contact = contacts_.at(key);
        out.push_back(contact.low == &c ? contact.high : contact.low);
    }
    SortByCreation(out);
    return out;
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    // A copy is sorted, since reordering colliders_ itself would break the stored indices and the
    // match with ownBodies_.
    std::vector<Collider*> out = colliders_;
    SortByCreation(out);
    return out;
}

}  // namespace lumen
