/*
 * Plays level 1 and drives its rules by publishing game events by hand, so that wins, losses,
 * skips and reloads come within a few steps instead of through real play. A table of event
 * sequences feeds one parameterised test that rewrites the loaded level's quest; the other tests
 * cover the achievement, moving on, restarting and skipping by video. Play has to come before any
 * use of the bus, scenes or services, since it boots the engine that owns them. Outcomes are read
 * from LevelStates, GameGlobalState and GameSaver.
 */
#include "engine/services/RewardedAdsLocal.h"
#include "engine/services/RewardedAdsSponsorCard.h"
#include <cctype>

#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/play/DemoManager.h"
#include "game/ui/menus/LoadingModal.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

struct QuestCase {
    const char* name;
    QuestType quest;
    int requireValue;
    std::vector<GameEventType> events;  // published one per step, tokens counted before TAKE_TOKEN
    GameState expected;
};

class LevelQuest : public LevelScenario, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(LevelQuest, FirstDecisionWhilePlayingEndsTheLevel) {
    const QuestCase& c = GetParam();
    Play(1);
    auto& level = *GameGlobalState::levels[0];
    // The quest is changed in the shared level data after the level has loaded, so one shipped
    // level serves every row of the table.
    level.questType = c.quest;
    level.requireValue = c.requireValue;
    engine().StepFrames(2);
    for (GameEventType e : c.events) {
        if (e == GameEventType::TAKE_TOKEN) states().questValueTaken += 1;
        Publish(e);
        engine().Step();
    }
    EXPECT_EQ(states().CurrentState(), c.expected) << c.name;
}

// Rows with events after the deciding one check that the first result stands. In "clock first
// loses the tokens" the clock runs out at 1 of 3 tokens, which is a Fail; the two later tokens
// bring the count to 3, yet the state has to stay Fail.
const QuestCase kCases[] = {
    {"survive the clock", QuestType::Survival, 1, {GameEventType::FINISH_LEVEL_SPAWN}, GameState::Win},
    {"survive: end timer", QuestType::Survival, 1, {GameEventType::END_TIMER}, GameState::Win},
    {"survive ignores tokens", QuestType::Survival, 1, {GameEventType::TAKE_TOKEN, GameEventType::COMPLETE_FILL_UP}, GameState::Playing},
    {"third token wins", QuestType::CollectToken, 3,
     {GameEventType::TAKE_TOKEN, GameEventType::TAKE_TOKEN, GameEventType::TAKE_TOKEN}, GameState::Win},
    {"two tokens are not enough", QuestType::CollectToken, 3, {GameEventType::TAKE_TOKEN, GameEventType::TAKE_TOKEN}, GameState::Playing},
    {"clock first loses the tokens", QuestType::CollectToken, 3,
     {GameEventType::TAKE_TOKEN, GameEventType::FINISH_LEVEL_SPAWN, GameEventType::TAKE_TOKEN, GameEventType::TAKE_TOKEN}, GameState::Fail},
    {"energy full wins", QuestType::FillupEnergy, 5, {GameEventType::COMPLETE_FILL_UP}, GameState::Win},
    {"energy: end timer loses", QuestType::FillupEnergy, 5, {GameEventType::END_TIMER, GameEventType::COMPLETE_FILL_UP}, GameState::Fail},
};
// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore: "survive: end timer" turns into "survive__end_timer". Names must still differ after
// this. The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Quests, LevelQuest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST_F(LevelScenario, CompleteLevelAchievementOnlyForAFirstWin) {
    int reported = 0;
    Play(1);
    engine().bus().Subscribe<MyAchievementEvent>([&](const MyAchievementEvent& e) {
        reported += e.EventName == AchievementConstants::COMPLETE_LEVEL;
    });
    Publish(GameEventType::FINISH_LEVEL_SPAWN);
    engine().Step();
    EXPECT_EQ(reported, 1);

    GameSaver::SaveLevelComplete(1);
    engine().scenes().LoadSceneNow("Level");
    // Listens again after the reload, so a report from the second attempt is counted even if the
    // first subscription ended with its scene.
    engine().bus().Subscribe<MyAchievementEvent>([&](const MyAchievementEvent& e) {
        reported += e.EventName == AchievementConstants::COMPLETE_LEVEL;
    });
    engine().Step();
    Publish(GameEventType::FINISH_LEVEL_SPAWN);
    engine().Step();
    // Without this check the unchanged count below could also mean that the replay was never won.
    EXPECT_EQ(states().CurrentState(), GameState::Win);
    EXPECT_EQ(reported, 1) << "a replayed level does not count again";
}

