/*
 * Takes a recorded run through InputLog's binary form and back, then feeds Decode damaged copies
 * of the same bytes. Sample builds the log that both tests encode. The damage cases depend on the
 * layout, whose last four bytes are a checksum over everything before them, so most of them
 * recompute it after the change to get past that check and reach the one they aim at.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/InputLog.h"

namespace lumen {
namespace {

InputLog Sample() {
    InputLog log;
    // The seed fills all 64 bits, so losing its upper half would show.
    log.seed = 0xFEEDFACECAFEBEEFULL;
    log.setup = "scene=\nlevel=3\nbot=0\n";
    // The explicit length of 9 keeps the bytes after the leading zero, where a plain C string
    // would end. The second file is empty, to show that a file without contents is kept too.
    log.files = {{"game.data", std::string("\0\1\2binary", 9)}, {"achievements.data", ""}};
    log.steps = 500;
    StepInput first;
    first.step = 0;
    first.screen = {1280, 590};
    StepInput touch;
    touch.step = 40;
    touch.screen = {1280, 590};
    touch.focusChange = -1;
    // The fractions are exact in binary, so they can be compared for equality. The second position
    // lies far outside the screen and has to survive unclamped.
    touch.pointers = {{1, PointerPhase::Down, {640.5f, 300.25f}}, {1, PointerPhase::Up, {-3, 1e9f}}};
    touch.keys = {{"Left", true}, {"Escape", false}};
    log.records = {first, touch};
    return log;
}

// Comparing the encodings covers the fields the test does not name, but a field that Encode left
// out would go unnoticed here, which is why the test also compares fields directly.
bool Same(const InputLog& a, const InputLog& b) { return a.Encode() == b.Encode(); }

// What the checksum would be for these bytes, so that a garbled body reaches the field checks.
void Reseal(std::vector<uint8_t>& b) {
    // This is 32-bit FNV-1a over all but the last four bytes. The buffer must hold at least four
    // bytes, or the unsigned subtraction in the loop's bound wraps round.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < b.size() - 4; ++i) h = (h ^ b[i]) * 16777619u;
    std::memcpy(b.data() + b.size() - 4, &h, 4);
}

TEST(InputLog, EveryFieldSurvivesTheFile) {
    const InputLog log = Sample();
    std::string error;
    const auto back = InputLog::Decode(log.Encode(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, log.seed);
    EXPECT_EQ(back->setup, log.setup);
    EXPECT_EQ(back->files, log.files);
    EXPECT_EQ(back->steps, 500u);
    ASSERT_EQ(back->records.size(), 2u);
    const StepInput& t = back->records[1];
    EXPECT_EQ(t.step, 40u);
    EXPECT_EQ(t.screen.height, 590);
    EXPECT_EQ(t.focusChange, -1);
    ASSERT_EQ(t.pointers.size(), 2u);
    EXPECT_EQ(t.pointers[0].position, Vec2(640.5f, 300.25f));
    EXPECT_EQ(t.pointers[1].phase, PointerPhase::Up);
    ASSERT_EQ(t.keys.size(), 2u);
    EXPECT_EQ(t.keys[1].key, "Escape");
    EXPECT_FALSE(t.keys[1].down);
    EXPECT_TRUE(Same(*back, log));
}

TEST(InputLog, BadFilesAreRefusedWithTheReason) {
    const std::vector<uint8_t> good = Sample().Encode();
    // Counts back from the end: 4 bytes of checksum, 25 for the first record, which has no
    // pointers or keys, and 79 for the second. The step is therefore 108 bytes before the end, and
    // any change to Sample's records or to the layout must be repeated in this sum.
    const size_t firstRecordStep = good.size() - 4 - (8 + 4 + 4 + 1 + 4 + 4) -
                                   (8 + 4 + 4 + 1 + 4 + 2 * 17 + 4 + (4 + 4 + 1) + (4 + 6 + 1));
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
        bool reseal;
        const char* error;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, false, "truncated header"},
        {"other magic", [](auto& b) { b[0] = 'X'; }, true, "not a run record"},
        {"future version", [](auto& b) { b[4] = 2; }, true, "unknown version"},
        {"flipped byte", [](auto& b) { b[b.size() / 2] ^= 0x10; }, false, "checksum mismatch"},
        {"cut short", [](auto& b) { b.resize(b.size() - 9); }, true, "bad key record"},
        {"huge setup length", [](auto& b) { std::memset(b.data() + 14, 0xFF, 4); }, true, "bad header"},
        {"step past the end", [&](auto& b) { std::memset(b.data() + firstRecordStep, 0x7F, 8); }, true,
         "step records out of order"},
        {"trailing bytes", [](auto& b) { b.insert(b.end() - 4, {0, 0}); }, true, "trailing bytes"},
    };
    // Each case spoils a fresh copy. In "cut short", 9 bytes go and the new checksum overwrites 4
    // of those left, so the last key record keeps 2 of its 11 bytes.
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        if (c.reseal && bytes.size() >= 4) Reseal(bytes);
        std::string error;
        EXPECT_FALSE(InputLog::Decode(bytes, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
}  // namespace lumen
