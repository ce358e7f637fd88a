#pragma once
// The soft halo around the player's body: it takes the body sprite's colour (so it follows the
// level's theme, the dissolve and the hiding) at its own strength, and breathes slowly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class SpriteRenderer;

class PlayerGlow : public Component {
public:
    SpriteRenderer* source = nullptr;  ///< the body's sprite
    float strength = 0.55f;            ///< halo alpha relative to the body's
    float pulseAmplitude = 0.06f;      ///< relative size change of the breathing
    float pulsePeriod = 1.6f;          ///< seconds of real time per breath

    void Awake() override;
    void LateUpdate() override;

private:
    SpriteRenderer* own_ = nullptr;
    Vec2 baseScale_{1, 1};
};

}  // namespace lumen
