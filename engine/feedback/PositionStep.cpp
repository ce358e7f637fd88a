/*
 * Writes the target's local position on each update; a stop leaves it where it is, and a reset
 * restores it.
 */
#include "engine/feedback/PositionStep.h"

namespace lumen {

Vec2 PositionStep::ValueAt(float t) const {
    const float k = curve.Evaluate(t);
    return from + (to - from) * k;
}

void PositionStep::OnStart() {
    if (GameObject* go = target.Get()) initial_ = go->transform().localPosition;
}

void PositionStep::OnUpdate(float t) {
    GameObject* go = target.Get();
    if (!go) return;
    const Vec2 v = ValueAt(t);
    // Without a saved start position, even a relative step writes the plain value.
    go->transform().localPosition = relative && initial_ ? Vec2{*initial_ + v} : v;
}

void PositionStep::OnReset() {
    if (GameObject* go = target.Get(); go && initial_) go->transform().localPosition = *initial_;
}

}  // namespace lumen
