#pragma once
// A ring whose visible arc shows the time left of a countdown announced on the event bus
// (CountdownEvent with one of `codes`). Drives the material floats "_Angle", "_Arc1", "_Arc2"
// of the sprite on its own object: "_Arc1" is the hidden part, 0 full, 360 empty.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace lumen {

class SpriteRenderer;

class SpriteCooldownEffect : public Component {
public:
    std::vector<std::string> codes;  ///< countdown codes this ring follows ("Slow_Time", ...)
    float maxTime = 5;               ///< seconds, length of the countdown
    float remainingTime = 0;         ///< seconds left; below 0 the ring stops updating
    SpriteRenderer* spCooldown = nullptr;

    void Awake() override;
    void Update() override;

    /// Restarts the countdown at `duration` seconds.
    void StartCooldown(float duration);
    /// Adds `time` seconds to what is left (the full length stays).
    void AddTime(float time) { remainingTime += time; }
    /// Empties the ring on the next frame.
    void Stop() { remainingTime = 0; }
    /// The "_Arc1" value for the current remaining time.
    float HiddenArc() const;
};

}  // namespace lumen
