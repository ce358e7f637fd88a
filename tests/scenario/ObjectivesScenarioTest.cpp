// The token and energy quests, safe zones and the tutorial on the real level scene.
#include <memory>
#include <string>
#include <vector>

#include "app/lib/LevelReport.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/MySafeZoneSpawnerStep.h"
#include "game/objectives/SafeZone.h"
#include "game/objectives/SafeZoneProgress.h"
#include "game/objectives/SafeZoneSpawner.h"
#include "game/objectives/TokenProgress.h"
#include "game/player/HandGuideUI.h"
#include "game/player/Player.h"
#include "game/player/TutorialMoveZone.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

// Checks quest progress by publishing events into a running level and reading the outcome from the
// shared state, the widgets' text and the tagged objects in the scene. PlayQuest edits the level 1
// model right after Play and then steps past the start of spawning, so a test begins with its
// quest already running. Stay and TakeToken publish the zone and pick-up events directly, while
// the dissolving-zone test and the tutorial zone test move the player instead. The last two tests
// call Play alone and leave the level's own settings in place.
class Objectives : public LevelScenario {
protected:
    // Level 1 turned into the given quest, without waves or powerups of its own.
    void PlayQuest(QuestType quest, int requireValue) {
        Play(1);
        // A reference into the shared model list, not a copy. The edits are made before the steps
        // that reach START_LEVEL_SPAWN, so spawning starts with them in place.
        auto& level = *GameGlobalState::levels[0];
        level.questType = quest;
        level.requireValue = requireValue;
        level.waveTimings = std::vector<std::shared_ptr<WaveModel>>{};
        level.powerups.clear();
        completes = 0;
        // The id is kept because the callback captures this fixture and has to be removed before
        // the fixture goes.
        listener = engine().bus().Subscribe<MyGameEvent>([this](const MyGameEvent& e) {
            if (e.type == GameEventType::COMPLETE_FILL_UP) ++completes;
            if (e.type == GameEventType::TAKE_TOKEN) ++tokens;
        });
        engine().StepSeconds(3.0f);  // past START_TIMER and START_LEVEL_SPAWN (2.3 s and 2.5 s)
    }
    void TearDown() override {
        // The callback is removed ahead of the base teardown, and only if there is an app whose
        // bus can be reached.
        if (app) engine().bus().Unsubscribe<MyGameEvent>(listener);
        LevelScenario::TearDown();
    }
    Player* player() { return scene().FindObjectOfType<Player>(); }
    void Stay(bool inside) { engine().bus().Publish(SafeZoneStayEvent{inside}); }
    // Publishes the pick-up event itself, so no collision is involved. A failed ASSERT leaves only
    // this helper; the calling test goes on without the event.
    void TakeToken() {
        auto token = engine().resources().GetAsset<PowerupModel>("Powerups/Token");
        ASSERT_TRUE(token);
        GameObject& at = scene().CreateObject("Token");
        engine().bus().Publish(TakePowerUpEvent{token, &at.transform()});
    }
    int completes = 0, tokens = 0;
    ListenerId listener = 0;
};

