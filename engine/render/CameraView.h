#pragma once
#include "engine/core/Math.h"

namespace lumen {

/// The world camera of a frame: centre and half-extents in world units.
struct CameraView {
    Vec2 center;
    float orthographicSize = 5;  ///< half of the visible height, world units
    float aspect = 16.0f / 9.0f; ///< width / height of the frame
    float rotation = 0;          ///< degrees
    Color clearColor = Color::Black();

    Vec2 HalfExtents() const { return {orthographicSize * aspect, orthographicSize}; }
    /// World point → window pixel (origin top-left, y down) for a frame of width × height.
    Vec2 WorldToScreen(Vec2 world, int width, int height) const;
    /// Window pixel → world point.
    Vec2 ScreenToWorld(Vec2 pixel, int width, int height) const;
};

}  // namespace lumen
