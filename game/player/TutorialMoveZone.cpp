/*
 * Resets the outline and hides the zone on Awake, then waits for Enable; after that, a collider
 * tagged Player that enters plays the dissolve and starts the routine that runs the callbacks
 * after the delay.
 */
#include "game/player/TutorialMoveZone.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace lumen {

void TutorialMoveZone::Awake() {
    if (Transform* t = transform().Find("SP_Outline"))
        if (auto* sr = t->gameObject().GetComponent<SpriteRenderer>()) {
            Material& m = sr->material();
            m.SetFloat("_Angle", 90);
            m.SetFloat("_Arc1", 0);
            m.SetFloat("_Arc2", 0);
        }
    gameObject().SetActive(false);
}

void TutorialMoveZone::Enable() {
    gameObject().SetActive(true);
    isEnable = true;
}

void TutorialMoveZone::OnTriggerEnter(Collider& other) {
    if (!isEnable || !other.CompareTag("Player")) return;
    if (dissolveFeedback) dissolveFeedback->Play();
    StartRoutine(ApplyLater(), "apply");
}

Routine TutorialMoveZone::ApplyLater() {
    co_await Wait(delayToApply);
    // Iterates over a copy, so a callback may change onApply while the loop runs; empty functions
    // are skipped because calling one throws.
    for (const auto& fn : std::vector(onApply))
        if (fn) fn();
}

}  // namespace lumen
