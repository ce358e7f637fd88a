/*
 * Resolves the target when the step starts, so a polygon gone by then is skipped, and toggling
 * inverts its enabled flag at that moment.
 */
#include "game/theme/ShadowCasterStep.h"

#include "engine/render/ShadowCaster2D.h"

namespace lumen {

void ShadowCasterStep::OnStart() {
    ShadowCaster2D* polygon = TargetPolygon.Get();
    if (!polygon) return;
    switch (Mode) {
        case ShadowMode::Enable: polygon->SetEnabled(true); break;
        case ShadowMode::Disable: polygon->SetEnabled(false); break;
        case ShadowMode::ToggleActive: polygon->SetEnabled(!polygon->enabled()); break;
        default: break;
    }
}

}  // namespace lumen
