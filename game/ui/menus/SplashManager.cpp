#include "game/ui/menus/SplashManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/services/Analytics.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"

namespace lumen {

void SplashManager::Inject(Container& container) { analytics_ = container.Resolve<Analytics>(); }

void SplashManager::Start() {
    GameSaver::RefreshSetting();
    StartServices();
    StartRoutine(LoadMain());
}

void SplashManager::StartServices() {
    // The rewarded-video provider is attached at boot and needs no start-up of its own: its
    // callbacks already arrive on the main thread, and the local provider has no test devices.
    if (!analytics_) return;
    analytics_->CheckReady([](bool ready, const std::string& status) {
        // May be called from another thread: only the flag is touched.
        GameGlobalState::analyticsReady = ready;
        if (!ready) Log::Error("Could not resolve all analytics dependencies: " + status);
    });
}

Routine SplashManager::LoadMain() {
    co_await Wait(SPLASH_SECONDS);
    engine().scenes().LoadScene("Main");
}

}  // namespace lumen
