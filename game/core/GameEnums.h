/*
 * Pairs each enumeration with a compile-time table of its values and names, which the generic
 * functions at the end scan from first entry to last to convert, check and list members. A new
 * member has to be added twice, in the enumeration and in its table. If the table entry is
 * forgotten the code still compiles, but ToString returns the number, ParseEnum does not find the
 * name and IsDefined says false. An enumeration with no table at all fails to compile when one of
 * these functions is used on it.
 */
#pragma once
// The game's shared enumerations, with their fixed codes and their names. Codes are stored
// in content and compared across subsystems; names are keys too (countdown codes, timer tags,
// achievement identifiers, content files), so both are spelled once, here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumen {

// The codes have gaps and are not declared in ascending order (101 comes after 99999), so a range
// check cannot tell whether a number is an event: 26 lies between two members but is none.
// IsDefined answers that from the table. The two largest codes also need more than 16 bits.
enum class GameEventType : int32_t {
    NONE = 0,
    GO_HOME = 11,
    GO_LEVELS = 12,
    RESTART_GAME = 21,
    PAUSE_GAME = 22,
    RESUME_GAME = 23,
    SKIP_LEVEL = 24,
    NEXT_LEVEL = 25,
    PLAYER_SPAWN = 30,
    PLAYER_RESPAWN = 31,
    SHOW_RESUME_COUNTDOWN = 41,
    SHOW_LEVEL_START_INFO = 42,
    SHOW_JOYSTICK = 43,
    HIDE_JOYSTICK = 44,
    SHOW_GUIDE = 45,
    END_TIMER = 51,
    START_TIMER = 52,
    PAUSE_TIMER = 53,
    START_LEVEL_SPAWN = 61,
    FINISH_LEVEL_SPAWN = 62,
    TAKE_TOKEN = 71,
    COMPLETE_FILL_UP = 72,
    GAME_COMPLETE = 88888,
    GAME_FAILED = 99999,
    SURVIVE_LEVEL_MODEL_CHANGE = 101,
};

enum class GameMode : int32_t { SURVIVAL = 0, CAMPAIGN = 1 };

// A zero-initialised state reads as Pausing, not Playing.
enum class GameState : int32_t { Pausing = 0, Playing = 1, Win = 2, Fail = 3 };

// NONE has code 0 although it is declared last, so a zero-initialised value means no group, while
// EnumNameList still prints NONE at the end.
enum class SceneGroup : int32_t { MENU = 1, LEVEL = 2, ENDING = 3, NONE = 0 };

enum class LevelTheme : int32_t { LIGHT = 0, DARK = 1 };

enum class QuestType : int32_t { Survival = 0, CollectToken = 1, FillupEnergy = 2 };

// CustomValue::Value has one branch per member, so a new member needs a branch there or it reads
// as 0.
enum class ValueType : int32_t { FIX = 0, RANDOM_FIX = 1, RANDOM = 2 };

// Declared from 7 down to 0, then 100 and 200. The table keeps this order, so name lists begin
// with Clear_Enemies and not with None, the zero value.
enum class PowerupType : int32_t {
    Clear_Enemies = 7,
    Slow_Enemy = 6,
    Slow_Time = 5,
    Inverse_Movement = 4,
    Shield = 3,
    Bomb = 2,
    Clone = 1,
    None = 0,
    Token = 100,
    Bounty = 200,
};

// There is no member with code 0: a zero-initialised size is outside the enumeration, so ToString
// gives "0" and IsDefined gives false.
enum class PowerupSize : int32_t { Small = 1, Middle = 2, Large = 3 };

// Codes grow with the chance although the highest is declared first, so comparing members with <
// puts Low before VeryHigh.
enum class PowerupChance : int32_t { VeryHigh = 3, High = 2, Medium = 1, Low = 0 };

// Starts at 1, so zero is not a state and a variable of this type needs an explicit starting
// value.
enum class SpawnerState : int32_t { INIT = 1, BEFORE_SPAWNING = 2, SPAWNING = 3, FINISH = 4 };

enum class TimingType : int32_t { Sequential = 0, Manual = 1 };

// WaveSpawner singles out Random_On_Start when it creates spawners and treats the other three
// alike.
enum class WaveAngleType : int32_t { Sequential = 0, Random_Now = 1, Random_On_Start = 2, Manual = 3 };

