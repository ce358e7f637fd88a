/*
 * Checks what a finished level pays and stores, and which result screen opens. The first test lets
 * the autopilot win level 1 and compares the score with the bonus formula, then reloads the save;
 * the others set the counters or publish the results directly. Scores are compared as differences,
 * because points can also come from elsewhere during play.
 */
#include "engine/core/Scene.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/core/ScoreSystem.h"
#include "game/play/AutoPilot.h"
#include "game/ui/ingame/LevelCompleteUI.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

TEST_F(LevelScenario, AFirstWinAwardsTheBonusesAndRecordsProgress) {
    Play(1);
    scene().Instantiate(Prefab{"GO_AutoPilot", [](GameObject& r) { r.AddComponent<AutoPilot>(); }}, nullptr,
                        &scene().container());
    int64_t before = -1;  // achievements unlocked while playing pay their own points
    int spawners = -1, stars = -1;  // as the complete screen sees them when it opens
    engine().bus().Subscribe<MyGameEvent>([&](const MyGameEvent& e) {
        if (e.type != GameEventType::GAME_COMPLETE) return;
        spawners = states().spawnerPassed;
        stars = states().starTaken;
        before = GameSaver::GetScore();
    });
    ASSERT_TRUE(StepUntil([&] { return states().IsGameFinished(); }, 70.0f));
    ASSERT_EQ(states().CurrentState(), GameState::Win) << "the autopilot wins the first level";
    ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<LevelCompleteUI>() != nullptr; }, 1.0f));
    EXPECT_EQ(scene().FindObjectOfType<LevelFailUI>(true), nullptr);
    // Gives the complete screen time to pay out before the score is read.
    engine().StepSeconds(4.0f);
    const auto& level = *GameGlobalState::levels[0];
    ASSERT_GT(spawners, 0);
    // A first win pays the level bonus, 20 per spawner passed and 500 per star: 12 spawners and 2
    // stars would add 240 + 1000 to the level bonus.
    const int bonus = level.levelBonus + 20 * spawners + 500 * stars;
    EXPECT_EQ(GameSaver::GetScore(), before + bonus);

    // What the file holds, read back as a fresh start would.
    GameSaver::Load();
    EXPECT_TRUE(GameSaver::IsLevelCompleted(1));
    EXPECT_TRUE(GameSaver::LevelIsUnlock(2));
    EXPECT_EQ(GameSaver::CurrentLevel(), 2);
    EXPECT_EQ(GameSaver::GetLevel(1).bestScore, bonus) << "the win's bonus is the level's best";
}

TEST_F(LevelScenario, AReplayAwardsTheHalvedSpawnerBonus) {
    Play(1);
    GameSaver::SaveLevelComplete(1);
    engine().scenes().LoadSceneNow("Level");
    engine().Step();
    states().spawnerPassed = 12;
    states().starTaken = 2;
    const int64_t before = GameSaver::GetScore();
    // Stored above the 1120 this replay will earn, so that a best score overwritten by a lower one
    // would show.
    GameSaver::SaveLevelBest(1, 5000);
    Publish(GameEventType::FINISH_LEVEL_SPAWN);
    engine().StepSeconds(5.0f);
    // A replay pays 10 per spawner instead of 20 and no level bonus: 12 * 10 = 120, plus 2 * 500 =
    // 1000 for the stars, which are not halved.
    EXPECT_EQ(GameSaver::GetScore() - before, 120 + 1000);
    EXPECT_EQ(GameSaver::GetLevel(1).bestScore, 5000) << "a smaller bonus leaves the best as it was";
}

TEST_F(LevelScenario, OnlyOneResultScreenEvenIfBothResultsArrive) {
    Play(1);
    engine().Step();
    // Both results go out with no step between them, so the second arrives before the world has
    // moved on; the first one has to decide the screen.
    Publish(GameEventType::GAME_COMPLETE);
    Publish(GameEventType::GAME_FAILED);
    engine().StepFrames(3);
    EXPECT_EQ(scene().FindObjectsOfType<LevelCompleteUI>(true).size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<LevelFailUI>(true).size(), 0u);
}

}  // namespace
}  // namespace lumen
