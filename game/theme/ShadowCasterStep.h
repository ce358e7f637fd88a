#pragma once
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class ShadowCaster2D;

/// A sequence step that switches a shadow-casting polygon on, off or over when it starts (no
/// duration). The trigger modes have no meaning for this engine's shadow casters and do nothing.
class ShadowCasterStep : public FeedbackStep {
public:
    enum class ShadowMode { Enable = 0, Disable = 1, ToggleActive = 2, Trigger = 3, NonTrigger = 4, ToggleTrigger = 5 };

    Ref<ShadowCaster2D> TargetPolygon;
    ShadowMode Mode = ShadowMode::Enable;

    float Duration() const override { return 0; }
    void OnStart() override;
};

}  // namespace lumen
