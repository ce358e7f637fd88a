#pragma once
// A target area of the tutorial: hidden and inert until Enable(); when the player enters it,
// it dissolves and, `delayToApply` seconds later, runs the level's next tutorial step.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace lumen {

class Collider;
class FeedbackSequence;

class TutorialMoveZone : public Component {
public:
    FeedbackSequence* dissolveFeedback = nullptr;
    float delayToApply = 0.2f;  ///< seconds of game time
    std::vector<std::function<void()>> onApply;
    bool isEnable = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    void Enable();

private:
    Routine ApplyLater();
};

}  // namespace lumen
