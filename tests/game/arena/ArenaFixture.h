#pragma once
// A headless level scene for the arena tests: a real Engine stepped at 60 Hz, a scene whose
// container binds a LevelDataModel and a LevelStates, the enemy templates, an arena disc, and
// recorders for the events the arena publishes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/EnemyPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/BaseEnemy.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen::test {

/// Remembers the tags of the triggers its object touched.
class ContactLog : public Component {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().tag); }
};

class ArenaFixture : public ::testing::Test {
protected:
    Engine engine{7};
    std::shared_ptr<LevelDataModel> level = std::make_shared<LevelDataModel>();
    std::shared_ptr<LevelStates> states = std::make_shared<LevelStates>();
    Scene* scene = nullptr;
    std::vector<double> spawnerDone;  ///< game time of each EnemySpawnerDestroyedEvent
    std::vector<double> waveDone;     ///< game time of each EnemyWaveDestroyedEvent
    int kills = 0;                    ///< PLAYER_KILL_ENEMY achievement events

    void SetUp() override {
        RegisterEnemyPrefabs(engine.resources());
        engine.bus().Subscribe<EnemySpawnerDestroyedEvent>(
            [this](const EnemySpawnerDestroyedEvent&) { spawnerDone.push_back(engine.time().time); });
        engine.bus().Subscribe<EnemyWaveDestroyedEvent>(
            [this](const EnemyWaveDestroyedEvent&) { waveDone.push_back(engine.time().time); });
        engine.bus().Subscribe<MyAchievementEvent>([this](const MyAchievementEvent& e) {
            if (e.EventName == AchievementConstants::PLAYER_KILL_ENEMY) kills += e.EventValue;
        });
    }

    /// Builds the test scene; `extra` adds objects inside the scene build.
    void Load(std::function<void(Scene&)> extra = {}) {
        engine.scenes().Register("ArenaTest", [this, extra](Scene& s) {
            s.container().Bind(level);
            s.container().Bind(states);
            if (extra) extra(s);
        });
        engine.scenes().LoadSceneNow("ArenaTest");
        scene = engine.ActiveScene();
    }

    /// The arena disc of `radius` around the origin (tag "Arena").
    GameObject& AddArena(float radius = 4) {
        GameObject& go = scene->CreateObject("GO_Arena");
        go.tag = "Arena";
        auto& c = go.AddComponent<CircleCollider2D>();
        c.radius = radius;
        c.isTrigger = true;
        return go;
    }

    /// A stand-in player at `position`: tag "Player", a collider, and a contact log.
    GameObject& AddPlayer(Vec2 position) {
        GameObject& go = scene->CreateObject("GO_Player");
        go.tag = "Player";
        go.transform().localPosition = position;
        go.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        go.AddComponent<CircleCollider2D>().radius = 0.25f;
        go.AddComponent<ContactLog>();
        return go;
    }

    /// Clones the template at `path` through the scene's container at `position`.
    GameObject& Make(const std::string& path, Vec2 position = {}) {
        const Prefab* prefab = engine.resources().GetPrefab(path);
        EXPECT_NE(prefab, nullptr) << path;
        GameObject& go = scene->Instantiate(*prefab, nullptr, &scene->container());
        go.transform().SetPosition(position);
        return go;
    }

    /// Clones an enemy template and launches it along `direction`.
    BaseEnemy& Launch(const std::string& path, Vec2 position, Vec2 direction) {
        BaseEnemy* enemy = Make(path, position).GetComponent<BaseEnemy>();
        enemy->StartMoving(direction);
        return *enemy;
    }

    void Seconds(float s) { engine.StepSeconds(s); }
    double Now() const { return engine.time().time; }
};

}  // namespace lumen::test
