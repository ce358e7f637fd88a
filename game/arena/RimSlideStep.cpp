#include "game/arena/RimSlideStep.h"

#include "game/arena/EnemySpawner.h"

namespace lumen {

RimSlideStep::RimSlideStep(Ref<EnemySpawner> spawner) : spawner_(std::move(spawner)) {
    label = "Slide";
    remapOne = 0;
    setter = [this](float offset) {
        if (EnemySpawner* s = spawner_.Get()) s->circleAngleOffset = restAngle_ + offset;
    };
}

void RimSlideStep::OnStart() {
    if (EnemySpawner* s = spawner_.Get()) restAngle_ = s->circleAngleOffset;
    FloatPropertyStep::OnStart();
    // Jump to the start offset at once: the spawner must not show at its resting place first.
    if (setter) setter(ValueAt(0));
}

}  // namespace lumen
