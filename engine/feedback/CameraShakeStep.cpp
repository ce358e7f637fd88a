/*
 * Forwards a preset name to a camera controller once, at the start. The fallback controller is
 * looked up on each start and not stored, so a changed main camera is picked up.
 */
#include "engine/feedback/CameraShakeStep.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

void CameraShakeStep::OnStart() {
    if (preset.empty()) return;
    CameraController* controller = target.Get();
    if (!controller)
        if (Camera* cam = PostProcessingStack::MainCameraOf(engine())) controller = cam->gameObject().GetComponent<CameraController>();
    if (controller) controller->Shake(preset);
}

}  // namespace lumen
