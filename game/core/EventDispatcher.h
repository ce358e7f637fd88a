#pragma once
#include "engine/core/Component.h"
#include "game/core/GameEnums.h"
#include "game/core/LevelStates.h"

namespace lumen {

/// Level and survival scene component: pauses a running level when the app loses focus, and
/// lets scene controls publish game event codes.
class EventDispatcher : public Component {
public:
    LevelStates* levelStates = nullptr;  ///< the scene's state (injected; owned by the scene container)

    void Inject(Container& container) override;
    void Update() override;

    /// While playing: publishes PAUSE_GAME, then ShowPopupEvent "Options". Otherwise nothing.
    void Pause();
    /// Publishes MyGameEvent with `ev`.
    void DispatchEvent(GameEventType ev);
};

}  // namespace lumen
