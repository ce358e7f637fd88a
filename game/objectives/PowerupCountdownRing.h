#pragma once
// A HUD badge for one timed powerup effect: visible while the effect runs, its ring shows the
// share of time left (CountdownEvent with `code`: Start, AddTime, Stop).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Image;

class PowerupCountdownRing : public Component {
public:
    std::string code;         ///< PowerupType name followed ("Slow_Time")
    Image* ring = nullptr;    ///< ArcRing image; its hidden arc grows as time runs out
    Ref<GameObject> content;  ///< shown only while the effect runs
    float maxTime = 0;        ///< seconds of the longest the effect has been
    float remainingTime = 0;  ///< seconds left

    void Awake() override;
    void Update() override;

    bool Running() const { return remainingTime > 0; }
    /// Degrees of the ring hidden now: 0 full, 360 empty.
    float HiddenArc() const;
};

}  // namespace lumen
