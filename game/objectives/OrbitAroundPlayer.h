#pragma once
// Keeps its object circling the player (the clone's copies), then removes it after
// `lifetime` seconds of game time, or at once when the player is gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class OrbitAroundPlayer : public Component {
public:
    float radius = 0.9f;       ///< world units from the player's centre
    float angularSpeed = 200;  ///< degrees per second, counter-clockwise
    float angle = 0;           ///< degrees, where it is now
    float lifetime = 8;        ///< seconds
    float age = 0;

    void Update() override;

private:
    Ref<GameObject> player_;
};

}  // namespace lumen
