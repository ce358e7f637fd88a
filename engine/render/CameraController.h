#pragma once
// Moves its camera object towards weighted follow targets and adds shakes. Each LateUpdate:
//   position = rest + Σ (target + offset − rest) × influence   (per axis, x and y separately)
//            + shake offset
// where `rest` is where the camera stood when the controller woke (SetRest moves it). An
// influence reaches its value over the target's `duration` (0 = at once), so influence 1 on
// one target centres it, 0.2 pulls the view a fifth of the way towards it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lumen {

/// A named shake: the view jitters by up to `strength` world units (and `rotation` degrees)
/// at `frequency` Hz, fading out over `duration` seconds.
struct ShakePreset {
    std::string name;
    float duration = 0.3f;
    Vec2 strength{0.3f, 0.3f};
    float rotation = 0;
    float frequency = 25;
    bool unscaledTime = true;  ///< shakes keep going while game time is slowed or frozen
};

class CameraController : public Component {
public:
    struct FollowTarget {
        Ref<GameObject> target;
        float horizontalInfluence = 1;
        float verticalInfluence = 1;
        float duration = 0;  ///< seconds to reach the influence
        Vec2 offset;
        float weight = 0;    ///< 0..1 ramp towards full influence (internal)
    };

    std::vector<ShakePreset> presets;
    float followSmoothing = 0;  ///< 0 = exact; else seconds to close ~63% of the gap

    void AddFollowTarget(GameObject& target, float horizontalInfluence, float verticalInfluence, float duration = 0,
                         Vec2 offset = {});
    void RemoveFollowTarget(GameObject& target);
    void RemoveAllFollowTargets() { targets_.clear(); }
    const std::vector<FollowTarget>& targets() const { return targets_; }

    /// Plays the preset named `name`; false (and a warning) if there is none.
    bool Shake(const std::string& name);
    void Shake(const ShakePreset& preset);
    void StopShaking() { shakes_.clear(); }
    bool IsShaking() const { return !shakes_.empty(); }

    void SetRest(Vec2 rest) { rest_ = rest; }
    Vec2 rest() const { return rest_; }

    void Awake() override;
    void LateUpdate() override;

    /// The follow position for the current targets (without shake or smoothing).
    Vec2 FollowPosition() const;

private:
    struct ActiveShake {
        ShakePreset preset;
        float elapsed = 0;
        float seed = 0;
    };

    Vec2 rest_;
    Vec2 followed_;
    bool hasFollowed_ = false;
    std::vector<FollowTarget> targets_;
    std::vector<ActiveShake> shakes_;
    int shakeCount_ = 0;
};

}  // namespace lumen
