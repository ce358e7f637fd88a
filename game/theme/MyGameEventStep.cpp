/*
 * Wraps the step's event code in a MyGameEvent for the bus.
 */
#include "game/theme/MyGameEventStep.h"

#include "engine/core/Engine.h"
#include "game/core/GameEvents.h"

namespace lumen {

void MyGameEventStep::OnStart() { engine().bus().Publish(MyGameEvent(EventType)); }

}  // namespace lumen
