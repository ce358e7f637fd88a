// One physics step of a crowded arena, Lumen's trigger physics against Box2D sensors on the
// same scene: N enemies (trigger circles on kinematic bodies, moving by their velocity and
// bouncing off the field's sides), a player circle on a kinematic body and the arena's edge
// ring. With the level's filtering enemies ignore each other; without it their pairs count too.
// Both sides integrate the motion in their step and count the enters and exits they report;
// warm-up steps are dropped, and the touching pairs of both are printed as the check.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace lumen;
using Clock = std::chrono::steady_clock;

constexpr int EnemyLayer = 8;
constexpr float EnemyRadius = 0.25f, PlayerRadius = 0.5f, RingRadius = 4.0f;
constexpr int RingPoints = 64;
constexpr float HalfWidth = 14, HalfHeight = 11;
constexpr float Dt = 1.0f / 60.0f;

struct Start {
    Vec2 position, velocity;
};

std::vector<Start> Starts(int count) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(-HalfWidth, HalfWidth), y(-HalfHeight, HalfHeight), angle(0, 360), speed(1.5f, 4);
    std::vector<Start> out;
    for (int i = 0; i < count; ++i) {
        Vec2 p{x(rng), y(rng)};
        out.push_back({p, Vec2::FromAngle(angle(rng)) * speed(rng)});
    }
    return out;
}

/// Turns velocities pointing out of the field back in (outside the timed step on both sides).
void Bounce(Vec2 p, Vec2& v) {
    if ((p.x < -HalfWidth && v.x < 0) || (p.x > HalfWidth && v.x > 0)) v.x = -v.x;
    if ((p.y < -HalfHeight && v.y < 0) || (p.y > HalfHeight && v.y > 0)) v.y = -v.y;
}

// ---- Lumen ----------------------------------------------------------------------------------

class ContactCounter : public Component {
public:
    int64_t* events = nullptr;
    void OnTriggerEnter(Collider&) override { ++*events; }
    void OnTriggerExit(Collider&) override { ++*events; }
};

class LumenCrowd {
public:
    LumenCrowd(const std::vector<Start>& starts, bool filtered) {
        if (filtered) engine_.Service<PhysicsSystem>().IgnoreLayerCollision(EnemyLayer, EnemyLayer);
        engine_.scenes().Register("Bench", [](Scene&) {});
        engine_.scenes().LoadSceneNow("Bench");
        Scene& scene = *engine_.ActiveScene();
        GameObject& player = scene.CreateObject("player");
        player.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        player.AddComponent<CircleCollider2D>().radius = PlayerRadius;
        player.AddComponent<ContactCounter>().events = &events;
        GameObject& ring = scene.CreateObject("ring");
        auto& edge = ring.AddComponent<EdgeCollider2D>();
        edge.SetCircle(RingRadius, {}, RingPoints);
        edge.isTrigger = true;
        ring.AddComponent<ContactCounter>().events = &events;
        for (const Start& s : starts) {
            GameObject& e = scene.CreateObject("enemy");
            e.layer = EnemyLayer;
            e.transform().localPosition = s.position;
            auto& rb = e.AddComponent<Rigidbody2D>();
            rb.bodyType = RigidbodyType2D::Kinematic;
            rb.velocity = s.velocity;
            auto& c = e.AddComponent<CircleCollider2D>();
            c.radius = EnemyRadius;
            c.isTrigger = true;
            e.AddComponent<ContactCounter>().events = &events;
            bodies_.push_back(&rb);
        }
        world_ = &scene.Service<PhysicsWorld>();
    }
    void Prepare() {
        for (Rigidbody2D* rb : bodies_) Bounce(rb->transform().localPosition, rb->velocity);
    }
    void Step() { world_->Step(Dt); }
    size_t Touching() const { return world_->ContactCount(); }

    int64_t events = 0;

private:
    Engine engine_;
    PhysicsWorld* world_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
};

// ---- Box2D ----------------------------------------------------------------------------------

class SensorCounter : public b2ContactListener {
public:
    int64_t events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

class Box2dCrowd {
public:
    static constexpr uint16 EnemyBit = 0x0002, OtherBit = 0x0001;