enum class FollowType : int32_t { ON_START = 0, DURING_TIME = 1 };

// SpriteCooldownEffect reads the event's duration as the full length for Start and as extra
// seconds for AddTime, and ignores it for Stop.
enum class CountdownTypeEvent : int32_t { Start = 0, AddTime = 1, Stop = 2 };

enum class GameBuildMode : int32_t { RELEASE = 0, DEBUG = 1 };

// Numbers inside the names are not the codes: COMPLETE_10_LEVELS is 11 and SURVIVAL_5_MINUTES is
// 71.
enum class AchievementConstants : int32_t {
    NONE = 0,
    COMPLETE_LEVEL = 10,
    COMPLETE_10_LEVELS = 11,
    COMPLETE_50_LEVELS = 12,
    UNLOCK_SURVIVAL_MODE = 13,
    PLAYER_DEAD = 31,
    PLAYER_KILL_ENEMY = 32,
    COMPLETE_BOUNTY_COLLECTOR = 41,
    COMPLETE_TOKEN_COLLECTOR = 42,
    DISTANCE_MOVE = 51,
    PLAY_SURVIVAL_MODE = 60,
    PLAY_SURVIVAL_MODE_10_TIME = 61,
    PLAY_SURVIVAL_MODE_20_TIME = 62,
    PLAY_SURVIVAL_MODE_50_TIME = 63,
    COUNT_SURVIVAL_TIME = 70,
    SURVIVAL_5_MINUTES = 71,
    SURVIVAL_10_MINUTES = 72,
    FIRST_MOVE = 1000,
};

// ---- names --------------------------------------------------------------------------------

template <class E>
struct EnumEntry {
    E value;
    // Points to a string literal in the tables below, so it lives as long as the program and is
    // not freed.
    const char* name;
};

/// Every member of an enumeration with its name, in declaration order; `typeName` is the
/// enumeration's own name (used in content diagnostics).
template <class E>
struct EnumTable;

// Specialises EnumTable for one enumeration. The preprocessor splits the braced entries at their
// commas, and __VA_ARGS__ puts them back together unchanged. #E turns the type's name into text,
// so typeName follows a rename by itself, whereas the entry names are typed by hand. The macro is
// undefined after the last table and does not reach files that include this header.
#define LUMEN_ENUM_TABLE(E, ...)                                   \
    template <>                                                    \
    struct EnumTable<E> {                                          \
        static constexpr const char* typeName = #E;                \
        static constexpr EnumEntry<E> entries[] = {__VA_ARGS__};   \
    }

// Nothing checks these strings against the members, so a misspelled one compiles and changes the
// key that ToString returns and ParseEnum accepts.
LUMEN_ENUM_TABLE(GameEventType, {GameEventType::NONE, "NONE"}, {GameEventType::GO_HOME, "GO_HOME"},
                 {GameEventType::GO_LEVELS, "GO_LEVELS"}, {GameEventType::RESTART_GAME, "RESTART_GAME"},
                 {GameEventType::PAUSE_GAME, "PAUSE_GAME"}, {GameEventType::RESUME_GAME, "RESUME_GAME"},
                 {GameEventType::SKIP_LEVEL, "SKIP_LEVEL"}, {GameEventType::NEXT_LEVEL, "NEXT_LEVEL"},
                 {GameEventType::PLAYER_SPAWN, "PLAYER_SPAWN"}, {GameEventType::PLAYER_RESPAWN, "PLAYER_RESPAWN"},
                 {GameEventType::SHOW_RESUME_COUNTDOWN, "SHOW_RESUME_COUNTDOWN"},
                 {GameEventType::SHOW_LEVEL_START_INFO, "SHOW_LEVEL_START_INFO"},
                 {GameEventType::SHOW_JOYSTICK, "SHOW_JOYSTICK"}, {GameEventType::HIDE_JOYSTICK, "HIDE_JOYSTICK"},
                 {GameEventType::SHOW_GUIDE, "SHOW_GUIDE"}, {GameEventType::END_TIMER, "END_TIMER"},
                 {GameEventType::START_TIMER, "START_TIMER"}, {GameEventType::PAUSE_TIMER, "PAUSE_TIMER"},
                 {GameEventType::START_LEVEL_SPAWN, "START_LEVEL_SPAWN"},
                 {GameEventType::FINISH_LEVEL_SPAWN, "FINISH_LEVEL_SPAWN"},
                 {GameEventType::TAKE_TOKEN, "TAKE_TOKEN"}, {GameEventType::COMPLETE_FILL_UP, "COMPLETE_FILL_UP"},
                 {GameEventType::GAME_COMPLETE, "GAME_COMPLETE"}, {GameEventType::GAME_FAILED, "GAME_FAILED"},
                 {GameEventType::SURVIVE_LEVEL_MODEL_CHANGE, "SURVIVE_LEVEL_MODEL_CHANGE"});

