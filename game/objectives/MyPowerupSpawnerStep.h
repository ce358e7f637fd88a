#pragma once
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class PowerupSpawner;

/// A sequence step that starts every powerup schedule of `Spawner` (1 s when it has one).
class MyPowerupSpawnerStep : public FeedbackStep {
public:
    Ref<PowerupSpawner> Spawner;

    float Duration() const override { return Spawner ? 1.0f : 0.0f; }
    void OnStart() override;
};

}  // namespace lumen
