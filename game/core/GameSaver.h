#pragma once
// The static facade over the saved record. Every operation that changes the record ends with
// Save(), which writes the whole record and then replaces Data with a copy read back from the
// store: a LevelData&, LevelMap& or SettingData obtained before a change must not be used
// after it; fetch again instead.
//
// Set-up: Open(dataFolder, bus) once at start-up (the store reads "<dataFolder>/game.data"),
// then Load(). Data is null until the first Load(). Used before Open, the facade works on a
// store kept only in memory (nothing reaches the disk). Any operation made while Data is null
// loads first. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/events/EventBus.h"
#include "engine/services/SaveStore.h"
#include "game/core/IDataStorage.h"
#include "game/core/UserData.h"

namespace lumen {

/// Published once per run, on the first save that could not be written (`message` says why).
struct SaveFailedEvent {
    std::string message;
};

class GameSaver {
public:
    static constexpr const char* FILE_NAME = "game.data";

    /// The current record; null until the first Load(). Replaced by every Save().
    static std::shared_ptr<UserData> Data;

    /// Opens the save store on `dataFolder`/game.data (only the first call opens it) and makes
    /// `bus` (may be null; not owned, must outlive its use here) the bus for score and setting
    /// events. Does not load. The first write that fails publishes SaveFailedEvent on `bus`.
    static void Open(const std::string& dataFolder, EventBus* bus);
    /// Forgets the store, the storage, the bus and Data (tests, app shutdown).
    static void Shutdown();
    /// The store the record lives in (created in memory if Open was never called).
    static std::shared_ptr<SaveStore> Store();

    /// Data = a freshly read record; returns it.
    static UserData& Load();
    /// Writes Data, then reloads it.
    static void Save();
    /// Data = a fresh record, saved.
    static void Reset();

    /// Adds `amount` to the total score, publishes ScoreChangeEvent and saves; 0 does nothing.
    static void ChangeScore(int amount);
    static int64_t GetScore();
    static int CurrentLevel();

    /// Every saved level in insertion order (valid until the next Save/Load).
    static LevelMap& GetAllLevels();
    /// The entry of `level`; a missing one is added locked and not completed, unsaved.
    /// The reference is valid until the next Save/Load or GetLevel of a new level.
    static LevelData& GetLevel(int level);
    static bool LevelIsUnlock(int level);
    static bool IsLevelCompleted(int level);
    static int LevelRetryTime(int level);
    /// Marks `level` completed and saves; a completed level is only logged.
    static void SaveLevelComplete(int level);
    /// Keeps `score` as the level's best win bonus when it beats the saved one, and saves.
    static void SaveLevelBest(int level, int64_t score);
    static void SaveLevelRetry(int level);
    /// After winning or skipping `currentlevel`: advances the furthest level and opens the next.
    static void UnlockNextLevel(int currentlevel);
    /// Opens `numberUnlock` levels after the highest open one, unless that is the last level.
    static void UnlockNextLevels(int numberUnlock);

    static bool IsBeginner();
    static void CompleteBeginner();
    static bool IsUnlockSurvival();
    static void UnlockSurvival();
    /// Longest survival run in milliseconds.
    static int64_t SurvivalBestRecord();
    /// Stores `time` (milliseconds) only when it beats the record.
    static void SaveSurvivalBestRecord(int64_t time);

    static bool IsSkinSelected(const std::string& code);
    static void SelectSkin(const std::string& code);
    static std::string SelectingSkin();

    /// Each sets the setting, saves, then publishes GameSettingChangeEvent{"music"|"sound"|"vibration", v}.
    static void EnableMusic(bool value);
    static void EnableSound(bool value);
    static void EnableVibration(bool value);
    /// Joystick side, 1 or 2.
    static void UpdateController(int value);
    /// Re-publishes the saved music, sound and vibration settings, in that order.
    static void RefreshSetting();

private:
    static UserData& Record();
    static IDataStorage& Storage();

    static std::shared_ptr<SaveStore> store;
    static std::unique_ptr<IDataStorage> dataStorage;
    static EventBus* bus;
};

}  // namespace lumen
