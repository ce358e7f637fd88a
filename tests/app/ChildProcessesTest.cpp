/*
 * Runs real child processes through ChildProcesses::RunAll and checks what its two callbacks see:
 * the first supplies a job's argument list, the second receives its exit code and output. The
 * fixture gives each test a directory named after it and removes it before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/lib/ChildProcesses.h"

namespace lumen {
namespace {

class ChildProcessesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() /
               ("lumen-children-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                  .string();
        // Clears what an interrupted earlier run may have left behind under the same test name.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(ChildProcessesTest, EachJobGetsItsOwnOutputAndExitCodeWhateverOrderTheyEndIn) {
    // Later jobs finish first (the earlier ones sleep longer), so a mix-up of slots would show.
    const int count = 6;
    std::map<size_t, std::pair<int, std::string>> results;
    std::map<size_t, std::string> slotOf;
    std::string error;
    ASSERT_TRUE(ChildProcesses::RunAll(
        count, 3, dir,
        [&](size_t job, const std::string& slotDir) {
            slotOf[job] = slotDir;
            // Job 0 sleeps 0.06 s and job 5 sleeps 0.01 s; the exit codes run 0, 1, 2, 0, 1, 2,
            // and the echoed number tells apart jobs that share a code.
            const std::string script = "sleep 0.0" + std::to_string(count - job) + "; echo job " + std::to_string(job) +
                                       "; exit " + std::to_string(job % 3);
            return std::vector<std::string>{"/bin/sh", "-c", script};
        },
        [&](size_t job, int exitCode, const std::string& output) { results[job] = {exitCode, output}; }, error))
        << error;
    ASSERT_EQ(results.size(), static_cast<size_t>(count));
    for (size_t job = 0; job < count; ++job) {
        EXPECT_EQ(results[job].first, static_cast<int>(job % 3)) << job;
        EXPECT_EQ(results[job].second, "job " + std::to_string(job) + "\n") << job;
    }
    // Six jobs with a limit of three must share three directories, so slots are reused rather than
    // made per job.
    std::set<std::string> slots;
    for (auto& [job, slot] : slotOf) slots.insert(slot);
    EXPECT_EQ(slots.size(), 3u) << "never more slots than runs at once";
}

TEST_F(ChildProcessesTest, AProgramThatCannotStartOrDiesIsReportedAsSuch) {
    std::map<size_t, int> codes;
    std::string error;
    // RunAll itself must succeed although both jobs fail; the failure shows in the codes: 127 for
    // the missing program, -1 for the shell that kills itself through $$, its own process id.
    ASSERT_TRUE(ChildProcesses::RunAll(
        2, 4, dir,
        [&](size_t job, const std::string&) {
            if (job == 0) return std::vector<std::string>{dir + "/no-such-program"};
            return std::vector<std::string>{"/bin/sh", "-c", "kill -9 $$"};
        },
        [&](size_t job, int exitCode, const std::string&) { codes[job] = exitCode; }, error));
    EXPECT_EQ(codes[0], 127);
    EXPECT_EQ(codes[1], -1);
}

TEST_F(ChildProcessesTest, ArgumentsReachTheProgramUntouchedByAnyShell) {
    std::string output, error;
    ASSERT_TRUE(ChildProcesses::RunAll(
        1, 1, dir,
        [](size_t, const std::string&) {
            return std::vector<std::string>{"/bin/echo", "a b", "$(touch x)", ";", "*"};
        },
        [&](size_t, int, const std::string& out) { output = out; }, error));
    // echo joins its arguments with single spaces; a shell would have run touch, split at the
    // semicolon and expanded the star.
    EXPECT_EQ(output, "a b $(touch x) ; *\n");
}

}  // namespace
}  // namespace lumen
