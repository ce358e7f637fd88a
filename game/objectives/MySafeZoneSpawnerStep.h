#pragma once
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class SafeZoneSpawner;

/// A sequence step that starts a safe-zone schedule of `Spawner`, whatever the quest
/// (1 s when it has one).
class MySafeZoneSpawnerStep : public FeedbackStep {
public:
    Ref<SafeZoneSpawner> Spawner;

    float Duration() const override { return Spawner ? 1.0f : 0.0f; }
    void OnStart() override;
};

}  // namespace lumen