TEST_F(Objectives, EnergyFillsOnlyWhileInsideAndCompletesOnce) {
    PlayQuest(QuestType::FillupEnergy, 2);
    auto* bar = scene().FindObjectOfType<SafeZoneProgress>();
    ASSERT_TRUE(bar);
    // The level's requireValue of 2 becomes the seconds needed to fill the bar.
    EXPECT_EQ(bar->maxTime, 2.0f);
    Stay(true);
    engine().StepSeconds(0.5f);
    Stay(false);
    engine().StepSeconds(1.0f);
    // Only the half second inside counts: 0.5 of 2 s gives 25%, and the second spent outside adds
    // nothing.
    EXPECT_NEAR(states().questValueTaken, 0.5f, 0.02f);
    EXPECT_EQ(bar->progressText->text, "25%");
    // A pause freezes the fill too.
    Stay(true);
    // The player still counts as inside here, so it is the pause alone that holds the value at
    // 0.5.
    Publish(GameEventType::PAUSE_GAME);
    engine().StepSeconds(1.0f);
    EXPECT_NEAR(states().questValueTaken, 0.5f, 0.02f);
    Publish(GameEventType::RESUME_GAME);
    ASSERT_TRUE(StepUntil([&] { return completes > 0; }, 4));
    // No Stay(false) has been sent, so this extra second would reveal a full bar that kept
    // reporting completion.
    engine().StepSeconds(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(bar->progressText->text, "100%");
    EXPECT_EQ(states().CurrentState(), GameState::Win);
}

TEST_F(Objectives, TheResultLineEndsWithTheQuestFigures) {
    PlayQuest(QuestType::FillupEnergy, 4);
    LevelReport report(engine(), Options{});
    Stay(true);
    engine().StepSeconds(1.0f);
    Stay(false);
    const std::string line = report.ResultLine();
    // One second inside out of the required 4 is reported as the fraction 0.25, not as seconds.
    EXPECT_NE(line.find(" tokens=0 energy=0.25 powerups=0 hash="), std::string::npos) << line;
    // find gives npos, the largest value, for absent text, so a missing score_after fails this
    // check as well.
    EXPECT_LT(line.find(" score_after="), line.find(" tokens=")) << "the new figures come after the old ones";
}

TEST_F(Objectives, TheEnergyStopsWhenThePlayerDies) {
    PlayQuest(QuestType::FillupEnergy, 5);
    Stay(true);
    engine().StepSeconds(0.5f);
    // No Stay(false) goes with it: the fill has to stop because of the death itself, at the 0.5 s
    // gathered so far.
    engine().bus().Publish(PlayerDeadEvent{});
    engine().StepSeconds(1.0f);
    EXPECT_NEAR(states().questValueTaken, 0.5f, 0.02f);
}

TEST_F(Objectives, TokensCountOnTheWidgetAndWinAtTheRequirement) {
    PlayQuest(QuestType::CollectToken, 4);
    auto* widget = scene().FindObjectOfType<TokenProgress>();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->totalText->text, "/4");
    // Three of the four tokens leave the quest one short, so the state must still be Playing
    // afterwards.
    for (int i = 0; i < 3; ++i) {
        TakeToken();
        engine().StepSeconds(0.5f);
    }
    EXPECT_EQ(widget->progressText->text, "3");
    EXPECT_EQ(states().CurrentState(), GameState::Playing);
    TakeToken();
    engine().Step();
    EXPECT_EQ(states().CurrentState(), GameState::Win);
}

TEST_F(Objectives, ATokenOutsideATokenLevelCountsNothing) {
    PlayQuest(QuestType::Survival, 1);
    TakeToken();
    engine().Step();
    // The pick-up is still announced once as TAKE_TOKEN; only the quest value stays untouched.
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(states().questValueTaken, 0.0f);
}

TEST_F(Objectives, AZoneDissolvingUnderThePlayerLetsGoOfIt) {
    PlayQuest(QuestType::FillupEnergy, 50);
    auto* spawner = scene().FindObjectOfType<SafeZoneSpawner>();
    ASSERT_TRUE(spawner);
    // The schedule's first zone may already be out; only the one placed here matters.
    for (GameObject* go : scene().FindWithTag("Safe Zone")) scene().Destroy(*go);
    // Lets the destruction take effect before the search by tag, which must find exactly the one
    // zone spawned next.
    engine().Step();
    spawner->Spawn();
    auto zones = scene().FindWithTag("Safe Zone");
    ASSERT_EQ(zones.size(), 1u);
    auto* zone = zones[0]->GetComponent<SafeZone>();
    std::vector<bool> stays;
    // Subscribed before the player moves, so that the first entry is recorded.
    auto id =
        engine().bus().Subscribe<SafeZoneStayEvent>([&](const SafeZoneStayEvent& e) { stays.push_back(e.isStay); });
    player()->transform().SetPosition(zone->transform().position());
    engine().StepFrames(3);
    // Three frames in the zone give a single event: a stay is reported when it changes, not on
    // each frame.
    EXPECT_EQ(stays, std::vector<bool>{true});
    ASSERT_TRUE(StepUntil([&] { return zone->isDissolve; }, zone->aliveDuration + 1));
    engine().StepFrames(3);
    // The player has not moved, so the false comes from the zone dissolving. Without it the fill
    // would go on with no zone there.
    EXPECT_EQ(stays, (std::vector<bool>{true, false}));
    // The quest value counts seconds inside, so it comes close to the zone's whole lifetime, with
    // half a second of slack.
    EXPECT_GT(states().questValueTaken, zone->aliveDuration - 0.5f);
    engine().bus().Unsubscribe<SafeZoneStayEvent>(id);
}

