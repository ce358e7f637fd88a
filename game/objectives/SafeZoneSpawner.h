#pragma once
// Places safe zones at random points of the arena on a repeating schedule (energy levels).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class LevelStates;
struct LevelDataModel;

class SafeZoneSpawner : public Component {
public:
    Prefab safeZonePrefab;
    Container* diContainer = nullptr;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    DisposableBag disposables;

    void Inject(Container& container) override;
    void Awake() override;

    /// Adds one more schedule: a zone D s from now, then one every P s (P drawn once).
    void StartSpawn();
    /// Cancels every schedule; zones already placed live on.
    void StopSpawn() { disposables.Clear(); }
    /// Places one zone now if the game is playing.
    void Spawn();
};

}  // namespace lumen
