#pragma once
// The survival run controller: times each level of the run's chain by its wave time, moves to
// the next level when that time is used up (LevelModelChangeEvent, then a new START_LEVEL_SPAWN
// 2 s later), raises the enemy speed each time the chain starts over, ends the run when the
// player dies, and carries out the home and restart requests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/timing/Routine.h"

namespace lumen {

class Analytics;
class LevelStates;
class SceneTransition;
class SoundManager;
struct LevelDataModel;
struct MyGameEvent;

class SurviveManager : public Component {
public:
    /// Added to the enemy speed factor each time the chain starts over.
    static constexpr float SPEED_RATE_STEP = 0.15f;
    /// Seconds from the end of a level's wave time to the level change, then to its spawning.
    static constexpr float MODEL_CHANGE_DELAY = 0.1f;
    static constexpr float SPAWN_DELAY = 2.0f;

    int levelIndex = 0;
    std::shared_ptr<std::vector<std::shared_ptr<LevelDataModel>>> levels;
    SceneTransition* sceneTransition = nullptr;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    Container* diContainer = nullptr;
    bool firstWaveSpawned = false;
    bool finishLevelWave = false;

    /// Levels whose spawning has begun in this run, the first one included.
    int levelsStarted = 0;
    /// Times the chain has started over.
    int laps = 0;

    void PlaySound();
    /// The player died: the run ends as a completed run.
    void TriggerEnd();
    /// Moves to the next level of the chain (nothing once the run is over).
    void NeedToChangeLevel();
    void ChangeScene(const std::string& sceneName);
    void RestartLevel();

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine StartNewLevelWaveDelay(std::shared_ptr<LevelDataModel> newLevel);
    void OnGameEvent(const MyGameEvent& e);
    void OnStartLevelSpawn();

    SoundManager* sound_ = nullptr;
    Analytics* analytics_ = nullptr;
};

}  // namespace lumen
