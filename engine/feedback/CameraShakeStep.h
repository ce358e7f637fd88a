#pragma once
// Plays a named shake preset of a CameraController when it starts (instant). Without a
// target, the controller on the main camera's object is used.
#include <string>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class CameraController;

class CameraShakeStep : public FeedbackStep {
public:
    Ref<CameraController> target;
    std::string preset;  ///< empty: nothing happens

    void OnStart() override;
};

}  // namespace lumen
