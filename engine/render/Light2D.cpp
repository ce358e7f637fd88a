/*
 * Scales the light's radii by its object's transform, and adds the light to the post-processing
 * stack on enable and removes it on disable.
 */
#include "engine/render/Light2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

namespace {
// Absolute values keep the radius of a mirrored object positive: scale (-2, 1) gives 2, so radius
// 3 reaches 6.
float LargestScale(const Transform& t) {
    Vec2 s = t.lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

float Light2D::WorldOuterRadius() const { return outerRadius * LargestScale(transform()); }
float Light2D::WorldInnerRadius() const { return innerRadius * LargestScale(transform()); }

void Light2D::OnEnable() { engine().Service<PostProcessingStack>().AddLight(this); }

void Light2D::OnDisable() {
    if (auto* stack = engine().FindService<PostProcessingStack>()) stack->RemoveLight(this);
}

}  // namespace lumen
