#pragma once
// Feedback-sequence step that starts one wave of the level timeline.
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class WaveSpawner;

class MyWaveSpawnerStep : public FeedbackStep {
public:
    Ref<WaveSpawner> Wave;

    /// The wave's TotalDuration() (0 without a wave).
    float Duration() const override;
    /// Starts the wave; logs "Wave is null" without one.
    void OnStart() override;
};

}  // namespace lumen
