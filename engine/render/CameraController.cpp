/*
 * Rebuilds the camera object's position and roll on each LateUpdate, in a fixed order: drop dead
 * targets, advance their ramps, work out the follow point, smooth it, then add the shakes on top.
 * The smoothed point lives in `followed_`, which never includes the shake, so jitter cannot leak
 * into the next frame's follow point. Both start from `rest_`, taken from the transform on waking;
 * a position set on the transform later is overwritten.
 */
#include "engine/render/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace lumen {

void CameraController::Awake() {
    rest_ = transform().position();
    followed_ = rest_;
}

void CameraController::AddFollowTarget(GameObject& target, float horizontalInfluence, float verticalInfluence,
                                       float duration, Vec2 offset) {
    // Adding a target again replaces its entry, so its influence is not counted twice, but its
    // ramp starts over.
    RemoveFollowTarget(target);
    FollowTarget t;
    t.target = target.ref();
    t.horizontalInfluence = horizontalInfluence;
    t.verticalInfluence = verticalInfluence;
    t.duration = duration;
    t.offset = offset;
    t.weight = duration <= 0 ? 1.0f : 0.0f;
    targets_.push_back(t);
}

void CameraController::RemoveFollowTarget(GameObject& target) {
    std::erase_if(targets_, [&](const FollowTarget& t) { return t.target.Get() == &target; });
}

bool CameraController::Shake(const std::string& name) {
    for (const ShakePreset& p : presets)
        if (p.name == name) {
            Shake(p);
            return true;
        }
    Log::Warning("Camera shake preset not found: " + name);
    return false;
}

void CameraController::Shake(const ShakePreset& preset) {
    ActiveShake s;
    s.preset = preset;
    // Each shake gets its own phase so two overlapping shakes do not cancel out.
    s.seed = static_cast<float>(++shakeCount_) * 12.9898f;
    shakes_.push_back(s);
}

Vec2 CameraController::FollowPosition() const {
    Vec2 p = rest_;
    for (const FollowTarget& t : targets_) {
        GameObject* go = t.target.Get();
        // This method is public and can run before LateUpdate has purged dead references.
        if (!go || go->IsDestroyed()) continue;
        Vec2 d = go->transform().position() + t.offset - rest_;
        p.x += d.x * t.horizontalInfluence * t.weight;
        p.y += d.y * t.verticalInfluence * t.weight;
    }
    return p;
}

void CameraController::LateUpdate() {
    const Time& tm = time();
    std::erase_if(targets_, [](const FollowTarget& t) { return !t.target; });
    // Ramps advance with `deltaTime`, unlike the smoothing below: at duration 0.5 a step of 0.1 s
    // adds 0.2 to the weight.
    for (FollowTarget& t : targets_)
        if (t.weight < 1) t.weight = t.duration <= 0 ? 1.0f : std::min(1.0f, t.weight + tm.deltaTime / t.duration);

    Vec2 goal = FollowPosition();
    // The first update jumps straight to the goal instead of gliding in from the rest position.
    if (followSmoothing > 0 && hasFollowed_) {
        // The exponential keeps the speed independent of frame rate: two half steps close the same
        // share of the gap as one whole step.
        float k = 1.0f - std::exp(-tm.unscaledDeltaTime / followSmoothing);
        followed_ = Vec2::Lerp(followed_, goal, k);
    } else {
        followed_ = goal;
    }
    hasFollowed_ = true;

    Vec2 offset;
    float roll = 0;
    for (ActiveShake& s : shakes_) {
        s.elapsed += s.preset.unscaledTime ? tm.unscaledDeltaTime : tm.deltaTime;
        // Half-way through a shake `left` is 0.5 and the fade 0.25. A zero duration gives 0
        // without dividing, and the entry is erased below.
        float left = s.preset.duration > 0 ? 1.0f - s.elapsed / s.preset.duration : 0.0f;
        if (left <= 0) continue;
        float fade = left * left;
        // Two incommensurate sines per axis: smooth, non-repeating enough, deterministic.
        float w = 2 * Pi * s.preset.frequency * s.elapsed;
        float nx = 0.6f * std::sin(w + s.seed) + 0.4f * std::sin(w * 1.73f + s.seed * 2.1f);
        float ny = 0.6f * std::sin(w * 1.11f + s.seed * 3.7f) + 0.4f * std::sin(w * 2.37f + s.seed * 0.3f);
        float nr = std::sin(w * 0.87f + s.seed * 5.3f);
        offset += Vec2{nx * s.preset.strength.x, ny * s.preset.strength.y} * fade;
        roll += nr * s.preset.rotation * fade;
    }
    std::erase_if(shakes_, [](const ActiveShake& s) { return s.elapsed >= s.preset.duration; });

    transform().SetPosition(followed_ + offset);
    transform().SetRotation(roll);
}

}  // namespace lumen
