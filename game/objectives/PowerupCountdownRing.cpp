/*
 * Keeps its own countdown, fed by CountdownEvent and reduced in Update, and derives both the
 * ring's arc and the content's visibility from remainingTime.
 */
#include "game/objectives/PowerupCountdownRing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"

namespace lumen {

void PowerupCountdownRing::Awake() {
    Listen<CountdownEvent>([this](const CountdownEvent& e) {
        if (e.code != code) return;
        switch (e.type) {
            case CountdownTypeEvent::Start:
                maxTime = e.duration;
                remainingTime = e.duration;
                break;
            case CountdownTypeEvent::AddTime:
                // With maxTime 9 and 5 s left, adding 3 gives 8 of 9, so HiddenArc() returns 360 -
                // 320 = 40.
                remainingTime += e.duration;
                // The ring refills a little; it never shows more than full.
                maxTime = std::max(maxTime, remainingTime);
                break;
            case CountdownTypeEvent::Stop:
                remainingTime = 0;
                break;
        }
    });
    if (GameObject* c = content.Get()) c->SetActive(false);
}

float PowerupCountdownRing::HiddenArc() const {
    // Before the first Start maxTime is 0; the ring then counts as empty and the division is
    // avoided.
    if (maxTime <= 0) return 360.0f;
    return 360.0f - std::clamp(remainingTime / maxTime, 0.0f, 1.0f) * 360.0f;
}

void PowerupCountdownRing::Update() {
    if (remainingTime > 0) remainingTime = std::max(remainingTime - time().deltaTime, 0.0f);
    if (ring) ring->params.arc1 = HiddenArc();
    if (GameObject* c = content.Get())
        if (c->activeSelf() != Running()) c->SetActive(Running());
}

}  // namespace lumen
