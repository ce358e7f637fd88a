/*
 * Runs the ending screen from reveal to return. Inject fills the references that weren't set by
 * hand, Start reveals the scene and starts the timed return, and Update listens for Escape. Both
 * ways out meet in Leave.
 */
#include "game/ui/menus/EndingManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "game/core/GameGlobalState.h"
#include "game/core/SceneTransition.h"
#include "game/ui/menus/MenuNavigator.h"

namespace lumen {

void EndingManager::Inject(Container& container) {
    if (!sceneTransition) sceneTransition = container.Resolve<SceneTransition>();
    if (!showFeedback) showFeedback = container.Resolve<FeedbackSequence>();
    sound_ = container.Resolve<SoundManager>();
}

void EndingManager::Start() {
    if (sceneTransition) sceneTransition->FadeOut();
    MenuNavigator::EnterMenu(sound_);
    StartRoutine(ReturnAfter(SHOW_SECONDS));
}

void EndingManager::Update() {
    if (engine().input().KeyPressed("Escape")) Leave();
}

Routine EndingManager::ReturnAfter(float seconds) {
    co_await Wait(seconds);
    Leave();
}

void EndingManager::Leave() {
    // The timer can run out after Escape has already begun the return, and Escape can be pressed
    // repeatedly; the flag lets the first call alone load the scene.
    if (leaving_) return;
    leaving_ = true;
    GameGlobalState::LastSceneGroup = SceneGroup::MENU;
    // Without a transition the main menu is loaded directly, so the ending can still be left.
    if (sceneTransition)
        sceneTransition->LoadScene("Main", LoadSceneMode::Single, true);
    else
        engine().scenes().LoadScene("Main");
}

}  // namespace lumen
