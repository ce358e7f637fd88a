#pragma once
// Feedback-sequence step that starts the level timeline, for authored sequences that start
// spawning from a step instead of the START_LEVEL_SPAWN event.
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class LevelWavesSpanwer;

class MyLevelWavesSpawnerStep : public FeedbackStep {
public:
    Ref<LevelWavesSpanwer> Target;

    /// The target's TotalDuration() (0 without a target).
    float Duration() const override;
    void OnStart() override;
};

}  // namespace lumen
