/*
 * Queues the target's destruction through the scene that owns it.
 */
#include "engine/feedback/DestroyStep.h"

#include "engine/core/Scene.h"

namespace lumen {

void DestroyStep::OnStart() {
    GameObject* go = target.Get();
    if (go && !go->IsDestroyed()) go->scene().Destroy(*go);
}

}  // namespace lumen
