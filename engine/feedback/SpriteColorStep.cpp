/*
 * Saves the sprite's colour at the start and replaces it on each update; a stop keeps the current
 * colour, a reset restores the saved one.
 */
#include "engine/feedback/SpriteColorStep.h"

#include "engine/render/SpriteRenderer.h"

namespace lumen {

void SpriteColorStep::OnStart() {
    if (SpriteRenderer* sr = target.Get()) initial_ = sr->color;
}

void SpriteColorStep::OnUpdate(float t) {
    if (SpriteRenderer* sr = target.Get()) sr->color = colorOverTime.Evaluate(t);
}

void SpriteColorStep::OnReset() {
    if (SpriteRenderer* sr = target.Get(); sr && initial_) sr->color = *initial_;
}

}  // namespace lumen
