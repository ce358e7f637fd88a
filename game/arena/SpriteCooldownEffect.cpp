/*
 * Turns countdown events into the ring's hidden arc. The bus handler set up in Awake changes
 * `remainingTime`, while Update draws that value and then counts it down, so the two meet only
 * through the fields.
 */
#include "game/arena/SpriteCooldownEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEvents.h"

namespace lumen {

void SpriteCooldownEffect::Awake() {
    remainingTime = 0;
    spCooldown = GetComponent<SpriteRenderer>();
    if (spCooldown) {
        Material& m = spCooldown->material();
        m.SetFloat("_Angle", 90);
        m.SetFloat("_Arc1", 0);
        m.SetFloat("_Arc2", 0);
    }
    Listen<CountdownEvent>([this](const CountdownEvent& e) {
        if (std::find(codes.begin(), codes.end(), e.code) == codes.end()) return;
        switch (e.type) {
            case CountdownTypeEvent::Start: StartCooldown(e.duration); break;
            case CountdownTypeEvent::AddTime: AddTime(e.duration); break;
            case CountdownTypeEvent::Stop: Stop(); break;
        }
    });
}

void SpriteCooldownEffect::StartCooldown(float duration) {
    maxTime = duration;
    remainingTime = duration;
}

float SpriteCooldownEffect::HiddenArc() const {
    // A countdown of no length shows as already over rather than dividing by zero.
    if (maxTime <= 0) return 360.0f;
    // With maxTime 5 and 2 seconds left, 360 - 144 hides 216 degrees.
    return 360.0f - remainingTime / maxTime * 360.0f;
}

void SpriteCooldownEffect::Update() {
    // Exactly 0 still passes, which lets Stop and the initial state draw the full hidden arc
    // before the count drops below zero.
    if (remainingTime < 0) return;
    if (spCooldown) spCooldown->material().SetFloat("_Arc1", HiddenArc());
    remainingTime -= time().deltaTime;
}

}  // namespace lumen
