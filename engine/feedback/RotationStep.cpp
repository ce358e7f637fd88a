/*
 * Overwrites the target's local rotation on each update and restores the saved one on reset, not
 * on stop.
 */
#include "engine/feedback/RotationStep.h"

namespace lumen {

float RotationStep::ValueAt(float t) const {
    const float k = curve.Evaluate(t);
    return Lerp(from, to, k);
}

void RotationStep::OnStart() {
    if (GameObject* go = target.Get()) initial_ = go->transform().localRotation;
}

void RotationStep::OnUpdate(float t) {
    GameObject* go = target.Get();
    if (!go) return;
    const float v = ValueAt(t);
    // The offset is added to the saved rotation, not the current one, so updates don't pile up.
    go->transform().localRotation = relative && initial_ ? float{*initial_ + v} : v;
}

void RotationStep::OnReset() {
    if (GameObject* go = target.Get(); go && initial_) go->transform().localRotation = *initial_;
}

}  // namespace lumen
