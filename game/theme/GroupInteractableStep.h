#pragma once
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class CanvasGroup;

/// A sequence step that sets whether a canvas group takes input when it starts (no duration):
/// screens lock their buttons while they animate in or out.
class GroupInteractableStep : public FeedbackStep {
public:
    Ref<CanvasGroup> TargetGroup;
    bool Interactable = true;

    float Duration() const override { return 0; }
    void OnStart() override;
};

}  // namespace lumen
