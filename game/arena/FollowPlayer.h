#pragma once
// Homing: turns the enemy toward the player on its first frame and, while following, every
// frame for `followDuration` seconds. BaseEnemy keeps flying it along its (turning) up vector.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class GameObject;
class Collider;
class LevelStates;

class FollowPlayer : public Component {
public:
    Ref<GameObject> target;       ///< the player's object (its transform is the target), or none
    float followDuration = 0.1f;  ///< seconds of game time of active following
    float rotationSpeed = 10;     ///< fraction of the remaining turn taken per second
    LevelStates* levelStates = nullptr;
    bool activeFollow = false;  ///< set through StartFollowing only (Update sleeps while it is off)

    bool ActiveFollow() const { return activeFollow; }

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Follows the player for `followDuration` seconds (at once over without a player).
    void StartFollowing();
    /// Stops following and forgets the target.
    void ReleaseFollow();
    /// Turns toward the target by min(1, dt × s) of the remaining angle, if it can be chased.
    void RotateTowardsTarget(float activeRotationSpeed);

private:
    void SetTarget(GameObject* player);
    Routine FollowFor(float seconds);

    Ref<Collider> targetCollider_;
    RoutineId followRoutine_ = 0;
};

}  // namespace lumen
