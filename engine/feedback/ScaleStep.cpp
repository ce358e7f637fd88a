/*
 * Writes the target's local scale on each update and restores the saved one on reset.
 */
#include "engine/feedback/ScaleStep.h"

namespace lumen {

Vec2 ScaleStep::ValueAt(float t) const {
    const float k = curve.Evaluate(t);
    return from + (to - from) * k;
}

void ScaleStep::OnStart() {
    if (GameObject* go = target.Get()) initial_ = go->transform().localScale;
}

void ScaleStep::OnUpdate(float t) {
    GameObject* go = target.Get();
    if (!go) return;
    const Vec2 v = ValueAt(t);
    // Relative scales multiply per axis: a start of (2, 1) and a value of (1.5, 1) give (3, 1).
    go->transform().localScale = relative && initial_ ? Vec2{initial_->x * v.x, initial_->y * v.y} : v;
}

void ScaleStep::OnReset() {
    if (GameObject* go = target.Get(); go && initial_) go->transform().localScale = *initial_;
}

}  // namespace lumen
