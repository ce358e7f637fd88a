/*
 * Boots the whole app headless on a data folder of its own. One test follows a first start in time
 * order: what is known right after the boot, what the first changed setting writes, and what the
 * delayed loads add as the clock is stepped. The other spoils a single level in a copy of the
 * content and expects the boot to fail with a message naming the file and the field.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/lib/GameApp.h"
#include "content/loader/ContentBundle.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/SkinItemModel.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

// The process id and the test's name keep parallel runs apart. The folder is cleared but not
// created, so the app meets a path that does not exist. Declare it before the GameApp: it is then
// destroyed after it, when nothing writes there any more.
struct FreshDataFolder {
    fs::path path;
    FreshDataFolder() {
        path = fs::temp_directory_path() / ("lumen-startup-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~FreshDataFolder() { fs::remove_all(path); }
};

// The fixed seed makes random choices the same in each run.
Options TestOptions(const fs::path& data) {
    Options o;
    o.headless = true;
    o.dataDir = data.string();
    o.contentDir = LUMEN_TEST_CONTENT_DIR;
    o.seed = 11;
    return o;
}

using Skins = std::vector<std::shared_ptr<SkinItemModel>>;

TEST(StartupScenario, FirstStartWithAFreshDataFolder) {
    FreshDataFolder data;
    GameApp app(TestOptions(data.path));
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    Engine& engine = app.engine();

    // The campaign list is published and the record was read before it was known.
    ASSERT_EQ(GameGlobalState::LEVELS_COUNT(), static_cast<int>(app.content().campaign.levels.size()));
    ASSERT_GE(GameGlobalState::LEVELS_COUNT(), 3);
    EXPECT_EQ(GameGlobalState::levels[0]->name, app.content().project.gameLevels[0]);
    ASSERT_NE(GameSaver::Data, nullptr);
    EXPECT_EQ(GameSaver::Data->levels.size(), 1u) << "the first load happens before the level list is known";
    EXPECT_TRUE(GameGlobalState::mainColors.has_value());
    const fs::path saveFile = data.path / "game.data";
    EXPECT_FALSE(fs::exists(saveFile)) << "nothing is written before the first change";

    // The sound controller survives scene loads and applies settings.
    EXPECT_NE(engine.scenes().PersistentScene().Find("GO_SoundController"), nullptr);
    GameSaver::EnableMusic(false);
    EXPECT_TRUE(engine.Service<SoundManager>().IsMuted(AudioTrack::Music));
    GameSaver::EnableMusic(true);
    EXPECT_FALSE(engine.Service<SoundManager>().IsMuted(AudioTrack::Music));
    ASSERT_TRUE(fs::exists(saveFile));
    // The record has one entry more than there are levels. The first load knew of no levels and
    // made 1; with three levels this one makes 4.
    GameSaver::Load();
    EXPECT_EQ(static_cast<int>(GameSaver::Data->levels.size()), GameGlobalState::LEVELS_COUNT() + 1);

    // Delayed loads: the skins after 0.2 s, the achievement list 0.2 s later (the rules,
    // created with the app, have loaded it already).
    Container& project = engine.projectContainer();
    // The steps add up to 0.15, 0.25 and 0.5 s, on either side of the skins' 0.2 s and past the
    // list's 0.4 s.
    engine.StepSeconds(0.15f);
    EXPECT_EQ(project.ResolveId<Skins>("PLAYER_VARIANTS"), nullptr);
    engine.StepSeconds(0.1f);
    Skins* skins = project.ResolveId<Skins>("PLAYER_VARIANTS");
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->size(), app.content().skins.size());
    engine.StepSeconds(0.25f);
    ASSERT_TRUE(app.achievements().Loaded());
    EXPECT_EQ(app.achievements().List().size(), 12u);
    EXPECT_EQ(app.achievements().Find("UNLOCK_SURVIVAL_MODE")->definition.target, 5);
}

TEST(StartupScenario, BadContentIsRefusedWithOneLinePerProblem) {
    FreshDataFolder data;
    const fs::path content = data.path / "content";
    fs::create_directories(content);
    fs::copy(LUMEN_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    {
        std::ofstream bad(content / "levels" / "Level_01.json", std::ios::trunc);
        bad << R"({"levelTime": 150})";
    }
    // The save folder lies beside the copied content under one root, so a single cleanup removes
    // both.
    Options o = TestOptions(data.path / "data");
    o.contentDir = content.string();
    GameApp app(o);
    std::string error;
    EXPECT_FALSE(app.Boot(error));
    EXPECT_NE(error.find("levels/Level_01.json: levelTime:"), std::string::npos) << error;
}

}  // namespace
}  // namespace lumen
