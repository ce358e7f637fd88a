/*
 * Covers how a recorded run is put back before it is replayed: its setup text is applied to the
 * Options, and its saved data files are written into a folder. Both steps return false with a
 * message when the record is malformed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/lib/RunTape.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

TEST(RunTape, AReplayStartsWithTheRecordedSetupWhateverTheCommandLineSaid) {
    InputLog log;
    log.seed = 77;
    log.setup = "scene=\nlevel=4\nbot=1\n";
    Options o;
    o.headless = true;
    o.scene = "Main";
    // The recorded setup has no idle line, so this must be switched off; otherwise the replay
    // would start with a setting the recording lacked.
    o.idle = true;
    std::string error;
    ASSERT_TRUE(RunTape::ApplySetup(log, o, error)) << error;
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.level, 4);
    EXPECT_EQ(o.scene, "");
    EXPECT_TRUE(o.bot);
    EXPECT_FALSE(o.idle);
    EXPECT_TRUE(o.headless) << "how to show the run stays the caller's choice";
}

TEST(RunTape, ABadSetupIsRefused) {
    const struct {
        const char* setup;
        const char* error;
    } cases[] = {
        {"level=three\n", "the run record names no valid level (\"three\")"},
        {"level=-2\n", "the run record names no valid level (\"-2\")"},
        {"speed=9\n", "the run record has an unknown setting \"speed\""},
    };
    for (const auto& c : cases) {
        InputLog log;
        log.setup = c.setup;
        Options o;
        std::string error;
        EXPECT_FALSE(RunTape::ApplySetup(log, o, error)) << c.setup;
        EXPECT_EQ(error, c.error);
    }
}

TEST(RunTape, RecordedFilesAreRestoredOnlyInsideTheFolder) {
    const fs::path dir = fs::temp_directory_path() / ("lumen-runtape-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "inner");
    // A climb out of the folder, an absolute path, the parent itself and no name at all. Joining
    // an absolute path with std::filesystem drops the folder in front of it, so a plain join would
    // not contain the second one.
    for (const char* name : {"../escaped.data", "/tmp/escaped.data", "..", ""}) {
        InputLog log;
        log.files = {{name, "x"}};
        std::string error;
        EXPECT_FALSE(RunTape::RestoreFiles(log, (dir / "inner").string(), error)) << name;
        EXPECT_EQ(error, "the run record holds a data file with a bad name");
    }
    EXPECT_FALSE(fs::exists(dir / "escaped.data"));
    InputLog log;
    // The explicit length keeps the leading zero byte; built from the literal alone, the string
    // would be empty.
    log.files = {{"game.data", std::string("\0save", 5)}};
    std::string error;
    ASSERT_TRUE(RunTape::RestoreFiles(log, dir.string(), error)) << error;
    EXPECT_EQ(fs::file_size(dir / "game.data"), 5u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lumen