LUMEN_ENUM_TABLE(GameMode, {GameMode::SURVIVAL, "SURVIVAL"}, {GameMode::CAMPAIGN, "CAMPAIGN"});

LUMEN_ENUM_TABLE(GameState, {GameState::Pausing, "Pausing"}, {GameState::Playing, "Playing"},
                 {GameState::Win, "Win"}, {GameState::Fail, "Fail"});

LUMEN_ENUM_TABLE(SceneGroup, {SceneGroup::MENU, "MENU"}, {SceneGroup::LEVEL, "LEVEL"},
                 {SceneGroup::ENDING, "ENDING"}, {SceneGroup::NONE, "NONE"});

LUMEN_ENUM_TABLE(LevelTheme, {LevelTheme::LIGHT, "LIGHT"}, {LevelTheme::DARK, "DARK"});

LUMEN_ENUM_TABLE(QuestType, {QuestType::Survival, "Survival"}, {QuestType::CollectToken, "CollectToken"},
                 {QuestType::FillupEnergy, "FillupEnergy"});

LUMEN_ENUM_TABLE(ValueType, {ValueType::FIX, "FIX"}, {ValueType::RANDOM_FIX, "RANDOM_FIX"},
                 {ValueType::RANDOM, "RANDOM"});

LUMEN_ENUM_TABLE(PowerupType, {PowerupType::Clear_Enemies, "Clear_Enemies"}, {PowerupType::Slow_Enemy, "Slow_Enemy"},
                 {PowerupType::Slow_Time, "Slow_Time"}, {PowerupType::Inverse_Movement, "Inverse_Movement"},
                 {PowerupType::Shield, "Shield"}, {PowerupType::Bomb, "Bomb"}, {PowerupType::Clone, "Clone"},
                 {PowerupType::None, "None"}, {PowerupType::Token, "Token"}, {PowerupType::Bounty, "Bounty"});

LUMEN_ENUM_TABLE(PowerupSize, {PowerupSize::Small, "Small"}, {PowerupSize::Middle, "Middle"},
                 {PowerupSize::Large, "Large"});

LUMEN_ENUM_TABLE(PowerupChance, {PowerupChance::VeryHigh, "VeryHigh"}, {PowerupChance::High, "High"},
                 {PowerupChance::Medium, "Medium"}, {PowerupChance::Low, "Low"});

LUMEN_ENUM_TABLE(SpawnerState, {SpawnerState::INIT, "INIT"}, {SpawnerState::BEFORE_SPAWNING, "BEFORE_SPAWNING"},
                 {SpawnerState::SPAWNING, "SPAWNING"}, {SpawnerState::FINISH, "FINISH"});

LUMEN_ENUM_TABLE(TimingType, {TimingType::Sequential, "Sequential"}, {TimingType::Manual, "Manual"});

LUMEN_ENUM_TABLE(WaveAngleType, {WaveAngleType::Sequential, "Sequential"}, {WaveAngleType::Random_Now, "Random_Now"},
                 {WaveAngleType::Random_On_Start, "Random_On_Start"}, {WaveAngleType::Manual, "Manual"});

LUMEN_ENUM_TABLE(FollowType, {FollowType::ON_START, "ON_START"}, {FollowType::DURING_TIME, "DURING_TIME"});

LUMEN_ENUM_TABLE(CountdownTypeEvent, {CountdownTypeEvent::Start, "Start"}, {CountdownTypeEvent::AddTime, "AddTime"},
                 {CountdownTypeEvent::Stop, "Stop"});

