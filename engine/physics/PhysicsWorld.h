#pragma once
// The trigger physics of one scene (reach it with scene.Service<PhysicsWorld>()). It holds the
// colliders enabled on active objects and the rigid bodies; PhysicsSystem steps it once per
// world step in the physics phase.
//
// Contacts. Two colliders touch when their world shapes overlap, at least one of them is a
// trigger, both take part (not on a body with `simulated` off), they do not belong to the same
// body (the same Rigidbody2D, or the same object when neither has one), their bodies are not
// both Static, and their objects' layers may touch (PhysicsSystem::IgnoreLayerCollision).
// No rigid body is required: a trigger touches a plain collider.
//
// Callbacks. OnTriggerEnter / OnTriggerExit(other) go to every awake component of the
// collider's object (disabled ones included, like the collider's own exits on deactivation),
// then, if the collider's Rigidbody2D sits on a parent, to every component of that object.
// Per step: first the exits of pairs that stopped touching, then the enters of new pairs, each
// list in order of the two colliders' creation (instance ids), the older collider's side first.
// A collider that is disabled, deactivated or destroyed sends the exits of all its contacts
// to both sides at once (a destroyed one at the next physics step or just before the end-of-
// step destroy queue, whichever comes first). Callbacks may disable, destroy and create
// objects; a pair whose collider left during dispatch gets no further callbacks.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PoolAllocator.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/ColliderShape.h"

namespace lumen {

class Scene;
class GameObject;
class Collider;
class Rigidbody2D;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return scene_; }

    /// Moves bodies by their velocity over `dt` seconds of game time, then finds the touching
    /// pairs and sends the enters and exits that changed since the last step.
    void Step(float dt);
    /// Sends the exits of colliders marked for destruction (run just before the destroy queue).
    void FlushDestroyed();

    // ---- queries: shapes as they are now, triggers included, results in creation order -----
    // `layerMask`: bit set of the object layers to consider.
    /// The oldest collider containing the world point, or nullptr.
    Collider* OverlapPoint(Vec2 point, uint32_t layerMask = ~0u) const;
    std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t layerMask = ~0u) const;
    /// Colliders whose shape overlaps the circle (world centre and radius).
    std::vector<Collider*> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = ~0u) const;
    /// Whether the two colliders touched at the last step (and neither has left since).
    bool IsTouching(const Collider& a, const Collider& b) const;
    /// The colliders touching `c` as of the last step.
    std::vector<Collider*> GetContacts(const Collider& c) const;
    /// The live colliders in creation order.
    std::vector<Collider*> Colliders() const;
    size_t ColliderCount() const { return colliders_.size(); }
    size_t ContactCount() const { return contacts_.size(); }
    /// The live rigid body that owns `c` (on its object or the nearest parent), or nullptr.
    Rigidbody2D* BodyOf(const Collider& c) const;

    // ---- engine internals (called by the components) ---------------------------------------
    /// How a leaving collider's exits are delivered: to every awake component; only to those not
    /// marked destroyed (its object is being torn down); or not at all (C++ destruction).
    enum class Leave { Notify, Teardown, Silent };
    void Internal_Add(Collider& c);
    /// Unregisters `c` and ends its contacts, sending the exits as `leave` says.
    void Internal_Remove(Collider& c, Leave leave);
    void Internal_AddBody(Rigidbody2D& rb);
    void Internal_RemoveBody(Rigidbody2D& rb);

private:
    struct Contact {
        Collider* low;   ///< the older collider
        Collider* high;
        bool lowEntered = false;
        bool highEntered = false;
        uint64_t seen = 0;
    };
    struct Found {
        uint64_t key;
        Collider* low;
        Collider* high;
    };
    struct Body {
        Collider* collider;
        int id;  ///< the collider's instance id, kept here so pairing never reads the collider
        const void* owner;
        bool trigger;
        bool staticBody;
        ColliderShape shape;
    };
    enum class Event { Enter, Exit };
    // Every step looks up each touching pair and walks all contacts for the ones that ended:
    // with the nodes from one pool, a crowd's thousands of contacts are read from dense memory.
    using ContactMap = std::unordered_map<uint64_t, Contact, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                          PoolAllocator<std::pair<const uint64_t, Contact>>>;

    static uint64_t KeyOf(int a, int b);
    static uint64_t KeyOf(const Collider& a, const Collider& b);
    void MigrateStrays();
    /// Whether any collider can be marked destroyed now (something waits for teardown).
    bool AnyPendingDestroy() const;
    void RemoveDestroyed();
    void Integrate(float dt);
    void BuildBodies();
    void FindTouching(std::vector<Found>& out);
    /// Colliders that take part now (simulated, in the layer mask), with their current shape.
    template <class Fn>
    void ForEachQueryShape(uint32_t layerMask, Fn&& fn) const;
    void Dispatch(const std::vector<Found>& touching);
    void ForgetOwnBodies(const GameObject& go);
    void AddContact(uint64_t key, const Contact& contact);
    /// Forgets the contact and returns it (its exits are the caller's to send).
    Contact EraseContact(ContactMap::iterator it);
    void SendExit(const Contact& c, Leave leave);
    /// Delivers an enter for the contact `key` to `self`'s side; false if the contact ended.
    bool DeliverEnter(uint64_t key, Collider& self, Collider& other, bool lowSide);
    void Deliver(Collider& self, Collider& other, Event event, bool includeMarked, uint64_t whileKey);

    Scene& scene_;
    std::vector<Collider*> colliders_;
    /// Beside each collider: the body on its own object once BodyOf has found one there, else
    /// nullptr (not looked up yet, or the body is a parent's). Reset when that object's bodies
    /// change; parents do not matter, since the search stops at the collider's own object.
    mutable std::vector<Rigidbody2D*> ownBodies_;
    std::vector<Rigidbody2D*> rigidbodies_;
    std::unordered_map<const Rigidbody2D*, size_t> bodyIndex_;  ///< place in rigidbodies_
    /// The bodies of each object in the order they came; the first one is the object's body.
    std::unordered_map<const GameObject*, std::vector<Rigidbody2D*>> bodyByObject_;
    ContactMap contacts_;
    /// The keys of each collider's contacts, so a leaving collider ends them without a search.
    std::unordered_map<const Collider*, std::vector<uint64_t>> contactKeys_;
    uint64_t stepSerial_ = 0;
    uint64_t movesOutSeen_ = 0;
    bool stepping_ = false;

    // Scratch kept between steps to avoid reallocating.
    std::vector<Body> bodies_;
    std::vector<Rect> boxes_;
    std::vector<BroadPhaseGrid::Filter> filters_;
    std::vector<std::pair<int, int>> proxies_;  ///< (body, segment or -1) per box
    std::vector<std::pair<int, int>> candidates_;
    std::vector<Found> touching_;
    BroadPhaseGrid grid_;
};

}  // namespace lumen
