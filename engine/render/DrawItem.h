#pragma once
// One quad handed to the renderer. Components (sprites, particles, UI) fill these into a
// DrawList each frame; the renderer sorts and batches them.
//
// Geometry: the quad is centred on the origin of its local space and spans `size`
// (local units); `transform` takes local space to the list's space — world units (y up) for
// the world list, window pixels (origin top-left, y down) for the screen list. Shapes are
// always drawn upright as seen on screen: in the screen list local +y still means "up" for
// icons and stars, and texture row 0 (uv.y) is the top of the quad in both lists.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture.h"

namespace lumen {

/// Shape parameters; lengths are in the quad's local units, angles in degrees.
struct ShapeParams {
    float cornerRadius = 0;  ///< RoundedRect, Polygon, Star: rounding of the corners
    float thickness = 0;     ///< Ring/ArcRing width; on Rect/RoundedRect/Circle > 0 draws an outline
    float angle = 90;        ///< ArcRing: where the cut starts, counter-clockwise from +x ("_Angle")
    float arc1 = 0;          ///< ArcRing: degrees hidden counter-clockwise from `angle` ("_Arc1")
    float arc2 = 0;          ///< ArcRing: degrees hidden clockwise from `angle` ("_Arc2")
    float softness = 0;      ///< extra edge feather; 0 = crisp (one-pixel antialiasing). Glow: falloff power (0 = 2)
    float innerRatio = 0.5f; ///< Star: inner radius / outer radius
    int sides = 5;           ///< Polygon sides, Star points (3..64)
};

struct DrawItem {
    int layer = 0;  ///< sorting layer index (SortingLayers::IndexOf); lower draws first
    int order = 0;  ///< order in layer; lower draws first; ties keep submission order
    Affine2 transform;
    Vec2 size{1, 1};
    SpriteShape shape = SpriteShape::Rect;
    SpriteIcon icon = SpriteIcon::None;
    BlendMode blend = BlendMode::Alpha;
    MaskInteraction mask = MaskInteraction::None;
    bool isMask = false;  ///< writes its shape into the mask (stencil) instead of colour
    Color color = Color::White();
    ShapeParams params;
    TextureId texture;          ///< Textured/Glyph (and optional tint texture on no shape)
    Rect uv{0, 0, 1, 1};        ///< normalised texture rectangle, y down from the top row
};

}  // namespace lumen
