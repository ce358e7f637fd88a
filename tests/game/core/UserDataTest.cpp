/*
 * Checks the player's record and its JSON text in both directions. Reading starts from a fresh
 * record, whose level entries depend on the global level list, and then lays the members found in
 * the text over it. Missing, null and unknown members are therefore harmless, while one member of
 * the wrong type rejects the whole text and fills the error. Since the level list is shared state,
 * tests that need a certain shape set it first, and the fixture empties it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameGlobalState.h"
#include "game/core/UserData.h"

namespace lumen {
namespace {

// Only the number of levels matters to the record, so default models are enough.
void SetLevelsCount(int n) {
    GameGlobalState::levels.clear();
    for (int k = 0; k < n; ++k) GameGlobalState::levels.push_back(std::make_shared<LevelDataModel>());
}

class UserDataTest : public ::testing::Test {
protected:
    void TearDown() override { SetLevelsCount(0); }
};

// Returns level numbers in stored order, unsorted, so the tests can also check the order of
// entries.
std::vector<int> Keys(const UserData& d) {
    std::vector<int> keys;
    for (const auto& l : d.levels) keys.push_back(l.level);
    return keys;
}

std::vector<int> OpenLevels(const UserData& d) {
    std::vector<int> open;
    for (const auto& l : d.levels)
        if (!l.isLocked) open.push_back(l.level);
    return open;
}

TEST_F(UserDataTest, FreshRecordTextIsCompactAndInDeclarationOrder) {
    // The text is compared byte for byte, so adding, renaming or reordering a member fails here.
    // The level entry shows no bestScore, because an entry without one is written without that
    // member.
    const std::string expected =
        R"({"beginner":true,"currentLevelPlaying":1,"uscore":0,"survivalBestRecord":0,"unlockSurvival":false,)"
        R"("setting":{"music":true,"sound":true,"vibration":true,"controller":2},)"
        R"("levels":{"1":{"level":1,"isLocked":false,"isCompleted":false,"retry":0}},)"
        R"("unlockedSkins":[],"selectedSkin":"",)"
        R"("statistics":{"DestroyEnemy":0,"WatchAdsTime":0,"MoveDistance":0,"DeadTime":0,"PowerupReverseTaken":0,)"
        R"("PowerupCloneTaken":0,"PowerupShieldTaken":0,"PowerupSlowEnemyTaken":0,"PowerupBountyTaken":0,)"
        R"("PowerupTokenTaken":0,"PowerupTimeTaken":0,"PowerupClearTaken":0,"PoweupBombTaken":0}})";
    EXPECT_EQ(UserData().ToJson(), expected);
    EXPECT_EQ(UserData().ToString(), "UserData: " + expected);
}

TEST_F(UserDataTest, FreshRecordHasOneMoreLevelThanTheListWithOnlyTheFirstOpen) {
    SetLevelsCount(3);
    const UserData d;
    // Three listed levels give entries 1 to 4, and an empty list still gives entry 1.
    EXPECT_EQ(Keys(d), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(OpenLevels(d), std::vector<int>{1});
    const std::string json = d.ToJson();
    EXPECT_NE(json.find(R"("levels":{"1":{"level":1,"isLocked":false,"isCompleted":false,"retry":0},)"
                        R"("2":{"level":2,"isLocked":true,"isCompleted":false,"retry":0},)"),
              std::string::npos)
        << json;
}

TEST_F(UserDataTest, EveryFieldSurvivesTheText) {
    // The argument 2 stands for the level count, giving entries 1, 2 and 3 without touching the
    // global list.
    UserData d(2);
    d.beginner = false;
    d.currentLevelPlaying = 3;
    d.uscore = 9'000'000'000;  // beyond 32 bits
    d.survivalBestRecord = 123'456;
    d.unlockSurvival = true;
    d.setting = {false, true, false, 1};
    d.levels[1].isLocked = false;
    d.levels[0].isCompleted = true;
    d.levels[0].retry = 4;
    d.levels[0].bestScore = 1'234;
    // Level 7 has no entry yet, so this appends one and leaves a gap after 3 that must survive the
    // round trip.
    d.SetLevel(LevelData(7, false, true));
    d.unlockedSkins = {"blue", "Étoile"};
    d.selectedSkin = "彗星";
    d.statistics.DestroyEnemy = 11;
    d.statistics.PoweupBombTaken = 2;

    SetLevelsCount(2);  // reading starts from a fresh record of the same shape
    auto back = UserData::FromJson(d.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToJson(), d.ToJson());
    EXPECT_EQ(back->uscore, 9'000'000'000);
    EXPECT_EQ(back->levels[0].bestScore, 1'234);
    EXPECT_EQ(back->levels[1].bestScore, 0) << "an entry saved without a best reads as never won";
    EXPECT_EQ(Keys(*back), (std::vector<int>{1, 2, 3, 7}));
}

TEST_F(UserDataTest, ReadingKeepsFreshEntriesForMissingLevelsAndKeepsExtraKeys) {
    SetLevelsCount(3);
    auto d = UserData::FromJson(
        R"({"levels":{"3":{"level":3,"isLocked":false,"isCompleted":true,"retry":2},)"
        R"("9":{"level":9,"isLocked":false,"isCompleted":false,"retry":0}}})");
    ASSERT_TRUE(d.has_value());
    // The list of three gives 1 to 4; the text then overwrites 3 in place and appends 9, which the
    // list does not know.
    EXPECT_EQ(Keys(*d), (std::vector<int>{1, 2, 3, 4, 9}));  // fresh keys first, extras after
    EXPECT_EQ(OpenLevels(*d), (std::vector<int>{1, 3, 9}));
    EXPECT_TRUE(d->FindLevel(3)->isCompleted);
    EXPECT_EQ(d->FindLevel(3)->retry, 2);
    EXPECT_TRUE(d->FindLevel(2)->isLocked);
}

// One reading case; check receives the parsed record. The lambdas capture nothing, so they convert
// to plain function pointers.
struct ReadCase {
    const char* name;
    const char* text;
    void (*check)(const UserData&);
};

const ReadCase kReadCases[] = {
    {"empty object gives the fresh record", "{}",
     [](const UserData& d) { EXPECT_EQ(d.ToJson(), UserData().ToJson()); }},
    {"nested objects fill field by field", R"({"setting":{"sound":false},"statistics":{"DeadTime":5}})",
     [](const UserData& d) {
         EXPECT_TRUE(d.setting.music);
         EXPECT_FALSE(d.setting.sound);
         EXPECT_EQ(d.setting.controller, 2);
         EXPECT_EQ(d.statistics.DeadTime, 5);
         EXPECT_EQ(d.statistics.DestroyEnemy, 0);
     }},
    {"unknown members are skipped", R"({"future":[1,2],"uscore":42,"setting":{"theme":"x"},"levels":{"1":{"stars":3}}})",
     [](const UserData& d) {
         EXPECT_EQ(d.uscore, 42);
         EXPECT_FALSE(d.FindLevel(1)->isLocked);
     }},
    {"skins are appended in order", R"({"unlockedSkins":["a","b","a"]})",
     [](const UserData& d) { EXPECT_EQ(d.unlockedSkins, (std::vector<std::string>{"a", "b", "a"})); }},
    {"null members keep fresh values", R"({"selectedSkin":null,"setting":null,"beginner":null})",
     [](const UserData& d) {
         EXPECT_EQ(d.selectedSkin, "");
         EXPECT_TRUE(d.beginner);
         EXPECT_TRUE(d.setting.music);
     }},
    {"a level entry lacking fields keeps the entry's values", R"({"levels":{"2":{"retry":3},"5":{"isCompleted":true}}})",
     [](const UserData& d) {
         // With an empty level list a fresh record holds only level 1, so entries 2 and 5 are
         // created while reading. They start locked, and the text changes just the fields it
         // names.
         EXPECT_TRUE(d.FindLevel(2)->isLocked);
         EXPECT_EQ(d.FindLevel(2)->retry, 3);
         EXPECT_TRUE(d.FindLevel(5)->isLocked);
         EXPECT_TRUE(d.FindLevel(5)->isCompleted);
     }},
    {"the key is the entry's level number", R"({"levels":{"2":{"level":8,"isLocked":false}}})",
     [](const UserData& d) {
         // A failed ASSERT leaves only this lambda, which is enough to avoid using a null entry
         // below.
         ASSERT_NE(d.FindLevel(2), nullptr);
         // The key "2" wins over the inner "level":8, so no entry 8 may appear.
         EXPECT_EQ(d.FindLevel(8), nullptr);
         EXPECT_FALSE(d.FindLevel(2)->isLocked);
     }},
    {"64-bit totals", R"({"uscore":-5,"survivalBestRecord":9223372036854775807})",
     [](const UserData& d) {
         EXPECT_EQ(d.uscore, -5);
         // This is the largest signed 64-bit number; reading it through a double would lose its
         // last digits.
         EXPECT_EQ(d.survivalBestRecord, INT64_MAX);
     }},
};

TEST_F(UserDataTest, ReadsTextsMemberByMember) {
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto d = UserData::FromJson(c.text, &error);
        // Stops the whole test at the first text that fails to parse, since check needs a record.
        ASSERT_TRUE(d.has_value()) << error;
        c.check(*d);
    }
}

TEST_F(UserDataTest, RejectsTextsThatAreNotARecord) {
    // The rows cover broken JSON, top-level values that are not objects, wrong member types and
    // numbers out of range. For example, 3000000000 exceeds the 32-bit maximum of 2147483647, and
    // 18446744073709551615 exceeds the signed 64-bit one.
    const char* bad[] = {
        "",
        "{\"beginner\":true",
        "[1,2,3]",
        "\"data\"",
        R"({"beginner":1})",
        R"({"uscore":"12"})",
        R"({"uscore":1.5})",
        R"({"currentLevelPlaying":3000000000})",
        R"({"survivalBestRecord":18446744073709551615})",
        R"({"setting":[true]})",
        R"({"setting":{"controller":"left"}})",
        R"({"levels":[]})",
        R"({"levels":{"one":{}}})",
        R"({"levels":{"1":5}})",
        R"({"levels":{"1":{"isLocked":"no"}}})",
        R"({"unlockedSkins":"blue"})",
        R"({"unlockedSkins":["blue",3]})",
        R"({"statistics":{"DeadTime":true}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(UserData::FromJson(text, &error).has_value());
        // Callers get the reason only through this string, so a rejection must not leave it empty.
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(UserDataTest, InvalidUtf8InAStringDoesNotBreakTheText) {
    UserData d(0);
    // The byte 0xFF cannot occur in UTF-8. Writing replaces it with U+FFFD, whose bytes are EF BF
    // BD, so the record stays readable at the cost of that one character.
    d.selectedSkin = "bad\xFF";
    auto back = UserData::FromJson(d.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->selectedSkin, "bad\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lumen