    Box2dCrowd(const std::vector<Start>& starts, bool filtered) : world_(b2Vec2(0, 0)) {
        world_.SetContactListener(&counter);
        world_.SetContinuousPhysics(false);  // sensors need no time of impact
        world_.SetAllowSleeping(false);

        b2BodyDef pd;
        pd.type = b2_kinematicBody;
        b2Body* player = world_.CreateBody(&pd);
        b2CircleShape pc;
        pc.m_radius = PlayerRadius;
        b2FixtureDef pf;
        pf.shape = &pc;
        pf.isSensor = true;
        pf.filter.categoryBits = OtherBit;
        player->CreateFixture(&pf);

        b2BodyDef rd;
        b2Body* ring = world_.CreateBody(&rd);
        std::vector<b2Vec2> points;
        for (int i = 0; i < RingPoints; ++i) {
            float a = 2 * 3.14159265f * static_cast<float>(i) / RingPoints;
            points.emplace_back(RingRadius * std::cos(a), RingRadius * std::sin(a));
        }
        b2ChainShape chain;
        chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
        b2FixtureDef rf;
        rf.shape = &chain;
        rf.isSensor = true;
        rf.filter.categoryBits = OtherBit;
        ring->CreateFixture(&rf);

        // Box2D makes contacts only where one body is dynamic: enemies are dynamic bodies
        // without gravity, moving at constant velocity.
        b2CircleShape ec;
        ec.m_radius = EnemyRadius;
        b2FixtureDef ef;
        ef.shape = &ec;
        ef.isSensor = true;
        ef.density = 1;
        ef.filter.categoryBits = EnemyBit;
        ef.filter.maskBits = filtered ? static_cast<uint16>(0xFFFF & ~EnemyBit) : 0xFFFF;
        for (const Start& s : starts) {
            b2BodyDef ed;
            ed.type = b2_dynamicBody;
            ed.position.Set(s.position.x, s.position.y);
            ed.linearVelocity.Set(s.velocity.x, s.velocity.y);
            b2Body* e = world_.CreateBody(&ed);
            e->CreateFixture(&ef);
            enemies_.push_back(e);
        }
    }
    void Prepare() {
        for (b2Body* e : enemies_) {
            b2Vec2 p = e->GetPosition(), v = e->GetLinearVelocity();
            Vec2 vel{v.x, v.y};
            Bounce({p.x, p.y}, vel);
            if (vel.x != v.x || vel.y != v.y) e->SetLinearVelocity(b2Vec2(vel.x, vel.y));
        }
    }
    void Step() { world_.Step(Dt, 1, 1); }
    /// Touching pairs of fixtures: the ring's outline is one chain whose edges each make
    /// their own contact, so pairs are counted once however many of its edges they touch.
    size_t Touching() {
        std::set<std::pair<const b2Fixture*, const b2Fixture*>> pairs;
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) pairs.emplace(std::minmax<const b2Fixture*>(c->GetFixtureA(), c->GetFixtureB()));
        return pairs.size();
    }

    SensorCounter counter;

private:
    b2World world_;
    std::vector<b2Body*> enemies_;
};

/// Median microseconds per step over blocks of steps, after a warm-up.
template <class Crowd>
double MicrosPerStep(Crowd& crowd, int warmup, int blocks, int stepsPerBlock) {
    for (int i = 0; i < warmup; ++i) {
        crowd.Prepare();
        crowd.Step();
    }
    std::vector<double> perStep;
    for (int b = 0; b < blocks; ++b) {
        double us = 0;
        for (int i = 0; i < stepsPerBlock; ++i) {
            crowd.Prepare();
            auto start = Clock::now();
            crowd.Step();
            us += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
        perStep.push_back(us / stepsPerBlock);
    }
    return bench::Percentile(perStep, 0.5);
}

}  // namespace

int main() {
    Log::SetConsoleLevel(LogLevel::Warning);
    struct Case {
        int enemies;
        bool filtered;
    };
    for (Case c : {Case{200, true}, Case{2000, true}, Case{10000, true}, Case{2000, false}}) {
        const auto starts = Starts(c.enemies);
        LumenCrowd lumen(starts, c.filtered);
        Box2dCrowd box2d(starts, c.filtered);
        const int steps = c.enemies >= 10000 ? 30 : 120;
        const double l = MicrosPerStep(lumen, 60, 5, steps);
        const double b = MicrosPerStep(box2d, 60, 5, steps);
        std::printf("%d enemies%s: lumen %.1f us/step (%zu touching, %lld callbacks), box2d %.1f us/step (%zu touching, %lld "
                    "begin/end)\n",
                    c.enemies, c.filtered ? " (enemy pairs filtered)" : " (enemy pairs tested)", l, lumen.Touching(),
                    static_cast<long long>(lumen.events), b, box2d.Touching(), static_cast<long long>(box2d.counter.events));
        char name[64];
        std::snprintf(name, sizeof name, "trigger-physics-%d%s", c.enemies, c.filtered ? "" : "-unfiltered");
        bench::PrintCostCompare(name, l, b, 1.5);
    }
    return 0;
}
