#pragma once
#include "engine/feedback/FeedbackStep.h"
#include "game/core/GameEnums.h"

namespace lumen {

/// A sequence step that publishes one game event code when it starts (no duration).
/// Level sequences use it to spawn the player, start the clock and start the waves.
class MyGameEventStep : public FeedbackStep {
public:
    explicit MyGameEventStep(GameEventType type = GameEventType::NONE) : EventType(type) {}
    GameEventType EventType;

    float Duration() const override { return 0; }
    void OnStart() override;
};

}  // namespace lumen
