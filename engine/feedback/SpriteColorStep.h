#pragma once
// Colours a sprite from `colorOverTime` read at the step's normalised time (a zero-duration
// step sets the end colour at once). ResetSteps puts back the colour found at the start.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/render/Gradient.h"

namespace lumen {

class SpriteRenderer;

class SpriteColorStep : public FeedbackStep {
public:
    Ref<SpriteRenderer> target;
    Gradient colorOverTime;

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnReset() override;

private:
    std::optional<Color> initial_;
};

}  // namespace lumen
