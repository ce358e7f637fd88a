#pragma once
// Authoring tool: lays `amount` spawners out below its object (named Spawner000, ...) on a
// circle of `circleRadius`, to preview a wave in a scene.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace lumen {

class WaveSpawnerSetup : public Component {
public:
    Prefab prefab;       ///< spawner template
    Prefab enemyPrefab;  ///< optional enemy template handed to each spawner
    int amount = 1;
    float circleRadius = 4.6f;

    /// Clones `amount` spawners (without injection) below this object.
    void CreateSpawners();
    /// Destroys every object below this one that carries an EnemySpawner.
    void ClearSpawners();
};

}  // namespace lumen
