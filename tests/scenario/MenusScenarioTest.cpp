// The road from app start to a level: splash, main menu, level list, and back.
#include <string>

#include "content/loader/ContentBundle.h"
#include "engine/audio/SoundManager.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/services/RewardedAdsLocal.h"
#include "engine/services/RewardedAdsSponsorCard.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/ui/menus/Dialog2Choose.h"
#include "game/ui/menus/ItemLevel.h"
#include "game/ui/menus/LevelsManager.h"
#include "game/ui/menus/MainManager.h"
#include "scenario/AppScenario.h"

namespace lumen {
namespace {

// Drives the menus by button names and keys, and the level list through the helpers below.
// OpenLevels must come before Levels, Item and Tap, because they look objects up in the current
// scene and Levels does not check for a missing manager.
class MenusScenario : public AppScenario {
protected:
    void SetUp() override {
        AppScenario::SetUp();
        Boot(3);
        // A fatal failure in SetUp keeps the test body from running, so tests may name levels up
        // to 4 without checking that they exist.
        ASSERT_GE(GameGlobalState::LEVELS_COUNT(), 6) << "the tests need a campaign of some length";
    }

    // Level list helpers.
    LevelsManager& Levels() { return *scene().FindObjectOfType<LevelsManager>(); }
    void OpenLevels() {
        Open("Levels");
        // Rows arrive over time; before the list is complete Item may return null for a level that
        // does exist.
        ASSERT_TRUE(StepUntil([&] { return Levels().ListComplete(); }, 2)) << "the list is filled within 2 s";
    }
    // Null when no row has that name. Tap checks for it, the other callers rely on a filled list.
    ItemLevel* Item(int k) {
        GameObject* go = scene().Find("Item_Level_" + std::to_string(k));
        return go ? go->GetComponent<ItemLevel>() : nullptr;
    }
    void Tap(int k) {
        ItemLevel* item = Item(k);
        ASSERT_NE(item, nullptr) << k;
        // Submit returns whether the button took the tap. A locked row takes it too, so success
        // here does not mean that a level opens.
        ASSERT_TRUE(item->GetButton()->Submit());
    }
    // Presets in the order they were played since the history was last cleared, so a test clears
    // it right before the tap it wants to judge.
    std::vector<HapticPreset> Haptics() {
        std::vector<HapticPreset> out;
        for (const auto& r : app->haptics().History()) out.push_back(r.preset);
        return out;
    }
    /// Saves level 1 completed and level 2 open: the player is at level 2.
    static void FinishFirstLevel() {
        GameSaver::SaveLevelComplete(1);
        GameSaver::UnlockNextLevel(1);
    }
    /// Requests the unlock video, lets it load and closes it.
    void WatchUnlockVideo() {
        Press("BTN_Unlock_Levels");
        auto& provider = engine().Service<RewardedAdsLocal>();
        // The sponsor card appearing is the sign that the video has loaded. One second is added to
        // the provider's own loading time, so changing that setting does not break the wait.
        ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<RewardedAdsSponsorCard>() != nullptr; },
                              provider.settings.loadSeconds + 1));
        EXPECT_FALSE(Levels().isLoadingAds) << "a loaded video ends the loading state";
        // Pressed too early on purpose. The 0.6 s that follow give a wrongly started scene change
        // time to show.
        Key("Escape");
        engine().StepSeconds(0.6f);
        ASSERT_EQ(SceneName(), "Levels") << "Escape does not leave from under the video";
        auto* card = scene().FindObjectOfType<RewardedAdsSponsorCard>();
        EXPECT_FALSE(card->closeButton->Submit()) << "no close before the countdown";
        // The reward is earned by watching the countdown to its end. Closing before that is
        // refused, so the helper has to wait for it here.
        ASSERT_TRUE(StepUntil([&] { return card->RewardEarned(); }, provider.settings.watchSeconds + 0.5f));
        Key("Escape");  // now Escape closes it, like its close button
        // A few frames for the closed video to hand its reward to the list, which callers check
        // right after this.
        engine().StepFrames(3);
    }
};

