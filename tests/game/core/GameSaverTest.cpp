/*
 * Checks how the static save service loads, changes, writes and reloads the player's record. Open
 * ties it to a folder and an event bus, Load fills `Data`, and a change is written to the file,
 * after which `Data` is a fresh copy. The service and the global level list outlive a single test,
 * so SetUp and TearDown put both back to a known state. `writes` counts what reaches the disk and
 * OnDisk reads the file through a separate store, which lets the tests tell memory and file apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/services/SaveStore.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/SaveDataObject.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

// The tests use only the length of this list, so its models stay empty. A record loaded with n
// levels has n + 1 entries: 40 levels give 41, and an empty list gives one.
void SetLevelsCount(int n) {
    GameGlobalState::levels.clear();
    for (int k = 0; k < n; ++k) GameGlobalState::levels.push_back(std::make_shared<LevelDataModel>());
}

// A temp data folder, a bus that records score and setting events, and a count of writes.
class GameSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the counter
        // does the same for the tests within one process.
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("lumen_gamesaver_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder behind, and its save file
        // would spoil the fresh start.
        fs::remove_all(dir);
        fs::create_directories(dir);
        SetLevelsCount(0);
        bus.Subscribe<ScoreChangeEvent>([this](const ScoreChangeEvent& e) { scores.push_back(e.scoreChange); });
        bus.Subscribe<GameSettingChangeEvent>([this](const GameSettingChangeEvent& e) {
            settings.push_back(e.key + "=" + (e.value ? "on" : "off"));
            // This remembers how many writes had happened when the event arrived, which shows
            // whether the save came first.
            writesAtEvent = writes;
        });
        OpenSaver();
    }
    void TearDown() override {
        // The service holds pointers to this test's bus and a callback into the test, so it has to
        // shut down before these are destroyed.
        GameSaver::Shutdown();
        SetLevelsCount(0);
        fs::remove_all(dir);
    }

    void OpenSaver() {
        GameSaver::Open(dir.string(), &bus);
        // The callback is set after each Open, so that writes are still counted after a restart.
        GameSaver::Store()->SetOnWritten([this] { ++writes; });
    }
    // Start again as after an app restart: only the file remains.
    void Restart() {
        GameSaver::Shutdown();
        OpenSaver();
        GameSaver::Load();
    }
    // What the file holds, read through a store of its own.
    UserData OnDisk() const {
        SaveStore store;
        store.Open(dir.string(), "game.data");
        auto d = UserData::FromJson(store.GetString("data", "{}"));
        EXPECT_TRUE(d.has_value());
        // A parse failure has already been reported above. The default record lets the test go on
        // without reading an empty optional.
        return d ? *d : UserData();
    }
    static std::vector<int> OpenLevels() {
        std::vector<int> open;
        for (const auto& l : GameSaver::GetAllLevels())
            if (!l.isLocked) open.push_back(l.level);
        return open;
    }

    fs::path dir;
    EventBus bus;
    std::vector<int> scores;
    std::vector<std::string> settings;
    int writes = 0;
    int writesAtEvent = -1;
};

TEST_F(GameSaverTest, DataIsNullUntilTheFirstLoad) {
    EXPECT_EQ(GameSaver::Data, nullptr);
    GameSaver::Load();
    ASSERT_NE(GameSaver::Data, nullptr);
    EXPECT_EQ(GameSaver::Data->ToJson(), UserData().ToJson());
    // Loading when there is no file yet must not create one.
    EXPECT_EQ(writes, 0);
}

TEST_F(GameSaverTest, AnOperationBeforeLoadLoadsFirst) {
    // There is deliberately no Load before this call.
    EXPECT_EQ(GameSaver::GetScore(), 0);
    EXPECT_NE(GameSaver::Data, nullptr);
}

// First start of a 40-level game: the record is loaded before the level list is known.
TEST_F(GameSaverTest, FirstStartGrowsTheLevelMapOnceTheListIsKnown) {
    GameSaver::Load();
    EXPECT_EQ(GameSaver::GetAllLevels().size(), 1u);
    EXPECT_EQ(OpenLevels(), std::vector<int>{1});

    SetLevelsCount(40);
    GameSaver::CompleteBeginner();  // the first Save writes the old map, then reloads
    // The reload that follows the save sees the 40 levels and fills the map up to 41 entries, with
    // level 1 still the only open one.
    EXPECT_EQ(GameSaver::GetAllLevels().size(), 41u);
    EXPECT_EQ(OpenLevels(), std::vector<int>{1});
    EXPECT_EQ(GameSaver::GetAllLevels().back().level, 41);
    EXPECT_EQ(OnDisk().levels.size(), 41u);  // reading alone fills in the defaults...
    {
        SaveStore store;
        store.Open(dir.string(), "game.data");
        EXPECT_EQ(store.GetString("data").find("\"2\":"), std::string::npos);  // ...the file itself has only level 1
    }
    // The map in memory is complete by now, so this second save is the one that puts all entries
    // into the file.
    GameSaver::SaveLevelRetry(1);
    SaveStore store;
    store.Open(dir.string(), "game.data");
    // This compares the raw text, so the order of the fields and their default values are part of
    // what is checked.
    EXPECT_NE(store.GetString("data").find(R"("41":{"level":41,"isLocked":true,"isCompleted":false,"retry":0})"),
              std::string::npos);
}

TEST_F(GameSaverTest, SaveReplacesDataWithAFreshCopy) {
    GameSaver::Load();
    // Holding the old record keeps it alive, so the new `Data` cannot reuse its address and the
    // comparison below is reliable.
    auto before = GameSaver::Data;
    GameSaver::UnlockSurvival();
    EXPECT_NE(GameSaver::Data, before);
    EXPECT_TRUE(GameSaver::Data->unlockSurvival);
    EXPECT_TRUE(before->unlockSurvival);  // the old copy stays valid for whoever still holds it
}

TEST_F(GameSaverTest, ChangesPersistAcrossARestart) {
    SetLevelsCount(5);
    GameSaver::Load();
    GameSaver::ChangeScore(1290);
    GameSaver::CompleteBeginner();
    GameSaver::UnlockSurvival();
    GameSaver::SaveSurvivalBestRecord(65'000);
    GameSaver::SelectSkin("nova");
    GameSaver::UpdateController(1);
    GameSaver::EnableVibration(false);
    GameSaver::SaveLevelComplete(1);
    GameSaver::UnlockNextLevel(1);
    GameSaver::SaveLevelRetry(2);

    // From here on the values can only come from the file, because the restart drops the record in
    // memory.
    Restart();
    EXPECT_EQ(GameSaver::GetScore(), 1290);
    EXPECT_FALSE(GameSaver::IsBeginner());
    EXPECT_TRUE(GameSaver::IsUnlockSurvival());
    EXPECT_EQ(GameSaver::SurvivalBestRecord(), 65'000);
    EXPECT_TRUE(GameSaver::IsSkinSelected("nova"));
    EXPECT_EQ(GameSaver::SelectingSkin(), "nova");
    EXPECT_EQ(GameSaver::Data->setting.controller, 1);
    EXPECT_FALSE(GameSaver::Data->setting.vibration);
    EXPECT_TRUE(GameSaver::IsLevelCompleted(1));
    EXPECT_TRUE(GameSaver::LevelIsUnlock(2));
    EXPECT_EQ(GameSaver::LevelRetryTime(2), 1);
    // Unlocking the level after 1 also moved the current level on to 2.
    EXPECT_EQ(GameSaver::CurrentLevel(), 2);
}

TEST_F(GameSaverTest, ResetSavesAFreshRecord) {
    SetLevelsCount(3);
    GameSaver::Load();
    GameSaver::ChangeScore(10);
    GameSaver::UnlockNextLevel(1);
    GameSaver::Reset();
    EXPECT_EQ(GameSaver::Data->ToJson(), UserData().ToJson());
    // The file is compared as well, since a reset in memory alone would bring the old record back
    // at the next start.
    EXPECT_EQ(OnDisk().ToJson(), UserData().ToJson());
}

TEST_F(GameSaverTest, ChangeScorePublishesTheAmountAndSavesUnlessItIsZero) {
    GameSaver::Load();
    // An amount of zero must neither publish an event nor write the file.
    GameSaver::ChangeScore(0);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(writes, 0);

    GameSaver::ChangeScore(150);
    GameSaver::ChangeScore(-50);
    EXPECT_EQ(scores, (std::vector<int>{150, -50}));
    // Each change is written at once, so two amounts make two writes.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(GameSaver::GetScore(), 100);
    EXPECT_EQ(OnDisk().uscore, 100);
}

TEST_F(GameSaverTest, ScoreTotalIsSixtyFourBit) {
    GameSaver::Load();
    // Each amount fits into an int, but the sum of 6,000,000,000 is beyond the 32-bit limit of
    // 2,147,483,647.
    for (int i = 0; i < 3; ++i) GameSaver::ChangeScore(2'000'000'000);
    EXPECT_EQ(GameSaver::GetScore(), 6'000'000'000);
    Restart();
    EXPECT_EQ(GameSaver::GetScore(), 6'000'000'000);
}

TEST_F(GameSaverTest, ScoreStopsAtTheEndsOfItsRange) {
    // A saved total is outside input: it may sit at the very end of the range.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    // The total stops at the limit instead of wrapping around. From 5 below the maximum, adding
    // 1000 ends at the maximum and adding 5 reaches it exactly. A step away from either end is an
    // ordinary sum.
    const struct {
        int64_t saved;
        int amount;
        int64_t expected;
    } cases[] = {
        {kMax, 1, kMax}, {kMax - 5, 1000, kMax}, {kMax - 5, 5, kMax}, {kMax, -1, kMax - 1},
        {kMin, -1, kMin}, {kMin + 5, -1000, kMin}, {kMin, 1, kMin + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " + " + std::to_string(c.amount));
        // Load returns a reference to the live record, so the total can be set directly.
        // ChangeScore then starts from it and saves the result.
        GameSaver::Load().uscore = c.saved;
        GameSaver::ChangeScore(c.amount);
        EXPECT_EQ(GameSaver::GetScore(), c.expected);
        EXPECT_EQ(OnDisk().uscore, c.expected);
    }
}

TEST_F(GameSaverTest, ARecordNestedTooDeeplyIsSetAsideLikeAnyUnreadableOne) {
    // The service is closed while the test writes the file through a store of its own, and reads
    // that file when it is opened again.
    GameSaver::Shutdown();
    {
        SaveStore store;
        store.Open(dir.string(), "game.data");
        // The brackets are balanced, so it is the depth of 100,000 arrays, far over the limit of
        // 64, that makes the record unreadable.
        store.SetString("data", "{\"levels\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
        ASSERT_TRUE(store.WriteToDisk());
    }
    LogCapture log;
    OpenSaver();
    EXPECT_EQ(GameSaver::Load().ToJson(), UserData().ToJson());
    EXPECT_TRUE(log.ContainsText("nested deeper than 64 levels"));
    GameSaver::ChangeScore(3);
    Restart();  // the next start reads the fresh record, not the deep text again
    EXPECT_EQ(GameSaver::GetScore(), 3);
}

TEST_F(GameSaverTest, GetLevelAddsAMissingEntryWithoutSaving) {
    GameSaver::Load();
    // The reference points into the current record, so it must not be used after the Load further
    // down replaces that record.
    const LevelData& added = GameSaver::GetLevel(99);
    EXPECT_EQ(added.level, 99);
    EXPECT_TRUE(added.isLocked);
    EXPECT_FALSE(added.isCompleted);
    EXPECT_EQ(writes, 0);
    // The level list is empty in this test, so the entries are level 1 and the added 99.
    EXPECT_EQ(GameSaver::GetAllLevels().size(), 2u);
    GameSaver::Load();  // never saved, so gone after a reload
    EXPECT_EQ(GameSaver::GetAllLevels().size(), 1u);
}

TEST_F(GameSaverTest, CompletingACompletedLevelOnlyLogs) {
    SetLevelsCount(3);
    GameSaver::Load();
    GameSaver::SaveLevelComplete(3);
    EXPECT_EQ(writes, 1);
    LogCapture log;
    GameSaver::SaveLevelComplete(3);
    // The count is still 1, so the second call did not write.
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(log.ContainsText("Level 3 is completed already!"));
    EXPECT_TRUE(OnDisk().FindLevel(3)->isCompleted);
}

// One row of the test below: `furthest` is put into the record first, `won` is passed to the call,
// and `saved` tells whether the call may write.
struct UnlockNextCase {
    const char* name;
    int furthest;  // currentLevelPlaying before
    int won;
    int expectedFurthest;
    std::vector<int> expectedOpen;
    bool saved;
};

TEST_F(GameSaverTest, UnlockNextLevel) {
    // Winning level 2 with 4 as the furthest opens level 3 but leaves the furthest at 4, since it
    // never moves back. Winning level 5 of 5 moves the furthest to 6, while entry 6 stays locked.
    // Level 6 is beyond the list, so nothing changes.
    const UnlockNextCase cases[] = {
        {"first win", 1, 1, 2, {1, 2}, true},
        {"replaying an old level still opens the next", 4, 2, 4, {1, 3}, true},
        {"last level moves past the end and opens nothing", 5, 5, 6, {1}, true},
        {"beyond the list does nothing", 1, 6, 1, {1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevelsCount(5);
        GameSaver::Reset();
        GameSaver::Data->currentLevelPlaying = c.furthest;
        GameSaver::Save();
        // The count is taken after the preparing saves, so only the tested call can raise it.
        const int before = writes;
        GameSaver::UnlockNextLevel(c.won);
        EXPECT_EQ(GameSaver::CurrentLevel(), c.expectedFurthest);
        EXPECT_EQ(OpenLevels(), c.expectedOpen);
        EXPECT_EQ(writes > before, c.saved);
        // Five levels keep their six entries, whatever was won.
        EXPECT_EQ(GameSaver::GetAllLevels().size(), 6u);
    }
}

// One row of the test below: the levels opened beforehand, how many more to open, the levels open
// afterwards, and whether the call may write.
struct UnlockManyCase {
    const char* name;
    std::vector<int> openBefore;
    int number;
    std::vector<int> expectedOpen;
    bool saved;
};

TEST_F(GameSaverTest, UnlockNextLevels) {
    // With 1 and 4 open, one more opens 5 and leaves 2 and 3 locked. With 1 to 4 open, three more
    // open 5, 6 and 7, although the map has only six entries, so entry 7 is added. Once level 5,
    // the last of the list, is open, the call does nothing.
    const UnlockManyCase cases[] = {
        {"opens the one after the highest open", {1, 2}, 1, {1, 2, 3}, true},
        {"counts from the highest open, not the first locked", {1, 4}, 1, {1, 4, 5}, true},
        {"may go past the list, adding entries", {1, 2, 3, 4}, 3, {1, 2, 3, 4, 5, 6, 7}, true},
        {"last level open does nothing", {1, 5}, 1, {1, 5}, false},
        {"every entry open does nothing", {1, 2, 3, 4, 5, 6}, 1, {1, 2, 3, 4, 5, 6}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevelsCount(5);
        GameSaver::Reset();
        // GetLevel returns a reference into the record, so this opens the stored entry itself, and
        // the Save below keeps it.
        for (int k : c.openBefore) GameSaver::GetLevel(k).isLocked = false;
        GameSaver::Save();
        const int before = writes;
        GameSaver::UnlockNextLevels(c.number);
        EXPECT_EQ(OpenLevels(), c.expectedOpen);
        // Unlike UnlockNextLevel, this call opens levels without moving the current one.
        EXPECT_EQ(GameSaver::CurrentLevel(), 1);
        EXPECT_EQ(writes > before, c.saved);
    }
}

TEST_F(GameSaverTest, SurvivalRecordIsSavedOnlyWhenBeaten) {
    GameSaver::Load();
    GameSaver::SaveSurvivalBestRecord(1000);
    const int before = writes;
    // An equal time is not a new record, so 1000 must not write either.
    for (int64_t time : {1000, 999, 0}) GameSaver::SaveSurvivalBestRecord(time);
    EXPECT_EQ(writes, before);
    GameSaver::SaveSurvivalBestRecord(1001);
    EXPECT_EQ(writes, before + 1);
    EXPECT_EQ(GameSaver::SurvivalBestRecord(), 1001);
}

TEST_F(GameSaverTest, SelectingTheSelectedSkinDoesNotSave) {
    GameSaver::Load();
    EXPECT_TRUE(GameSaver::IsSkinSelected(""));
    GameSaver::SelectSkin("nova");
    GameSaver::SelectSkin("nova");
    // Two calls make one write, because the second finds the skin already selected.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(GameSaver::IsSkinSelected("comet"));
}

TEST_F(GameSaverTest, SettingsAreSavedBeforeTheirEventIsPublished) {
    GameSaver::Load();
    GameSaver::EnableMusic(false);
    EXPECT_EQ(settings, std::vector<std::string>{"music=off"});
    // Had the event been published first, the count seen by the handler would still be 0.
    EXPECT_EQ(writesAtEvent, 1);
    EXPECT_FALSE(OnDisk().setting.music);
}

TEST_F(GameSaverTest, RefreshSettingRepublishesMusicSoundVibrationInOrder) {
    GameSaver::Load();
    GameSaver::EnableSound(false);
    // This drops the event from EnableSound, so that only the three repeated ones are compared.
    settings.clear();
    GameSaver::RefreshSetting();
    EXPECT_EQ(settings, (std::vector<std::string>{"music=on", "sound=off", "vibration=on"}));
}

TEST_F(GameSaverTest, WorksWithoutABus) {
    GameSaver::Shutdown();
    // Without a bus there is nobody to tell, but the changes must still reach the file.
    GameSaver::Open(dir.string(), nullptr);
    GameSaver::Load();
    GameSaver::ChangeScore(5);
    GameSaver::EnableMusic(false);
    EXPECT_EQ(OnDisk().uscore, 5);
}

TEST_F(GameSaverTest, CorruptSaveFileStartsFreshAndIsKeptAside) {
    GameSaver::Shutdown();
    // The text is written straight into the save file while the service is closed, and the next
    // Load has to cope with it.
    std::ofstream(dir / "game.data") << "garbage";
    LogCapture log;
    OpenSaver();
    EXPECT_EQ(GameSaver::Load().ToJson(), UserData().ToJson());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The unreadable file is kept under another name, which frees the normal one for the next
    // save.
    EXPECT_TRUE(fs::exists(dir / "game.data.corrupt"));
    GameSaver::ChangeScore(7);
    EXPECT_EQ(OnDisk().uscore, 7);
}

TEST_F(GameSaverTest, SaveDataObjectEditsTheSameSavedRecord) {
    GameSaver::Load();
    GameSaver::ChangeScore(40);
    SaveDataObject inspector;
    // The object is created by hand and not by a scene, so the test has to call Awake itself to
    // fetch the record.
    inspector.Awake();
    ASSERT_NE(inspector.userData, nullptr);
    EXPECT_EQ(inspector.userData->uscore, 40);

    // This second hold on the record keeps it alive through SaveData, so a changed pointer really
    // means another object.
    auto edited = inspector.userData;
    edited->uscore = 99;
    inspector.SaveData();
    EXPECT_NE(inspector.userData, edited);  // reloaded after writing
    EXPECT_EQ(inspector.userData->uscore, 99);
    EXPECT_EQ(GameSaver::Load().uscore, 99);
}

}  // namespace
}  // namespace lumen
