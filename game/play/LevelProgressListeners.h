#pragma once
// What both run controllers (campaign and survival) hear alike while enabled: the camera
// follows each spawned player, and finished spawners and waves are counted into the level state.
#include <memory>

namespace lumen {

class Component;
class LevelStates;

/// Registers the three listeners on `controller`; `states` is read at each delivery, so it may
/// be injected after this call. Both must live as long as the controller's listeners.
void ListenToLevelProgress(Component& controller, const std::shared_ptr<LevelStates>& states);

}  // namespace lumen
