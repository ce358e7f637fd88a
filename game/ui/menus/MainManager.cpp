/*
 * Runs the main menu: it wires the buttons, shows the version and padlock, and sends each choice
 * to a scene load or a dialog. Most buttons go straight to DelayToNavigate, survival first passes
 * the unlock check in OnSurvival, and quitting is confirmed through OnQuit. DelayToNavigate sets
 * navigating_, which blocks further navigation and the quit dialog while NavigateAfter waits.
 * Inject has to run before Start, which passes sound_ to the menu music.
 */
#include "game/ui/menus/MainManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/SceneTransition.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/MenuNavigator.h"

namespace lumen {

void MainManager::Inject(Container& container) {
    if (!sceneTransition) sceneTransition = container.Resolve<SceneTransition>();
    sound_ = container.Resolve<SoundManager>();
}

void MainManager::Start() {
    // Loaded before the padlock check below, which depends on saved progress.
    GameSaver::Load();
    MenuNavigator::EnterMenu(sound_);

    Scene& s = scene();
    Ref<MainManager> self = SelfRef<MainManager>();
    // Makes the tap handler for a plain navigation button. It captures the bare character
    // pointers, which is fine for the string literals used here but would dangle with a temporary
    // string's c_str().
    auto go = [self](const char* sceneName, const char* feedback) {
        return [self, sceneName, feedback] {
            if (MainManager* m = self.Get()) m->DelayToNavigate(sceneName, feedback);
        };
    };
    Ref<Button> levels = MenuNavigator::Wire(s, "BTN_Levels", go("Levels", "FB_Hide"), disposable);
    MenuNavigator::Wire(
        s, "BTN_Survival",
        [self] {
            if (MainManager* m = self.Get()) m->OnSurvival();
        },
        disposable);
    MenuNavigator::Wire(s, "BTN_Achievements", go("Achievements", "FB_Hide"), disposable);
    MenuNavigator::Wire(s, "BTN_Settings", go("Settings", "FB_Hide"), disposable);
    MenuNavigator::Wire(s, "BTN_Players", go("Players", "FB_Hide"), disposable);
    MenuNavigator::Wire(
        s, "BTN_Quit",
        [self] {
            if (MainManager* m = self.Get()) m->OnQuit();
        },
        disposable);
    // The Ref is empty when the button was not found, and then nothing is preselected.
    if (Button* play = levels.Get()) play->Select();  // Return starts play

    if (GameObject* label = s.Find("TXT_Version"))
        if (auto* text = label->GetComponent<TextLabel>()) text->SetText(std::string("ver") + VERSION);
    // The padlock is only ever hidden here, so the scene has to supply it visible.
    if (GameSaver::IsUnlockSurvival())
        if (GameObject* lock = s.Find("IMG_Lock")) lock->SetActive(false);
}

void MainManager::Update() {
    if (engine().input().KeyPressed("Escape")) OnQuit();
}

void MainManager::OnDestroy() { disposable.Dispose(); }

void MainManager::DelayToNavigate(const std::string& sceneName, const std::string& feedbackName) {
    if (navigating_) return;
    // Checked before navigating_ is set, so a missing scene shows the tip and leaves the menu
    // usable; setting the flag first would lock every button.
    if (!engine().scenes().HasScene(sceneName)) {
        if (DialogManager* dialogs = DialogManager::Find(scene())) dialogs->ShowTipsMessage(COMING_SOON, 1.5f);
        return;
    }
    navigating_ = true;
    // Only "Survival" among this menu's buttons counts as a play scene, so the others keep the
    // music at its level.
    if (MenuNavigator::IsPlayScene(sceneName)) MenuNavigator::LeaveForPlay(sound_);
    MenuNavigator::PlayFeedback(scene(), feedbackName);
    StartRoutine(NavigateAfter(sceneName));
}

// The name is a copy because the routine outlives the call that started it.
Routine MainManager::NavigateAfter(std::string sceneName) {
    co_await Wait(MenuNavigator::NAVIGATE_DELAY);
    if (sceneTransition)
        sceneTransition->LoadScene(sceneName, LoadSceneMode::Single, false);
    else
        engine().scenes().LoadScene(sceneName);
    GameGlobalState::LastSceneGroup = SceneGroup::MENU;
}

// Locked survival explains itself in a dialog and returns; it never reaches the navigation.
void MainManager::OnSurvival() {
    if (!GameSaver::IsUnlockSurvival()) {
        if (DialogManager* dialogs = DialogManager::Find(scene()))
            dialogs->ShowDialog1Choose("Locked", "You need to complete 5 levels to unlock Survival mode.", "OK", {});
        return;
    }
    DelayToNavigate("Survival", "FB_Play");
}

void MainManager::OnQuit() {
    DialogManager* dialogs = DialogManager::Find(scene());
    // Once a scene change has begun, a late Escape must not open a dialog over the leaving menu.
    if (!dialogs || navigating_) return;
    // The dialog is looked up by a name built from its title, so this text must stay the same as
    // the title passed below, or repeated Escape presses would stack dialogs.
    if (scene().Find(DialogManager::DialogName("Dialog_", "Quit game?"))) return;  // already asking
    Ref<MainManager> self = SelfRef<MainManager>();
    dialogs->ShowDialog2Choose("Quit game?", "Are you sure you want to quit?", "Quit", "Cancel",
                               [self] {
                                   if (MainManager* m = self.Get()) m->engine().input().RequestQuit();
                               },
                               {});
}

}  // namespace lumen
