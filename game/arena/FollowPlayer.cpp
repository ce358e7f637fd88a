/*
 * Steers an enemy by turning its transform toward the player a fraction at a time. StartFollowing
 * switches Update on and starts a timed routine; its end, or the player dying or hiding, clears
 * the target and lets Update go back to sleep. A player spawn event refreshes the target but does
 * not restart following.
 */
#include "game/arena/FollowPlayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "game/arena/PlayerLookup.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"

namespace lumen {

void FollowPlayer::Inject(Container& container) { levelStates = container.Resolve<LevelStates>(); }

void FollowPlayer::Awake() {
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { ReleaseFollow(); });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { ReleaseFollow(); });
    Listen<PlayerSpawnEvent>([this](const PlayerSpawnEvent&) { SetTarget(PlayerLookup::Find(scene())); });
}

void FollowPlayer::Start() {
    SetTarget(PlayerLookup::Find(scene()));
    // Rate 80: at up to 80 frames per second the first frame turns fully toward the player,
    // replacing the spawner's aim at the arena centre.
    if (target && PlayerLookup::IsTargetable(targetCollider_.Get())) RotateTowardsTarget(80);
}

void FollowPlayer::Update() {
    if (!activeFollow) {
        SetUpdateIdle(true);  // until StartFollowing
        return;
    }
    const float scale = levelStates ? levelStates->EnemyScaleSpeed : 1.0f;
    RotateTowardsTarget(rotationSpeed * scale);
}

void FollowPlayer::StartFollowing() {
    if (activeFollow) return;
    activeFollow = true;
    SetUpdateIdle(false);
    SetTarget(PlayerLookup::Find(scene()));
    if (followDuration > 0 && target) {
        followRoutine_ = StartRoutine(FollowFor(followDuration));
    } else {
        // With no player or no duration, following ends at once and the next Update goes idle
        // again.
        ReleaseFollow();
    }
}

Routine FollowPlayer::FollowFor(float seconds) {
    co_await Wait(seconds);
    target.Reset();
    targetCollider_.Reset();
    activeFollow = false;
}

void FollowPlayer::ReleaseFollow() {
    if (followRoutine_) StopRoutine(followRoutine_);
    followRoutine_ = 0;
    target.Reset();
    targetCollider_.Reset();
    activeFollow = false;
}

void FollowPlayer::SetTarget(GameObject* player) {
    target = player ? player->ref() : Ref<GameObject>();
    Collider* c = player ? PlayerLookup::ColliderOf(*player) : nullptr;
    targetCollider_ = c ? c->SelfRef<Collider>() : Ref<Collider>();
}

void FollowPlayer::RotateTowardsTarget(float activeRotationSpeed) {
    GameObject* player = target.Get();
    if (!player || !PlayerLookup::IsTargetable(targetCollider_.Get())) return;
    Transform& t = transform();
    const float current = WrapDegrees(t.rotation());
    const Vec2 p = t.InverseTransformPoint(player->transform().position());
    // In local space up is at 90 degrees, so the result is the turn still needed: a player at
    // local (-1, -1) gives -135 - 90 = -225, which the loops wrap to 135, the shorter way round.
    float delta = std::atan2(p.y, p.x) * Rad2Deg - 90.0f;
    while (delta <= -180.0f) delta += 360.0f;
    while (delta > 180.0f) delta -= 360.0f;
    // At rotationSpeed 10 and a 1/60 second frame this is about 0.17, so a 90 degree error shrinks
    // by 15 degrees; the cap at 1 stops a long frame from overshooting.
    const float fraction = std::min(1.0f, std::max(0.0f, time().deltaTime * activeRotationSpeed));
    t.SetRotation(current + fraction * delta);
}

}  // namespace lumen
