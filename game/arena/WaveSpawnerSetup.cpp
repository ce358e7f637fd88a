#include "game/arena/WaveSpawnerSetup.h"

#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/arena/EnemySpawner.h"

namespace lumen {

void WaveSpawnerSetup::CreateSpawners() {
    for (int a = 0; a < amount; ++a) {
        GameObject& go = scene().Instantiate(prefab, &gameObject());
        char name[20];
        std::snprintf(name, sizeof name, "Spawner%03d", a);
        go.name = name;
        auto* spawner = go.GetComponent<EnemySpawner>();
        if (!spawner) continue;
        if (enemyPrefab) spawner->SetEnemyPrefab(enemyPrefab);
        spawner->circleRadius = circleRadius;
        spawner->UpdateIndicatorOffset();
    }
}

void WaveSpawnerSetup::ClearSpawners() {
    std::vector<GameObject*> doomed;
    for (EnemySpawner* s : gameObject().GetComponentsInChildren<EnemySpawner>(true))
        if (&s->gameObject() != &gameObject()) doomed.push_back(&s->gameObject());
    // Marked now: they stop taking part at once and are torn down at the end of the step.
    for (GameObject* go : doomed) scene().Destroy(*go);
}

}  // namespace lumen
