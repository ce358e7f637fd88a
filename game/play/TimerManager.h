#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class LevelStates;
struct LevelDataModel;
struct MyGameEvent;

/// Owns the time scale during play: freezes it for the pause menu, restores it before the
/// level is left, applies powerup requests, and in time-lord levels lets game time run at the
/// joystick's deflection (never below 0.2).
class TimerManager : public Component {
public:
    Ref<FeedbackSequence> pauseFeedback;            ///< expected to stop game time
    Ref<FeedbackSequence> resumeFeedback;           ///< first step: a time-scale step
    Ref<FeedbackSequence> changeTimeScaleFeedback;  ///< first step: a time-scale step
    float BeforePauseTimeScale = 1;
    bool timeScaleFollowPlayerMovement = false;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;

    void Inject(Container& container) override;
    void Awake() override;

private:
    void OnGameEvent(const MyGameEvent& e);
    void PlayResume(bool reset, float scale);
    void PlayChange(float scale);
    bool TimeLord() const;
};

}  // namespace lumen