TEST_F(MenusScenario, APlainStartOpensTheSplashWhichOpensTheMenuAfterTwoAndAHalfSeconds) {
    EXPECT_EQ(app->StartScene(), "Splash");
    Open("Splash");
    EXPECT_TRUE(GameGlobalState::analyticsReady) << "the splash runs the analytics readiness check";
    auto& ads = engine().Service<RewardedAdsLocal>();
    EXPECT_TRUE(ads.Initialized()) << "and starts the ads service";
    // The ids must come through from the project content unchanged, and the next check makes sure
    // that two empty lists are not what matched.
    EXPECT_EQ(ads.Configuration().testDeviceIds, app->content().project.testDeviceIds);
    EXPECT_FALSE(ads.Configuration().testDeviceIds.empty()) << "the shipped project names a test device";
    // One step short of 2.4 s the splash must still be up; 0.3 s later the menu must be there.
    // Together they bracket the 2.5 s.
    engine().StepSeconds(2.4f - 1.0f / 60);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_TRUE(WaitForScene("Main", 0.3f));
}

TEST_F(MenusScenario, PlayLeadsToTheLevelListAndBackReturnsToTheMenu) {
    Open("Main");
    Press("BTN_Levels");
    engine().StepSeconds(0.3f);
    EXPECT_EQ(SceneName(), "Main") << "the leave sequence plays first";
    ASSERT_TRUE(WaitForScene("Levels"));
    // Records which kind of scene was left; the menu reads it on entry to decide how to treat its
    // music.
    EXPECT_EQ(GameGlobalState::LastSceneGroup, SceneGroup::MENU);
    Press("BTN_Back");
    EXPECT_TRUE(WaitForScene("Main"));
    // The keyboard does the same: Return presses play, Escape goes back.
    Key("Return");
    ASSERT_TRUE(WaitForScene("Levels"));
    Key("Escape");
    EXPECT_TRUE(WaitForScene("Main"));
}

TEST_F(MenusScenario, TheMenuShowsTheVersionAndTheSurvivalLock) {
    SoundManager& sound = engine().Service<SoundManager>();
    // Locked has to come first, since the unlock is written to the save and stays for the second
    // pass. Comparing each result with `unlocked` lets both passes share the checks.
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "survival unlocked" : "survival locked");
        if (unlocked) GameSaver::UnlockSurvival();
        Open("Main");
        engine().StepSeconds(3.2f);  // the menu music has faded in
        EXPECT_EQ(scene().Find("TXT_Version")->GetComponent<TextLabel>()->text,
                  std::string("ver") + MainManager::VERSION);
        GameObject* lock = scene().Find("IMG_Lock");
        // The padlock counts as hidden whether it is inactive or not in the scene at all.
        EXPECT_EQ(lock == nullptr || !lock->activeSelf(), unlocked);
        Press("BTN_Survival");
        engine().StepFrames(2);
        EXPECT_EQ(scene().Find("Dialog_Locked") != nullptr, !unlocked);
        EXPECT_EQ(scene().Find(MainManager::COMING_SOON), nullptr);
        // Looked at two frames after the press, while the menu scene and its sequence still exist.
        auto* play = scene().Find("FB_Play")->GetComponent<FeedbackSequence>();
        EXPECT_EQ(play->IsPlaying(), unlocked) << "the play sequence runs before the run opens";
        EXPECT_EQ(sound.IsPlaying(GameConstants::SOUND_MAIN_ID), !unlocked) << "the menu music stops for play";
        engine().StepSeconds(1.5f);
        // An ease-in fade starts slowly, so the test asks only that the volume has left full and
        // not that it is near its target.
        EXPECT_EQ(sound.TrackVolume(AudioTrack::Music) < 0.99f, unlocked) << "the music fades (ease-in) towards 0.2";
        if (!unlocked) {
            EXPECT_EQ(SceneName(), "Main");
        } else {
            EXPECT_TRUE(WaitForScene("Survival"));
            EXPECT_EQ(GameGlobalState::LastSceneGroup, SceneGroup::MENU);
        }
    }
}

TEST_F(MenusScenario, EveryMenuButtonReachesItsScreenAndBackReturns) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"BTN_Players", "Players"}, Case{"BTN_Settings", "Settings"},
                          Case{"BTN_Achievements", "Achievements"}}) {
        SCOPED_TRACE(c.button);
        Open("Main");
        Press(c.button);
        // One step lets the leave begin; from then on the other buttons must refuse a tap, or two
        // scene changes could compete.
        engine().Step();
        EXPECT_FALSE(On<Button>("BTN_Levels")->Submit()) << "a menu on its way out takes no second tap";
        engine().StepSeconds(0.2f);
        EXPECT_EQ(scene().Find(MainManager::COMING_SOON), nullptr) << "no dead end";
        ASSERT_TRUE(WaitForScene(c.scene));
        EXPECT_EQ(GameGlobalState::LastSceneGroup, SceneGroup::MENU);
        engine().StepSeconds(0.4f);  // the achievements screen wires its back button late
        Press("BTN_Back");
        EXPECT_TRUE(WaitForScene("Main"));
    }
}

