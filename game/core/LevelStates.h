#pragma once
#include <cstdint>

#include "game/core/GameEnums.h"

namespace lumen {

/// The running state of one level or survival run. One instance per scene, shared by
/// injection; a scene reload brings a fresh one.
class LevelStates {
public:
    int starTaken = 0;               ///< bounty pickups collected
    int wavePassed = 0;              ///< waves completed
    int spawnerPassed = 0;           ///< enemy spawners completed
    float questValueTaken = 0;       ///< tokens collected or seconds spent in safe zones
    float EnemyScaleSpeed = 1;       ///< enemy speed factor from powerups
    int powerupsTaken = 0;           ///< pickups the player has touched, of any kind
    float arenaRadius = 4;           ///< world units
    int64_t survivalAliveMiliseconds = 0;
    int64_t survivalLevelWaveTimeRemaining = 1;  ///< milliseconds
    float survivalSpeedRate = 1;     ///< survival enemy speed factor

    bool IsGamePlaying() const { return gameState == GameState::Playing; }
    bool IsGameFinished() const { return gameState == GameState::Win || gameState == GameState::Fail; }
    bool IsGamePausing() const { return gameState == GameState::Pausing; }
    bool isSpawnedEnemy() const { return spawnedEnemy; }
    GameState CurrentState() const { return gameState; }

    void ChangeGameState(GameState state) { gameState = state; }
    /// Marks that enemy spawning has begun; never cleared within a scene.
    void NotifySpawnEnemy() { spawnedEnemy = true; }

private:
    GameState gameState = GameState::Playing;
    bool spawnedEnemy = false;
};

}  // namespace lumen
