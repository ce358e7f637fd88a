#pragma once
// Makes powerups appear while enemies are being spawned: one repeating schedule per offered
// powerup (plus tokens on token levels and bounty stars), each rolling a die against the
// powerup's chance and placing a pickup at a free point of the arena. It also applies what
// the player picks up, with a countdown for the timed effects.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/timing/DisposableBag.h"
#include "game/core/GameEnums.h"
#include "game/core/PowerupTiming.h"
#include "game/play/CountdownTimer.h"

namespace lumen {

class Analytics;
class LevelStates;
class Transform;
struct LevelDataModel;
struct PowerupModel;
struct TakePowerUpEvent;

class PowerupSpawner : public Component {
public:
    static constexpr float MIN_PLAYER_DISTANCE = 2.4f;   ///< no pickup appears closer to the player
    static constexpr float MIN_POWERUP_DISTANCE = 1.5f;  ///< nor closer to another pickup
    // The free ring around a centred player is narrow in a small arena: a handful of draws
    // often misses it and would drop the pickup onto the player.
    static constexpr int PLACEMENT_TRIES = 40;

    Prefab powerupPrefab;
    std::shared_ptr<PowerupModel> tokenPowerup;
    std::shared_ptr<PowerupModel> starPowerup;
    Container* diContainer = nullptr;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    GameMode gameMode = GameMode::CAMPAIGN;
    DisposableBag disposables;
    std::map<PowerupType, std::unique_ptr<CountdownTimer>> _powerupCountdowns;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartSpawn();
    void StopSpawn() { disposables.Clear(); }
    static PowerupTiming GetPowerupTiming(const PowerupModel& powerup, PowerupChance chance, float spawnRate);
    void CreatePowerupSpawnerTick(const std::shared_ptr<PowerupModel>& powerup, PowerupChance chance,
                                  bool randomTickRate);
    /// Places one pickup now if the game is playing.
    void Spawn(const std::shared_ptr<PowerupModel>& powerupModel);
    Vec2 RandomPosition(float MinRadius, float MaxRadius);
    static bool IsPositionValid(Vec2 position, const std::vector<Vec2>& playerPositions,
                                const std::vector<Vec2>& otherPowerupPositions);
    /// How far `position` stays clear of the closest of those distances (negative: too close).
    static float PlacementMargin(Vec2 position, const std::vector<Vec2>& playerPositions,
                                 const std::vector<Vec2>& otherPowerupPositions);

    /// Applies a pick-up (the TakePowerUpEvent handler).
    void ApplyPowerup(const TakePowerUpEvent& e);

private:
    void StartTimedEffect(const std::shared_ptr<PowerupModel>& model, int ownerId);
    void SetTimedEffect(PowerupType type, bool on);
    GameObject* CreateEffect(const PowerupModel& model, Vec2 at);
    Routine SpawnAfter(float delay, std::shared_ptr<PowerupModel> model);

    Analytics* analytics_ = nullptr;
    /// Finished countdowns wait here for the next step: a countdown ends inside its own tick.
    std::vector<std::unique_ptr<CountdownTimer>> finished_;
};

}  // namespace lumen
