#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomValue.h"
#include "game/core/GameEnums.h"
#include "game/core/SpawnerModel.h"

namespace lumen {

/// One enemy wave of a level's timeline. Template objects are resource paths ("" = none).
struct WaveModel {
    float spawnAt = 0;  ///< start on the level timeline, seconds
    std::string note;
    std::string enemyPrefab;  ///< e.g. "Enemies/GO_Enemy_Straight"
    float circleRadius = 4.6f;
    WaveAngleType randomAngle = WaveAngleType::Sequential;
    float angleRandomRangeFrom = 0;  ///< degrees
    float angleRandomRangeTo = 360;  ///< degrees
    float angleOffsetStart = 0;      ///< degrees
    float angleStep = 0;             ///< degrees
    float interval = 1;              ///< seconds between two enemies of one spawner
    int numberOfEnemies = 1;
    int minStartAngle = 25;  ///< degrees
    int maxStartAngle = 90;  ///< degrees
    CustomValue overrideSpeed;
    CustomValue overrideRotation;
    CustomValue overrideRotationSpeed;
    CustomValue overrideFollowDuration;
    CustomValue overrideDelayToTrigger;
    CustomValue overrideNumberOfMove;
    CustomValue overrideChildSpeed;
    TimingType timingType = TimingType::Sequential;
    /// Shared between a wave and its clones.
    std::shared_ptr<std::vector<SpawnerModel>> spawners = std::make_shared<std::vector<SpawnerModel>>(1);

    bool isRandomAngle() const {
        return randomAngle == WaveAngleType::Random_Now || randomAngle == WaveAngleType::Random_On_Start;
    }

    /// A copy whose seven override values are its own (drawn values carried over); the
    /// spawner list stays shared with this wave.
    std::shared_ptr<WaveModel> Clone() const { return std::make_shared<WaveModel>(*this); }
};

}  // namespace lumen
