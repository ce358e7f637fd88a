#pragma once
// Feedback-sequence step that starts one enemy spawner; it lasts as long as the spawner.
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class EnemySpawner;

class MySpawnerStep : public FeedbackStep {
public:
    Ref<EnemySpawner> Spawner;

    /// The spawner's TotalDuration() (0 without a spawner; never negative).
    float Duration() const override;
    void OnStart() override;
};

}  // namespace lumen