TEST_F(MenusScenario, QuitAsksFirstCancelChangesNothingAndQuitQuits) {
    // Cancel runs first because both passes share one app, and a quit request made earlier would
    // spoil the check that Cancel makes none.
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Cancel");
        Open("Main");
        Key("Escape");      // Escape asks like the button
        Press("BTN_Quit");  // a second request while asking opens no second dialog
        engine().StepFrames(2);
        int dialogs = 0;
        // Counts children by hand because Find gives a single object and would hide a second
        // dialog. Destroyed ones may still be listed for a moment and are skipped.
        for (Transform* t : scene().Find("Canvas_Dialogs")->transform().children())
            if (t->gameObject().name == "Dialog_Quit_game?" && !t->gameObject().IsDestroyed()) ++dialogs;
        ASSERT_EQ(dialogs, 1);
        auto* dialog = scene().Find("Dialog_Quit_game?")->GetComponent<Dialog2Choose>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE((quit ? dialog->buttonPositive : dialog->buttonNegative).Get()->Submit());
        engine().StepSeconds(1);
        // Quitting is only requested: the engine can still be stepped, which is why the scene and
        // the dialog can be checked afterwards.
        EXPECT_EQ(engine().input().QuitRequested(), quit);
        EXPECT_EQ(SceneName(), "Main");
        EXPECT_EQ(scene().Find("Dialog_Quit_game?"), nullptr) << "the dialog closes";
    }
}

TEST_F(MenusScenario, EnteringTheMenuFromALevelResumesTheMenuMusicAtFullVolume) {
    SoundManager& sound = engine().Service<SoundManager>();
    // The level left the music track at 0.2 and its playlist running.
    sound.SetTrackVolume(AudioTrack::Music, 0.2f);
    sound.PlayPlaylist(GameConstants::SOUND_LEVEL_ID, {"music_level"});
    // Stands in for a played level: together with the lowered track and the running playlist, this
    // is what the menu finds when a level returns to it.
    GameGlobalState::LastSceneGroup = SceneGroup::LEVEL;
    Open("Main");
    engine().StepSeconds(3.2f);
    EXPECT_TRUE(sound.IsPlaying(GameConstants::SOUND_MAIN_ID));
    // The sound and its track have separate volumes, and the menu music is at full strength only
    // when both are back at 1.
    EXPECT_NEAR(sound.SoundVolume(GameConstants::SOUND_MAIN_ID), 1.0f, 1e-3f);
    EXPECT_NEAR(sound.TrackVolume(AudioTrack::Music), 1.0f, 1e-3f);
    EXPECT_FALSE(sound.IsPlaylistPlaying(GameConstants::SOUND_LEVEL_ID));

    // Between menu scenes the menu music is only faded, never restarted; play stops it.
    Press("BTN_Levels");
    ASSERT_TRUE(WaitForScene("Levels"));
    EXPECT_TRUE(sound.IsPlaying(GameConstants::SOUND_MAIN_ID));
    engine().StepSeconds(0.5f);
    Tap(1);
    ASSERT_TRUE(WaitForScene("Level"));
    EXPECT_FALSE(sound.IsPlaying(GameConstants::SOUND_MAIN_ID));
}

