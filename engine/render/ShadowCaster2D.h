#pragma once
// A closed polygon that blocks Light2D light while the component is enabled and castsShadows
// is set. The polygon is in the object's local space (it moves, turns and scales with it).
// Without selfShadows the polygon's own inside stays lit, so the object it outlines is seen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class ShadowCaster2D : public Component {
public:
    /// Corners in order (either winding); default a unit square.
    std::vector<Vec2> path{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    bool castsShadows = true;
    bool selfShadows = false;

    /// A regular polygon approximating a circle of `radius` with `segments` corners (3..64).
    static std::vector<Vec2> CirclePath(float radius, int segments = 12);
    /// The corners in world space.
    void WorldPath(std::vector<Vec2>& out) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lumen
