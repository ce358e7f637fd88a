#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/GameEnums.h"
#include "game/core/PowerupModel.h"
#include "game/core/WaveModel.h"

namespace lumen {

/// Powerups a level offers, each with how often, in authored order (offers are scheduled in
/// this order, so it must not depend on pointer values).
using PowerupChanceMap = std::vector<std::pair<std::shared_ptr<PowerupModel>, PowerupChance>>;

/// One level's authored configuration. Read-only during play.
struct LevelDataModel {
    std::string name;  ///< asset name (file stem): the level's identity
    std::string description;
    LevelTheme theme = LevelTheme::LIGHT;
    Color cameraColor{1, 1, 1, 1};
    Color arenaColor{1, 1, 1, 1};
    Color arenaOutlineColor{1, 1, 1, 1};
    Color arenaLinesMaskColor{0, 0, 0, 0};
    float arenaLinesMaskRotate = 0;  ///< degrees
    Color shadowColor{0, 0, 0, 1};
    Color aliveParticleColor{0, 0, 1, 1};
    Color underArenaMaskColor{0.345f, 0.592f, 1, 1};
    float underArenaMaskScaleRate = 1;
    float underArenaLightIntensity = 1;
    std::string backgroundParticleEffectPrefab;  ///< resource path, "" = none
    Color backgroundEffectStartColor{1, 1, 1, 1};
    Color backgroundEffectEndColor{1, 1, 1, 1};
    float backgroundPSScaleRate = 1;
    Color linePatternColor{0, 0, 0, 0};
    float arenaScaleRate = 1;
    float enemyScaleRate = 1;
    float playerLightScaleRate = 1;
    int levelTime = 30;  ///< seconds
    int levelBonus = 50;
    bool TimeLordMode = false;
    QuestType questType = QuestType::Survival;
    int requireValue = 1;  ///< tokens (CollectToken) or seconds of energy (FillupEnergy)
    PowerupChance tokenChance = PowerupChance::VeryHigh;
    float tokenSpawnRate = 1;  ///< authored only
    float SafeZoneDelayInitial = 3;   ///< seconds
    float SafeZoneAliveDuration = 5;  ///< seconds
    float SafeZoneScaleRate = 1;
    float PowerupDelayInitial = 3;  ///< seconds
    float powerupSpawnRate = 1;     ///< powerup intervals are divided by it
    PowerupChanceMap powerups;
    /// The waves in timeline order; absent when the level has no wave list at all.
    std::optional<std::vector<std::shared_ptr<WaveModel>>> waveTimings;

    bool isDarkMode() const { return theme == LevelTheme::DARK; }
    bool isLightMode() const { return theme == LevelTheme::LIGHT; }
    /// Grey level of cameraColor at most 0.3.
    bool primaryColorGrayDark() const;
    /// Grey level of arenaColor at most GameConstants::cameraColorGrayScaleThreshold.
    bool isDarkArenaColor() const;
    bool isBigArena() const { return arenaScaleRate > 1; }
    bool isSmallArena() const { return arenaScaleRate < 1; }
    int waveCount() const { return waveTimings ? static_cast<int>(waveTimings->size()) : 0; }

    /// "Safe Zone", "Collect Token" or "Survive".
    std::string questShortName() const;
    /// "Stay In Safe Zone", "Collect N Tokens" or "Survive Until The End".
    std::string questName() const;
    /// "N secs" (energy seconds or level time) or "N tokens".
    std::string questRequiredValue() const;
};

}  // namespace lumen
