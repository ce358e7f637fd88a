#include "game/ui/menus/SplashManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/services/Analytics.h"
#include "game/ads/AdsHelper.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"

namespace lumen {

void SplashManager::Inject(Container& container) {
    analytics_ = container.Resolve<Analytics>();
    if (testDeviceIds.empty())
        if (auto* ids = container.ResolveId<std::vector<std::string>>("TEST_DEVICE_IDS")) testDeviceIds = *ids;
}

void SplashManager::Start() {
    GameSaver::RefreshSetting();
    StartServices();
    StartRoutine(LoadMain());
}

void SplashManager::StartServices() {
    // The rewarded-video provider's callbacks already arrive on the main thread; it only needs
    // to know the test devices.
    AdsHelper::Initialize(testDeviceIds);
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
