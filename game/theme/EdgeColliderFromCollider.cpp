/*
 * Start copies the world radius of the circle collider beside it into the shared LevelStates,
 * which Inject must have supplied by then. Without a collider it logs a warning and leaves the
 * stored radius as it was.
 */
#include "game/theme/EdgeColliderFromCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/LevelStates.h"

namespace lumen {

void EdgeColliderFromCollider::Inject(Container& container) { levelStates = container.ResolveShared<LevelStates>(); }

void EdgeColliderFromCollider::Start() {
    auto* circle = GetComponent<CircleCollider2D>();
    if (!circle) {
        Log::Warning("EdgeColliderFromCollider on '" + gameObject().name + "' has no circle collider");
        return;
    }
    if (levelStates) levelStates->arenaRadius = circle->WorldRadius();
}

}  // namespace lumen
