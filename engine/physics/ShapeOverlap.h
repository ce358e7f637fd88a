#pragma once
// Exact overlap tests between world-space collider shapes. Shapes are closed sets: touching
// boundaries count as overlapping. Circles and boxes are filled; an edge is only its line
// (thickened by its edge radius), so a shape inside a ring of edges does not touch it.
// Edges never touch other edges.
#include "engine/physics/ColliderShape.h"

namespace lumen::ShapeOverlap {

/// Squared distance from `p` to the segment a–b.
float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b);
/// Squared distance from `p` to a filled box (0 inside).
float PointBoxDistanceSq(Vec2 p, const ColliderShape& box);

bool CircleCircle(Vec2 ca, float ra, Vec2 cb, float rb);
bool CircleBox(Vec2 c, float r, const ColliderShape& box);
bool BoxBox(const ColliderShape& a, const ColliderShape& b);
/// Segment a–b thickened by `thickness` against a circle or a box shape.
bool SegmentShape(Vec2 a, Vec2 b, float thickness, const ColliderShape& shape);

/// Any two shapes; an edge is tested segment by segment.
bool Shapes(const ColliderShape& a, const ColliderShape& b);
/// Whether the world point lies in (or on) the shape.
bool ContainsPoint(const ColliderShape& shape, Vec2 p);

}  // namespace lumen::ShapeOverlap
