#pragma once
// The first scene's controller: re-applies the saved sound and vibration settings, starts the
// platform services and opens the main menu after a short pause.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace lumen {

class Analytics;

class SplashManager : public Component {
public:
    /// Seconds of game time the splash stays before "Main" loads.
    static constexpr float SPLASH_SECONDS = 2.5f;

    /// Devices the advertising service treats as test devices.
    std::vector<std::string> testDeviceIds;

    void Inject(Container& container) override;
    void Start() override;

private:
    void StartServices();
    Routine LoadMain();

    Analytics* analytics_ = nullptr;
};

}  // namespace lumen
