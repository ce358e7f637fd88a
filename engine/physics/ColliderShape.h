#pragma once
// A collider's shape in world space, as the physics step and debug drawing see it.
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

enum class ShapeKind { Circle, Box, Edge };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 center;              ///< circle and box centre
    float radius = 0;         ///< circle radius, or the edge radius of an edge (0: a bare line)
    Vec2 halfSize;            ///< box half extents along its own axes
    Vec2 axisX{1, 0};         ///< box: unit vector of its local +x in world space
    Vec2 axisY{0, 1};         ///< box: unit vector of its local +y in world space
    std::vector<Vec2> points; ///< edge: the polyline; a closed outline repeats its first point
    Rect bounds;              ///< axis-aligned box around the whole shape

    /// Box rotation in degrees counter-clockwise (from axisX).
    float rotation() const { return std::atan2(axisX.y, axisX.x) * Rad2Deg; }
    /// Box corners, counter-clockwise from (-x, -y).
    void BoxCorners(Vec2 out[4]) const {
        const Vec2 ex = axisX * halfSize.x, ey = axisY * halfSize.y;
        out[0] = center - ex - ey;
        out[1] = center + ex - ey;
        out[2] = center + ex + ey;
        out[3] = center - ex + ey;
    }
    int SegmentCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }
};

}  // namespace lumen
