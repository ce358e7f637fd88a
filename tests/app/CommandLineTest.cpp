/*
 * Pins down ParseCommandLine through its result alone: the options it fills in and the error text,
 * which is empty on success. The first tests cover accepted lines, including an optional value and
 * a default; the last is a table of refused lines with their exact messages, so a changed wording
 * has to be changed here too.
 */
#include <gtest/gtest.h>

#include "app/lib/CommandLine.h"

namespace lumen {
namespace {

TEST(CommandLine, ParsesAutomationFlags) {
    auto r = ParseCommandLine({"--headless", "--level", "3", "--bot", "--seed", "42", "--seconds", "12.5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.level, 3);
    EXPECT_TRUE(r.options.bot);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_FLOAT_EQ(r.options.seconds, 12.5f);
}

TEST(CommandLine, ValidateContentTakesAnOptionalFolder) {
    // With no folder given contentDir stays empty; the second call shows a folder being taken
    // although another option follows.
    EXPECT_EQ(ParseCommandLine({"--validate-content"}).options.contentDir, "");
    auto r = ParseCommandLine({"--validate-content", "some/dir", "--log-level", "error"});
    EXPECT_TRUE(r.options.validateContent);
    EXPECT_EQ(r.options.contentDir, "some/dir");
}

TEST(CommandLine, LevelReportKeepsTheRestForItself) {
    // Order matters: --log-level stands before --level-report and is parsed as usual, while what
    // follows goes as it is into levelReportArgs, so --seeds and --levels raise no error.
    auto r = ParseCommandLine({"--log-level", "error", "--level-report", "--seeds", "3", "--levels", "1-5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.levelReport);
    EXPECT_EQ(r.options.logLevel, "error");
    EXPECT_EQ(r.options.levelReportArgs, (std::vector<std::string>{"--seeds", "3", "--levels", "1-5"}));
}

TEST(CommandLine, ScreenshotDefaultsToSixtyFrames) {
    EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png"}).options.frames, 60);
    EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png", "--frames", "90"}).options.frames, 90);
}

TEST(CommandLine, RejectsMalformedInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A level must parse as a whole, so "2x" is not read as 2, and a window side of 100 or 99999
    // falls outside 160 to 16384. In "--frames --bot" the next option is not taken as the value.
    // The --survival exclusions are tried with it first and last, and "clumsy" comes with --bot so
    // that the missing-bot message cannot stand in for the unknown grade.
    const Case cases[] = {
        {{"--level"}, "--level needs a level number from 1"},
        {{"--level", "0"}, "--level needs a level number from 1"},
        {{"--level", "2x"}, "--level needs a level number from 1"},
        {{"--seed", "-1"}, "--seed needs a non-negative whole number"},
        {{"--seconds", "nan"}, "--seconds needs a positive number"},
        {{"--frames", "--bot"}, "--frames needs a positive number"},
        {{"--bot", "--idle"}, "--bot and --idle exclude each other"},
        {{"--scene", "Main", "--level", "1"}, "--scene and --level exclude each other"},
        {{"--survival", "--level", "2"}, "--survival excludes --scene and --level"},
        {{"--scene", "Main", "--survival"}, "--survival excludes --scene and --level"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--log-level", "loud"}, "--log-level: unknown level 'loud'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--bot", "--grade", "clumsy"}, "--grade: unknown grade 'clumsy'"},
        {{"--grade", "human150"}, "--grade needs --bot"},
        {{"--window-size"}, "--window-size needs WIDTHxHEIGHT, each side 160 to 16384"},
        {{"--window-size", "1280"}, "--window-size needs WIDTHxHEIGHT, each side 160 to 16384"},
        {{"--window-size", "1280x"}, "--window-size needs WIDTHxHEIGHT, each side 160 to 16384"},
        {{"--window-size", "100x720"}, "--window-size needs WIDTHxHEIGHT, each side 160 to 16384"},
        {{"--window-size", "1280x-720"}, "--window-size needs WIDTHxHEIGHT, each side 160 to 16384"},
        {{"--window-size", "99999x720"}, "--window-size needs WIDTHxHEIGHT, each side 160 to 16384"},
        {{"--record", "--bot"}, "--record needs a file name"},
        {{"--replay", "r.bin", "--level", "2"}, "--replay takes the seed, level, scene and autopilot from the record"},
        {{"--replay", "r.bin", "--record", "s.bin"}, "--replay takes the seed, level, scene and autopilot from the record"},
    };
    // The first argument labels a failing case, so a new entry needs at least one argument.
    for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace lumen
