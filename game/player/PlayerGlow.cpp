/*
 * Copies the source sprite's look in LateUpdate, after the frame's Update calls have had their
 * chance to change it, and scales from the size stored in Awake so the pulse does not accumulate.
 */
#include "game/player/PlayerGlow.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace lumen {

void PlayerGlow::Awake() {
    own_ = GetComponent<SpriteRenderer>();
    baseScale_ = transform().localScale;
}

void PlayerGlow::LateUpdate() {
    if (!own_ || !source) return;
    const Color c = source->color;
    own_->color = {c.r, c.g, c.b, c.a * strength};
    own_->sharedMaterial = source->sharedMaterial;  // additive with the body on dark levels
    // With the default period, 0.4 s is phase 0.25 and the peak size of 1.06; a period of zero or
    // less holds the base size.
    const float phase = pulsePeriod > 0 ? static_cast<float>(std::fmod(time().realtime, pulsePeriod) / pulsePeriod) : 0;
    transform().localScale = baseScale_ * (1.0f + pulseAmplitude * std::sin(phase * 2 * Pi));
}

}  // namespace lumen