TEST_F(MenusScenario, TheListShowsEveryLevelWithItsStateAndSelectsTheCurrentOne) {
    // Gives all three states at once: level 1 completed, level 2 open and current, the rest
    // locked.
    FinishFirstLevel();
    OpenLevels();
    const int count = GameGlobalState::LEVELS_COUNT();
    EXPECT_EQ(Levels().ItemCount(), count);
    EXPECT_EQ(Levels().selectedLevel, 2);
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        ItemLevel* item = Item(k);
        ASSERT_NE(item, nullptr);
        const bool locked = k > 2, completed = k == 1;
        EXPECT_EQ(item->level, k);
        EXPECT_EQ(item->IsLocked(), locked);
        EXPECT_EQ(item->IsCompleted(), completed);
        EXPECT_EQ(item->locked.Get()->gameObject().activeSelf(), locked);
        EXPECT_EQ(item->status.Get()->gameObject().activeSelf(), !locked);
        // A locked row hides its status image, so its icon is compared only on open rows.
        if (!locked)
            EXPECT_EQ(item->status.Get()->icon, completed ? item->completeSprite.icon : item->unCompleteSprite.icon);
        // Numbers are padded to three digits, so level 7 reads "007 - " and then its description.
        // Levels count from 1 while the vector counts from 0, hence k - 1 below.
        char number[8];
        std::snprintf(number, sizeof number, "%03d", k);
        EXPECT_EQ(item->levelName.Get()->text,
                  std::string(number) + " - " + GameGlobalState::levels[k - 1]->description);
        // Checked on each row, so a second selected row would fail as well as a missing one.
        EXPECT_EQ(item->GetButton()->IsSelected(), k == 2);
    }
    EXPECT_TRUE(On<Button>("BTN_Unlock_Levels")->gameObject().activeSelf());
    engine().StepSeconds(0.5f);
    // Position 1 is the top, and each level further down takes off 1 / count: with 10 levels,
    // level 2 sits at 0.9.
    EXPECT_NEAR(scene().Find("Scroll View")->GetComponent<ScrollView>()->verticalNormalizedPosition(),
                1.0f - 1.0f / static_cast<float>(count), 0.02f);
}

TEST_F(MenusScenario, TheListScrollsToTheLevelThePlayerIsAt) {
    struct Case {
        int levels, current;
        float position;  // vertical normalized position, 1 = top
        float seconds;   // the scroll's duration
    };
    // The position is 1 - (current - 1) / levels. A current level one past the last gives 1 - 12 /
    // 12 = 0, the bottom.
    const Case cases[] = {
        {40, 21, 0.5f, 0.2f},                   // 1 - 20 / 40
        {40, 1, 1.0f, 0.2f},                    // the first level: the top
        {120, 101, 1.0f - 100.0f / 120, 0.5f},  // a long way down takes longer
        {12, 13, 0.0f, 0.2f},                   // every level done: the bottom, nothing selected
    };
    // The level list is static and shared with other tests, so the real campaign is kept and put
    // back at the end.
    const auto campaign = GameGlobalState::levels;
    const auto first = campaign.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, at " + std::to_string(c.current));
        // Repeats one level as often as needed; the scrolling depends on how many there are and
        // not on what they contain.
        GameGlobalState::levels.assign(static_cast<size_t>(c.levels), first);
        GameSaver::Reset();
        // Unlocking after level k opens k + 1, so running k up to current - 1 makes `current` the
        // newest open level. For 1 the loop does nothing, and for 13 of 12 it goes one past the
        // end.
        for (int k = 1; k < c.current; ++k) GameSaver::UnlockNextLevel(k);
        ASSERT_EQ(GameSaver::CurrentLevel(), c.current);
        OpenLevels();
        ScrollView* scroll = scene().Find("Scroll View")->GetComponent<ScrollView>();
        EXPECT_TRUE(Levels().isScrolling);
        // Had this request for the top been taken, the final position would be 1 and the cases
        // that end lower would fail.
        Levels().ScrollToPosition(1);  // dropped while the scroll runs
        // Looks 0.05 s before and 0.05 s after the expected end, so a scroll that is too fast
        // fails as well as one that is too slow.
        engine().StepSeconds(c.seconds - 0.05f);
        EXPECT_TRUE(Levels().isScrolling) << "still on its way";
        engine().StepSeconds(0.1f);
        EXPECT_FALSE(Levels().isScrolling);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 0.01f);
        bool anySelected = false;
        // Level 13 of 12 has no row, so there the loop must find none selected.
        for (int k = 1; k <= c.levels; ++k) anySelected |= Item(k)->GetButton()->IsSelected();
        EXPECT_EQ(anySelected, c.current <= c.levels);
    }
    GameGlobalState::levels = campaign;
}

TEST_F(MenusScenario, WithNoLockedLevelTheUnlockButtonIsHidden) {
    // Stops one short of the count: unlocking after the last but one level already opens the last.
    for (int k = 1; k < GameGlobalState::LEVELS_COUNT(); ++k) GameSaver::UnlockNextLevel(k);
    OpenLevels();
    // Passes when the button is missing and when it is merely inactive.
    EXPECT_FALSE(On<Button>("BTN_Unlock_Levels") && On<Button>("BTN_Unlock_Levels")->gameObject().activeSelf());
    EXPECT_FALSE(Item(GameGlobalState::LEVELS_COUNT())->IsLocked());
}

