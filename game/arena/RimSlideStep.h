#pragma once
// The spawner's slide into place: animates its circleAngleOffset relative to the angle it has
// when the step starts, from the random start offset (the value at curve level zero, set by
// EnemySpawner::SetPrepareAngleOffset) back to zero.
#include "engine/core/Ref.h"
#include "engine/feedback/FloatPropertyStep.h"

namespace lumen {

class EnemySpawner;

class RimSlideStep : public FloatPropertyStep {
public:
    explicit RimSlideStep(Ref<EnemySpawner> spawner);

    void OnStart() override;

private:
    Ref<EnemySpawner> spawner_;
    float restAngle_ = 0;
};

}  // namespace lumen
