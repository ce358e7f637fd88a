#pragma once
// Destroys `target` (at the end of the step, like every destruction) when it starts. A missing
// or already destroyed target is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class DestroyStep : public FeedbackStep {
public:
    DestroyStep() = default;
    explicit DestroyStep(Ref<GameObject> target_) : target(std::move(target_)) {}

    Ref<GameObject> target;

    void OnStart() override;
};

}  // namespace lumen
