/*
 * Publishes a pickup event with this object's transform from Start, so that components subscribing
 * in Awake can already hear it; without a model it logs a warning and grants nothing.
 */
#include "game/player/PlayerShieldOnStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/GameEvents.h"
#include "game/core/PowerupModel.h"

namespace lumen {

void PlayerShieldOnStart::Start() {
    if (!shield) shield = engine().resources().GetAsset<PowerupModel>(DEFAULT_SHIELD);
    if (!shield) {
        Log::Warning("PlayerShieldOnStart: no shield model");
        return;
    }
    bus().Publish(TakePowerUpEvent{shield, &transform()});
}

}  // namespace lumen