LUMEN_ENUM_TABLE(GameBuildMode, {GameBuildMode::RELEASE, "RELEASE"}, {GameBuildMode::DEBUG, "DEBUG"});

LUMEN_ENUM_TABLE(AchievementConstants, {AchievementConstants::NONE, "NONE"},
                 {AchievementConstants::COMPLETE_LEVEL, "COMPLETE_LEVEL"},
                 {AchievementConstants::COMPLETE_10_LEVELS, "COMPLETE_10_LEVELS"},
                 {AchievementConstants::COMPLETE_50_LEVELS, "COMPLETE_50_LEVELS"},
                 {AchievementConstants::UNLOCK_SURVIVAL_MODE, "UNLOCK_SURVIVAL_MODE"},
                 {AchievementConstants::PLAYER_DEAD, "PLAYER_DEAD"},
                 {AchievementConstants::PLAYER_KILL_ENEMY, "PLAYER_KILL_ENEMY"},
                 {AchievementConstants::COMPLETE_BOUNTY_COLLECTOR, "COMPLETE_BOUNTY_COLLECTOR"},
                 {AchievementConstants::COMPLETE_TOKEN_COLLECTOR, "COMPLETE_TOKEN_COLLECTOR"},
                 {AchievementConstants::DISTANCE_MOVE, "DISTANCE_MOVE"},
                 {AchievementConstants::PLAY_SURVIVAL_MODE, "PLAY_SURVIVAL_MODE"},
                 {AchievementConstants::PLAY_SURVIVAL_MODE_10_TIME, "PLAY_SURVIVAL_MODE_10_TIME"},
                 {AchievementConstants::PLAY_SURVIVAL_MODE_20_TIME, "PLAY_SURVIVAL_MODE_20_TIME"},
                 {AchievementConstants::PLAY_SURVIVAL_MODE_50_TIME, "PLAY_SURVIVAL_MODE_50_TIME"},
                 {AchievementConstants::COUNT_SURVIVAL_TIME, "COUNT_SURVIVAL_TIME"},
                 {AchievementConstants::SURVIVAL_5_MINUTES, "SURVIVAL_5_MINUTES"},
                 {AchievementConstants::SURVIVAL_10_MINUTES, "SURVIVAL_10_MINUTES"},
                 {AchievementConstants::FIRST_MOVE, "FIRST_MOVE"});

#undef LUMEN_ENUM_TABLE

/// The member's name ("Slow_Time"); a value outside the enumeration reads as its code
/// ("123"), so a stray cast never yields an empty key.
template <class E>
std::string ToString(E value) {
    // PowerupType::Slow_Time, for example, passes Clear_Enemies and Slow_Enemy and matches the
    // third entry.
    for (const auto& e : EnumTable<E>::entries)
        if (e.value == value) return e.name;
    // A scoped enumeration does not convert to a number by itself, hence the cast. ParseEnum does
    // not read this numeric form back.
    return std::to_string(static_cast<int32_t>(value));
}

/// The member with exactly this name (case-sensitive), or nothing.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    // The comparison covers content and length, so "Slow" does not match "Slow_Time", and `name`
    // needs no terminating zero.
    for (const auto& e : EnumTable<E>::entries)
        if (name == e.name) return e.value;
    // Digits are not taken as codes: "5" gives nothing for PowerupType although Slow_Time has code
    // 5. Callers must test the result before using it.
    return std::nullopt;
}

/// True when `code` is one of the enumeration's members.
template <class E>
bool IsDefined(int32_t code) {
    // Compares with the listed codes instead of a range: for PowerupType, 100 is a member and 8 is
    // not. Useful before casting a stored number to the enumeration.
    for (const auto& e : EnumTable<E>::entries)
        if (static_cast<int32_t>(e.value) == code) return true;
    return false;
}

/// Member names joined with ", " (for "expected one of ..." messages).
template <class E>
std::string EnumNameList() {
    // For QuestType this builds "Survival, CollectToken, FillupEnergy".
    std::string out;
    for (const auto& e : EnumTable<E>::entries) {
        // The separator goes in front of every name but the first, so none is left at the end.
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out;
}

}  // namespace lumen
