#pragma once
// Plays, stops, clears or emits from a particle system when the step starts (instant).
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class ParticleSystem;

class ParticlesStep : public FeedbackStep {
public:
    enum class Mode { Play, Stop, StopAndClear, Emit };

    Ref<ParticleSystem> target;
    Mode mode = Mode::Play;
    int emitCount = 10;  ///< Emit mode

    void OnStart() override;
};

}  // namespace lumen
