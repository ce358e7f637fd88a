#include "content/startup/ProjectScriptObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/services/AchievementsService.h"
#include "game/ads/AdsHelper.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"

namespace lumen {

void ProjectScriptObject::InstallBindings(Engine& engine, const std::string& dataFolder, DisplaySettings& display) {
    const ContentBundle& c = *content_;
    // 1. Display: no vsync, 60 frames per second, never sleep, landscape either way up.
    display.vsync = false;
    display.targetFrameRate = 60;
    display.keepScreenOn = true;
    display.orientation = ScreenOrientation::AutoRotateLandscape;
    // 2. Rewarded-video units for the ads configuration.
    AdsHelper::Configure(AdsConstants{c.project.Rewarded_Android, c.project.Rewarded_IOS});
    // 3.
    GameGlobalState::BuildType = c.project.BuildType;
    // 4. The sound controller lives across scene loads.
    Scene& persistent = engine.scenes().PersistentScene();
    if (const Prefab* controller = engine.resources().GetPrefab(c.project.soundController)) {
        persistent.Instantiate(*controller, nullptr, &engine.projectContainer());
    } else {
        Log::Error("Sound controller template '" + c.project.soundController + "' is missing");
    }
    // 6. The save data (before the level list is known: the first record has level 1 only).
    GameSaver::Open(dataFolder, &engine.bus());
    GameSaver::Load();
    // 7, 8.
    GameGlobalState::mainColors = c.palettes.RandomPallete(engine.random());
    GameGlobalState::levels = c.campaign.levels;
    // 9.
    engine.projectContainer().BindId<std::vector<std::string>>(
        "TEST_DEVICE_IDS", std::make_shared<std::vector<std::string>>(c.project.testDeviceIds));
    engine.projectContainer().BindId<std::string>("PRIVACY_POLICY_URL",
                                                  std::make_shared<std::string>(c.project.privacyPolicyUrl));
    // 10. The delayed loads run on an object of the persistent scene.
    auto& loads = persistent.CreateObject("ProjectDelayedLoads").AddComponent<ProjectDelayedLoads>();
    loads.skins = c.skins;
}

void ProjectDelayedLoads::Start() { StartRoutine(Run()); }

Routine ProjectDelayedLoads::Run() {
    co_await Wait(0.2f);
    engine().projectContainer().BindId<std::vector<std::shared_ptr<SkinItemModel>>>(
        "PLAYER_VARIANTS", std::make_shared<std::vector<std::shared_ptr<SkinItemModel>>>(skins));
    co_await Wait(0.2f);
    auto list = engine().resources().GetAsset<std::vector<AchievementDefinition>>("Achievements/AchievementList");
    AchievementsService* achievements = engine().projectContainer().Resolve<AchievementsService>();
    if (!list) Log::Warning("The achievement list \"Achievements/AchievementList\" is missing");
    else if (achievements) {
        achievements->LoadList(*list);
        achievements->LoadProgress();
    }
    co_await Wait(0.1f);
    // Templates are builders, so "loading" the enemy and UI folders only checks they are there.
    const size_t enemies = engine().resources().PrefabsIn("Enemies").size();
    const size_t ui = engine().resources().PrefabsIn("UI").size();
    Log::Info("Resources ready: " + std::to_string(enemies) + " enemy and " + std::to_string(ui) + " UI templates");
}

}  // namespace lumen
