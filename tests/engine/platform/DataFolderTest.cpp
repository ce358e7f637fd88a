/*
 * Runs DataFolder::Open against real directories and checks its result, its error text and which
 * instance holds the folder. The fixture hands each test an empty directory under the system's
 * temporary path and deletes it afterwards, so a test builds the files or permissions it needs
 * below root. Errors come back through a string argument, which the tests compare with the wording
 * a player would see.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataFolder.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's directories.
        root = fs::temp_directory_path() /
               ("lumen_datafolder_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so leftovers of a killed run may sit under the same name.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        // The permission test leaves this folder without write access, which must be given back
        // before its contents can be deleted. In the other tests it does not exist, and the error
        // code takes that failure instead of an exception.
        fs::permissions(root / "locked", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(DataFolderTest, UnusableFoldersAreRefusedWithTheReason) {
    // The temporary stream closes at the end of this statement, so the file is on disk before any
    // case runs.
    std::ofstream(root / "file") << "x";
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {"", "data folder \"\": no folder given"},
        {(root / "file").string(), "data folder \"" + (root / "file").string() + "\": is not a folder"},
        {(root / "file" / "below").string(),
         "data folder \"" + (root / "file" / "below").string() + "\": cannot be created (Not a directory)"},
    };
    for (const auto& c : cases) {
        DataFolder folder;
        std::string error;
        EXPECT_FALSE(folder.Open(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(folder.IsOpen());
    }
}

TEST_F(DataFolderTest, AMissingFolderIsCreated) {
    DataFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open((root / "a" / "b").string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(folder.IsOpen());
}

TEST_F(DataFolderTest, AFolderThatCannotBeWrittenIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to any folder";
    fs::create_directories(root / "locked");
    // This replaces the whole mode: the owner may list and enter the folder but create nothing in
    // it.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    DataFolder folder;
    std::string error;
    EXPECT_FALSE(folder.Open((root / "locked").string(), error));
    EXPECT_NE(error.find("cannot be written (Permission denied)"), std::string::npos) << error;
}

TEST_F(DataFolderTest, OneCopyAtATimeHoldsAFolder) {
    const std::string path = (root / "data").string();
    std::string error;
    // Held by pointer so that the first holder can be destroyed in the middle of the test.
    auto first = std::make_unique<DataFolder>();
    ASSERT_TRUE(first->Open(path, error)) << error;
    DataFolder second;
    EXPECT_FALSE(second.Open(path, error));
    EXPECT_EQ(error, "data folder \"" + path + "\": another copy of the game is using it");
    first.reset();  // quitting releases it
    EXPECT_TRUE(second.Open(path, error)) << error;
}

}  // namespace
}  // namespace lumen
