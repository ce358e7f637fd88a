#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomValue.h"
#include "game/core/GameEnums.h"
#include "game/core/SpawnerModel.h"

namespace lumen {

/// One enemy wave of a level's timeline. Template objects are resource paths ("" = none).
/// The override values are held by pointer because the wave's spawners and their enemies all
/// use the wave's own instances: a RANDOM_FIX override is drawn once for the whole wave.
/// A plain copy shares them too; Clone() is the copy that does not.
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
    std::shared_ptr<CustomValue> overrideSpeed = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideRotation = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideRotationSpeed = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideFollowDuration = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideDelayToTrigger = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideNumberOfMove = std::make_shared<CustomValue>();
    std::shared_ptr<CustomValue> overrideChildSpeed = std::make_shared<CustomValue>();
    TimingType timingType = TimingType::Sequential;
    /// Shared between a wave and its clones.
    std::shared_ptr<std::vector<SpawnerModel>> spawners = std::make_shared<std::vector<SpawnerModel>>(1);

    bool isRandomAngle() const {
        return randomAngle == WaveAngleType::Random_Now || randomAngle == WaveAngleType::Random_On_Start;
    }

    /// A copy whose seven override values are copies of their own (drawn values carried
    /// over); every other field, the spawner list included, is shared with this wave.
    std::shared_ptr<WaveModel> Clone() const;
};

}  // namespace lumen
