/*
 * Plays whole levels through the real engine: each test starts level 1, steps frames until the
 * game reaches a wanted state, then checks events, positions or logged entries. Input goes in
 * through published game events and pushed keys, and nothing moves unless the test steps the
 * engine. Event counters are subscribed before the awaited moment, since a late subscriber would
 * miss it. The last test plays one scripted run twice with the same seed and compares hashes of
 * the two worlds.
 */
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "game/arena/BaseEnemy.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/player/ControllerUI.h"
#include "game/player/Player.h"
#include "engine/ui/TextLabel.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

// Keeps the order in which the scene returns the enemies, so comparing two results also notices an
// enemy that was added, removed or reordered.
std::vector<Vec2> EnemyPositions(Scene& scene) {
    std::vector<Vec2> out;
    for (GameObject* e : scene.FindWithTag("Enemy")) out.push_back(e->transform().position());
    return out;
}

TEST_F(LevelScenario, StartSequenceSpawnsThePlayerAndStartsTheWaves) {
    Play(1);
    // The player must come out of the start sequence: right after Play there is none yet, and
    // stepping brings it.
    EXPECT_EQ(scene().FindObjectOfType<Player>(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<Player>() != nullptr; }, 2.0f));
    EXPECT_FLOAT_EQ(states().arenaRadius, 4.0f * GameGlobalState::levels[0]->arenaScaleRate);
    ASSERT_TRUE(StepUntil([&] { return states().isSpawnedEnemy(); }, 2.0f));
    EXPECT_TRUE(StepUntil([&] { return !scene().FindWithTag("Enemy").empty(); }, 10.0f)) << "waves fire enemies";
}

TEST_F(LevelScenario, DeathLogsDeadThenFailAndEndsTheLevelOnce) {
    Play(1);
    ASSERT_TRUE(StepUntil([&] { return states().isSpawnedEnemy(); }, 3.0f));
    int complete = 0, failed = 0, hidden = 0;
    // Each comparison yields 0 or 1, so adding it counts the matches. The lambdas hold references
    // to the locals above, which stay in scope for all the stepping below.
    engine().bus().Subscribe<MyGameEvent>([&](const MyGameEvent& e) {
        complete += e.type == GameEventType::GAME_COMPLETE;
        failed += e.type == GameEventType::GAME_FAILED;
    });
    engine().bus().Subscribe<PlayerHideEvent>([&](const PlayerHideEvent&) { hidden++; });
    // Standing still in the middle: the first wave aims through the centre.
    ASSERT_TRUE(StepUntil([&] { return states().IsGameFinished(); }, 20.0f));
    EXPECT_EQ(states().CurrentState(), GameState::Fail);
    Publish(GameEventType::FINISH_LEVEL_SPAWN);  // the clock running out later decides nothing
    engine().StepFrames(5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(hidden, 0) << "a dead player is not hidden";
    std::vector<std::string> ends;
    // Other analytics entries are skipped; what is left must match in number and order, so a
    // second "level_end" for the same death would fail.
    for (const auto& e : app->analytics().Entries())
        if (e.event == "level_end") ends.push_back(e.value);
    EXPECT_EQ(ends, (std::vector<std::string>{"Campain_Dead_1", "Campain_Fail_1"}));
}

TEST_F(LevelScenario, SurvivalQuestWinsWhenTheClockRunsOutButNotWhilePaused) {
    Play(1);
    ASSERT_TRUE(StepUntil([&] { return states().isSpawnedEnemy(); }, 3.0f));
    Publish(GameEventType::PAUSE_GAME);
    engine().Step();
    // The same event goes out twice. Here it must leave the game paused; after the resume it must
    // win the level.
    Publish(GameEventType::FINISH_LEVEL_SPAWN);
    engine().Step();
    EXPECT_TRUE(states().IsGamePausing());
    Publish(GameEventType::RESUME_GAME);
    engine().Step();
    Publish(GameEventType::FINISH_LEVEL_SPAWN);
    engine().Step();
    EXPECT_EQ(states().CurrentState(), GameState::Win);
}

TEST_F(LevelScenario, PauseFreezesEnemiesAndTheClockWhileTheJoystickStillAnswers) {
    Play(1);
    ASSERT_TRUE(StepUntil([&] { return !scene().FindWithTag("Enemy").empty(); }, 10.0f));
    auto* clock = scene().FindObjectOfType<ControllerUI>(true);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(clock->countdownLabel, nullptr);
    Publish(GameEventType::PAUSE_GAME);
    engine().Step();
    // Taken one step after the pause event, so movement in the frame that handles the pause does
    // not count as a difference.
    const auto before = EnemyPositions(scene());
    const std::string clockBefore = clock->countdownLabel->text;
    std::vector<Vec2> moves;
    engine().bus().Subscribe<PlayerMoveEvent>([&](const PlayerMoveEvent& e) { moves.push_back(e.input); });
    engine().input().PushKey({"Left", true});
    engine().StepSeconds(1.0f);
    engine().input().PushKey({"Left", false});
    EXPECT_EQ(EnemyPositions(scene()), before);
    EXPECT_EQ(clock->countdownLabel->text, clockBefore);
    // One clear leftward event is enough, so the first events after the key press may still be
    // weaker.
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [](Vec2 v) { return v.x < -0.5f; }))
        << "steering input still flows while paused";
}

TEST_F(LevelScenario, SameSeedAndInputGiveTheSameWorld) {
    // A scripted thumb: hold a direction for a while, let go, turn; the world is hashed from
    // every enemy and the player, step by step.
    const std::pair<int, const char*> script[] = {{100, "Left"}, {160, "Up"}, {220, "Right"}, {300, "Down"}, {360, ""}};
    // Plays 600 steps from a new start and tears the app down before returning, so the second run
    // inherits no live world from the first.
    auto run = [&](uint64_t seed) {
        Play(1, seed);
        uint64_t hash = 1469598103934665603ULL;
        auto mix = [&](float v) {
            // Hashes the raw bits, so there is no tolerance: a difference in the last bit of one
            // coordinate changes the result.
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            // Xor before multiply makes the hash depend on order as well as on values. The
            // unsigned product simply wraps.
            hash = (hash ^ bits) * 1099511628211ULL;
        };
        std::string held;
        size_t next = 0;
        for (int i = 0; i < 60 * 10; ++i) {
            // Entries must be in ascending step order, because `next` moves on only after a match.
            // At step 160 "Left" is released before "Up" is pressed; at 360 the empty name
            // releases "Down" and the remaining 240 steps run with no key held.
            if (next < std::size(script) && script[next].first == i) {
                if (!held.empty()) engine().input().PushKey({held, false});
                held = script[next].second;
                if (!held.empty()) engine().input().PushKey({held, true});
                next++;
            }
            engine().Step();
            for (Vec2 p : EnemyPositions(scene())) mix(p.x), mix(p.y);
            if (auto* player = scene().FindObjectOfType<Player>()) {
                mix(player->transform().position().x);
                mix(player->transform().position().y);
            }
        }
        mix(static_cast<float>(states().spawnerPassed));
        app.reset();
        return hash;
    };
    // C++ leaves open which call runs first, which is harmless as both take the same seed.
    EXPECT_EQ(run(21), run(21));
}

}  // namespace
}  // namespace lumen
