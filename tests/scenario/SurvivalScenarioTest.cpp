// The survival scene on the shipped content, with a chain of our own: the order of the chain,
// the speed-up when it starts over, the level change and its re-theming, pausing, the end of
// the run and the record.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AchievementsService.h"
#include "engine/ui/TextLabel.h"
#include "game/arena/BaseEnemy.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/MyExtensions.h"
#include "game/core/ScoreSystem.h"
#include "game/core/SurvivalLevels.h"
#include "game/core/WaveModel.h"
#include "game/play/SurviveManager.h"
#include "game/ui/ingame/GoalsTab.h"
#include "game/ui/ingame/InGameSurvivalUIManager.h"
#include "game/ui/ingame/OptionsMenu.h"
#include "game/ui/ingame/SurvivalTab.h"
#include "game/ui/ingame/SurvivalEndUI.h"
#include "game/ui/ingame/SurvivalStartUI.h"
#include "scenario/AppScenario.h"

namespace lumen {
namespace {

using Model = std::shared_ptr<LevelDataModel>;

// A test fills the pools first and then calls Load, which hands them to the scene and starts
// recording the events. Load subscribes anew on each call, so the counters are read only in tests
// that load once.
class SurvivalScenario : public AppScenario {
protected:
    std::shared_ptr<SurvivalLevels> pools = std::make_shared<SurvivalLevels>();
    std::vector<Model> changes;  ///< new model of every LevelModelChangeEvent
    int finishes = 0, spawnStarts = 0, playSurvival = 0;
    // Entry i belongs to the i-th START_LEVEL_SPAWN, so it has as many entries as spawnStarts
    // counts.
    std::vector<float> speedAtSpawn;

    void SetUp() override {
        AppScenario::SetUp();
        Boot(11);
    }

    /// A shipped level under a new name, `seconds` long, of `theme`; its waves start too late
    /// to fire within the level unless `keepWaves`, so an idle player lives through the chain.
    static Model Level(const std::string& name, LevelTheme theme, int seconds = 1, bool keepWaves = false) {
        // Works on a copy, so the shipped models stay as loaded for whatever else reads them.
        // Index 2 serves as the dark pattern and index 0 as the light one, so at least three
        // levels must be shipped.
        auto m = std::make_shared<LevelDataModel>(*GameGlobalState::levels[theme == LevelTheme::DARK ? 2 : 0]);
        m->name = name;
        m->theme = theme;
        m->levelTime = seconds;
        if (!keepWaves && m->waveTimings) {
            auto waves = *m->waveTimings;
            for (auto& w : waves) {
                // Copying the model copies just the pointers to its waves; without a copy of each
                // wave the shift below would also delay the shipped level.
                w = std::make_shared<WaveModel>(*w);
                w->spawnAt += 600;
            }
            m->waveTimings = waves;
        }
        return m;
    }

    void Load() {
        // Both the asset and the subscriptions come before the scene load, so that the scene finds
        // our chain and its earliest events are not missed.
        engine().resources().AddAsset("SurvivalLevels", pools);
        auto& bus = engine().bus();
        bus.Subscribe<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { changes.push_back(e.newModel); });
        bus.Subscribe<MyAchievementEvent>([this](const MyAchievementEvent& e) {
            playSurvival += e.EventName == AchievementConstants::PLAY_SURVIVAL_MODE;
        });
        bus.Subscribe<MyGameEvent>([this](const MyGameEvent& e) {
            finishes += e.type == GameEventType::FINISH_LEVEL_SPAWN;
            if (e.type == GameEventType::START_LEVEL_SPAWN) {
                spawnStarts++;
                // Read inside the handler, at the moment of the event; a later look would give the
                // speed of whichever level is running by then.
                speedAtSpawn.push_back(states().survivalSpeedRate);
            }
        });
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Survival"));
        engine().Step();
    }

