/*
 * Switches the target once, at its start, with no undo.
 */
#include "engine/feedback/SetActiveStep.h"

namespace lumen {

void SetActiveStep::OnStart() {
    GameObject* go = target.Get();
    if (go && !go->IsDestroyed()) go->SetActive(value);
}

}  // namespace lumen
