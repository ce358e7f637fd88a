// The screens behind the main menu, on the real scenes and content: styles, settings,
// achievements and the ending.
#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/services/AchievementsService.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/achievements/AchievementsManager.h"
#include "game/achievements/ItemAchievement.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/SkinItemModel.h"
#include "game/core/UserData.h"
#include "game/player/PlayerSpawner.h"
#include "game/ui/menus/Dialog2Choose.h"
#include "game/ui/menus/ItemControllerSetting.h"
#include "game/ui/menus/ItemPlayer.h"
#include "game/ui/menus/ItemSetting.h"
#include "game/ui/menus/SettingTab.h"
#include "game/ui/menus/SettingsManager.h"
#include "game/ui/menus/SkinsManager.h"
#include "scenario/AppScenario.h"

namespace lumen {
namespace {

// Runs the screens on a started app and a save folder that outlives it, so a test can call Boot
// again to play a restart. Checks on saved values go through OnDisk instead of the game's own
// state, which shows that a tap really reached the file.
class MenuScreensScenario : public AppScenario {
protected:
    void SetUp() override {
        AppScenario::SetUp();
        Boot();
    }
    /// Starts the app (again) on the same data folder, as a restart does.
    void Boot() { AppScenario::Boot(5); }

    /// The record as it is in the save file right now, read past the game's own copy.
    UserData OnDisk() {
        // A new store is opened on each call, so the result is the file at that moment. A record
        // that does not parse fails the test and gives a default record, which lets the caller
        // carry on without touching an empty optional.
        SaveStore store;
        store.Open(dataDir.string(), GameSaver::FILE_NAME);
        std::string error;
        auto data = UserData::FromJson(store.GetString("data"), &error);
        EXPECT_TRUE(data.has_value()) << error;
        return data.value_or(UserData{});
    }
    /// The about page, where the reset, about and privacy buttons are.
    void ShowAboutPage() {
        // "1" is the name of the second tab's object. The wait lets the page change finish before
        // a button on it is pressed.
        Press("1");
        engine().StepSeconds(0.3f);
    }
    // Opens the confirmation and answers it: true takes the positive button, false the negative
    // one. A failed assertion in here leaves only this helper, and the calling test goes on.
    void ConfirmReset(bool reset) {
        Press("BTN_Reset");
        engine().StepFrames(2);
        auto* dialog = On<Dialog2Choose>(std::string("Dialog_") + "Reset_game_progress?");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE((reset ? dialog->buttonPositive : dialog->buttonNegative).Get()->Submit());
    }
};

TEST_F(MenuScreensScenario, TheStyleChosenOnThePlayersScreenIsTheBodyTheNextLevelSpawns) {
    Open("Players");
    auto* skins = scene().FindObjectOfType<SkinsManager>();
    ASSERT_NE(skins, nullptr);
    const int count = static_cast<int>(skins->skinModels.size());
    ASSERT_GE(count, 8);
    // Half of the time the whole list needs: with 8 styles 0.05 * 8 / 2 = 0.2 s, when some cards
    // exist but not all of them.
    engine().StepSeconds(0.05f * static_cast<float>(count) / 2);
    EXPECT_GT(skins->ItemCount(), 0);
    EXPECT_LT(skins->ItemCount(), count) << "the cards come one every 0.05 s";
    ASSERT_TRUE(StepUntil([&] { return skins->ListComplete(); }, 1));
    EXPECT_EQ(GameSaver::SelectingSkin(), "default") << "a first visit selects and keeps the default style";
    EXPECT_EQ(OnDisk().selectedSkin, "default");
    // Starts below zero so that a free style passes. Equal scores are allowed, as the order only
    // must not fall.
    int lastScore = -1;
    for (const auto& skin : skins->skinModels) {
        EXPECT_GE(skin->requireScore, lastScore) << "cheapest first";
        lastScore = skin->requireScore;
    }

    Press("ember");
    EXPECT_EQ(OnDisk().selectedSkin, "ember") << "a tap is saved at once";
    int writes = 0;
    // Counts writes from here on, so the earlier saves of "default" and "ember" are not included.
    GameSaver::Store()->SetOnWritten([&writes] { ++writes; });
    Press("ember");
    EXPECT_EQ(writes, 0) << "tapping the selected style again saves nothing";
    // Going away and back makes two real changes and ends on "ember", which the checks below and
    // the level depend on.
    Press("mint");
    Press("ember");
    EXPECT_EQ(writes, 2) << "while every other tap does";
    // The callback refers to the local counter, so it is taken off before later saves could call
    // it.
    GameSaver::Store()->SetOnWritten({});
    // Selection has to move: the old card's mark goes off as the new one's comes on.
    for (const char* code : {"default", "ember"})
        EXPECT_EQ(On<ItemPlayer>(code)->selected.Get()->activeSelf(), std::string(code) == "ember") << code;
    EXPECT_NE(On<ItemPlayer>("ember")->logo.Get()->transform().childCount(), 0u) << "the card shows a preview";

    Press("BTN_Back");
    ASSERT_TRUE(WaitForScene("Main"));
    // The level is opened directly instead of from the level list, so the test has to name the
    // level to play first.
    GameGlobalState::PlayLevelIndex = 1;
    Open("Level");
    auto* spawner = scene().FindObjectOfType<PlayerSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(StepUntil([&] { return spawner->SpawnedPlayer() != nullptr; }, 2));
    EXPECT_EQ(spawner->selectedSkin->code, "ember");
    // Checks the body that was built as well as the chosen code, since the code alone could be
    // right while the default body appeared.
    EXPECT_NE(scene().Find("GO_Player_Ember"), nullptr) << "the ember body, not the default one";
    EXPECT_EQ(scene().Find("GO_Player_Lumen"), nullptr);
    EXPECT_NE(scene().Find("GO_Player_Attach_PS_Spawn_Ember"), nullptr) << "with the style's own spawn burst";
}

TEST_F(MenuScreensScenario, ASettingIsSavedAndAppliedOnTapAndSurvivesARestart) {
    Open("Settings");
    SoundManager& sound = engine().Service<SoundManager>();
    // The starting state matters: the taps below are toggles, so "off" is the right result only if
    // the setting began as on.
    EXPECT_TRUE(On<ItemSetting>("BTN_Music")->isActive) << "fresh data: everything on";
    EXPECT_TRUE(On<ItemControllerSetting>("BTN_Controller")->isActive);

    Press("BTN_Music");
    EXPECT_FALSE(OnDisk().setting.music) << "in the save file at once";
    EXPECT_TRUE(sound.IsMuted(AudioTrack::Music)) << "and applied at once";
    Press("BTN_Vibration");
    EXPECT_FALSE(app->haptics().Enabled());
    Press("BTN_Controller");
    EXPECT_EQ(OnDisk().setting.controller, 1);
    Press("BTN_Controller");
    EXPECT_EQ(OnDisk().setting.controller, 2) << "two taps come back where they started";
    // The third tap leaves the controller away from its starting value. After two, the restart
    // below would find the initial setting and could not tell a saved value from a default one.
    Press("BTN_Controller");

    // From here the app is a new one, so the sound manager is asked for again at the end instead
    // of using the earlier reference.
    Boot();
    Open("Splash");  // the splash applies the saved settings
    Open("Settings");
    EXPECT_FALSE(On<ItemSetting>("BTN_Music")->isActive);
    // Never tapped, so it must still be on: the restart restores each setting by itself and does
    // not switch them all off.
    EXPECT_TRUE(On<ItemSetting>("BTN_Sound")->isActive);
    EXPECT_FALSE(On<ItemSetting>("BTN_Vibration")->isActive);
    EXPECT_FALSE(On<ItemControllerSetting>("BTN_Controller")->isActive);
    EXPECT_TRUE(engine().Service<SoundManager>().IsMuted(AudioTrack::Music));
}

TEST_F(MenuScreensScenario, AResetAfterItsConfirmationLeavesAFreshSaveWithTheDefaultsApplied) {
    // Changes something of each kind, levels, style, achievement progress and settings, so that
    // the reset has to clear them all.
    GameSaver::SaveLevelComplete(1);
    GameSaver::UnlockNextLevel(1);
    GameSaver::SelectSkin("ember");
    app->achievements().AddProgress("PLAYER_DEAD", 3);
    Open("Settings");
    Press("BTN_Music");
    Press("BTN_Sound");
    ASSERT_TRUE(engine().Service<SoundManager>().IsMuted(AudioTrack::Music));
    ShowAboutPage();

    // Cancel comes first because it must leave the prepared progress in place for the real reset.
    ConfirmReset(false);
    engine().StepSeconds(0.5f);
    EXPECT_EQ(SceneName(), "Settings");
    EXPECT_TRUE(OnDisk().levels.size() > 1) << "Cancel keeps everything";

    ConfirmReset(true);
    // Read with no step after the confirmation, so the fresh record has to be in the file as soon
    // as the button is pressed.
    const UserData disk = OnDisk();
    EXPECT_EQ(disk.selectedSkin, "");
    EXPECT_TRUE(disk.setting.music);
    EXPECT_TRUE(disk.setting.sound);
    EXPECT_FALSE(GameSaver::IsLevelCompleted(1));
    EXPECT_EQ(app->achievements().Find("PLAYER_DEAD")->progress, 0);
    SoundManager& sound = engine().Service<SoundManager>();
    EXPECT_FALSE(sound.IsMuted(AudioTrack::Music)) << "the defaults play at once, not after a restart";
    EXPECT_FALSE(sound.IsMuted(AudioTrack::Sfx));
    // The button belongs to the settings screen, so its state has to be read before the reset
    // leads to the main menu.
    EXPECT_TRUE(On<ItemSetting>("BTN_Music")->isActive);
    EXPECT_TRUE(WaitForScene("Main"));
}

TEST_F(MenuScreensScenario, TheSecondTabShowsOnlyItsPage) {
    Open("Settings");
    auto* tab = scene().FindObjectOfType<SettingTab>();
    ASSERT_NE(tab, nullptr);
    Press("1");
    engine().StepSeconds(0.3f);
    EXPECT_EQ(tab->CurrentPage(), 1);
    auto label = [&](const char* name) { return scene().Find(name)->GetComponentInChildren<TextLabel>(true); };
    // The tab that was left is dimmed and smaller, and the chosen one is opaque and larger. The
    // 0.3 s wait lets these values settle.
    EXPECT_NEAR(label("0")->color.a, 0.25f, 1e-3f);
    EXPECT_EQ(label("0")->fontSize, 58);
    EXPECT_NEAR(label("1")->color.a, 1.0f, 1e-3f);
    EXPECT_EQ(label("1")->fontSize, 76);
    EXPECT_NEAR(On<CanvasGroup>("PG_Game")->alpha, 0, 1e-3f);
    // An invisible group could still take taps, so its interactable flag is checked along with its
    // alpha.
    EXPECT_FALSE(On<CanvasGroup>("PG_Game")->interactable) << "the hidden page takes no taps";
    EXPECT_NEAR(On<CanvasGroup>("PG_About")->alpha, 1, 1e-3f);
}

TEST_F(MenuScreensScenario, AboutOpensTheEndingWhichReturnsToTheMenuAfterTwelveSeconds) {
    Open("Settings");
    ShowAboutPage();
    Press("BTN_About");
    ASSERT_TRUE(WaitForScene("Ending"));
    // Brackets the duration: still there after 11.5 s, gone within 3 s more. The step in which the
    // scene changes may shift slightly without failing the test.
    engine().StepSeconds(11.5f);
    EXPECT_EQ(SceneName(), "Ending");
    EXPECT_TRUE(WaitForScene("Main", 3));
}

TEST_F(MenuScreensScenario, PrivacyOpensTheBuildsLinkThroughTheUrlService) {
    Open("Settings");
    ShowAboutPage();
    Press("BTN_Privacy");
    ASSERT_EQ(app->urls().Opened().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with the prefix.
    EXPECT_EQ(app->urls().Opened()[0].rfind("https://", 0), 0u) << app->urls().Opened()[0];
}

TEST_F(MenuScreensScenario, TheAchievementsListShowsProgressPointsAndCompletion) {
    AchievementsService& service = app->achievements();
    // Progress is added before the screen opens, so the rows are built with it.
    service.AddProgress("PLAYER_DEAD", 3);
    service.AddProgress("FIRST_MOVE", 1);
    Open("Achievements");
    auto* manager = scene().FindObjectOfType<AchievementsManager>();
    ASSERT_NE(manager, nullptr);
    const size_t count = service.List().size();
    // The time allowed grows with the content: 20 achievements get 0.02 * 20 + 0.1 = 0.5 s.
    ASSERT_TRUE(StepUntil([&] { return manager->ListComplete(); }, 0.02f * static_cast<float>(count) + 0.1f));
    EXPECT_EQ(manager->ItemCount(), static_cast<int>(count));

    const Achievement* dead = service.Find("PLAYER_DEAD");
    auto* row = On<ItemAchievement>("Item_PLAYER_DEAD");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->progressText.Get()->text, "3/" + std::to_string(dead->definition.target));
    // The bar shows the same ratio as the text: 3 of a target of 10 would fill 0.3.
    EXPECT_NEAR(row->progress.Get()->fillAmount, 3.0f / static_cast<float>(dead->definition.target), 1e-5f);
    EXPECT_FALSE(row->pointEarnedText.Get()->gameObject().activeSelf());
    EXPECT_TRUE(row->locked.Get()->gameObject().activeSelf());

    const Achievement* first = service.Find("FIRST_MOVE");
    // The completed look is tested only if one step of progress really unlocked this achievement;
    // otherwise the checks below would mean nothing.
    ASSERT_TRUE(first->unlocked);
    auto* done = On<ItemAchievement>("Item_FIRST_MOVE");
    EXPECT_EQ(done->progressText.Get()->text, ItemAchievement::COMPLETED);
    EXPECT_EQ(done->pointEarnedText.Get()->text, "+" + std::to_string(first->definition.points));
    EXPECT_TRUE(done->pointEarnedText.Get()->gameObject().activeSelf());
    EXPECT_FALSE(done->locked.Get()->gameObject().activeSelf());
    // A completed row shows its icon untinted.
    EXPECT_EQ(done->icon.Get()->color, Color::White());
}

}  // namespace
}  // namespace lumen