    // Resolved afresh on each call, because a restarted run has a new container with a new
    // LevelStates. Do not keep the reference across a scene load.
    LevelStates& states() { return *scene().container().ResolveShared<LevelStates>(); }
    SurviveManager& manager() { return *scene().FindObjectOfType<SurviveManager>(); }
    Model Bound() { return scene().container().ResolveShared<LevelDataModel>(); }
    /// The values logged so far with analytics event `event`.
    std::vector<std::string> Logged(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& e : app->analytics().Entries())
            if (e.event == event) out.push_back(e.value);
        return out;
    }
    // Compares pointers, not contents: two levels with equal data still count as different.
    static bool In(const std::vector<Model>& pool, const Model& m) {
        return std::find(pool.begin(), pool.end(), m) != pool.end();
    }
};

TEST_F(SurvivalScenario, TheChainPlaysEasyEasyMediumHardThenAgainFaster) {
    pools->easy = {Level("E1", LevelTheme::LIGHT), Level("E2", LevelTheme::LIGHT)};
    pools->medium = {Level("M1", LevelTheme::DARK)};
    pools->hard = {Level("H1", LevelTheme::LIGHT)};
    Load();
    // The first level comes without a change event, so it is read from the container; with the
    // seven changes that makes eight levels, two laps of four.
    std::vector<Model> played{Bound()};
    ASSERT_TRUE(StepUntil([&] { return changes.size() >= 7; }, 8 * 4));
    played.insert(played.end(), changes.begin(), changes.begin() + 7);

    ASSERT_EQ(played.size(), 8u);
    // Which of the two easy levels comes first is left open, but both must be played.
    EXPECT_TRUE(In(pools->easy, played[0]) && In(pools->easy, played[1]) && played[0] != played[1]);
    EXPECT_EQ(played[2], pools->medium[0]);
    EXPECT_EQ(played[3], pools->hard[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(played[4 + i], played[i]) << "the second lap keeps the order, " << i;
    EXPECT_EQ(Bound(), played[7]) << "objects created from now on get the current level";

    // A level's spawn start follows its change after a pause, so the eighth one is still to come
    // when the seventh change has been seen.
    ASSERT_TRUE(StepUntil([&] { return spawnStarts >= 8; }, 3));
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(speedAtSpawn[i], i < 4 ? 1.0f : 1.15f) << "level " << i;
    EXPECT_EQ(manager().laps, 1);
    EXPECT_EQ(finishes, 7) << "one end of wave time per level";
    EXPECT_EQ(playSurvival, 1) << "once per run, not per level";
    EXPECT_TRUE(states().IsGamePlaying());
    EXPECT_EQ(Logged("level_start"), std::vector<std::string>{"Survival"});
    std::vector<std::string> ups(7, "LevelUp_Survival");
    // Seven changes log seven plain entries. The fourth change leads from the hard level back to
    // the first and adds the big entry right after its own, at index 4.
    ups.insert(ups.begin() + 4, "Big_LevelUp_Survival");
    EXPECT_EQ(Logged("level_up"), ups);
}

TEST_F(SurvivalScenario, ALevelChangeReThemesADarkLevelToALightOne) {
    Model dark = Level("Dark", LevelTheme::DARK, 30), light = Level("Light", LevelTheme::LIGHT, 30);
    // With a single easy level the medium one is next, so the first change goes from dark to
    // light.
    pools->easy = {dark};
    pools->medium = {light};
    Load();
    engine().StepSeconds(2.5f);
    // Created with the scene's container, so the enemy gets the run's own level and states, as a
    // spawned one would.
    GameObject& enemyGo = scene().Instantiate(*engine().resources().GetPrefab("Enemies/GO_Enemy_Straight"), nullptr,
                                              &scene().container());
    enemyGo.transform().SetPosition({2.5f, 0});  // clear of the player, who waits in the centre
    auto* enemy = enemyGo.GetComponent<BaseEnemy>();
    engine().Step();
    GameObject* cameraGo = scene().Find("Main Camera");
    auto* camera = cameraGo->GetComponent<Camera>();
    auto* lighting = cameraGo->GetComponent<Light2DRenderer>();
    EXPECT_EQ(camera->backgroundColor, dark->cameraColor);
    EXPECT_TRUE(lighting->enabled());
    EXPECT_EQ(enemy->spMask->sharedMaterial, enemy->darkModeMaterial);

    // Ends the wave time by hand instead of waiting out the 30 s.
    engine().bus().Publish(MyGameEvent(GameEventType::FINISH_LEVEL_SPAWN));  // whatever its source
    EXPECT_EQ(Bound(), light) << "the container holds the new level at once";
    // The event comes later than the new binding. Objects created in between already get the new
    // level, while those that exist, such as this enemy, are re-themed once the change is
    // announced.
    ASSERT_TRUE(StepUntil([&] { return !changes.empty(); }, 0.5f));
    EXPECT_EQ(changes[0], light);
    engine().StepSeconds(0.5f);
    EXPECT_EQ(camera->backgroundColor, light->cameraColor);
    EXPECT_FALSE(lighting->enabled());
    ASSERT_NE(enemy->defaultMaterial, nullptr);
    EXPECT_EQ(enemy->spMask->sharedMaterial, enemy->defaultMaterial);
    EXPECT_EQ(enemy->spMask->color, enemy->normalColor);
}

TEST_F(SurvivalScenario, PausingStopsTheWaveTime) {
    pools->easy = {Level("E1", LevelTheme::LIGHT, 2), Level("E2", LevelTheme::LIGHT, 2)};
    Load();
    ASSERT_TRUE(StepUntil([&] { return spawnStarts == 1; }, 3));
    engine().StepSeconds(1);
    states().ChangeGameState(GameState::Pausing);
    // About half of the 2 s level is left, so the comparison after the pause cannot hold merely
    // because the time had run out.
    const int64_t left = states().survivalLevelWaveTimeRemaining;
    EXPECT_GT(left, 0);
    // Longer than the whole level: if wave time leaked through the pause, the level would end
    // here.
    engine().StepSeconds(5);
    EXPECT_EQ(states().survivalLevelWaveTimeRemaining, left);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(changes.empty());
    states().ChangeGameState(GameState::Playing);
    // About 1 s of wave time remains; the rest of the limit is for the delay between the end of
    // the level and the change event.
    EXPECT_TRUE(StepUntil([&] { return !changes.empty(); }, 1.5f));
}

TEST_F(SurvivalScenario, DyingDuringALevelChangeEndsTheRunAndNoFurtherChangeFollows) {
    pools->easy = {Level("E1", LevelTheme::LIGHT, 30), Level("E2", LevelTheme::LIGHT, 30)};
    pools->hard = {Level("H1", LevelTheme::LIGHT, 30)};
    Load();
    ASSERT_TRUE(StepUntil([&] { return spawnStarts == 1; }, 3));
    engine().bus().Publish(MyGameEvent(GameEventType::FINISH_LEVEL_SPAWN));
    // Long enough for the change to be announced, too short for the second level's spawn to start,
    // so death falls in between.
    engine().StepSeconds(0.5f);
    engine().bus().Publish(PlayerDeadEvent{});
    EXPECT_EQ(states().CurrentState(), GameState::Win) << "a run always ends completed";
    // Behind the moment of death the world runs slowed, so the 2 s wait takes longer.
    ASSERT_TRUE(StepUntil([&] { return spawnStarts == 2; }, 10.0f)) << "the pending spawn still goes out";
    // A second end of wave time, now after death, must neither change the level nor open another
    // end screen.
    engine().bus().Publish(MyGameEvent(GameEventType::FINISH_LEVEL_SPAWN));
    engine().StepSeconds(3);
    EXPECT_EQ(changes.size(), 1u);
    // Counted from 0, so the run stopped on its second level.
    EXPECT_EQ(manager().levelIndex, 1);
    EXPECT_EQ(Logged("level_end"), std::vector<std::string>{"Survival_End_1"});
    EXPECT_EQ(scene().FindObjectsOfType<SurvivalEndUI>(true).size(), 1u);
    auto* clock = scene().Find("TXT_Countup")->GetComponent<TextLabel>();
    const std::string stopped = clock->text;
    engine().StepSeconds(1);
    EXPECT_EQ(clock->text, stopped) << "the clock stops with the run";
}

TEST_F(SurvivalScenario, TheEndScreenComparesTheRunWithTheRecord) {
    struct Case {
        const char* what;
        int64_t best, run;
        const char* title;
        int64_t savedBest;
        const char* startCard;
        const char* timeLabel;
    };
    // Times are in milliseconds: 65432 is 1 min 5.4 s, shown as 01:05.4, and a run of 1 ms shows
    // as 00:00.0. Equalling the record is not a new one; only a longer run is.
    const Case cases[] = {
        {"no record yet", 0, 1, SurvivalEndUI::NEW_RECORD, 1, "0", "00:00.0"},
        {"equalled", 60000, 60000, SurvivalEndUI::YOUR_RECORD, 60000, "01:00.0", "01:00.0"},
        {"shorter", 60000, 59000, SurvivalEndUI::YOUR_RECORD, 60000, "01:00.0", "00:59.0"},
        {"beaten", 60000, 65432, SurvivalEndUI::NEW_RECORD, 65432, "01:00.0", "01:05.4"},
    };  // in this order: the saver only ever raises the stored record
    pools->easy = {Level("E1", LevelTheme::LIGHT, 30)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSaver::SaveSurvivalBestRecord(c.best);
        Load();
        auto* card = scene().FindObjectOfType<SurvivalStartUI>(true);
        EXPECT_EQ(card->bestRecordTxt->text, c.startCard);
        engine().StepSeconds(2);
        // The score carries over from case to case, so the bonus is checked as a difference from
        // this value.
        const int64_t score = GameSaver::GetScore();
        states().spawnerPassed = 3;
        states().starTaken = 2;
        // Set directly before the death with no step in between, so the running clock cannot add
        // to it and the result is exact.
        states().survivalAliveMiliseconds = c.run;
        engine().bus().Publish(PlayerDeadEvent{});
        // Leaves time for the end screen to appear and its number to finish counting; read
        // earlier, the label would show a value on the way.
        engine().StepSeconds(2.5f);
        auto* end = scene().FindObjectOfType<SurvivalEndUI>(true);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->titleTxt->text, c.title);
        // Despite its name this label shows the run's own time: the shorter run expects 00:59.0
        // while the record stays at one minute.
        EXPECT_EQ(end->bestRecordTxt->text, c.timeLabel);
        EXPECT_EQ(GameSaver::SurvivalBestRecord(), c.savedBest);
        const int bonus = ScoreSystem::survivalTotalBonus(3, 2);
        EXPECT_EQ(end->scoreTaken->text, NumberFormat::Format(bonus, "N0")) << "counted up to the bonus";
        EXPECT_EQ(GameSaver::GetScore(), score + bonus);
        EXPECT_EQ(end->spawnerBonusLabel->text,
                  "Spawner Bonus : " + NumberFormat::Format(ScoreSystem::survivalSpawnerPassedBonus(3), "N0"));
    }
}

TEST_F(SurvivalScenario, AToastShownBeforeTheEndScreenStaysInFrontOfIt) {
    pools->easy = {Level("E1", LevelTheme::LIGHT, 30)};
    Load();
    engine().StepSeconds(2);
    engine().bus().Publish(AchievementUnlockedEvent{});
    // The toast has to exist before the death, since the order in which the two appear is the
    // point here.
    engine().Step();
    auto* ui = scene().FindObjectOfType<InGameSurvivalUIManager>();
    GameObject* toast = ui->achievementDisplayer.Get();
    ASSERT_NE(toast, nullptr);
    engine().bus().Publish(PlayerDeadEvent{});
    engine().Step();
    const auto& children = ui->gameObject().transform().children();
    ASSERT_GE(children.size(), 2u);
    // Later children are drawn over earlier ones, so the last place is the front and the end
    // screen belongs right behind it.
    EXPECT_EQ(&children[children.size() - 1]->gameObject(), toast);
    EXPECT_EQ(&children[children.size() - 2]->gameObject(), &ui->survivalEndUI->gameObject());
}

TEST_F(SurvivalScenario, ThePauseMenuShowsTheRunsPage) {
    pools->easy = {Level("E1", LevelTheme::LIGHT, 30)};
    Load();
    // The alive time does not start with the scene, so the check below asks for more than 2 s, not
    // for all 5.
    engine().StepSeconds(5);
    states().spawnerPassed = 4;
    engine().bus().Publish(MyGameEvent(GameEventType::PAUSE_GAME));
    engine().bus().Publish(ShowPopupEvent{"Options"});
    engine().StepFrames(3);
    auto* menu = scene().FindObjectOfType<OptionsMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(states().IsGamePausing());
    ASSERT_NE(menu->survivalTab, nullptr);
    // The shown page needs its parents active too, hence activeInHierarchy; the hidden ones must
    // be switched off themselves, which activeSelf tells apart from a hidden parent.
    EXPECT_TRUE(menu->survivalTab->gameObject().activeInHierarchy());
    EXPECT_FALSE(menu->goalsTab->gameObject().activeSelf());
    EXPECT_FALSE(menu->menuLevel->gameObject().activeSelf()) << "a run has no level list to go to";
    // The clock stands still while paused, so the value read now is still the one the page was
    // filled with.
    EXPECT_EQ(menu->survivalTab->time->text, MyExtensions::FormatTime(states().survivalAliveMiliseconds));
    EXPECT_GT(states().survivalAliveMiliseconds, 2000);
    EXPECT_EQ(menu->survivalTab->spawnerSpawned->text, "4");
}

TEST_F(SurvivalScenario, TheEndScreenLeadsHomeOrToAFreshRun) {
    // One-second levels finish a lap quickly, which moves laps and speed off their starting
    // values; otherwise the zeros after a restart would prove nothing.
    pools->easy = {Level("E1", LevelTheme::LIGHT, 1), Level("E2", LevelTheme::LIGHT, 1)};
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "restart");
        Load();
        ASSERT_TRUE(StepUntil([&] { return manager().laps == 1; }, 10));
        // Held, so a fresh run cannot get the same object back.
        std::shared_ptr<LevelStates> before = scene().container().ResolveShared<LevelStates>();
        engine().bus().Publish(PlayerDeadEvent{});
        engine().StepSeconds(1);
        auto* end = scene().FindObjectOfType<SurvivalEndUI>(true);
        ASSERT_TRUE((home ? end->menuHome : end->tapRestart)->Submit());
        const std::string target = home ? "Main" : "Survival";
        ASSERT_TRUE(StepUntil(
            [&] {
                // The scene's name is enough for the way home. A restart loads a scene of the same
                // name, so there a different LevelStates is the sign that the new run has begun.
                return scene().name() == target &&
                       (home || scene().container().ResolveShared<LevelStates>() != before);
            },
            3));
        // The last entry is the one to look at, as the log keeps growing over both rounds.
        EXPECT_EQ(Logged("level_end").back(), home ? "Back_Main" : "Restart_Survival");
        // What follows reads the manager and states of a run, which the Main scene is not.
        if (home) continue;
        engine().Step();
        EXPECT_EQ(manager().levelIndex, 0);
        EXPECT_EQ(manager().laps, 0);
        EXPECT_FLOAT_EQ(states().survivalSpeedRate, 1);
        EXPECT_TRUE(states().IsGamePlaying()) << "a fresh LevelStates";
    }
}

}  // namespace
}  // namespace lumen
