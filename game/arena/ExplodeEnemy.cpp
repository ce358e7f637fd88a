/*
 * Waits out the delay, calls the warning listeners, waits WarningDuration more and calls the
 * explosion listeners, unless the enemy died or was destroyed meanwhile; with the default 2
 * seconds the blast comes 3 seconds after StartExplodingDelay.
 */
#include "game/arena/ExplodeEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/arena/BaseEnemy.h"

namespace lumen {

void ExplodeEnemy::StartExplodingDelay() {
    if (exploded) return;
    StartRoutine(ExplodeAfterDelay());
}

Routine ExplodeEnemy::ExplodeAfterDelay() {
    co_await Wait(explodeAfterDuration);
    for (auto& fn : OnPrepareToExplode)
        if (fn) fn();
    co_await Wait(WarningDuration);
    // An enemy the player's weapon has already killed is only dissolving: it does not explode.
    const BaseEnemy* base = GetComponent<BaseEnemy>();
    if (IsDestroyed() || exploded || (base && base->isDead)) co_return;
    for (auto& fn : OnExplode)
        if (fn) fn();
}

void ExplodeEnemy::CreateExplosion() {
    if (exploded) return;
    if (!ExplosionObject) {
        Log::Warning("ExplodeEnemy: no explosion template on '" + gameObject().name + "'");
    } else {
        GameObject& go = scene().Instantiate(ExplosionObject, nullptr, diContainer);
        go.transform().SetPosition(transform().position());
        go.transform().SetRotation(0);
    }
    // Set even without a template, so a second call neither creates another blast nor logs again.
    exploded = true;
}

}  // namespace lumen
