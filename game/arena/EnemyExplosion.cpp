/*
 * Plays a blast that grows, stays lethal for a while, then fades and removes itself. Awake records
 * the authored scale and alphas, and the routine begun in Start computes each frame from those
 * values and the elapsed time, so rounding never accumulates.
 */
#include "game/arena/EnemyExplosion.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/Easing.h"

namespace lumen {

void EnemyExplosion::Awake() {
    gameObject().tag = "Enemy";
    fullScale_ = transform().localScale;
    if (!blastCollider) blastCollider = GetComponent<Collider>();
    if (!sprite) sprite = GetComponent<SpriteRenderer>();
    if (sprite) spriteAlpha_ = sprite->color.a;
    if (glow) glowAlpha_ = glow->color.a;
    // Matches the routine's starting size, so the blast is not seen at full scale before its first
    // frame.
    transform().localScale = fullScale_ * 0.2f;
}

void EnemyExplosion::Start() { StartRoutine(Run()); }

// Driven frame by frame in game time so a paused game freezes the blast with the enemies.
Routine EnemyExplosion::Run() {
    const double start = time().time;
    for (;;) {
        const float t = static_cast<float>(time().time - start);
        if (t >= lethalDuration + fadeDuration) break;
        const float grow = EvaluateEase(Ease::OutCubic, growDuration > 0 ? t / growDuration : 1.0f);
        transform().localScale = fullScale_ * Lerp(0.2f, 1.0f, grow);
        // The flag makes this run once, on the first frame at or past lethalDuration, and opens
        // the fade below.
        if (lethal_ && t >= lethalDuration) {
            lethal_ = false;
            if (blastCollider) blastCollider->SetEnabled(false);
        }
        if (!lethal_) {
            // Halfway through the fade the ease gives 0.25, so fade is 0.75 and the scale below is
            // 1.0375 times full size. A zero fadeDuration avoids the division.
            const float fade = 1.0f - EvaluateEase(Ease::InQuad, fadeDuration > 0 ? (t - lethalDuration) / fadeDuration : 1.0f);
            if (sprite) sprite->color.a = spriteAlpha_ * fade;
            if (glow) glow->color.a = glowAlpha_ * fade;
            transform().localScale = fullScale_ * (1.0f + 0.15f * (1.0f - fade));
        }
        co_await NextFrame();
    }
    scene().Destroy(gameObject());
}

}  // namespace lumen
