#pragma once
// The pause menu (popup code "Options"). Opening it marks the level as pausing, hides the
// touch controls and refreshes its tabs; its buttons go home, restart, go to the level list
// or resume. Resuming before any enemy has spawned resumes at once; afterwards it starts the
// resume countdown, whose sequence resumes the game when it ends.
//
// Keys: Escape opens the menu while the level is playing and resumes while the menu is open;
// Return/Enter resumes while it is open.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"
#include "game/core/GameEnums.h"
#include "game/ui/ingame/BasePopup.h"

namespace lumen {

class Button;
class FeedbackSequence;
class GoalsTab;
class LevelStates;
class SettingsTab;
class SurvivalTab;

class OptionsMenu : public BasePopup {
public:
    static constexpr const char* CODE = "Options";
    /// Child object whose sequence closes the menu on resume.
    static constexpr const char* HIDE_SEQUENCE = "FB_Hide";

    std::shared_ptr<GameMode> gameMode;
    std::shared_ptr<LevelStates> levelStates;
    Ref<Button> menuHome, menuRestart, menuLevel, menuResume;
    GoalsTab* goalsTab = nullptr;
    SurvivalTab* survivalTab = nullptr;
    SettingsTab* settingsTab = nullptr;
    DisposableBag disposables;

    void Show() override;
    std::string PopupCode() const override { return CODE; }
    /// What the resume button does.
    void Resume();
    /// Between Show and the next Resume.
    bool IsOpen() const { return open_; }

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsCampaign() const { return !gameMode || *gameMode == GameMode::CAMPAIGN; }
    void FindTabs();
    FeedbackSequence* HideSequence() const;
    void Publish(GameEventType type);

    bool open_ = false;
    bool tabsFound_ = false;
};

}  // namespace lumen
