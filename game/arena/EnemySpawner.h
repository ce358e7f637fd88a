#pragma once
// A marker on the rim that announces itself (prepare sequence), fires its enemies one at a
// time every `interval` seconds from just outside the rim straight through the arena centre,
// and disappears (destroy sequence). States: INIT → BEFORE_SPAWNING → SPAWNING → FINISH.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/arena/ISpawner.h"
#include "game/core/CustomValue.h"
#include "game/core/GameEnums.h"

namespace lumen {

class BaseEnemy;
class FeedbackSequence;
class GameObject;
class LevelStates;
class SpriteRenderer;
struct LevelDataModel;

class EnemySpawner : public Component, public ISpawner {
public:
    SpriteRenderer* spMask = nullptr;  ///< the rim indicator (a child)
    Prefab enemyPreb;                  ///< the enemy to fire
    float interval = 1;                ///< seconds of game time between shots
    int numberOfEnemies = -1;          ///< -1: endless
    Color color{1, 0, 0, 1};           ///< indicator colour (black in dark levels)
    int minStartAngle = 30;            ///< degrees, bounds of the prepare slide's start offset
    int maxStartAngle = 100;
    // Shared with the wave: every spawner of a wave and every enemy they fire read the same
    // values, so a RANDOM_FIX value is drawn once per wave.
    std::shared_ptr<CustomValue> overrideSpeed = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideRotationSpeed = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideRotation = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideFollowDuration = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideDelayToTrigger = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideNumberOfMove = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideChildSpeed = std::make_shared<CustomValue>();
    float circleAngleOffset = 0;  ///< degrees counter-clockwise on the rim
    float circleRadius = 1;       ///< radius of the rim circle, world units
    FeedbackSequence* onPrepareFeedback = nullptr;
    FeedbackSequence* onSpawningFeedback = nullptr;
    FeedbackSequence* onFireFeedback = nullptr;
    FeedbackSequence* onDestroyFeedback = nullptr;
    std::shared_ptr<LevelDataModel> levelDataModel;
    LevelStates* levelStates = nullptr;
    Container* diContainer = nullptr;
    int remainingEnemies = 0;
    Ref<GameObject> targetPoint;  ///< its up vector is the firing direction
    float defaultRandomPrepareAngleOffset = 0;  ///< degrees
    SpawnerState state = SpawnerState::INIT;

    /// Distance outside the spawner, on its ray, at which enemies appear.
    static constexpr float SpawnPointOutset = 0.7f;
    /// First shot delay of a spawner without a prepare sequence, seconds.
    static constexpr float DefaultPrepareDelay = 1.0f;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void SetEnemyPrefab(const Prefab& enemyPrefab) { enemyPreb = enemyPrefab; }
    /// interval × numberOfEnemies + the prepare sequence's length; 0 without a prepare sequence.
    float TotalDuration() const override;
    /// Plays the prepare sequence and schedules the shots; ignored once destroyed.
    void StartSpawn() override;
    /// Puts the spawner, its indicator and its spawn point on the rim.
    void UpdateIndicatorOffset();
    /// Colours the indicator for the level's theme (black in dark levels, for good).
    void ApplyLevelTheme();
    /// Hands the prepare slide its start offset in degrees.
    void SetPrepareAngleOffset(float angle);
    /// One shot tick (run by the schedule StartSpawn sets up).
    void StartToSpawnEnemies();
    /// Creates, tunes and launches one enemy.
    void SpawnAndFireEnemy();
    /// Applies the wave's switched-on override values to a new enemy.
    void OverrideAttributes(BaseEnemy& enemy);
    /// Reports the finished spawner while the game is playing, and stops the schedule.
    void NotifySpawnerDestroy();

    /// Where enemies appear ("GO_Spawn_Position"), or nullptr.
    GameObject* SpawnPosition() const { return spawnPosition_; }
    /// Firing direction (unit vector), from the target point.
    Vec2 FireDirection() const;

private:
    void FirstFrame();

    GameObject* spawnPosition_ = nullptr;
    GameObject* dissolveParticles_ = nullptr;
    bool firstFrameDone_ = false;
    static constexpr float RIM_GLOW_ALPHA = 1.0f;
    SpriteRenderer* rimGlow_ = nullptr;  ///< dark levels: the glow behind the black indicator
};

}  // namespace lumen
