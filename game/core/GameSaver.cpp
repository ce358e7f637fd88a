/*
 * Keeps the player's progress and settings in one in-memory record backed by a storage object over
 * a save store. Callers reach the record through Record(), which loads it on first use, and the
 * storage through Storage(), which builds it on first use. A change edits the record in place and
 * then calls Save(), so the edit must come first: the reload inside Save() would discard one made
 * on the old record. Score and setting changes are also announced on the bus, when there is one.
 */
#include "game/core/GameSaver.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LocalStorage.h"

namespace lumen {

std::shared_ptr<UserData> GameSaver::Data;
std::shared_ptr<SaveStore> GameSaver::store;
std::unique_ptr<IDataStorage> GameSaver::dataStorage;
EventBus* GameSaver::bus = nullptr;

void GameSaver::Open(const std::string& dataFolder, EventBus* eventBus) {
    bus = eventBus;
    // A store that is already open is kept, so a repeated call only switches the bus.
    if (store && store->IsOpen()) return;
    // A store used before Open lived only in memory; the file is what counts from now on.
    store = std::make_shared<SaveStore>();
    store->Open(dataFolder, FILE_NAME);
    // Play goes on without saving; the player hears of it once, not on every later save.
    store->SetOnWriteFailed([told = false](const std::string& message) mutable {
        // The static bus is read when the write fails, not when the callback is set. With no bus,
        // told stays false, so a later failure can still be announced.
        if (told || !bus) return;
        told = true;
        bus->Publish(SaveFailedEvent{message});
    });
    dataStorage = std::make_unique<LocalStorage>(store);
}

void GameSaver::Shutdown() {
    Data.reset();
    dataStorage.reset();
    store.reset();
    bus = nullptr;
}

// Handing out the same store that Storage() wraps keeps direct users and the facade on the same
// data.
std::shared_ptr<SaveStore> GameSaver::Store() {
    if (!store) store = std::make_shared<SaveStore>();
    return store;
}

IDataStorage& GameSaver::Storage() {
    if (!dataStorage) dataStorage = std::make_unique<LocalStorage>(Store());
    return *dataStorage;
}

UserData& GameSaver::Record() {
    if (!Data) Load();
    return *Data;
}

UserData& GameSaver::Load() {
    Data = std::make_shared<UserData>(Storage().Load());
    return *Data;
}

void GameSaver::Save() {
    // Record() loads first when Data is null, so saving before any load writes back the stored
    // record rather than dereferencing null.
    Storage().Save(Record());
    Load();
}

void GameSaver::Reset() {
    Data = std::make_shared<UserData>();
    Save();
}

void GameSaver::ChangeScore(int amount) {
    if (amount == 0) return;
    // A saved total may sit anywhere in range (the file is outside input): stop at the ends.
    int64_t& score = Record().uscore;
    // The limit is moved to the other side of the comparison so that the sum itself cannot
    // overflow. With a score 3 below the maximum and an amount of 5, score is greater than max -
    // 5, so it becomes max.
    if (amount > 0 && score > std::numeric_limits<int64_t>::max() - amount) score = std::numeric_limits<int64_t>::max();
    else if (amount < 0 && score < std::numeric_limits<int64_t>::min() - amount) score = std::numeric_limits<int64_t>::min();
    else score += amount;
    // The record already holds the new total here, so a listener calling GetScore() sees it,
    // although it is not yet written.
    if (bus) bus->Publish(ScoreChangeEvent{amount});
    Save();
}

int64_t GameSaver::GetScore() { return Record().uscore; }

int GameSaver::CurrentLevel() { return Record().currentLevelPlaying; }

LevelMap& GameSaver::GetAllLevels() { return Record().levels; }

LevelData& GameSaver::GetLevel(int level) {
    UserData& data = Record();
    // Even the read-only queries below pass through here, so asking about an unknown level adds a
    // locked entry in memory, which the next Save() writes out.
    if (LevelData* entry = data.FindLevel(level)) return *entry;
    return data.SetLevel(LevelData(level, true, false));
}

bool GameSaver::LevelIsUnlock(int level) { return !GetLevel(level).isLocked; }

bool GameSaver::IsLevelCompleted(int level) { return GetLevel(level).isCompleted; }

int GameSaver::LevelRetryTime(int level) { return GetLevel(level).retry; }

void GameSaver::SaveLevelComplete(int level) {
    LevelData& entry = GetLevel(level);
    if (entry.isCompleted) {
        Log::Info("Level " + std::to_string(level) + " is completed already!");
        return;
    }
    entry.isCompleted = true;
    Save();
}

void GameSaver::SaveLevelBest(int level, int64_t score) {
    LevelData& entry = GetLevel(level);
    // An equal score is not a new best, so it causes no write.
    if (score <= entry.bestScore) return;
    entry.bestScore = score;
    Save();
}

void GameSaver::SaveLevelRetry(int level) {
    GetLevel(level).retry += 1;
    Save();
}

void GameSaver::UnlockNextLevel(int currentlevel) {
    const int count = GameGlobalState::LEVELS_COUNT();
    if (count < currentlevel) return;
    UserData& data = Record();
    // Replaying an earlier level never moves progress back: with currentLevelPlaying at 5, winning
    // level 3 leaves it at 5. Winning the last of 10 levels sets it to 11, while the check below
    // opens no level 11.
    if (currentlevel >= data.currentLevelPlaying) data.currentLevelPlaying = currentlevel + 1;
    if (currentlevel + 1 <= count) GetLevel(currentlevel + 1).isLocked = false;
    Save();
}

void GameSaver::UnlockNextLevels(int numberUnlock) {
    int highestOpen = 1;
    // The count is taken before the loop because GetLevel may append entries while k runs through
    // level numbers.
    const int entries = static_cast<int>(Record().levels.size());
    for (int k = 1; k <= entries; ++k)
        if (!GetLevel(k).isLocked) highestOpen = k;
    if (highestOpen >= GameGlobalState::LEVELS_COUNT()) return;
    // With level 3 the highest open and numberUnlock 2, levels 4 and 5 are opened. One save after
    // the loop covers them all.
    for (int i = 0; i < numberUnlock; ++i) GetLevel(highestOpen + i + 1).isLocked = false;
    Save();
}

bool GameSaver::IsBeginner() { return Record().beginner; }

void GameSaver::CompleteBeginner() {
    Record().beginner = false;
    Save();
}

bool GameSaver::IsUnlockSurvival() { return Record().unlockSurvival; }

void GameSaver::UnlockSurvival() {
    Record().unlockSurvival = true;
    Save();
}

int64_t GameSaver::SurvivalBestRecord() { return Record().survivalBestRecord; }

void GameSaver::SaveSurvivalBestRecord(int64_t time) {
    if (time <= Record().survivalBestRecord) return;
    Record().survivalBestRecord = time;
    Save();
}

bool GameSaver::IsSkinSelected(const std::string& code) { return Record().selectedSkin == code; }

void GameSaver::SelectSkin(const std::string& code) {
    // Selecting the current skin again skips the write and reload.
    if (IsSkinSelected(code)) return;
    Record().selectedSkin = code;
    Save();
}

std::string GameSaver::SelectingSkin() { return Record().selectedSkin; }

void GameSaver::EnableMusic(bool value) {
    Record().setting.music = value;
    // Saving comes before publishing, so a listener that reads the record back finds the stored
    // value.
    Save();
    if (bus) bus->Publish(GameSettingChangeEvent{"music", value});
}

void GameSaver::EnableSound(bool value) {
    Record().setting.sound = value;
    Save();
    if (bus) bus->Publish(GameSettingChangeEvent{"sound", value});
}

void GameSaver::EnableVibration(bool value) {
    Record().setting.vibration = value;
    Save();
    if (bus) bus->Publish(GameSettingChangeEvent{"vibration", value});
}

void GameSaver::UpdateController(int value) {
    Record().setting.controller = value;
    Save();
}

// Reuses the Enable calls to push unchanged settings to listeners, at the cost of three saves;
// only listeners already registered on the bus receive them.
void GameSaver::RefreshSetting() {
    // Copy first: each Enable call saves and so replaces the record being read.
    const SettingData setting = Record().setting;
    EnableMusic(setting.music);
    EnableSound(setting.sound);
    EnableVibration(setting.vibration);
}

}  // namespace lumen
