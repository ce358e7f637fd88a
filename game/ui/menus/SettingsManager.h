#pragma once
// The settings screen ("Settings"): sound, music, vibration and the joystick side, each saved
// and applied the moment it is tapped; a reset of all progress after a confirmation; the
// about page ("Ending") and the privacy-policy link. Escape or "BTN_Back" return to the menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class AchievementsService;
class DialogManager;
class SceneTransition;
class SoundManager;
class UrlOpener;

class SettingsManager : public Component {
public:
    static constexpr const char* RESET_TITLE = "Reset game progress?";
    static constexpr const char* RESET_MESSAGE = "Are you sure you want to reset game saved data?";

    SceneTransition* sceneTransition = nullptr;
    DisposableBag disposable;
    DialogManager* dialogManager = nullptr;
    /// The privacy-policy page; a build setting.
    std::string privacyPolicyUrl;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the saved settings on the widgets.
    void BindStatus();
    /// The reset dialog; "Reset" runs ResetProgress.
    void AskReset();
    /// Fresh save data, every achievement reset, the default settings applied, back to the menu.
    void ResetProgress();
    void OpenPrivacyPolicy();
    void DelayToNavigate(const std::string& sceneName);

private:
    SoundManager* sound_ = nullptr;
    AchievementsService* achievements_ = nullptr;
    UrlOpener* urls_ = nullptr;
    bool navigating_ = false;
};

}  // namespace lumen
