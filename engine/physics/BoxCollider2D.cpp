/*
 * Builds the world-space box and its axis-aligned bounds from the object's matrix and scale.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace lumen {

void BoxCollider2D::ComputeShape(const Affine2& m, Vec2 lossyScale, ColliderShape& out) const {
    out.kind = ShapeKind::Box;
    out.center = m.Apply(offset);
    out.points.clear();
    // Axes from the matrix columns: the object's world rotation without trigonometry.
    const Vec2 cx{m.a, m.b}, cy{m.c, m.d};
    const float lx = cx.Length(), ly = cy.Length();
    out.axisX = lx > 1e-12f ? cx / lx : Vec2{1, 0};
    // A collapsed Y axis falls back to X turned 90 degrees, so axisX must be set first.
    out.axisY = ly > 1e-12f ? cy / ly : Vec2{-out.axisX.y, out.axisX.x};
    out.halfSize = {std::fabs(size.x * lossyScale.x) * 0.5f, std::fabs(size.y * lossyScale.y) * 0.5f};
    // Projects both half sizes onto each world axis: half sizes of 1 at 45 degrees reach about
    // 1.41.
    const float ex = out.halfSize.x * std::fabs(out.axisX.x) + out.halfSize.y * std::fabs(out.axisY.x);
    const float ey = out.halfSize.x * std::fabs(out.axisX.y) + out.halfSize.y * std::fabs(out.axisY.y);
    out.bounds = {out.center.x - ex, out.center.y - ey, 2 * ex, 2 * ey};
}

}  // namespace lumen
