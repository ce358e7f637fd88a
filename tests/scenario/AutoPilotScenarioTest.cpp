#include <functional>

#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/play/AutoPilot.h"
#include "game/player/Player.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

// The autopilot keeps what it found from one step to the next (the player, each enemy's last
// place and collider); none of it may outlive a change to what it stands for.
TEST_F(LevelScenario, TheAutopilotSeesEachEnemyAndThePlayerAsTheyAreNow) {
    Play(1);
    GameObject& bot = scene().Instantiate(Prefab{"GO_AutoPilot", [](GameObject& r) { r.AddComponent<AutoPilot>(); }},
                                          nullptr, &scene().container());
    AutoPilot& pilot = *bot.GetComponent<AutoPilot>();
    int moves = 0;
    engine().bus().Subscribe<PlayerMoveEvent>([&](const PlayerMoveEvent&) { ++moves; });
    ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<Player>() != nullptr; }, 5.0f));

    // Far outside the arena, where nothing meets it.
    GameObject& enemy = scene().CreateObject("GO_Test_Enemy");
    enemy.tag = "Enemy";
    enemy.transform().SetPosition({30, 30});
    enemy.AddComponent<CircleCollider2D>().radius = 0.4f;
    auto seen = [&]() -> AutoPilot::Threat {
        engine().Step();
        for (const AutoPilot::Threat& t : pilot.threats)
            if (t.position.x >= 29) return t;
        ADD_FAILURE() << "the enemy is not among the threats";
        return {};
    };

    struct Change {
        const char* what;
        std::function<void()> make;
        float radius, speedX;
    };
    const float dt = Time::FixedStep;
    const Change changes[] = {
        {"first seen: no velocity yet", [] {}, 0.4f, 0},
        {"moved one unit", [&] { enemy.transform().SetPosition({31, 30}); }, 0.4f, 1 / dt},
        {"grown twice as large", [&] { enemy.transform().localScale = {2, 2}; }, 0.8f, 0},
        {"its collider destroyed", [&] { scene().Destroy(*enemy.GetComponent<CircleCollider2D>()); }, 0.3f, 0},
        {"a new collider added (still twice as large)", [&] { enemy.AddComponent<CircleCollider2D>().radius = 0.2f; }, 0.4f, 0},
    };
    for (const Change& c : changes) {
        c.make();
        const AutoPilot::Threat t = seen();
        EXPECT_FLOAT_EQ(t.radius, c.radius) << c.what;
        EXPECT_NEAR(t.velocity.x, c.speedX, 1e-2f) << c.what;
    }

    // Without a player nothing is steered; a player spawned anew is steered again.
    const int before = moves;
    engine().Step();
    EXPECT_EQ(moves, before + 1);
    scene().Destroy(scene().FindObjectOfType<Player>()->gameObject());
    engine().StepFrames(2);
    const int afterLoss = moves;
    engine().StepFrames(3);
    EXPECT_EQ(moves, afterLoss) << "steering a player that is gone";
    Publish(GameEventType::PLAYER_SPAWN);
    engine().StepFrames(3);
    ASSERT_NE(scene().FindObjectOfType<Player>(), nullptr);
    EXPECT_GT(moves, afterLoss) << "the new player is not steered";
}

}  // namespace
}  // namespace lumen