TEST_F(MenusScenario, TappingAnOpenLevelPlaysIt) {
    FinishFirstLevel();
    // Covers replaying a completed level as well as playing the newest open one. The list is
    // opened anew each time because the tap leaves it.
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        OpenLevels();
        Tap(k);
        ASSERT_TRUE(WaitForScene("Level"));
        EXPECT_EQ(GameGlobalState::PlayLevelIndex, k);
        EXPECT_EQ(GameGlobalState::LastSceneGroup, SceneGroup::MENU);
    }
}

TEST_F(MenusScenario, ALockedLevelStaysShutInAReleaseBuildAndOpensInADebugBuild) {
    // Release goes first: the tap must change nothing there, so the same list and the same locked
    // row can be used for the debug tap.
    GameGlobalState::BuildType = GameBuildMode::RELEASE;
    OpenLevels();
    app->haptics().ClearHistory();
    Tap(4);
    // Long enough for a scene change to happen if the tap had started one.
    engine().StepSeconds(1);
    EXPECT_EQ(SceneName(), "Levels");
    EXPECT_NE(GameGlobalState::PlayLevelIndex, 4);
    // The whole history is compared, so an extra haptic or a swapped order fails too.
    EXPECT_EQ(Haptics(), (std::vector<HapticPreset>{HapticPreset::Failure, HapticPreset::MediumImpact}));

    GameGlobalState::BuildType = GameBuildMode::DEBUG;
    Tap(4);
    ASSERT_TRUE(WaitForScene("Level"));
    EXPECT_EQ(GameGlobalState::PlayLevelIndex, 4);
    // The build type is static and would otherwise carry over into tests that expect locked levels
    // to stay shut.
    GameGlobalState::BuildType = GameBuildMode::RELEASE;
}

TEST_F(MenusScenario, TheUnlockVideoOpensTheNextLevelWhichThenPlaysLikeAnyOpenLevel) {
    FinishFirstLevel();
    OpenLevels();
    // Makes sure the video has something to open; with level 3 already open, the checks after it
    // would pass for nothing.
    ASSERT_TRUE(Item(3)->IsLocked());
    WatchUnlockVideo();
    EXPECT_TRUE(GameSaver::LevelIsUnlock(3));
    EXPECT_FALSE(GameSaver::LevelIsUnlock(4)) << "one level per video";
    // The save was checked above; this is the row on screen, which has to follow without the list
    // being opened again.
    EXPECT_FALSE(Item(3)->IsLocked());
    EXPECT_FALSE(Item(3)->locked.Get()->gameObject().activeSelf()) << "the padlock goes at once";
    EXPECT_TRUE(Item(4)->IsLocked());

    // Drops whatever opening the list and watching the video played, so that only the tap is
    // judged.
    app->haptics().ClearHistory();
    Tap(3);
    // Checked with no step after the tap, before the scene change can take the row away.
    EXPECT_FALSE(Item(3)->lockedFB.Get()->IsPlaying()) << "an unlocked item does not play the locked look";
    EXPECT_TRUE(Haptics().empty()) << "nor the failure haptic";
    ASSERT_TRUE(WaitForScene("Level"));
    EXPECT_EQ(GameGlobalState::PlayLevelIndex, 3);
}

TEST_F(MenusScenario, AVideoThatFailsToLoadUnlocksNothing) {
    // Set before the button is pressed, so the load it requests is the one that fails.
    engine().Service<RewardedAdsLocal>().settings.failLoads = true;
    OpenLevels();
    Press("BTN_Unlock_Levels");
    engine().StepSeconds(1.5f);
    // The loading state has to end on failure as well, or the list would go on waiting for a video
    // that never comes.
    EXPECT_FALSE(Levels().isLoadingAds);
    // On a fresh save level 2 is the first locked one, so it is the level a reward would have
    // opened.
    EXPECT_FALSE(GameSaver::LevelIsUnlock(2));
    EXPECT_TRUE(Item(2)->IsLocked());
    EXPECT_EQ(SceneName(), "Levels");
}

}  // namespace
}  // namespace lumen
