#pragma once
#include "engine/render/DrawItem.h"
#include "engine/render/SpriteShape.h"

namespace lumen {

class SpriteRenderer;

/// The procedural "sprite" an enemy shows: a shape with its parameters and size. Enemies swap
/// between an in-arena and an out-of-arena look.
struct SpriteLook {
    SpriteShape shape = SpriteShape::Circle;
    ShapeParams params;
    Vec2 size{1, 1};

    /// Writes shape, parameters and size into `renderer` (colour and material are left alone).
    void ApplyTo(SpriteRenderer& renderer) const;
};

}  // namespace lumen
