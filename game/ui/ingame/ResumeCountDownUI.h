#pragma once
// Plays the authored resume countdown on SHOW_RESUME_COUNTDOWN. The sequence itself ends the
// pause: it must finish by publishing RESUME_GAME and then SHOW_JOYSTICK.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;

class ResumeCountDownUI : public Component {
public:
    Ref<FeedbackSequence> showFeedbacks;

    void Awake() override;
    void Start() override;
};

}  // namespace lumen
