#pragma once
// The moment of death: on the hit the world slows to a stop over STOP_SECONDS of real time,
// the enemy that hit is ringed (a steady ring that grows in, never blinking) so the player
// sees what killed them, and only then does the fail card come (the result
// screens wait for CardDue()). Behind the card the world stays calm, slowed to CALM_SCALE but
// not frozen, so game-time routines of the result screen still run. Leaving the level (home,
// levels, restart, skip, next) hands the time scale back at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class SpriteRenderer;
struct PlayerDeadEvent;

class DeathMoment : public Component {
public:
    static constexpr float STOP_SECONDS = 0.6f;  ///< real seconds from the hit to the card
    static constexpr float STOP_SCALE = 0.05f;   ///< the time scale the slowdown reaches
    static constexpr float CALM_SCALE = 0.3f;    ///< the time scale behind the card
    static constexpr float CALM_SECONDS = 0.5f;  ///< real seconds to ease from stop to calm

    /// Between the hit and the hand-back of the time scale.
    bool Running() const { return running_; }
    /// Real seconds since the hit (0 before it).
    float SinceHit() const { return sinceHit_; }
    /// Whether the fail card may come now: no death is being shown, or it has run its course.
    bool CardDue() const { return !running_ || sinceHit_ >= STOP_SECONDS; }
    /// The ring around the enemy that hit, while it is on screen.
    SpriteRenderer* Mark() const { return mark_.Get(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnDead(const PlayerDeadEvent& e);
    void PlaceMark();

    bool running_ = false;
    float sinceHit_ = 0;
    float startScale_ = 1;
    float markRadius_ = 0.2f;
    Ref<GameObject> killer_;
    Ref<SpriteRenderer> mark_;
};

}  // namespace lumen
