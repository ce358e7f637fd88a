/*
 * Drives MyAchievementRules through the event bus and checks what reaches the achievements
 * service. A test builds a definition list and hands it to AddRules, which stores it as an asset
 * before it creates the component. MyAchievementEvent triggers then move progress in the service,
 * and a "Save" event follows. Results are read right after each trigger without stepping the
 * engine, so the whole chain has to run inside the trigger call. The later tests follow an unlock
 * into GameSaver and progress into a second engine.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/achievements/AchievementList.h"
#include "game/achievements/MyAchievementRules.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "tests/game/achievements/AchievementTestWorld.h"

namespace lumen {
namespace {

using A = AchievementConstants;

// Every identifier listed, the sources of the indirect rules included, with targets high
// enough that nothing unlocks unless a test lowers one.
std::shared_ptr<AchievementList> FullList(std::map<std::string, int> targets = {}) {
    auto list = std::make_shared<AchievementList>();
    for (const auto& e : EnumTable<AchievementConstants>::entries) {
        AchievementDefinition def;
        def.identifier = e.name;
        def.title = std::string("Title of ") + e.name;
        // The largest amount sent for a default target is 37, so 1000 keeps each of those
        // achievements locked. The map is taken by value because operator[] needs a non-const map;
        // the count check keeps it from inserting zero targets.
        def.target = targets.count(e.name) ? targets[e.name] : 1000;
        list->push_back(def);
    }
    return list;
}

class MyAchievementRulesTest : public achievementtest::AchievementWorld {
protected:
    // Call it once per test: a second call would add another "Save" subscriber and count each save
    // twice. The list has to be in the resources before the component is created, since nothing
    // hands it over later.
    MyAchievementRules& AddRules(std::shared_ptr<AchievementList> list) {
        engine.resources().AddAsset<AchievementList>(AchievementListPath, std::move(list));
        engine.bus().SubscribeNamed("Save", [this](const std::string&) { ++saves; });
        return scene().CreateObject("GO_AchievementRules").AddComponent<MyAchievementRules>();
    }
    // Achievements with zero progress are left out, so an expected map names just what moved and
    // an empty map means that nothing did.
    std::map<std::string, int> Progress() const {
        std::map<std::string, int> out;
        for (const auto& a : service.List())
            if (a.progress) out[a.definition.identifier] = a.progress;
        return out;
    }
    int saves = 0;
};

TEST_F(MyAchievementRulesTest, EachEventFeedsItsAchievementsAndAsksForASave) {
    struct Case {
        A name;
        int amount;
        std::map<std::string, int> progress;
    };
    const Case cases[] = {
        {A::COMPLETE_LEVEL, 1, {{"UNLOCK_SURVIVAL_MODE", 1}, {"COMPLETE_10_LEVELS", 1}, {"COMPLETE_50_LEVELS", 1}}},
        {A::PLAY_SURVIVAL_MODE, 2,
         {{"PLAY_SURVIVAL_MODE_10_TIME", 2}, {"PLAY_SURVIVAL_MODE_20_TIME", 2}, {"PLAY_SURVIVAL_MODE_50_TIME", 2}}},
        {A::PLAYER_DEAD, 1, {{"PLAYER_DEAD", 1}}},
        {A::PLAYER_KILL_ENEMY, 3, {{"PLAYER_KILL_ENEMY", 3}}},
        {A::COMPLETE_BOUNTY_COLLECTOR, 1, {{"COMPLETE_BOUNTY_COLLECTOR", 1}}},
        {A::COMPLETE_TOKEN_COLLECTOR, 1, {{"COMPLETE_TOKEN_COLLECTOR", 1}}},
        {A::DISTANCE_MOVE, 37, {{"DISTANCE_MOVE", 37}}},
        {A::FIRST_MOVE, 1, {{"FIRST_MOVE", 1}}},
        {A::NONE, 1, {{"NONE", 1}}},  // listed here, so it counts like any direct name
        // No rule: nothing moves, the save still goes out.
        {A::UNLOCK_SURVIVAL_MODE, 1, {}},
        {A::COMPLETE_10_LEVELS, 1, {}},
        {A::PLAY_SURVIVAL_MODE_10_TIME, 1, {}},
        {A::COUNT_SURVIVAL_TIME, 1, {}},
        {A::SURVIVAL_5_MINUTES, 1, {}},
        {static_cast<A>(4242), 1, {}},
    };
    AddRules(FullList());
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.name));
        // The cases share one service and one rules component. Without this reset COMPLETE_LEVEL's
        // progress would show up in the maps of the cases after it.
        service.ResetAll();
        saves = 0;
        MyAchievementEvent::Trigger(engine.bus(), c.name, c.amount);
        EXPECT_EQ(Progress(), c.progress);
        // One save per event, not per achievement: COMPLETE_LEVEL moves three entries and still
        // asks once.
        EXPECT_EQ(saves, 1);
    }
}

TEST_F(MyAchievementRulesTest, ANameMissingFromTheListGetsNothingButTheSaveStillHappens) {
    auto list = FullList();
    std::erase_if(*list, [](const AchievementDefinition& d) { return d.identifier == "PLAYER_DEAD"; });
    AddRules(list);
    MyAchievementEvent::Trigger(engine.bus(), A::PLAYER_DEAD, 1);
    EXPECT_TRUE(Progress().empty());
    EXPECT_EQ(saves, 1);
}

TEST_F(MyAchievementRulesTest, TheSaveReachesTheServiceFileAndProgressComesBackOnCreation) {
    AddRules(FullList());
    MyAchievementEvent::Trigger(engine.bus(), A::COMPLETE_LEVEL, 1);
    MyAchievementEvent::Trigger(engine.bus(), A::COMPLETE_LEVEL, 1);

    // A later run: a fresh service on the same folder and a new rules component.
    Engine next;
    // The second service has its own bus and shares only the folder with the first, so the
    // progress it shows can have come only from disk.
    AchievementsService reopened(&next.bus());
    reopened.Open(dir.string());
    next.projectContainer().BindRef(reopened);
    next.resources().AddAsset<AchievementList>(AchievementListPath, FullList());
    next.scenes().PersistentScene().CreateObject("GO_AchievementRules").AddComponent<MyAchievementRules>();
    ASSERT_NE(reopened.Find("COMPLETE_10_LEVELS"), nullptr);
    // Two events of amount 1 add up to 2, and a single COMPLETE_LEVEL feeds both achievements.
    EXPECT_EQ(reopened.Find("COMPLETE_10_LEVELS")->progress, 2);
    EXPECT_EQ(reopened.Find("UNLOCK_SURVIVAL_MODE")->progress, 2);
}

TEST_F(MyAchievementRulesTest, UnlockingSurvivalOpensTheModeAndTheFirstMoveEndsBeginnerMode) {
    // Three targets are lowered: PLAYER_DEAD and FIRST_MOVE unlock on their first event,
    // UNLOCK_SURVIVAL_MODE on the fifth completed level.
    AddRules(FullList({{"UNLOCK_SURVIVAL_MODE", 5}, {"FIRST_MOVE", 1}, {"PLAYER_DEAD", 1}}));
    LogCapture log;
    ASSERT_FALSE(GameSaver::IsUnlockSurvival());
    ASSERT_TRUE(GameSaver::IsBeginner());

    MyAchievementEvent::Trigger(engine.bus(), A::PLAYER_DEAD, 1);  // an unlock without side effects
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unlocked achievement: PLAYER_DEAD"));
    EXPECT_FALSE(GameSaver::IsUnlockSurvival());
    EXPECT_TRUE(GameSaver::IsBeginner());

    // Progress stands at 4 of 5 after the loop, so the mode has to stay closed until the next
    // event reaches the target exactly.
    for (int i = 0; i < 4; ++i) MyAchievementEvent::Trigger(engine.bus(), A::COMPLETE_LEVEL, 1);
    EXPECT_FALSE(GameSaver::IsUnlockSurvival());
    MyAchievementEvent::Trigger(engine.bus(), A::COMPLETE_LEVEL, 1);
    EXPECT_TRUE(GameSaver::IsUnlockSurvival());
    EXPECT_TRUE(GameSaver::IsBeginner());

    MyAchievementEvent::Trigger(engine.bus(), A::FIRST_MOVE, 1);
    EXPECT_FALSE(GameSaver::IsBeginner());

    // Persisted: a fresh read of the record keeps both.
    GameSaver::Load();
    EXPECT_TRUE(GameSaver::IsUnlockSurvival());
    EXPECT_FALSE(GameSaver::IsBeginner());
}

TEST_F(MyAchievementRulesTest, ADisabledRulesComponentHearsNothing) {
    MyAchievementRules& rules = AddRules(FullList());
    rules.SetEnabled(false);
    MyAchievementEvent::Trigger(engine.bus(), A::PLAYER_DEAD, 1);
    EXPECT_TRUE(Progress().empty());
    EXPECT_EQ(saves, 0);
    rules.SetEnabled(true);
    MyAchievementEvent::Trigger(engine.bus(), A::PLAYER_DEAD, 1);
    // The count is 1 and not 2: the event sent while the component was disabled is lost, not
    // queued for later.
    EXPECT_EQ(Progress(), (std::map<std::string, int>{{"PLAYER_DEAD", 1}}));
}

}  // namespace
}  // namespace lumen
