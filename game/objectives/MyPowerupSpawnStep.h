#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class PowerupSpawner;
struct PowerupModel;

/// A sequence step that places one `Powerup` through `Spawner` at once (1 s when it has one).
class MyPowerupSpawnStep : public FeedbackStep {
public:
    Ref<PowerupSpawner> Spawner;
    std::shared_ptr<PowerupModel> Powerup;

    float Duration() const override { return Powerup ? 1.0f : 0.0f; }
    void OnStart() override;
};

}  // namespace lumen
