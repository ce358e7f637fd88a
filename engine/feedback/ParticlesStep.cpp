/*
 * Acts once, in OnStart, and does nothing without a target; Stop uses the system's default stop
 * behaviour, while StopAndClear asks for clearing explicitly.
 */
#include "engine/feedback/ParticlesStep.h"

#include "engine/render/ParticleSystem.h"

namespace lumen {

void ParticlesStep::OnStart() {
    ParticleSystem* ps = target.Get();
    if (!ps) return;
    switch (mode) {
        case Mode::Play: ps->Play(); break;
        case Mode::Stop: ps->Stop(); break;
        case Mode::StopAndClear: ps->Stop(ParticleStopBehavior::StopEmittingAndClear); break;
        case Mode::Emit: ps->Emit(emitCount); break;
    }
}

}  // namespace lumen
