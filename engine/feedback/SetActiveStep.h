#pragma once
// Activates or deactivates `target` when it starts. A missing or destroyed target is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class SetActiveStep : public FeedbackStep {
public:
    SetActiveStep() = default;
    SetActiveStep(Ref<GameObject> target_, bool value_) : target(std::move(target_)), value(value_) {}

    Ref<GameObject> target;
    bool value = true;

    void OnStart() override;
};

}  // namespace lumen
