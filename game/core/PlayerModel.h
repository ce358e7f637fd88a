#pragma once

namespace lumen {

struct PlayerModel {
    float defaultSpeed = 5;  ///< world units per second
    int defaultLife = 1;     ///< authored only
};

}  // namespace lumen
