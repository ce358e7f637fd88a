#pragma once

namespace lumen {

/// The running schedule of one offered powerup.
struct PowerupTiming {
    int amount = 0;
    float chance = 100;  ///< percent
    float tickRate = 5;  ///< seconds between dice rolls
};

}  // namespace lumen
