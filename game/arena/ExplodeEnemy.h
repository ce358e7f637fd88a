#pragma once
// After `explodeAfterDuration` seconds it warns (OnPrepareToExplode), and one second later it
// explodes (OnExplode, which the template connects to CreateExplosion).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace lumen {

class ExplodeEnemy : public Component {
public:
    float explodeAfterDuration = 2;  ///< seconds of game time before the warning
    Prefab ExplosionObject;          ///< the explosion's template
    std::vector<std::function<void()>> OnExplode;
    std::vector<std::function<void()>> OnPrepareToExplode;
    Container* diContainer = nullptr;
    bool exploded = false;

    static constexpr float WarningDuration = 1.0f;

    void Inject(Container& container) override { diContainer = &container; }
    void OnDestroy() override { exploded = true; }

    /// Starts the countdown to the warning and the explosion (once the enemy is launched).
    void StartExplodingDelay();
    /// Creates the explosion at the enemy's position, once.
    void CreateExplosion();

private:
    Routine ExplodeAfterDelay();
};

}  // namespace lumen