TEST_F(LevelScenario, NextOnTheLastLevelGoesToTheLevelList) {
    Play(1);
    // PlayLevelIndex counts from 1, so LEVELS_COUNT() is the last level itself. Asking for the
    // next one leaves the index one past the end, where no level exists.
    GameGlobalState::PlayLevelIndex = GameGlobalState::LEVELS_COUNT();
    engine().scenes().LoadSceneNow("Level");
    std::string requested;
    // This builder only notes the request, so the test sees the scene change without building the
    // real list.
    engine().scenes().Register("Levels", [&](Scene&) { requested = "Levels"; });
    Publish(GameEventType::NEXT_LEVEL);
    EXPECT_TRUE(StepUntil([&] { return !requested.empty(); }, 2.0f)) << "after the fade the level list loads";
    EXPECT_EQ(GameGlobalState::PlayLevelIndex, GameGlobalState::LEVELS_COUNT() + 1);
}

TEST_F(LevelScenario, RestartReloadsWithAFreshState) {
    Play(1);
    // Waits until the flag is set, and the counter gets a value other than zero, because a restart
    // that reset nothing would otherwise pass.
    ASSERT_TRUE(StepUntil([&] { return states().isSpawnedEnemy(); }, 3.0f));
    states().spawnerPassed = 7;
    Publish(GameEventType::RESTART_GAME);
    engine().StepFrames(2);
    // states() resolves from the current scene on each call; a reference kept from before the
    // restart would not show the new attempt.
    EXPECT_EQ(states().spawnerPassed, 0);
    EXPECT_FALSE(states().isSpawnedEnemy());
    EXPECT_EQ(GameGlobalState::LastSceneGroup, SceneGroup::LEVEL);
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST_F(LevelScenario, SkipByVideoUnlocksAndLoadsTheNextLevelOnlyWhenTheVideoCloses) {
    Play(1);
    engine().Step();
    Publish(GameEventType::SKIP_LEVEL);
    Publish(GameEventType::SKIP_LEVEL);  // a second request while loading is ignored
    Publish(GameEventType::RESTART_GAME);  // and so is a restart
    engine().Step();
    EXPECT_NE(scene().FindObjectOfType<LoadingModal>(), nullptr);
    RewardedAdsSponsorCard* card = nullptr;
    // The card may sit in the level's scene or in the persistent one, so both are searched.
    ASSERT_TRUE(StepUntil([&] { return (card = scene().FindObjectOfType<RewardedAdsSponsorCard>(true)) ||
                                       (card = engine().scenes().PersistentScene().FindObjectOfType<RewardedAdsSponsorCard>(true)); },
                          3.0f));
    EXPECT_TRUE(StepUntil([&] { return scene().FindObjectOfType<LoadingModal>() == nullptr; }, 2.0f))
        << "the modal goes once the video has loaded";
    // The video has loaded but is still open, so nothing may be unlocked yet.
    EXPECT_FALSE(GameSaver::LevelIsUnlock(2));
    card->Close();
    EXPECT_TRUE(StepUntil([] { return GameSaver::LevelIsUnlock(2); }, 1.0f)) << "closing the video unlocks level 2";
    EXPECT_FALSE(GameSaver::IsLevelCompleted(1)) << "a skipped level stays not completed";
    EXPECT_EQ(GameGlobalState::PlayLevelIndex, 2);
    // Level numbers start at 1 and the list at 0, so levels[1] is level 2. The comparison is by
    // pointer: the new scene has to hold that very object.
    ASSERT_TRUE(StepUntil([&] { return scene().container().ResolveShared<LevelDataModel>() == GameGlobalState::levels[1]; }, 3.0f))
        << "level 2 is loaded after the fade";
}

TEST_F(LevelScenario, AFailedVideoLoadLeavesTheLevelUsable) {
    Play(1);
    // Set after Play, which boots the service, and before the skip request that starts the load.
    engine().Service<RewardedAdsLocal>().settings.failLoads = true;
    engine().Step();
    Publish(GameEventType::SKIP_LEVEL);
    ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<LoadingModal>() == nullptr; }, 3.0f));
    EXPECT_FALSE(GameSaver::LevelIsUnlock(2));
    auto* manager = scene().FindObjectOfType<DemoManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->isLoadingAds) << "the player can try again";
}

}  // namespace
}  // namespace lumen
