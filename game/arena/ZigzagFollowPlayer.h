#pragma once
// Stop-and-go dashes toward where the player was when each dash began, a 0.7 s pause between
// dashes, then straight flight along the last dash once the moves are used up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class BaseEnemy;
class LevelStates;

class ZigzagFollowPlayer : public Component {
public:
    float stopAfterDuration = 1;  ///< seconds of game time per dash
    int numberOfMoves = 3;        ///< dashes left after the current one
    LevelStates* levelStates = nullptr;
    bool moving = true;
    Vec2 targetPosition;
    Vec2 direction;  ///< unit vector of the current dash (zero when on the point)

    static constexpr float PauseBetweenMoves = 0.7f;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    /// Takes over from straight flight and begins the first dash.
    void StartMoving();
    /// Begins the next dash, or hands back to straight flight when none is left.
    void DetectPlayer();

private:
    Routine DashThenPause();

    BaseEnemy* baseEnemy_ = nullptr;
    bool launched_ = false;  ///< dashes only after StartMoving
};

}  // namespace lumen
