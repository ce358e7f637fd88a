// The window's size between runs: what the command line asks, what was remembered, and what a
// damaged or hand-edited file gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/lib/CommandLine.h"
#include "app/lib/WindowPlacement.h"
#include "engine/services/SaveStore.h"

namespace lumen {
namespace {

// Starts each test with no folder at all, so nothing remembered by an earlier test is read. The
// process id keeps test processes running at the same time out of each other's folder.
class WindowPlacementTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lumen-window-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Takes text, not numbers, so that a test can store values such as "12e2" or an empty string
    // that Save could not produce from its int fields.
    void Remember(const std::string& w, const std::string& h, const std::string& fullscreen) {
        SaveStore store;
        store.Open(dir.string(), WindowPlacement::FILE_NAME);
        store.SetString("WindowWidth", w);
        store.SetString("WindowHeight", h);
        store.SetString("Fullscreen", fullscreen);
        ASSERT_TRUE(store.WriteToDisk());
    }
};

TEST_F(WindowPlacementTest, TheLastSizeIsRememberedAndTheCommandLineOverridesIt) {
    WindowPlacement fresh = WindowPlacement::Load(dir.string());
    EXPECT_EQ(fresh.width, 1280);
    EXPECT_EQ(fresh.height, 720);
    EXPECT_FALSE(fresh.fullscreen);

    WindowPlacement last{1600, 740, true};
    ASSERT_TRUE(last.Save(dir.string()));
    const WindowPlacement back = WindowPlacement::Load(dir.string());
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 740);
    EXPECT_TRUE(back.fullscreen);

    struct Case {
        std::vector<std::string> args;
        int w, h;
        bool fullscreen;
    };
    // A size on the command line also cancels the remembered fullscreen unless --fullscreen is
    // given too, while --fullscreen alone keeps the remembered 1600 x 740. The x between the
    // numbers may be either case.
    const Case cases[] = {
        {{}, 1600, 740, true},                                       // as remembered
        {{"--window-size", "1280x590"}, 1280, 590, false},           // a size asked for is a window
        {{"--window-size", "1280X590", "--fullscreen"}, 1280, 590, true},
        {{"--fullscreen"}, 1600, 740, true},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "");
        const WindowPlacement p = WindowPlacement::Choose(back, r.options);
        // The argument counts are 0, 2, 3 and 1, so the number printed identifies the row.
        EXPECT_EQ(p.width, c.w) << c.args.size();
        EXPECT_EQ(p.height, c.h);
        EXPECT_EQ(p.fullscreen, c.fullscreen);
    }
}

TEST_F(WindowPlacementTest, OutOfRangeOrGarbledValuesFallBackToTheDefaultSize) {
    struct Case {
        const char *w, *h;
    };
    // A parser that stops at the first non-digit would read "12e2" as 12, and a floating-point one
    // as 1200; neither is the expected 1280.
    for (const Case c : {Case{"0", "720"}, Case{"1280", "99999999"}, Case{"12e2", "720"}, Case{"", ""}}) {
        Remember(c.w, c.h, "0");
        const WindowPlacement p = WindowPlacement::Load(dir.string());
        EXPECT_EQ(p.width, 1280) << c.w << " x " << c.h;
        EXPECT_EQ(p.height, 720);
    }
    std::filesystem::create_directories(dir);
    // Opening the stream truncates the file left by the loop, so Load sees only this text.
    std::ofstream(dir / WindowPlacement::FILE_NAME) << "not a save file";
    const WindowPlacement p = WindowPlacement::Load(dir.string());
    EXPECT_EQ(p.width, 1280);
    EXPECT_FALSE(p.fullscreen);
}

}  // namespace
}  // namespace lumen