// A survival run swaps the level model and starts the next level's spawning: safe zones and
// pickups follow the new model, not the one the scene was built with.
TEST_F(Objectives, SpawnersFollowALevelModelChange) {
    PlayQuest(QuestType::Survival, 1);
    EXPECT_TRUE(scene().FindWithTag("Safe Zone").empty());
    // A copy, so levels[0] keeps its Survival quest and a zone can only come from the new model.
    auto next = std::make_shared<LevelDataModel>(*GameGlobalState::levels[0]);
    next->questType = QuestType::FillupEnergy;
    next->SafeZoneDelayInitial = 0.5f;
    next->PowerupDelayInitial = 0;
    auto bomb = std::make_shared<PowerupModel>(*engine().resources().GetAsset<PowerupModel>("Powerups/Bomb"));
    next->powerups = {{bomb, PowerupChance::VeryHigh}};
    // The model change goes first, so that START_LEVEL_SPAWN schedules from the new model. Its
    // zone delay of 0.5 s fits in the 1.5 s stepped below.
    engine().bus().Publish(LevelModelChangeEvent{GameGlobalState::levels[0], next});
    Publish(GameEventType::START_LEVEL_SPAWN);
    engine().StepSeconds(1.5f);
    EXPECT_EQ(scene().FindWithTag("Safe Zone").size(), 1u);
    EXPECT_TRUE(scene().Find("Power_Bomb")) << "the new level's offer is scheduled";
}

// A sequence step starts the safe zones whatever the quest; the level event only on energy levels.
TEST_F(Objectives, TheSafeZoneStepStartsZonesOnAnyQuest) {
    PlayQuest(QuestType::Survival, 1);
    // With a delay of only 0.5 s, finding no zone after 1 s is due to the quest type and not to
    // the wait.
    GameGlobalState::levels[0]->SafeZoneDelayInitial = 0.5f;
    Publish(GameEventType::START_LEVEL_SPAWN);
    engine().StepSeconds(1.0f);
    EXPECT_TRUE(scene().FindWithTag("Safe Zone").empty());
    auto& seq = scene().CreateObject("FB_Authored").AddComponent<FeedbackSequence>();
    auto& step = seq.AddStep<MySafeZoneSpawnerStep>();
    EXPECT_EQ(step.Duration(), 0.0f);
    step.Spawner = scene().FindObjectOfType<SafeZoneSpawner>()->SelfRef<SafeZoneSpawner>();
    EXPECT_EQ(step.Duration(), 1.0f);
    seq.Play();
    engine().StepSeconds(1.0f);
    EXPECT_EQ(scene().FindWithTag("Safe Zone").size(), 1u);
}

TEST_F(Objectives, TutorialZonesLeadOnFromOneToTheNext) {
    Play(1);
    engine().StepSeconds(1.0f);
    auto zones = scene().FindObjectsOfType<TutorialMoveZone>(true);
    ASSERT_EQ(zones.size(), 2u);
    for (auto* z : zones) EXPECT_FALSE(z->isEnable) << "nothing is asked before the guide";
    engine().StepSeconds(1.5f);
    // The order of the search result is not relied on: the first zone is whichever is enabled. If
    // neither is, this picks zones[1] and the ASSERT below fails.
    TutorialMoveZone* first = zones[0]->isEnable ? zones[0] : zones[1];
    TutorialMoveZone* second = first == zones[0] ? zones[1] : zones[0];
    ASSERT_TRUE(first->isEnable);
    player()->transform().SetPosition(first->transform().position());
    // Three frames are about 0.05 s, shorter than the delay; the further 0.3 s outlasts it.
    engine().StepFrames(3);
    EXPECT_FALSE(second->isEnable) << "the next step waits its delay";
    engine().StepSeconds(0.3f);
    EXPECT_TRUE(second->isEnable);
}

TEST_F(Objectives, TheHandGuideGoesAtTheFirstMove) {
    Play(1);
    auto* guide = scene().FindObjectOfType<HandGuideUI>(true);
    ASSERT_TRUE(guide);
    engine().StepSeconds(1.4f);  // past SHOW_GUIDE
    auto* hand = guide->transform().Find("FB_Hand_Move")->gameObject().GetComponent<FeedbackSequence>();
    EXPECT_TRUE(hand->IsPlaying()) << "a new player is a beginner";
    // The achievement is triggered by hand, without moving the player. No step follows, so the
    // guide must be hidden by the time Trigger returns.
    MyAchievementEvent::Trigger(engine().bus(), AchievementConstants::FIRST_MOVE, 1);
    EXPECT_FALSE(guide->gameObject().activeSelf());
}

}  // namespace
}  // namespace lumen
