/*
 * Reads the held keys on demand and keeps no state, so HasInput and Value each sample the keyboard
 * anew.
 */
#include "game/player/KeyboardSteering.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace lumen {

Vec2 KeyboardSteering::Value() const {
    if (!isActiveAndEnabled()) return {};
    const Input& in = engine().input();
    auto held = [&in](const char* a, const char* b) { return in.KeyHeld(a) || in.KeyHeld(b) ? 1.0f : 0.0f; };
    const Vec2 v{held("Right", "D") - held("Left", "A"), held("Up", "W") - held("Down", "S")};
    // Right with Up gives (1, 1), shortened here to about (0.71, 0.71).
    return v.Normalized();
}

}  // namespace lumen
