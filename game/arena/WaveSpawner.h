#pragma once
// One wave of the level timeline, created at run time below the LevelWavesSpanwer. It builds
// one spawner per SpawnerModel of its wave (one per 0.01 s tick, to spread the cloning over
// several frames) on a wave timeline whose closing step publishes EnemyWaveDestroyedEvent.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/timing/DisposableBag.h"
#include "game/arena/ISpawner.h"
#include "game/core/SpawnerModel.h"

namespace lumen {

class FeedbackSequence;
class LevelStates;
struct LevelDataModel;
struct WaveModel;

class WaveSpawner : public Component, public ISpawner {
public:
    int waveIndex = 0;  ///< index of its wave in levelDataModel->waveTimings
    Container* diContainer = nullptr;
    std::shared_ptr<LevelDataModel> levelDataModel;
    LevelStates* levelStates = nullptr;
    DisposableBag disposables;
    float spawnerMaxTime = 0;  ///< largest TotalDuration() of the wave's spawners so far

    // Creation state.
    FeedbackSequence* feedbackPlayer = nullptr;  ///< the wave timeline
    Prefab spawnerPrefab;
    int index = 0;  ///< the next spawner to create
    std::shared_ptr<WaveModel> wave;
    std::shared_ptr<std::vector<SpawnerModel>> spawnerTimings;
    std::optional<float> lastRandomAngle;

    static constexpr const char* SpawnerPrefabPath = "Enemies/GO_Enemy_Spawner";
    static constexpr float SpawnerCreationPeriod = 0.01f;  ///< seconds between two spawners
    static constexpr float WaveEndMargin = 0.5f;           ///< seconds after the longest spawner

    void Inject(Container& container) override;
    void Awake() override;

    float TotalDuration() const override { return 0; }
    /// Builds the wave timeline from the level model (spawners arrive over the next ticks).
    void CreateSpawners();
    /// Plays the wave timeline; failures are logged.
    void StartSpawn() override;

    /// The rim angle for a Random_On_Start spawner from the draw `r` (degrees), given the
    /// previous draw of the wave; updates `last` to this draw.
    static float RandomOnStartAngle(float r, std::optional<float>& last);

private:
    void CreateNextSpawner();
    void AddClosingStep();
};

}  // namespace lumen
