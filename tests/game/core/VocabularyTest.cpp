/*
 * Pins down the shared vocabulary of the game: enum codes and names, the events built on them, and
 * the global state. Enum names and codes come from one table per type, which ToString, ParseEnum
 * and IsDefined are checked against. Event tests subscribe to a local EventBus and watch the log,
 * because building a game event or triggering an achievement also writes a warning. The global
 * state and the shared achievement record outlive a single test, so their contents depend on what
 * ran last.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "game/core/GameEnums.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"

namespace lumen {
namespace {

TEST(GameEnums, CodesThatOtherPartsKeyOnAreFixed) {
    // Quest checks and result screens compare these numbers; content stores the others.
    EXPECT_EQ(static_cast<int32_t>(GameEventType::END_TIMER), 51);
    EXPECT_EQ(static_cast<int32_t>(GameEventType::FINISH_LEVEL_SPAWN), 62);
    EXPECT_EQ(static_cast<int32_t>(GameEventType::TAKE_TOKEN), 71);
    EXPECT_EQ(static_cast<int32_t>(GameEventType::COMPLETE_FILL_UP), 72);
    EXPECT_EQ(static_cast<int32_t>(GameEventType::GAME_COMPLETE), 88888);
    EXPECT_EQ(static_cast<int32_t>(GameEventType::GAME_FAILED), 99999);
    EXPECT_EQ(static_cast<int32_t>(PowerupType::Token), 100);
    EXPECT_EQ(static_cast<int32_t>(PowerupType::Bounty), 200);
    EXPECT_EQ(static_cast<int32_t>(AchievementConstants::FIRST_MOVE), 1000);
    EXPECT_EQ(static_cast<int32_t>(SceneGroup::NONE), 0);
    EXPECT_EQ(static_cast<int32_t>(PowerupChance::VeryHigh), 3);
}

// Walks the table of E and collects names and codes in sets. Duplicates collapse there, so a size
// below expectedCount means a repeated or absent entry, and a larger one means an entry was added
// without updating the count.
template <class E>
void ExpectNamesAndCodesDistinctAndRoundTrip(size_t expectedCount) {
    std::set<std::string> names;
    std::set<int32_t> codes;
    for (const auto& e : EnumTable<E>::entries) {
        names.insert(e.name);
        codes.insert(static_cast<int32_t>(e.value));
        EXPECT_EQ(ToString(e.value), e.name);
        // Parsing each name back catches two entries with swapped or shared names, which the
        // printing check alone could pass.
        EXPECT_EQ(ParseEnum<E>(e.name), e.value) << e.name;
    }
    EXPECT_EQ(names.size(), expectedCount) << EnumTable<E>::typeName;
    EXPECT_EQ(codes.size(), expectedCount) << EnumTable<E>::typeName;
}

TEST(GameEnums, EveryMemberHasItsOwnNameAndCode) {
    // The counts are written out by hand on purpose: adding or removing a member must be followed
    // by a change here.
    ExpectNamesAndCodesDistinctAndRoundTrip<AchievementConstants>(18);
    ExpectNamesAndCodesDistinctAndRoundTrip<GameEventType>(25);
    ExpectNamesAndCodesDistinctAndRoundTrip<PowerupType>(10);
    ExpectNamesAndCodesDistinctAndRoundTrip<WaveAngleType>(4);
    ExpectNamesAndCodesDistinctAndRoundTrip<PowerupChance>(4);
}

TEST(GameEnums, NamesAreTheContractSpelling) {
    EXPECT_EQ(ToString(PowerupType::Slow_Time), "Slow_Time");
    EXPECT_EQ(ToString(PowerupType::Inverse_Movement), "Inverse_Movement");
    EXPECT_EQ(ToString(AchievementConstants::PLAY_SURVIVAL_MODE_10_TIME), "PLAY_SURVIVAL_MODE_10_TIME");
    EXPECT_EQ(ToString(GameEventType::PAUSE_GAME), "PAUSE_GAME");
    EXPECT_EQ(ToString(static_cast<GameEventType>(123)), "123") << "an undefined code reads as its number";
    EXPECT_FALSE(ParseEnum<PowerupType>("slow_time")) << "names are case-sensitive";
    EXPECT_FALSE(ParseEnum<PowerupType>(""));
    // 101 and 102 are neighbours, which shows that the check looks for real members and not for a
    // range of codes.
    EXPECT_TRUE(IsDefined<GameEventType>(101));
    EXPECT_FALSE(IsDefined<GameEventType>(102));
}

TEST(GameEvents, TimeScaleIsClampedWhenBuilt) {
    // Values outside 0 to 1 move to the nearer end, so -0.5 becomes 0 and 3 becomes 1; both ends
    // and 0.2 pass unchanged.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {3, 1}, {0.2f, 0.2f}, {0, 0}, {1, 1}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(TimeScaleEvent(in, "powerup").timeScale, out) << in;
    EXPECT_EQ(TimeScaleEvent(0.2f, "powerup").source, "powerup");
}

TEST(GameEvents, ConstructingAGameEventLogsItsNameButCopiesDoNot) {
    // The capture has to exist before the event does, because the constructor itself writes the
    // log line.
    LogCapture log;
    MyGameEvent ev(GameEventType::PAUSE_GAME);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Emit PAUSE_GAME"));
    // Clearing here makes the later count of zero cover only subscribing and publishing.
    log.Clear();

    EventBus bus;
    std::vector<GameEventType> seen;
    bus.Subscribe<MyGameEvent>([&](const MyGameEvent& e) { seen.push_back(e.type); });
    bus.Publish(ev);
    EXPECT_EQ(seen, std::vector<GameEventType>{GameEventType::PAUSE_GAME});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "publishing copies the record without a second 'Emit'";
}

TEST(GameEvents, AchievementTriggerLogsFillsTheSharedRecordAndPublishes) {
    LogCapture log;
    EventBus bus;
    // The handler copies name and value out at once, since Trigger reuses one shared record and
    // the second call overwrites the first.
    std::vector<std::pair<AchievementConstants, int>> seen;
    bus.Subscribe<MyAchievementEvent>(
        [&](const MyAchievementEvent& e) { seen.emplace_back(e.EventName, e.EventValue); });

    MyAchievementEvent::Trigger(bus, AchievementConstants::DISTANCE_MOVE, 7);
    MyAchievementEvent::Trigger(bus, AchievementConstants::PLAYER_DEAD, 1);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Trigger achievement: DISTANCE_MOVE"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Trigger achievement: PLAYER_DEAD"));
    EXPECT_EQ(seen, (std::vector<std::pair<AchievementConstants, int>>{{AchievementConstants::DISTANCE_MOVE, 7},
                                                                      {AchievementConstants::PLAYER_DEAD, 1}}));
    // The shared record keeps the last trigger after publishing, so reading it later tells nothing
    // about earlier ones.
    EXPECT_EQ(MyAchievementEvent::Shared().EventName, AchievementConstants::PLAYER_DEAD);
    EXPECT_EQ(MyAchievementEvent::Shared().EventValue, 1);
}

TEST(GameGlobalState, StartsEmptyAndCountsLevels) {
    // Earlier tests may have changed these statics, so the starting values can be checked only
    // after a Reset.
    GameGlobalState::Reset();
    EXPECT_EQ(GameGlobalState::BuildType, GameBuildMode::RELEASE);
    EXPECT_EQ(GameGlobalState::LastSceneGroup, SceneGroup::NONE);
    EXPECT_EQ(GameGlobalState::PlayLevelIndex, 0);
    EXPECT_FALSE(GameGlobalState::analyticsReady);
    EXPECT_FALSE(GameGlobalState::mainColors.has_value());
    EXPECT_EQ(GameGlobalState::LEVELS_COUNT(), 0);
    GameGlobalState::levels.push_back(std::make_shared<LevelDataModel>());
    GameGlobalState::levels.push_back(std::make_shared<LevelDataModel>());
    EXPECT_EQ(GameGlobalState::LEVELS_COUNT(), 2);
    GameGlobalState::Reset();
    EXPECT_EQ(GameGlobalState::LEVELS_COUNT(), 0);
}

}  // namespace
}  // namespace lumen
