#pragma once

namespace lumen {

struct GameConstants {
    /// Grey level at or below which a colour counts as dark.
    static constexpr float cameraColorGrayScaleThreshold = 0.5f;
    /// Sound id of the menu music.
    static constexpr int SOUND_MAIN_ID = 1;
    /// Playlist channel of the level music.
    static constexpr int SOUND_LEVEL_ID = 2;
    /// Minimum angle between randomly placed spawners of one wave, degrees.
    static constexpr float RANDOM_ANGLE_MIN_DISTANCE = 20.0f;
};

}  // namespace lumen
