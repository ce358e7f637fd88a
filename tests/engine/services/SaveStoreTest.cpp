/*
 * Checks a key-value store that keeps its pairs in memory and writes them as one checksummed
 * binary file. The round-trip tests open a store in the fixture's private folder, set strings,
 * write, then open a second store on the same file and compare. Failure tests pass a writer
 * callback to the constructor to act as a bad disk, while corruption tests mostly start from
 * Encode's output and damage chosen bytes. Open must come before WriteToDisk, and a file that
 * can't be decoded is moved aside, not deleted.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/SaveStore.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter body leaves no tail of the old file.
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// UTF-16LE bytes of an ASCII text, optionally XOR-ed per code unit.
std::vector<uint8_t> Utf16Bytes(const std::string& ascii, uint16_t mask = 0) {
    std::vector<uint8_t> out;
    for (char c : ascii) {
        // The cast to unsigned char stops a negative char from sign-extending into the high byte.
        // One char becomes one code unit, so only ASCII input gives true UTF-16: with mask 0, 'd'
        // (0x64) becomes 64 00.
        const uint16_t u = static_cast<uint16_t>(static_cast<unsigned char>(c) ^ mask);
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

// An empty needle matches at begin(), so the result is then true unless hay is empty too.
bool ContainsBytes(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// The checksum the file ends with, so hand-made bodies get past it and reach the length checks.
void Reseal(std::vector<uint8_t>& bytes) {
    // Under four bytes there is no room for a checksum, so the buffer stays as it is.
    if (bytes.size() < 4) return;
    // 32-bit FNV-1a over all but the last four bytes, relying on unsigned wrap-around. The bound
    // is i + 4 < size, so nothing is subtracted from an unsigned size.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i + 4 < bytes.size(); ++i) h = (h ^ bytes[i]) * 16777619u;
    // Stored low byte first: h = 0x11223344 is written as 44 33 22 11.
    for (int k = 0; k < 4; ++k) bytes[bytes.size() - 4 + k] = static_cast<uint8_t>((h >> (8 * k)) & 0xFF);
}

// Gives each test an empty folder of its own. The process id separates test programs running at
// once, and the static counter separates tests within one process.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("lumen_savestore_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path File() const { return dir / "game.data"; }
    // Sorted because directory_iterator has no defined order. Comparing the whole list also
    // catches stray temp files.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// Covers multi-byte text, an emoji that needs two UTF-16 units, an empty value and a non-ASCII
// key.
const SaveStore::Pairs kSample = {
    {"data", "{\"selectedSkin\":\"Étoile\",\"n\":1}"},
    {"achievements", "日本語 and an emoji 😀"},
    {"empty", ""},
    {"ключ", "значение"},
};

TEST_F(SaveStoreTest, PairsSurviveAWriteAndReopenInOrder) {
    {
        // The inner scope destroys the writing store, so the second one can get the pairs only
        // from disk.
        SaveStore store;
        store.Open(dir.string(), "game.data");
        for (auto& [k, v] : kSample) store.SetString(k, v);
        ASSERT_TRUE(store.WriteToDisk());
    }
    SaveStore reopened;
    reopened.Open(dir.string(), "game.data");
    EXPECT_EQ(reopened.AllPairs(), kSample);
    EXPECT_EQ(Listing(), std::vector<std::string>{"game.data"});  // no temp file left behind
}

TEST_F(SaveStoreTest, ValuesAreScrambledOnDiskAndKeysAreNot) {
    SaveStore store;
    store.Open(dir.string(), "game.data");
    const std::string json = "{\"beginner\":true,\"uscore\":1290}";
    store.SetString("data", json);
    ASSERT_TRUE(store.WriteToDisk());

    const auto raw = ReadBytes(File());
    // Neither the UTF-16 nor the 8-bit form of the value may appear, but the same text XOR-ed with
    // SCRAMBLE_KEY must. That pins the on-disk format, not just the absence of plain text.
    EXPECT_FALSE(ContainsBytes(raw, Utf16Bytes(json)));
    EXPECT_FALSE(ContainsBytes(raw, std::vector<uint8_t>(json.begin(), json.end())));
    EXPECT_TRUE(ContainsBytes(raw, Utf16Bytes(json, SaveStore::SCRAMBLE_KEY)));
    EXPECT_TRUE(ContainsBytes(raw, Utf16Bytes("data")));
}

TEST_F(SaveStoreTest, SetAndGetFollowKeyRules) {
    SaveStore store;
    store.Open(dir.string(), "game.data");
    // An empty key is not stored, so it is missing from AllPairs() and reads back as the default.
    store.SetString("", "ignored");
    store.SetString("a", "1");
    store.SetString("b", "2");
    store.SetString("a", "3");  // replaces in place, keeps the order
    EXPECT_EQ(store.AllPairs(), (SaveStore::Pairs{{"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(store.GetString("a", "x"), "3");
    EXPECT_EQ(store.GetString("missing", "x"), "x");
    EXPECT_EQ(store.GetString("", "x"), "x");
    EXPECT_EQ(store.GetString("missing"), "");
}

TEST_F(SaveStoreTest, OnlyTheFirstOpenHasAnEffect) {
    fs::create_directories(dir / "other");
    {
        SaveStore first;
        first.Open(dir.string(), "game.data");
        first.SetString("k", "v");
        first.WriteToDisk();
    }
    SaveStore store;
    store.Open(dir.string(), "game.data");
    // This folder exists, so the second Open is ignored because the store is already open, not
    // because the path is bad.
    store.Open((dir / "other").string(), "x.data");
    EXPECT_EQ(store.FilePath(), File());
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(SaveStoreTest, NothingIsWrittenWithoutPairsOrBeforeOpen) {
    SaveStore unopened;
    unopened.SetString("k", "v");
    // A pair alone isn't enough: before Open there is no path to write to.
    EXPECT_FALSE(unopened.WriteToDisk());

    SaveStore store;
    store.Open(dir.string(), "game.data");
    // Opened but empty: the write reports false and must not create a file.
    EXPECT_FALSE(store.WriteToDisk());
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SaveStoreTest, CreatesAMissingDataFolderOnFirstWrite) {
    SaveStore store;
    // Two levels are missing, so creating just the last folder would not be enough.
    store.Open((dir / "nested" / "deeper").string(), "game.data");
    store.SetString("k", "v");
    ASSERT_TRUE(store.WriteToDisk());
    EXPECT_TRUE(fs::exists(dir / "nested" / "deeper" / "game.data"));
}

TEST_F(SaveStoreTest, InvalidUtf8IsReplacedSoMemoryMatchesWhatIsReadBack) {
    // The literal is split before "end" because \xFF followed by e would be read as one longer hex
    // escape. Four bytes are invalid: C3 without its continuation, FF, and E2 82 cut short of a
    // third byte. Hence four replacement characters.
    const std::string bad = std::string("ok\xC3") + "\xFF" + "end\xE2\x82";
    SaveStore store;
    store.Open(dir.string(), "game.data");
    store.SetString("k", bad);
    const std::string fffd = "\xEF\xBF\xBD";  // one per byte that is not part of a valid sequence
    EXPECT_EQ(store.GetString("k"), "ok" + fffd + fffd + "end" + fffd + fffd);
    ASSERT_TRUE(store.WriteToDisk());
    SaveStore reopened;
    reopened.Open(dir.string(), "game.data");
    EXPECT_EQ(reopened.GetString("k"), store.GetString("k"));
}

// A disk that fails part-way through the temp file: the old save must stay as it was.
TEST_F(SaveStoreTest, FailedWriteKeepsThePreviousFileIntact) {
    {
        SaveStore store;
        store.Open(dir.string(), "game.data");
        store.SetString("data", "old");
        ASSERT_TRUE(store.WriteToDisk());
    }
    const auto before = ReadBytes(File());

    bool failNext = true;
    SaveStore store([&](const fs::path& path, const std::vector<uint8_t>& bytes) {
        // While failNext is set, the writer stores the first half and reports failure. The flag is
        // captured by reference, so the same store can be switched to the real writer later.
        if (!failNext) return SaveStore::WriteFileDurably(path, bytes);
        WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
        return false;
    });
    store.Open(dir.string(), "game.data");
    store.SetString("data", "new and longer than before");
    LogCapture log;
    EXPECT_FALSE(store.WriteToDisk());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadBytes(File()), before);
    // The half-written bytes went to another path, and the store removed that file after the
    // failure.
    EXPECT_EQ(Listing(), std::vector<std::string>{"game.data"});

    failNext = false;  // the in-memory pairs are still there for the next attempt
    ASSERT_TRUE(store.WriteToDisk());
    SaveStore reopened;
    reopened.Open(dir.string(), "game.data");
    EXPECT_EQ(reopened.GetString("data"), "new and longer than before");
}

TEST_F(SaveStoreTest, OnWrittenRunsOnlyAfterASuccessfulWrite) {
    int calls = 0;
    bool fail = true;
    SaveStore store([&](const fs::path& p, const std::vector<uint8_t>& b) {
        // The && short-circuits, so a failing attempt doesn't touch the disk.
        return !fail && SaveStore::WriteFileDurably(p, b);
    });
    store.SetOnWritten([&] { ++calls; });
    store.Open(dir.string(), "game.data");
    store.SetString("k", "v");
    store.WriteToDisk();
    EXPECT_EQ(calls, 0);
    fail = false;
    store.WriteToDisk();
    EXPECT_EQ(calls, 1);
}

TEST_F(SaveStoreTest, AFailedWriteSaysWhyAndTellsTheGame) {
    std::vector<std::string> told;
    SaveStore store;
    store.SetOnWriteFailed([&](const std::string& message) { told.push_back(message); });
    store.Open(dir.string(), "game.data");
    store.SetString("k", "v");
    // A folder where the file should be: the rename fails, and its cause must survive the
    // clean-up of the temp file that follows it.
    fs::create_directories(File() / "occupied");
    LogCapture log;
    EXPECT_FALSE(store.WriteToDisk());
    ASSERT_EQ(told.size(), 1u);
    // The text belongs to EISDIR, the error rename gives when a file would replace a directory.
    EXPECT_NE(told[0].find("could not be replaced (Is a directory)"), std::string::npos) << told[0];
    EXPECT_EQ(store.LastWriteError(), told[0]);
    EXPECT_TRUE(log.ContainsText("(Is a directory)"));
    EXPECT_FALSE(fs::exists(dir / "game.data.tmp"));

    fs::remove_all(File());
    EXPECT_TRUE(store.WriteToDisk());
    // A later success clears the stored error and doesn't call the failure handler again.
    EXPECT_EQ(store.LastWriteError(), "");
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(SaveStoreTest, AWriterFailureCarriesTheSystemError) {
    SaveStore store([](const fs::path&, const std::vector<uint8_t>&) {
        // The writer's bool has no room for a cause, so errno carries it. The store has to pick it
        // up before another call overwrites it.
        errno = ENOSPC;
        return false;
    });
    store.Open(dir.string(), "game.data");
    store.SetString("k", "v");
    LogCapture log;
    EXPECT_FALSE(store.WriteToDisk());
    EXPECT_NE(store.LastWriteError().find("could not be written (No space left on device)"), std::string::npos)
        << store.LastWriteError();
}

std::vector<uint8_t> ValidFile() { return SaveStore::Encode(kSample); }

// make is a plain function pointer, which works because the lambdas capture nothing. The bytes are
// built when a case runs, not during static initialisation.
struct CorruptCase {
    const char* name;
    std::vector<uint8_t> (*make)();
};

// Cases that call Reseal carry a matching checksum, so some other check has to catch them.
// "flipped byte" keeps the old checksum, so there the checksum itself is on trial.
const CorruptCase kCorrupt[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }},
    {"plain text", [] { std::string s = "{\"beginner\":true}"; return std::vector<uint8_t>(s.begin(), s.end()); }},
    {"bad magic",
     [] {
         auto b = ValidFile();
         b[0] = 'X';
         Reseal(b);
         return b;
     }},
    {"future version",
     [] {
         auto b = ValidFile();
         b[4] = 9;
         Reseal(b);
         return b;
     }},
    {"truncated", [] { auto b = ValidFile(); b.erase(b.end() - 7, b.end()); return b; }},
    {"flipped byte", [] { auto b = ValidFile(); b[b.size() / 2] ^= 0x40; return b; }},
    {"huge pair count",
     [] {
         auto b = ValidFile();
         // Bytes 6 to 9 hold the pair count. A count of 0xFFFFFFFF must be refused, as the body
         // can't hold that many pairs.
         b[6] = b[7] = b[8] = b[9] = 0xFF;
         Reseal(b);
         return b;
     }},
    {"huge key length",
     [] {
         auto b = ValidFile();
         // The first key's length follows the count, so it sits at bytes 10 to 13.
         b[10] = b[11] = b[12] = b[13] = 0xFF;
         Reseal(b);
         return b;
     }},
    {"value over the length limit",
     [] { return SaveStore::Encode({{"data", std::string(SaveStore::MAX_STRING_UNITS + 1, 'x')}}); }},
    {"trailing bytes",
     [] {
         auto b = ValidFile();
         // Inserted ahead of the checksum, so the three bytes count as body left over after the
         // last pair.
         b.insert(b.end() - 4, {1, 2, 3});
         Reseal(b);
         return b;
     }},
};

TEST_F(SaveStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (const auto& c : kCorrupt) {
        SCOPED_TRACE(c.name);
        // A fresh folder each round keeps the plain .corrupt name free. Otherwise later cases
        // would end up under numbered names.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto bytes = c.make();
        WriteBytes(File(), bytes);

        LogCapture log;
        SaveStore store;
        store.Open(dir.string(), "game.data");
        EXPECT_TRUE(store.AllPairs().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsText("game.data.corrupt"));
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(ReadBytes(dir / "game.data.corrupt"), bytes);
    }
}

TEST_F(SaveStoreTest, EarlierCorruptCopiesAreNotOverwritten) {
    // Three different lengths, so each copy shows which round it came from. Each Open moves
    // game.data away, and the next round writes it anew.
    const std::vector<std::vector<uint8_t>> bad = {{1}, {2, 2}, {3, 3, 3}};
    for (const auto& b : bad) {
        WriteBytes(File(), b);
        SaveStore store;
        store.Open(dir.string(), "game.data");
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"game.data.corrupt", "game.data.corrupt.1", "game.data.corrupt.2"}));
    EXPECT_EQ(ReadBytes(dir / "game.data.corrupt"), bad[0]);
    EXPECT_EQ(ReadBytes(dir / "game.data.corrupt.2"), bad[2]);
}

TEST_F(SaveStoreTest, AfterACorruptFileTheNextWriteCreatesAGoodOne) {
    WriteBytes(File(), {0xDE, 0xAD});
    SaveStore store;
    store.Open(dir.string(), "game.data");
    store.SetString("data", "fresh");
    ASSERT_TRUE(store.WriteToDisk());
    SaveStore reopened;
    reopened.Open(dir.string(), "game.data");
    EXPECT_EQ(reopened.GetString("data"), "fresh");
    EXPECT_TRUE(fs::exists(dir / "game.data.corrupt"));
}

// Decode must reject or accept any bytes without reading out of bounds or allocating wildly;
// resealing the checksum lets garbled bodies reach the length checks.
TEST(SaveStoreDecode, SurvivesTruncatedAndGarbledInput) {
    const auto valid = ValidFile();
    ASSERT_TRUE(SaveStore::Decode(valid).has_value());
    // Each prefix is tried twice: as cut, and with its last four bytes turned into a matching
    // checksum. Below four bytes Reseal changes nothing, so both tries see the same input.
    for (size_t n = 0; n < valid.size(); ++n) {
        std::vector<uint8_t> cut(valid.begin(), valid.begin() + n);
        EXPECT_FALSE(SaveStore::Decode(cut).has_value()) << "prefix " << n;
        Reseal(cut);
        EXPECT_FALSE(SaveStore::Decode(cut).has_value()) << "resealed prefix " << n;
    }
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        auto b = valid;
        const int flips = 1 + round % 6;
        // Offsets run from 6 to size - 5, so the magic and version stay valid and the checksum is
        // left to Reseal. A round picks one to six bytes, though a random byte may equal the old
        // one.
        for (int f = 0; f < flips; ++f) b[6 + rng() % (b.size() - 10)] = static_cast<uint8_t>(byte(rng));
        Reseal(b);
        std::string error;
        auto pairs = SaveStore::Decode(b, &error);
        if (pairs) {
            ++accepted;
            // Whatever is accepted must itself encode back to the same bytes' meaning.
            EXPECT_EQ(SaveStore::Decode(SaveStore::Encode(*pairs)), pairs);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // Flips inside string bodies keep the structure valid, so some rounds must be accepted.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace lumen
