/*
 * Runs the slowdown after a fatal hit by writing the engine's time scale each step. The death
 * event starts the clock and creates the ring, Update advances the clock and the scale, and
 * LateUpdate redraws the ring from the same clock. Once running_ is cleared, no step here touches
 * the scale or the ring.
 */
#include "game/play/DeathMoment.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/Easing.h"
#include "game/core/GameEvents.h"

namespace lumen {

void DeathMoment::Awake() {
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent& e) { OnDead(e); });
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        switch (e.type) {
            case GameEventType::GO_HOME:
            case GameEventType::GO_LEVELS:
            case GameEventType::RESTART_GAME:
            case GameEventType::SKIP_LEVEL:
            case GameEventType::NEXT_LEVEL: running_ = false; break;  // the time scale is the leaver's
            default: break;
        }
    });
}

void DeathMoment::OnDead(const PlayerDeadEvent& e) {
    // A second death while one is being shown is ignored, so the clock, the killer and the ring
    // stay those of the first hit.
    if (running_) return;
    running_ = true;
    sinceHit_ = 0;
    // The floor keeps the slowdown from starting below its own target: a scale of 0 at the hit
    // starts from 0.05.
    startScale_ = std::max(time().timeScale, STOP_SCALE);
    killer_ = e.killer;
    if (GameObject* enemy = killer_.Get()) {
        if (auto* c = enemy->GetComponent<CircleCollider2D>()) markRadius_ = c->WorldRadius();
        GameObject& go = scene().CreateObject("FX_DeathMark");
        auto& ring = go.AddComponent<SpriteRenderer>();
        ring.shape = SpriteShape::Ring;
        ring.color = {1, 0.15f, 0.3f, 0};
        ring.SetSortingLayer("Effect");
        ring.sortingOrder = 50;
        mark_ = ring.SelfRef<SpriteRenderer>();
        PlaceMark();
    }
}

void DeathMoment::PlaceMark() {
    SpriteRenderer* ring = mark_.Get();
    if (!ring) return;
    // Grows in over the first half of the slowdown and then holds: readable, no flashing.
    const float k = EvaluateEase(Ease::OutCubic, std::min(1.0f, sinceHit_ / (STOP_SECONDS * 0.5f)));
    // For a radius of 0.2 the diameter closes in from 1.48 at k = 0 to 1.16 at k = 1, while the
    // alpha rises from 0 to 1.
    const float diameter = markRadius_ * 2 * (3.2f - 0.8f * k) + 0.2f;
    ring->size = {diameter, diameter};
    ring->params.thickness = 0.09f;
    ring->color.a = k;
    // If the enemy is gone the ring stays at its last place.
    if (GameObject* enemy = killer_.Get(); enemy && !enemy->IsDestroyed())
        ring->transform().SetPosition(enemy->transform().position());
}

void DeathMoment::Update() {
    if (!running_) return;
    // Unscaled time, because the scaled delta would shrink with the very scale set below and
    // stretch the slowdown.
    sinceHit_ += time().unscaledDeltaTime;
    float scale;
    if (sinceHit_ < STOP_SECONDS) {
        const float k = EvaluateEase(Ease::OutCubic, sinceHit_ / STOP_SECONDS);
        scale = startScale_ + (STOP_SCALE - startScale_) * k;
    } else {
        // Both branches give STOP_SCALE at the switch, so the scale doesn't jump. From 1.1 s on
        // the min holds k at 1 and 0.3 is written every step.
        const float k = EvaluateEase(Ease::InOutSine, std::min(1.0f, (sinceHit_ - STOP_SECONDS) / CALM_SECONDS));
        scale = STOP_SCALE + (CALM_SCALE - STOP_SCALE) * k;
    }
    engine().time().timeScale = scale;
}

void DeathMoment::LateUpdate() {
    if (running_) PlaceMark();  // after the enemies moved this step
}

}  // namespace lumen
