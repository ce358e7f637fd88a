/*
 * Checks how the user record is saved, loaded, reset and rescued when its text cannot be read,
 * using real files in a temporary directory. LocalStorage turns the record into JSON under the key
 * "data" of a SaveStore, and the store writes the file. Opening a second store on the same
 * directory stands for a restart, so what it returns must have come from disk. The global level
 * list is cleared around each test because it shapes a fresh record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/SaveStore.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LocalStorage.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test binaries running side by side, and the counter separates
        // tests within one process.
        dir = fs::temp_directory_path() /
              ("lumen_localstorage_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameGlobalState::levels.clear();
    }
    void TearDown() override {
        fs::remove_all(dir);
        GameGlobalState::levels.clear();
    }

    std::shared_ptr<SaveStore> OpenStore() const {
        auto store = std::make_shared<SaveStore>();
        store->Open(dir.string(), "game.data");
        return store;
    }

    fs::path dir;
};

TEST_F(LocalStorageTest, WithNothingStoredLoadGivesAFreshRecordAndWritesNothing) {
    LocalStorage storage(OpenStore());
    EXPECT_EQ(storage.Load().ToJson(), UserData().ToJson());
    // Loading must not create the file; only a save, a reset or the rescue of a bad text writes.
    EXPECT_FALSE(fs::exists(dir / "game.data"));
}

TEST_F(LocalStorageTest, SavedRecordIsReadBackFromTheFileAndIsNotPlainTextThere) {
    UserData d;
    d.uscore = 1290;
    d.selectedSkin = "Étoile";
    d.setting.controller = 1;
    LocalStorage(OpenStore()).Save(d);

    LocalStorage reopened(OpenStore());
    EXPECT_EQ(reopened.Load().ToJson(), d.ToJson());
    EXPECT_EQ(reopened.Store().AllPairs().size(), 1u);

    std::ifstream in(dir / "game.data", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string wide;  // the JSON as UTF-16LE, as it would sit in the file unscrambled
    // ASCII letters in UTF-16LE are the letter followed by a zero byte, so the plain search above
    // would miss them.
    for (char c : std::string("currentLevelPlaying")) wide += std::string{c, '\0'};
    EXPECT_EQ(raw.find("currentLevelPlaying"), std::string::npos);
    EXPECT_EQ(raw.find(wide), std::string::npos);
}

TEST_F(LocalStorageTest, ResetStoresAFreshRecord) {
    auto store = OpenStore();
    LocalStorage storage(store);
    UserData d;
    d.uscore = 5;
    storage.Save(d);
    storage.Reset();
    EXPECT_EQ(LocalStorage(OpenStore()).Load().ToJson(), UserData().ToJson());
}

// The store's file is ours, yet a bad text must never vanish: it is kept beside the record.
TEST_F(LocalStorageTest, UnreadableTextIsKeptAsideAndAFreshRecordIsStored) {
    // The text is valid JSON, but "beginner" is not a boolean. That rejects the whole record, so
    // the readable uscore of 777 is not carried over either.
    const std::string bad = R"({"beginner":"yes","uscore":777})";
    {
        auto store = OpenStore();
        store->SetString("data", bad);
        store->WriteToDisk();
    }
    LogCapture log;
    LocalStorage storage(OpenStore());
    const UserData d = storage.Load();
    EXPECT_EQ(d.ToJson(), UserData().ToJson());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsText("data.corrupt"));

    // Already on disk: a restart finds the bad text aside and a good record in place.
    log.Clear();
    auto again = OpenStore();
    EXPECT_EQ(again->GetString("data.corrupt"), bad);
    EXPECT_EQ(again->GetString("data"), UserData().ToJson());
    // The bad text was replaced on the first load, so the next one must find a good record and
    // report nothing.
    LocalStorage(again).Load();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalStorageTest, EachDifferentBadTextGetsItsOwnKey) {
    auto store = OpenStore();
    LocalStorage storage(store);
    // The first text goes to data.corrupt and the second to data.corrupt.1. The third repeats the
    // first, so it reuses the copy already kept and adds no key.
    for (const char* bad : {"not json", "[]", "not json"}) {
        store->SetString("data", bad);
        storage.Load();
    }
    std::vector<std::string> keys;
    for (const auto& [k, v] : store->AllPairs()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"data", "data.corrupt", "data.corrupt.1"}));
    EXPECT_EQ(store->GetString("data.corrupt"), "not json");
    EXPECT_EQ(store->GetString("data.corrupt.1"), "[]");
}

}  // namespace
}  // namespace lumen
