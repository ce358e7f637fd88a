#pragma once

namespace lumen {

/// One spawner of a wave.
struct SpawnerModel {
    float spawnAt = 0;            ///< start time within the wave, seconds
    float circleAngleOffset = 0;  ///< angle on the wave's circle, degrees
};

}  // namespace lumen
