/*
 * Records where the object has been as a list of timed points and turns them into one stretched
 * rectangle per segment. LateUpdate drives Tick, which advances the trail's own clock, drops
 * expired points and may append a new one; Submit later reads the same points and clock. Both rely
 * on the list being oldest first, which holds because points are only appended.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace lumen {

void TrailRenderer::OnEnable() {
    world_ = &scene().Service<RenderWorld>();
    world_->AddSource(this);
}

void TrailRenderer::OnDisable() {
    if (world_) world_->RemoveSource(this);
    world_ = nullptr;
}

void TrailRenderer::LateUpdate() {
    const Time& t = Component::time();
    Tick(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void TrailRenderer::Tick(float dt) {
    clock_ += std::max(dt, 0.0f);
    const double oldest = clock_ - std::max(time, 0.0f);
    // Birth times never decrease along the list, so the expired points form a prefix. With the
    // clock at 12 and time at 5, points born at 7 or earlier go.
    auto dead = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.born > oldest; });
    points_.erase(points_.begin(), dead);
    if (!emitting) return;
    const Vec2 here = transform().position();
    if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, clock_});
}

void TrailRenderer::Submit(RenderFrame& frame) {
    // Returning on a zero or negative time also protects the division by time in ageAt.
    if (points_.empty() || time <= 0) return;
    if (layerIndex_ < 0) layerIndex_ = frame.layers.IndexOf(sortingLayerName_);
    // Oldest first, then the object itself as the head while emitting.
    const size_t n = points_.size() + (emitting ? 1 : 0);
    auto positionAt = [&](size_t i) { return i < points_.size() ? points_[i].position : transform().position(); };
    auto ageAt = [&](size_t i) {
        double born = i < points_.size() ? points_[i].born : clock_;
        return static_cast<float>(std::clamp((clock_ - born) / time, 0.0, 1.0));
    };
    DrawItem base;
    base.layer = layerIndex_;
    base.order = sortingOrder;
    base.shape = SpriteShape::Rect;
    Color tint = Color::White();
    if (sharedMaterial) {
        base.blend = sharedMaterial->blend;
        sharedMaterial->properties.ApplyTo(base.params, tint);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 a = positionAt(i), b = positionAt(i + 1);
        const Vec2 d = b - a;
        const float length = d.Length();
        if (length < 1e-5f) continue;
        const float age = 0.5f * (ageAt(i) + ageAt(i + 1));
        const float width = widthMultiplier * std::max(widthCurve.Evaluate(age), 0.0f);
        if (width <= 0) continue;
        // Stretch each piece by half the joint's miter so turns show no notch on the outside.
        float stretch = 0;
        if (i + 2 < n) {
            const Vec2 e = positionAt(i + 2) - b;
            if (e.LengthSquared() > 1e-10f) {
                // Half the width times the tangent of half the turn: width 1 and a 90 degree turn
                // give 0.5. Capping the turn at 2 radians keeps the tangent finite when the path
                // doubles back.
                float turn = std::fabs(DeltaDegrees(d.Angle(), e.Angle())) * Deg2Rad;
                stretch = std::min(0.5f * width * std::tan(std::min(turn, 2.0f) * 0.5f), width);
            }
        }
        const Color k = colorGradient.Evaluate(age);
        DrawItem item = base;
        item.color = {k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * tint.a};
        item.size = {length + stretch, width};
        // Moving the centre by half the stretch puts all the added length beyond b, so the edge at
        // a stays in place.
        item.transform = Affine2::TRS((a + b) * 0.5f + d * (stretch * 0.5f / length), d.Angle(), {1, 1});
        frame.world.Add(item);
    }
}

}  // namespace lumen
