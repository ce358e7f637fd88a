/*
 * Converts points between world and frame pixels; the two methods are inverses, so rotation is
 * undone before scaling in one and applied after it in the other.
 */
#include "engine/render/CameraView.h"

namespace lumen {

Vec2 CameraView::WorldToScreen(Vec2 world, int width, int height) const {
    Vec2 half = HalfExtents();
    Vec2 v = (world - center).Rotated(-rotation);
    return {(v.x / half.x * 0.5f + 0.5f) * width, (0.5f - v.y / half.y * 0.5f) * height};
}

Vec2 CameraView::ScreenToWorld(Vec2 pixel, int width, int height) const {
    Vec2 half = HalfExtents();
    Vec2 v{(pixel.x / width - 0.5f) * 2 * half.x, (0.5f - pixel.y / height) * 2 * half.y};
    return center + v.Rotated(rotation);
}

}  // namespace lumen
