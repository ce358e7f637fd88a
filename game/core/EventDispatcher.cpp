/*
 * Turns a loss of focus into a pause announced on the event bus, and passes codes from scene
 * controls to the same bus.
 */
#include "game/core/EventDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "game/core/GameEvents.h"

namespace lumen {

void EventDispatcher::Inject(Container& container) { levelStates = container.Resolve<LevelStates>(); }

void EventDispatcher::Update() {
    // Regaining focus does nothing: the player resumes from the pause menu.
    if (engine().input().FocusChange() == -1) Pause();
}

void EventDispatcher::Pause() {
    // Without an injected state, or outside play, losing focus must not bring up the options
    // popup.
    if (!levelStates || !levelStates->IsGamePlaying()) return;
    bus().Publish(MyGameEvent(GameEventType::PAUSE_GAME));
    bus().Publish(ShowPopupEvent{"Options"});
}

void EventDispatcher::DispatchEvent(GameEventType ev) { bus().Publish(MyGameEvent(ev)); }

}  // namespace lumen
