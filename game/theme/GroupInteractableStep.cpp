/*
 * Writes the step's flag to its canvas group, if there is one.
 */
#include "game/theme/GroupInteractableStep.h"

#include "engine/ui/CanvasGroup.h"

namespace lumen {

void GroupInteractableStep::OnStart() {
    if (CanvasGroup* group = TargetGroup.Get()) group->interactable = Interactable;
}

}  // namespace lumen
