#pragma once
#include <memory>
#include <string>

#include "app/lib/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/services/AchievementsService.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/UrlOpener.h"

namespace lumen {

class Engine;
struct ContentBundle;

/// The assembled game: engine, app-wide services, content, templates and scenes, after the
/// project installer has run. Desktop, headless and test runs all boot through it.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();

    /// False: Boot leaves the built-in sounds to be synthesized later (the web build spreads
    /// them over the first frames so the page shows sooner).
    bool preloadClips = true;

    /// Picks the run's seed and opens (and locks) the data folder; Boot does this first when
    /// it has not been done. On failure returns false with `error` holding the reason.
    bool OpenDataFolder(std::string& error);
    /// Loads and checks the content and runs the start-up sequence. On failure returns false
    /// with `error` holding one line per problem. Touches no window or GL state, so it may run
    /// on another thread while the window opens.
    bool Boot(std::string& error);

    Engine& engine() { return *engine_; }
    const ContentBundle& content() const { return *content_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& contentDir() const { return contentDir_; }
    uint64_t seed() const { return seed_; }
    Haptics& haptics() { return haptics_; }
    Analytics& analytics() { return analytics_; }
    AchievementsService& achievements() { return achievements_; }
    UrlOpener& urls() { return urls_; }
    DisplaySettings& display() { return display_; }

    /// The scene the options ask for: --scene, "Level" for --level, else the first scene.
    std::string StartScene() const;

private:
    Options options_;
    uint64_t seed_ = 0;
    std::string dataDir_, contentDir_;
    DataFolder dataFolder_;  ///< locked for the whole run
    bool dataFolderOpen_ = false;
    Haptics haptics_;
    Analytics analytics_;
    AchievementsService achievements_;
    UrlOpener urls_;
    DisplaySettings display_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ContentBundle> content_;
};

}  // namespace lumen
