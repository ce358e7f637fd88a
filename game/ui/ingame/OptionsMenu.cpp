/*
 * Runs the pause menu and the switch between paused and playing. Show moves the level to Pausing,
 * refreshes the tabs for the current mode and makes resume the submit target; Resume reverses this
 * through bus events and plays the closing sequence. open_ ties the two together and also decides
 * what Escape does. The mode selects the goals tab for the campaign and the survival tab
 * otherwise, and a missing mode counts as campaign.
 */
#include "game/ui/ingame/OptionsMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelStates.h"
#include "game/ui/ingame/GoalsTab.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/ingame/SettingsTab.h"
#include "game/ui/ingame/SurvivalTab.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void OptionsMenu::Inject(Container& container) {
    gameMode = container.ResolveShared<GameMode>();
    levelStates = container.ResolveShared<LevelStates>();
}

// Called from both Start and Show, so the tabs are found whichever runs first. The flag is set
// before the search, so a tab that is not there stays null and is not searched for again; callers
// check each pointer.
void OptionsMenu::FindTabs() {
    if (tabsFound_) return;
    tabsFound_ = true;
    goalsTab = gameObject().GetComponentInChildren<GoalsTab>(true);
    survivalTab = gameObject().GetComponentInChildren<SurvivalTab>(true);
    settingsTab = gameObject().GetComponentInChildren<SettingsTab>(true);
}

void OptionsMenu::Publish(GameEventType type) { bus().Publish(MyGameEvent(type)); }

void OptionsMenu::Start() {
    GameSaver::Load();
    InGameUi::Wire(menuHome, [this] { Publish(GameEventType::GO_HOME); }, disposables);
    InGameUi::Wire(menuRestart, [this] { Publish(GameEventType::RESTART_GAME); }, disposables);
    InGameUi::Wire(menuLevel, [this] { Publish(GameEventType::GO_LEVELS); }, disposables);
    InGameUi::Wire(menuResume, [this] { Resume(); }, disposables);
    FindTabs();
    ApplyMainBlurSource(gameObject());
    if (IsCampaign()) {
        if (survivalTab) survivalTab->gameObject().SetActive(false);
    } else {
        if (!menuLevel) Log::Error("OptionsMenu: a survival pause menu needs its levels button");
        InGameUi::SetButtonActive(menuLevel, false);
        if (goalsTab) goalsTab->gameObject().SetActive(false);
    }
}

void OptionsMenu::Show() {
    // After a quick resume and reopen the closing sequence may still be running. It is stopped
    // first, or it would go on to close the menu that is being shown.
    if (FeedbackSequence* close = HideSequence(); close && close->IsPlaying()) close->Stop();
    BasePopup::Show();
    open_ = true;
    if (levelStates) levelStates->ChangeGameState(GameState::Pausing);
    Publish(GameEventType::HIDE_JOYSTICK);
    FindTabs();
    if (settingsTab) settingsTab->UpdateUI();
    if (IsCampaign()) {
        if (goalsTab) goalsTab->UpdateUI();
    } else if (survivalTab) {
        survivalTab->UpdateUI();
    }
    InGameUi::SetSubmitTarget(engine(), menuResume);
}

void OptionsMenu::Resume() {
    if (!open_) return;  // a second press while the menu closes would resume twice
    open_ = false;
    InGameUi::ClearSubmitTarget(engine());
    // With enemies spawned only the countdown is requested. RESUME_GAME and SHOW_JOYSTICK are left
    // to its sequence; publishing them here too would restart play before the countdown ended.
    if (levelStates && levelStates->isSpawnedEnemy()) {
        Publish(GameEventType::SHOW_RESUME_COUNTDOWN);
    } else {
        Publish(GameEventType::RESUME_GAME);
        Publish(GameEventType::SHOW_JOYSTICK);
    }
    // The opening sequence may still be running if the player resumes quickly, so it is stopped
    // before the closing one starts.
    InGameUi::Stop(showFeedbacks);
    if (FeedbackSequence* close = HideSequence()) close->Play();
}

// Looks the child up by name on each call and returns null when the child or its sequence is
// absent, so callers must check.
FeedbackSequence* OptionsMenu::HideSequence() const {
    Transform* hide = transform().Find(HIDE_SEQUENCE);
    return hide ? hide->gameObject().GetComponent<FeedbackSequence>() : nullptr;
}

void OptionsMenu::Update() {
    if (!engine().input().KeyPressed("Escape")) return;
    // One press takes one branch: an open menu resumes, a closed one opens only during play. In
    // other states, such as a countdown that has not yet returned the level to playing, Escape
    // does nothing.
    if (open_) {
        Resume();
    } else if (levelStates && levelStates->IsGamePlaying()) {
        // The same as the overlay's menu button.
        Publish(GameEventType::PAUSE_GAME);
        bus().Publish(ShowPopupEvent{CODE});
    }
}

void OptionsMenu::OnDestroy() {
    disposables.Dispose();
    // Resume has already cleared the target of a closed menu. Clearing again here could remove one
    // that another screen has set since.
    if (open_) InGameUi::ClearSubmitTarget(engine());
}

}  // namespace lumen
