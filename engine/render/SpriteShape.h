#pragma once
// The procedural shapes the sprite shader draws from signed distances, and the icons it can
// compose. Every shape is evaluated per pixel, so it stays crisp at any size.
#include <cstdint>

namespace lumen {

enum class SpriteShape : uint8_t {
    Rect = 0,         ///< box filling the quad
    RoundedRect = 1,  ///< box with ShapeParams::cornerRadius
    Circle = 2,       ///< disc of diameter min(size.x, size.y)
    Ring = 3,         ///< circle outline, ShapeParams::thickness wide, outer edge on the disc
    ArcRing = 4,      ///< Ring with a gap cut by ShapeParams::angle / arc1 / arc2
    Star = 5,         ///< ShapeParams::sides points, inner radius = innerRatio × outer
    Polygon = 6,      ///< regular polygon with ShapeParams::sides sides, a vertex at +y
    Glow = 7,         ///< soft radial falloff: 1 at the centre, 0 at the disc's edge
    Icon = 8,         ///< the SpriteIcon in DrawItem::icon, fitted in the disc
    Textured = 9,     ///< texture × colour (RGBA8 textures; Alpha8 ones read as white)
    Glyph = 10,       ///< texture holds a distance field in alpha (0.5 = edge): SDF text
};

/// Shapes drawn by the renderer's second, heavier shader program (stars, polygons, icons and
/// textures). Batches break where the program changes, so the world sorts these after the
/// plain shapes among exact (layer, order) ties.
constexpr bool UsesExtendedProgram(SpriteShape s) {
    return s == SpriteShape::Star || s == SpriteShape::Polygon || s == SpriteShape::Icon ||
           s == SpriteShape::Textured || s == SpriteShape::Glyph;
}

/// Icons drawn from composed distance fields. Powerup names match the game's powerup types.
enum class SpriteIcon : uint8_t {
    None = 0,
    Shield,
    Bomb,
    Clone,
    Slow_Time,
    Slow_Enemy,
    Inverse_Movement,
    Clear_Enemies,
    Token,
    Bounty,  ///< the bounty star
    Hand,    ///< pointing hand of the tutorial guide
    Pause,
    Play,
    Close,
    Check,
    Lock,
    Count
};

enum class BlendMode : uint8_t {
    Alpha = 0,     ///< ordinary transparency
    Additive = 1,  ///< adds colour × alpha: glows and light
};

/// How a sprite reacts to sprite masks drawn in the same pass.
enum class MaskInteraction : uint8_t {
    None = 0,
    VisibleInsideMask = 1,
    VisibleOutsideMask = 2,
};

}  // namespace lumen
