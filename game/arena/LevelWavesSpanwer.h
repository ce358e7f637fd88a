#pragma once
// The level's wave timeline (one per level scene): one step per wave of the level model,
// delayed by the wave's spawnAt, each starting a WaveSpawner made below this object. Plays on
// START_LEVEL_SPAWN; rebuilt for the new model on LevelModelChangeEvent.
//
// The Level scene adds it to a scene object; it takes the LevelDataModel from the scene's
// container and the spawner template from the resources ("Enemies/GO_Enemy_Spawner").
#include <memory>

#include "engine/core/Component.h"
#include "engine/timing/DisposableBag.h"
#include "game/arena/ISpawner.h"

namespace lumen {

class FeedbackSequence;
class WaveSpawner;
struct LevelDataModel;

class LevelWavesSpanwer : public Component, public ISpawner {
public:
    Container* diContainer = nullptr;
    std::shared_ptr<LevelDataModel> levelDataModel;
    DisposableBag disposables;
    /// The level timeline: step i starts wave i. Taken from this object (added when absent).
    FeedbackSequence* feedbackPlayer = nullptr;

    /// Seconds between a level change and the rebuild of the timeline.
    static constexpr float RebuildDelay = 0.1f;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    float TotalDuration() const override { return 0; }
    /// Builds the level timeline and its waves from levelDataModel.
    void CreateWaves();
    /// Creates and builds the WaveSpawner of wave `waveIndex` (failures are logged).
    void InitWave(int waveIndex);
    /// Plays the level timeline.
    void StartSpawn() override;
    /// The wave of step `i` of the timeline, or nullptr.
    WaveSpawner* WaveAt(int i) const;

private:
    void ChangeLevel(std::shared_ptr<LevelDataModel> model);
    Routine RebuildAfterDelay();
};

}  // namespace lumen
