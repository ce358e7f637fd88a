/*
 * OnStart takes a snapshot of the alphas and OnUpdate blends from it by index, so the target list
 * must keep its order while the step plays; null entries are skipped.
 */
#include "game/arena/EnemyFadeStep.h"

#include "engine/render/SpriteRenderer.h"

namespace lumen {

void EnemyFadeStep::OnStart() {
    fromAlpha_.assign(targets.size(), 1.0f);
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) fromAlpha_[i] = targets[i]->color.a;
}

void EnemyFadeStep::OnUpdate(float normalizedTime) {
    const float k = EvaluateEase(ease, normalizedTime);
    for (size_t i = 0; i < targets.size() && i < fromAlpha_.size(); ++i)
        if (targets[i]) targets[i]->color.a = Lerp(fromAlpha_[i], toAlpha, k);
}

}  // namespace lumen
