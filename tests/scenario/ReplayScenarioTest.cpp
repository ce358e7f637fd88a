#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/lib/App.h"
#include "engine/core/WorldHash.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplayer.h"
#include "tests/scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

// A thumb on the keys and one on the touch joystick, step by step.
struct Touch {
    int step;
    const char* key;  // held from this step on ("" lets go)
    PointerPhase phase;
    Vec2 at;
};
const std::vector<Touch> kScript = {
    {30, "Left", PointerPhase::Cancel, {}},   {120, "Up", PointerPhase::Cancel, {}},
    {200, "", PointerPhase::Down, {900, 700}}, {230, "", PointerPhase::Move, {1100, 560}},
    {330, "", PointerPhase::Up, {1100, 560}},  {360, "Right", PointerPhase::Cancel, {}},
};

class ReplayScenario : public LevelScenario {
protected:
    // Plays `script` on a fresh save, returns the hash of where the run ended; `log` (when
    // given) records it.
    uint64_t Recorded(int level, uint64_t seed, const std::vector<Touch>& script, InputLog* log, int steps) {
        fs::remove_all(dataDir);
        Play(level, seed);
        std::unique_ptr<InputRecorder> recorder = log ? std::make_unique<InputRecorder>(engine(), *log) : nullptr;
        std::string held;
        size_t next = 0;
        for (int i = 0; i < steps; ++i) {
            for (; next < script.size() && script[next].step == i; ++next) {
                const Touch& t = script[next];
                if (t.phase != PointerPhase::Cancel) engine().input().PushPointer({1, t.phase, t.at});
                if (t.phase != PointerPhase::Cancel) continue;
                if (!held.empty()) engine().input().PushKey({held, false});
                held = t.key;
                if (!held.empty()) engine().input().PushKey({held, true});
            }
            engine().Step();
        }
        recorder.reset();
        const uint64_t hash = WorldHash(engine());
        app.reset();
        return hash;
    }
    uint64_t Replayed(int level, uint64_t seed, const InputLog& log) {
        fs::remove_all(dataDir);
        Play(level, seed);
        uint64_t hash = 0;
        {
            InputReplayer replayer(engine(), log);
            while (!replayer.Done()) engine().Step();
            hash = WorldHash(engine());
        }
        app.reset();
        return hash;
    }
};

TEST_F(ReplayScenario, ARecordedRunPlaysBackToTheSameWorld) {
    for (int level : {1, 3, 6, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        InputLog log;
        const uint64_t recorded = Recorded(level, 11, kScript, &log, 480);
        ASSERT_EQ(log.steps, 480u);
        ASSERT_FALSE(log.records.empty());
        // Through the file format, as --record and --replay do.
        std::string error;
        const auto decoded = InputLog::Decode(log.Encode(), &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(Replayed(level, 11, *decoded), recorded);
    }
}

TEST_F(ReplayScenario, TheSameSeedWithOtherInputEndsElsewhere) {
    std::vector<Touch> other = kScript;
    other[1].key = "Down";
    const uint64_t a = Recorded(3, 11, kScript, nullptr, 480);
    EXPECT_EQ(Recorded(3, 11, kScript, nullptr, 480), a) << "the run itself is repeatable";
    EXPECT_NE(Recorded(3, 11, other, nullptr, 480), a);
    EXPECT_NE(Recorded(3, 12, kScript, nullptr, 480), a) << "and so is a change of seed";
}

// The command line end to end: a bot run recorded, then replayed headless on a scratch copy
// of the save it started from, prints the same result line, hash included.
TEST_F(ReplayScenario, RecordThenReplayPrintTheSameResultLine) {
    const std::string record = (fs::temp_directory_path() / ("lumen-replay-test-" + std::to_string(::getpid()))).string();
    const auto run = [](std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>("lumen")};
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        const int rc = RunApp(static_cast<int>(argv.size()), argv.data());
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0) << out;
        return out;
    };
    const std::string dir = dataDir.string();
    // A save with progress in it, so the replay has a starting state to restore.
    run({"--headless", "--level", "1", "--bot", "--seed", "2", "--data-dir", dir});
    const std::string recorded =
        run({"--headless", "--level", "2", "--bot", "--seed", "4", "--data-dir", dir, "--record", record});
    run({"--headless", "--level", "2", "--bot", "--seed", "9", "--data-dir", dir});  // the save moves on
    const std::string replayed = run({"--replay", record, "--headless"});
    fs::remove(record);
    ASSERT_NE(recorded.find(" hash="), std::string::npos) << recorded;
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(recorded.substr(recorded.find(" hash=")).size(), std::string(" hash=0123456789abcdef\n").size());
}

}  // namespace
}  // namespace lumen
