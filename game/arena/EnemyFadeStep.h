#pragma once
// Feedback step that fades sprites from the alpha they have when it starts to `toAlpha`
// (dissolves: whatever colour the theme gave them, they fade out).
#include <vector>

#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/Easing.h"

namespace lumen {

class SpriteRenderer;

class EnemyFadeStep : public FeedbackStep {
public:
    std::vector<SpriteRenderer*> targets;
    float toAlpha = 0;
    Ease ease = Ease::InQuad;

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;

private:
    std::vector<float> fromAlpha_;
};

}  // namespace lumen
