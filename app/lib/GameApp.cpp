/*
 * Puts the whole game together in one fixed sequence and takes it down again. Boot makes sure the
 * data folder is open, builds the engine, binds the app-wide services, loads the content, then
 * registers scenes and fills the persistent scene. The services are members of this object and are
 * lent to the engine and to static helpers, so the order of teardown matters as much as the order
 * of start-up.
 */
#include "app/lib/GameApp.h"

#include <chrono>
#include <filesystem>

#include "app/lib/Paths.h"
#include "content/ContentRegistry.h"
#include "content/loader/AchievementListReader.h"
#include "content/loader/ContentLoader.h"
#include "content/scenes/SaveFailedNoticeBuilder.h"
#include "content/startup/ProjectScriptObject.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedAdsLocal.h"
#include "engine/ui/FontLibrary.h"
#include "game/achievements/MyAchievementRules.h"
#include "game/ads/AdsHelper.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/ListExtensions.h"

namespace lumen {

GameApp::GameApp(Options options) : options_(std::move(options)) {}

// The engine goes first, while the services and content it was given still exist; by member order
// alone content_ would be released before it. The haptics pointer is cleared because haptics_ dies
// right after this body.
GameApp::~GameApp() {
    engine_.reset();
    AdsHelper::Shutdown();
    HapticHelper::Attach(nullptr);
    GameSaver::Shutdown();
}

// An explicit scene beats a level, and a level beats survival. Before Boot has made the engine,
// the default is "Showcase".
std::string GameApp::StartScene() const {
    if (!options_.scene.empty()) return options_.scene;
    if (options_.level > 0) return "Level";
    if (options_.survival) return "Survival";
    return engine_ && engine_->scenes().HasScene("Splash") ? "Splash" : "Showcase";
}

bool GameApp::OpenDataFolder(std::string& error) {
    // A repeated call keeps the seed and the open folder, so Boot may follow an earlier call.
    if (dataFolderOpen_) return true;
    // Tests whether a seed was given, not its value, so a seed of 0 is honoured. Otherwise the
    // clock supplies one, and the log line below allows the run to be repeated.
    seed_ = options_.seed ? *options_.seed
                          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Log::Info("Run seed: " + std::to_string(seed_));
    dataDir_ = ResolveDataDir(options_.dataDir);
    if (!dataFolder_.Open(dataDir_, error)) {
        error = "lumen: " + error + "\n";
        return false;
    }
    dataFolderOpen_ = true;
    return true;
}

bool GameApp::Boot(std::string& error) {
    if (!OpenDataFolder(error)) return false;
    contentDir_ = ResolveContentDir(options_.contentDir);

    engine_ = std::make_unique<Engine>(seed_);
    Engine& e = *engine_;
    ListExtensions::Seed(seed_);

    // App-wide services, reached through the project container.
    SoundManager& sound = e.Service<SoundManager>();
    if (preloadClips) sound.PreloadClips();
    Container& project = e.projectContainer();
    project.BindRef(sound);
    project.BindRef(haptics_);
    project.BindRef(analytics_);
    project.BindRef(achievements_);
    project.BindRef(urls_);
    project.BindRef(display_);
    HapticHelper::Attach(&haptics_);
    analytics_.Open(dataDir_);
    // The clock refers to the engine, so it is valid only while engine_ lives.
    analytics_.SetClock([&e] { return e.time().realtime; });
    achievements_.SetBus(&e.bus());
    achievements_.Open(dataDir_);
    const std::filesystem::path font = std::filesystem::path(ExecutableDir()) / "assets" / "fonts" / "Lumen.ttf";
    if (std::filesystem::exists(font)) e.Service<FontLibrary>().defaultPath = font.string();

    // Templates come before the content, because the loader is handed the set of template paths
    // known at this point.
    RegisterTemplates(e.resources());
    const std::set<std::string> known = KnownTemplatePaths(e.resources());
    ContentLoader::Result loaded = ContentLoader::LoadDirectory(contentDir_, &known);
    AchievementListReader achievementReader(loaded.problems);
    auto achievementList = std::make_shared<AchievementList>(achievementReader.Load(
        (std::filesystem::path(contentDir_) / AchievementListReader::FileName).string()));
    // Checked only after the achievement list has been read too, so one failed start can report
    // the problems of both.
    if (!loaded.ok()) {
        for (const auto& p : loaded.problems) error += p.ToString() + "\n";
        return false;
    }
    AchievementListReader::Register(achievementList, e.resources());
    content_ = std::make_shared<ContentBundle>(std::move(loaded.content));
    ContentLoader::Register(*content_, e.resources());
    RegisterScenes(e.scenes());

    // Reset must precede the settings below, or it would wipe them.
    GameGlobalState::Reset();
    GameGlobalState::showFps = options_.showFps;
    AdsHelper::Attach(&e.Service<RewardedAdsLocal>(), &sound, &analytics_);
    ProjectScriptObject(content_).InstallBindings(e, dataDir_, display_);
    // The achievement rules listen for the whole run, whatever scene is loaded.
    e.scenes().PersistentScene().Instantiate(
        Prefab{"GO_AchievementRules", [](GameObject& root) { root.AddComponent<MyAchievementRules>(); }}, nullptr,
        &project);
    BuildSaveFailedNotice(e.scenes().PersistentScene());
    if (options_.level > 0) {
        // Level 0 means none was asked for. In a campaign of 40 levels, 40 is accepted and 41 is
        // refused.
        if (options_.level > GameGlobalState::LEVELS_COUNT()) {
            error = "level " + std::to_string(options_.level) + " does not exist (the campaign has " +
                    std::to_string(GameGlobalState::LEVELS_COUNT()) + " levels)\n";
            return false;
        }
        GameGlobalState::PlayLevelIndex = options_.level;
    }
    return true;
}

}  // namespace lumen
