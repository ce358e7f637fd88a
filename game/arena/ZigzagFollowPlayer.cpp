/*
 * Moves an enemy in separate dashes. DetectPlayer aims and starts DashThenPause, which calls
 * DetectPlayer again after the pause; the loop runs until the moves are spent or no player can be
 * chased, and BaseEnemy then flies on along `direction`. Update does the actual moving, toward a
 * target that stays fixed during a dash, and idles while `moving` is off.
 */
#include "game/arena/ZigzagFollowPlayer.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/arena/BaseEnemy.h"
#include "game/arena/PlayerLookup.h"
#include "game/core/LevelStates.h"

namespace lumen {

void ZigzagFollowPlayer::Inject(Container& container) { levelStates = container.Resolve<LevelStates>(); }

void ZigzagFollowPlayer::Awake() { baseEnemy_ = GetComponent<BaseEnemy>(); }

void ZigzagFollowPlayer::StartMoving() {
    launched_ = true;
    SetUpdateIdle(false);
    if (baseEnemy_) baseEnemy_->StopMoving();
    DetectPlayer();
}

void ZigzagFollowPlayer::DetectPlayer() {
    try {
        if (IsDestroyed() || gameObject().IsDestroyed()) return;
        GameObject* player = PlayerLookup::Find(scene());
        const bool chaseable = player && PlayerLookup::IsTargetable(PlayerLookup::ColliderOf(*player));
        // Tested before the count is lowered, so 0 still allows a dash: starting at 3, dashes
        // begin at 3, 2, 1 and 0, four in all.
        if (numberOfMoves < 0 || !chaseable) {
            if (baseEnemy_) baseEnemy_->ResumeMoving(direction);
            moving = false;
            return;
        }
        targetPosition = player->transform().position();
        const Vec2 toTarget = targetPosition - transform().position();
        const float distance = toTarget.Length();
        direction = distance > 1e-5f ? toTarget / distance : Vec2{};
        numberOfMoves -= 1;
        moving = true;
        // Update put itself to sleep during the pause and must be woken for this dash.
        SetUpdateIdle(false);
        StartRoutine(DashThenPause());
    } catch (const std::exception& e) {
        Log::Error(std::string("ZigzagFollowPlayer: ") + e.what());
    }
}

Routine ZigzagFollowPlayer::DashThenPause() {
    co_await Wait(stopAfterDuration);
    moving = false;
    co_await Wait(PauseBetweenMoves);
    DetectPlayer();
}

void ZigzagFollowPlayer::Update() {
    if (!moving || !launched_ || !baseEnemy_ || baseEnemy_->isDead) {
        SetUpdateIdle(true);  // until the next dash (or the launch)
        return;
    }
    const float scale = levelStates ? levelStates->EnemyScaleSpeed : 1.0f;
    const float step = baseEnemy_->speed * scale * time().deltaTime;
    Transform& t = transform();
    const Vec2 pos = t.position();
    const Vec2 toTarget = targetPosition - pos;
    const float distance = toTarget.Length();
    // Does not overshoot: with a step of 0.1, a distance of 0.05 lands on the target, and a
    // distance of 10 is shortened by a hundredth.
    t.SetPosition(distance <= step || distance <= 0 ? targetPosition : pos + toTarget * (step / distance));
}

}  // namespace lumen
