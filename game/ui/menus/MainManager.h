#pragma once
// The main menu: menu music, version label, survival padlock, and the six buttons that lead
// to the other scenes. Escape asks to quit; Return presses the selected button (play).
#include <string>

#include "engine/core/Component.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class SceneTransition;
class SoundManager;

class MainManager : public Component {
public:
    /// The application's version, shown as "ver" + version.
    static constexpr const char* VERSION = LUMEN_VERSION;  ///< the build's project version
    /// Shown for a screen this build does not have yet.
    static constexpr const char* COMING_SOON = "Coming soon";

    SceneTransition* sceneTransition = nullptr;
    /// The button subscriptions, released when the menu is destroyed.
    DisposableBag disposable;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Plays `feedbackName`, waits NAVIGATE_DELAY of game time, then loads `scene` at once.
    /// A scene the game does not have shows the "Coming soon" tip instead.
    void DelayToNavigate(const std::string& scene, const std::string& feedbackName);
    void OnSurvival();
    void OnQuit();

private:
    Routine NavigateAfter(std::string scene);

    SoundManager* sound_ = nullptr;
    bool navigating_ = false;
};

}  // namespace lumen
