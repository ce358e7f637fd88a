/*
 * Offers a polygon to the post-processing stack while enabled and gives its corners in world space
 * on request.
 */
#include "engine/render/ShadowCaster2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

// Corner i sits on the circle at 360·i/segments degrees, so 4 segments give 0, 90, 180 and 270.
std::vector<Vec2> ShadowCaster2D::CirclePath(float radius, int segments) {
    segments = std::clamp(segments, 3, 64);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) out.push_back(Vec2::FromAngle(360.0f * static_cast<float>(i) / static_cast<float>(segments)) * radius);
    return out;
}

void ShadowCaster2D::WorldPath(std::vector<Vec2>& out) const {
    const Affine2 m = transform().LocalToWorld();
    // Replaces the old contents, so a caller can reuse one vector.
    out.clear();
    for (Vec2 p : path) out.push_back(m.Apply(p));
}

void ShadowCaster2D::OnEnable() { engine().Service<PostProcessingStack>().AddCaster(this); }

void ShadowCaster2D::OnDisable() {
    // The lookup may give null, and then there is no list to leave.
    if (auto* stack = engine().FindService<PostProcessingStack>()) stack->RemoveCaster(this);
}

}  // namespace lumen
