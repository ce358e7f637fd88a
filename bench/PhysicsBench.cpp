// Time of one physics step: many moving circle triggers (enemies) against a player circle with
// a rigid body and the arena's edge ring, the way a crowded level looks.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace lumen;

class ContactCounter : public Component {
public:
    int64_t enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

struct Crowd {
    Engine engine;
    Scene* scene = nullptr;
    std::vector<GameObject*> enemies;
    std::vector<Vec2> velocities;
    ContactCounter* counter = nullptr;

    static constexpr int EnemyLayer = 8;

    /// `enemiesIgnoreEachOther`: enemies sit on a layer that does not touch itself.
    Crowd(int count, bool enemiesIgnoreEachOther) {
        if (enemiesIgnoreEachOther) engine.Service<PhysicsSystem>().IgnoreLayerCollision(EnemyLayer, EnemyLayer);
        engine.scenes().Register("Bench", [](Scene&) {});
        engine.scenes().LoadSceneNow("Bench");
        scene = engine.ActiveScene();
        GameObject& player = scene->CreateObject("player");
        player.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        player.AddComponent<CircleCollider2D>().radius = 0.5f;
        counter = &player.AddComponent<ContactCounter>();
        GameObject& ring = scene->CreateObject("ring");
        auto& edge = ring.AddComponent<EdgeCollider2D>();
        edge.SetCircle(4, {}, 64);
        edge.isTrigger = true;
        ring.AddComponent<ContactCounter>();

        std::mt19937 rng(42);
        std::uniform_real_distribution<float> x(-14, 14), y(-11, 11), angle(0, 360), speed(1.5f, 4);
        for (int i = 0; i < count; ++i) {
            GameObject& e = scene->CreateObject("enemy");
            e.tag = "Enemy";
            e.layer = EnemyLayer;
            e.transform().localPosition = {x(rng), y(rng)};
            auto& c = e.AddComponent<CircleCollider2D>();
            c.radius = 0.25f;
            c.isTrigger = true;
            e.AddComponent<ContactCounter>();
            enemies.push_back(&e);
            velocities.push_back(Vec2::FromAngle(angle(rng)) * speed(rng));
        }
    }

    // Straight flight, bouncing off the field's sides.
    void Move(float dt) {
        for (size_t i = 0; i < enemies.size(); ++i) {
            Vec2& v = velocities[i];
            Vec2 p = enemies[i]->transform().localPosition + v * dt;
            if (p.x < -14 || p.x > 14) v.x = -v.x;
            if (p.y < -11 || p.y > 11) v.y = -v.y;
            enemies[i]->transform().localPosition = p;
        }
    }
};

// Arguments: number of enemies; 1 when enemies ignore each other (else their pairs count too).
void BM_PhysicsStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    PhysicsWorld& world = crowd.scene->Service<PhysicsWorld>();
    const float dt = Time::FixedStep;
    world.Step(dt);
    size_t contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Move(dt);
        state.ResumeTiming();
        world.Step(dt);
        contacts += world.ContactCount();
    }
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({200, 0})->Args({200, 1})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

// The whole world step with the physics in it, for comparison (motion included).
void BM_EngineStepWithPhysics(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    crowd.engine.Step();
    for (auto _ : state) {
        crowd.Move(Time::FixedStep);
        crowd.engine.Step();
    }
}
BENCHMARK(BM_EngineStepWithPhysics)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
