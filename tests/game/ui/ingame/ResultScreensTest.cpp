/*
 * Checks the win and fail panels in a running HUD: the texts they show, the numbers they count,
 * what reaches the save and which events their buttons and keys publish. The fixtures load a
 * level, set the round's tallies, decide the round and then hand back the panel. Tests read the
 * panel's fields and the static GameSaver, while the world records published events and score
 * changes; those records are cleared just before an exact comparison. For the ads bonus a
 * hand-driven provider replaces the real one, so loading, failing and closing happen when the test
 * says so.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/PauseStep.h"
#include "engine/services/RewardedAdsProvider.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsHelper.h"
#include "game/core/ScoreSystem.h"
#include "game/ui/ingame/LevelCompleteUI.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "tests/game/ui/ingame/HudTestWorld.h"

namespace lumen {
namespace {

using hudtest::HudWorld;

// An unset label gives a marker text, so a broken reference fails as a readable mismatch instead
// of a crash.
std::string TextOf(const Ref<TextLabel>& label) { return label ? label->text : "<none>"; }

CountToStep* CountOf(const Ref<FeedbackSequence>& seq) { return seq ? seq->FindStep<CountToStep>() : nullptr; }

class LevelCompleteTest : public ::testing::Test {
protected:
    // The tallies must be set between Load and Decide, because the bonus is already worked out and
    // saved when Decide returns. No step is run here, so tests that press buttons step once
    // themselves.
    LevelCompleteUI* Win(int level, int spawners, int stars) {
        world.Load(level);
        world.states->spawnerPassed = spawners;
        world.states->starTaken = stars;
        world.Decide(true);
        return world.Find<LevelCompleteUI>();
    }
    HudWorld world;
};

TEST_F(LevelCompleteTest, FirstWinAwardsEveryBonusAndSavesCompletionUnlockAndScore) {
    GameSaver::ChangeScore(5000);
    world.scoreChanges.clear();
    LevelCompleteUI* ui = Win(3, 4, 2);  // level 3 pays 250
    ASSERT_NE(ui, nullptr);
    // 250 for the level, 4 spawners at 20 and 2 stars at 500 make 1330.
    const int bonus = 250 + 4 * 20 + 2 * 500;
    EXPECT_EQ(TextOf(ui->levelBonusLabel), "Level Bonus : 250");
    EXPECT_EQ(TextOf(ui->spawnerBonusLabel), "Spawner Bonus : 80");
    EXPECT_EQ(TextOf(ui->bountyBonusLabel), "Star Bonus : 1,000");
    EXPECT_EQ(ui->levelTotalTaken, bonus);
    // One entry with the whole sum: crediting the three parts one by one would publish three
    // changes and fail here.
    EXPECT_EQ(world.scoreChanges, std::vector<int>{bonus});

    // What the save file holds, read back from disk.
    GameSaver::Shutdown();
    GameSaver::Open(world.folder, &world.engine.bus());
    GameSaver::Load();
    EXPECT_EQ(GameSaver::GetScore(), 5000 + bonus);
    EXPECT_TRUE(GameSaver::IsLevelCompleted(3));
    EXPECT_TRUE(GameSaver::LevelIsUnlock(4));
    // Winning level 3 unlocks level 4 but must not mark it as completed.
    EXPECT_FALSE(GameSaver::IsLevelCompleted(4));

    // Long enough for both counts to finish, so the labels show the end values: 5000 + 1330 =
    // 6330.
    world.engine.StepSeconds(3);
    EXPECT_EQ(world.hud->Find("GO_LevelCompleteUI/GO_Panel/TXT_ScoreValue")->GetComponent<TextLabel>()->text, "6,330");
    EXPECT_EQ(world.hud->Find("GO_LevelCompleteUI/GO_Panel/TXT_BonusValue")->GetComponent<TextLabel>()->text, "1,330");
}

TEST_F(LevelCompleteTest, ReplayPaysNoLevelBonusAndHalfTheSpawnerBonus) {
    struct Case {
        bool completedBefore;
        const char *levelLine, *spawnerLine;
        int bonus;
    };
    // Level 2 with 5 spawners and 1 star pays 200 + 100 + 500 = 800 the first time. On a replay
    // the level pays 0 and each spawner 10 instead of 20, so 50 + 500 = 550; the star keeps its
    // full value.
    for (const Case& c : {Case{false, "Level Bonus : 200", "Spawner Bonus : 100", 200 + 100 + 500},
                          Case{true, "Level Bonus : 0", "Spawner Bonus : 50", 50 + 500}}) {
        SCOPED_TRACE(c.completedBefore ? "replay" : "first win");
        // The save outlives each pass of the loop, so it is reset first. The replay case then
        // marks level 2 completed before the win, since the win itself also saves the completion.
        GameSaver::Reset();
        if (c.completedBefore) GameSaver::SaveLevelComplete(2);
        const int64_t before = GameSaver::GetScore();
        LevelCompleteUI* ui = Win(2, 5, 1);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->isCompletedInPast, c.completedBefore);
        EXPECT_EQ(TextOf(ui->levelBonusLabel), c.levelLine);
        EXPECT_EQ(TextOf(ui->spawnerBonusLabel), c.spawnerLine);
        EXPECT_EQ(TextOf(ui->bountyBonusLabel), "Star Bonus : 500");
        EXPECT_EQ(GameSaver::GetScore(), before + c.bonus);
        CountToStep* total = CountOf(ui->scoreValueFeedback);
        ASSERT_NE(total, nullptr);
        // The count starts from the score before the win, although the save already holds the new
        // total.
        EXPECT_EQ(total->from, before);
        EXPECT_EQ(total->to, before + c.bonus);
        EXPECT_EQ(total->format, "N0");
    }
}

TEST_F(LevelCompleteTest, ANothingBonusCountsInPlaceAndPublishesNoScoreChange) {
    GameSaver::SaveLevelComplete(1);
    world.scoreChanges.clear();
    LevelCompleteUI* ui = Win(1, 0, 0);
    ASSERT_NE(ui, nullptr);
    // A replayed level with no spawners and no stars adds up to 0, and a change of 0 is not
    // published.
    EXPECT_TRUE(world.scoreChanges.empty());
    EXPECT_EQ(CountOf(ui->bonusValueFeedback)->to, 0);
}

TEST_F(LevelCompleteTest, NextShowsOnEveryLevelAndPublishesNextLevel) {
    // The last level is in the list on purpose: Next stays visible there and publishes the same
    // event.
    for (int level : {1, hudtest::LevelCount - 1, hudtest::LevelCount}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelCompleteUI* ui = Win(level, 0, 0);
        ASSERT_NE(ui, nullptr);
        world.engine.Step();
        EXPECT_TRUE(HudWorld::Shown(ui->menuNextLevel));
        world.events.clear();
        ASSERT_TRUE(ui->menuNextLevel->Submit());
        EXPECT_EQ(world.events, std::vector<std::string>{"NEXT_LEVEL"});
    }
}

TEST_F(LevelCompleteTest, KeysPressNextAndHome) {
    Win(2, 0, 0);
    world.engine.Step();
    world.events.clear();
    world.Press("Return");
    EXPECT_EQ(world.events, std::vector<std::string>{"NEXT_LEVEL"});
    world.events.clear();
    world.Press("Escape");
    EXPECT_EQ(world.events, std::vector<std::string>{"GO_HOME"});
}

// A provider whose loads the test answers by hand, and an ad the test closes by hand.
struct HandAd : RewardedAd {
    bool shown = false, destroyed = false;
    std::string unit = "test";
    // An ad is good for one showing; after Show or Destroy it can no longer be shown.
    bool CanShowAd() const override { return !shown && !destroyed; }
    // The reward callback is dropped, so the bonus in the test below can only come from the ad
    // being closed.
    void Show(std::function<void(const AdReward&)>) override { shown = true; }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }
    const std::string& AdUnitId() const override { return unit; }
};

struct HandProvider : RewardedAdsProvider {
    std::vector<RewardedAdLoadCallback> loads;
    // Callbacks are stored, not called, so a load stays pending until the test invokes its entry.
    // The size of the vector is the number of requests made.
    void Load(const std::string&, const AdRequest&, RewardedAdLoadCallback onLoaded) override {
        loads.push_back(std::move(onLoaded));
    }
};

class AdsBonusTest : public LevelCompleteTest {
protected:
    void SetUp() override {
        AdsHelper::Shutdown();
        AdsHelper::Attach(&provider, nullptr, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the static helper is not left attached
    // to a dead provider.
    void TearDown() override { AdsHelper::Shutdown(); }
    HandProvider provider;
};

TEST_F(AdsBonusTest, OneRequestAtATimeRetryAfterAFailureAndTheBonusOnceOnClose) {
    GameSaver::ChangeScore(5000);
    LevelCompleteUI* ui = Win(1, 1, 0);  // 150 + 20
    ASSERT_NE(ui, nullptr);
    world.engine.Step();
    EXPECT_EQ(ui->adsBonusLevel->gameObject().GetComponentInChildren<TextLabel>()->text, "+1000");

    ui->adsBonusLevel->Submit();
    ui->adsBonusLevel->Submit();
    EXPECT_EQ(provider.loads.size(), 1u) << "a second press while loading requests nothing";
    const AdError error{"no fill"};
    // A null ad with an error is a failed load. The loading state has to end here, or the next
    // press would be ignored like the second one above.
    provider.loads[0](nullptr, &error);
    EXPECT_FALSE(ui->isLoadingAds);
    EXPECT_TRUE(HudWorld::Shown(ui->adsBonusLevel));
    EXPECT_EQ(GameSaver::GetScore(), 5170) << "a failed load awards nothing";

    ui->adsBonusLevel->Submit();
    ASSERT_EQ(provider.loads.size(), 2u);
    auto ad = std::make_shared<HandAd>();
    // This is the callback of the retry. A load that succeeds shows the ad at once, without
    // another press.
    provider.loads[1](ad, nullptr);
    EXPECT_TRUE(ad->shown);
    EXPECT_EQ(GameSaver::GetScore(), 5170) << "nothing until the video closes";
    ad->OnAdFullScreenContentClosed();
    EXPECT_FALSE(HudWorld::Shown(ui->adsBonusLevel));
    EXPECT_EQ(GameSaver::GetScore(), 6170);
    CountToStep* total = CountOf(ui->scoreValueFeedback);
    CountToStep* bonus = CountOf(ui->bonusValueFeedback);
    // Both counts carry on from where the first ones ended, each rising by 1000. The pause is cut
    // to 0 so that they start without the opening delay.
    EXPECT_EQ(total->from, 5170);
    EXPECT_EQ(total->to, 6170);
    EXPECT_EQ(bonus->from, 170);
    EXPECT_EQ(bonus->to, 1170);
    EXPECT_EQ(ui->scoreValueFeedback->FindStep<PauseStep>()->duration, 0);
    EXPECT_EQ(ui->bonusValueFeedback->FindStep<PauseStep>()->duration, 0);
}

class LevelFailTest : public ::testing::Test {
protected:
    // Unlike Win, this steps once after the decision, so button visibility can be checked straight
    // away.
    LevelFailUI* Fail(int level) {
        world.Load(level);
        world.Decide(false);
        world.engine.Step();
        return world.Find<LevelFailUI>();
    }
    HudWorld world;
};

TEST_F(LevelFailTest, ShowsTheMissedBonusDrainingToZeroAndSavesNothing) {
    // Fail() leaves no room to set the tallies between Load and Decide, so the steps are written
    // out. The missed bonus is 200 + 3 * 20 + 1 * 500 = 760.
    world.Load(2);
    world.states->spawnerPassed = 3;
    world.states->starTaken = 1;
    world.Decide(false);
    LevelFailUI* ui = world.Find<LevelFailUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(TextOf(ui->bonusValueText), "760");
    CountToStep* count = CountOf(ui->bonusValueFeedback);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->from, 760);
    EXPECT_EQ(count->to, 0);
    world.engine.StepSeconds(3);
    EXPECT_EQ(TextOf(ui->bonusValueText), "0");
    // The bonus is only displayed as lost: neither the score nor the completion may change.
    EXPECT_EQ(GameSaver::GetScore(), 0);
    EXPECT_FALSE(GameSaver::IsLevelCompleted(2));
}

TEST_F(LevelFailTest, SkipShowsFromTheThirdFailureAfterTwoRestartsFromThisScreen) {
    // The restarts pressed before each failure number 0, 1, 2 and 3; Skip appears once there have
    // been two.
    const bool expected[] = {false, false, true, true};
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE("failure " + std::to_string(attempt + 1));
        LevelFailUI* ui = Fail(2);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(HudWorld::Shown(ui->menuSkip), expected[attempt]);
        world.events.clear();
        ASSERT_TRUE(ui->tapRestart->Submit());
        EXPECT_EQ(world.events, std::vector<std::string>{"RESTART_GAME"});
        EXPECT_EQ(GameSaver::LevelRetryTime(2), attempt + 1);
    }
}

TEST_F(LevelFailTest, SkipIsHiddenOnlyOnTheLastLevel) {
    for (int level : {hudtest::LevelCount - 1, hudtest::LevelCount}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Two saved retries satisfy the retry condition on both levels, so only the level number
        // can make the difference.
        GameSaver::SaveLevelRetry(level);
        GameSaver::SaveLevelRetry(level);
        LevelFailUI* ui = Fail(level);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(HudWorld::Shown(ui->menuSkip), level != hudtest::LevelCount);
    }
}

TEST_F(LevelFailTest, ButtonsAndKeysPublishTheirEvents) {
    // Makes Skip visible, so its button can be submitted along with the others.
    GameSaver::SaveLevelRetry(1);
    GameSaver::SaveLevelRetry(1);
    LevelFailUI* ui = Fail(1);
    ASSERT_NE(ui, nullptr);
    struct Case {
        Ref<Button> button;
        const char* event;
    };
    for (const Case& c : {Case{ui->menuHome, "GO_HOME"}, Case{ui->menuLevels, "GO_LEVELS"},
                          Case{ui->menuSkip, "SKIP_LEVEL"}}) {
        world.events.clear();
        ASSERT_TRUE(c.button && c.button->Submit()) << c.event;
        EXPECT_EQ(world.events, std::vector<std::string>{c.event});
    }
    world.events.clear();
    world.Press("Return");
    EXPECT_EQ(world.events, std::vector<std::string>{"RESTART_GAME"});
    // Restarting by key counts like the button: the two retries saved above become three.
    EXPECT_EQ(GameSaver::LevelRetryTime(1), 3);
    world.events.clear();
    world.Press("Escape");
    EXPECT_EQ(world.events, std::vector<std::string>{"GO_HOME"});
}

}  // namespace
}  // namespace lumen
