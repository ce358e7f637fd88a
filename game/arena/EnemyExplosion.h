#pragma once
// The blast an exploding enemy leaves: tagged "Enemy" so the player dies touching it, it
// flashes out to full size, stays lethal for `lethalDuration`, then fades harmlessly and
// removes itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class Collider;
class SpriteRenderer;

class EnemyExplosion : public Component {
public:
    float growDuration = 0.15f;   ///< seconds of game time from a spark to full size
    float lethalDuration = 0.45f; ///< seconds the blast kills on contact (growth included)
    float fadeDuration = 0.6f;    ///< seconds of the harmless fade-out
    Collider* blastCollider = nullptr;  ///< disabled when the fade begins
    SpriteRenderer* sprite = nullptr;   ///< faded out; optional
    SpriteRenderer* glow = nullptr;     ///< faded out with it; optional

    void Awake() override;
    void Start() override;
    /// Whether the blast still kills on contact.
    bool IsLethal() const { return lethal_; }

private:
    Routine Run();

    Vec2 fullScale_{1, 1};
    float spriteAlpha_ = 1;
    float glowAlpha_ = 1;
    bool lethal_ = true;
};

}  // namespace lumen
