/*
 * Turns a camera's transform and size settings into the view used for drawing, and registers the
 * camera with the scene's RenderWorld while it is enabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace lumen {

// A radius of 5 on 1080 x 1920 has aspect 0.5625, giving a half-height of 8.89.
float Camera::OrthographicSizeToFit(float radius, int width, int height) {
    if (width <= 0 || height <= 0) return radius;
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Landscape: the height is the short side, so half-height = radius. Portrait: the
    // half-width (size × aspect) must be the radius.
    return aspect >= 1 ? radius : radius / aspect;
}

CameraView Camera::ViewFor(int width, int height) {
    // Overwrites orthographicSize on each call while fitRadius is positive, so a manually set size
    // lasts only without it.
    if (fitRadius > 0) orthographicSize = OrthographicSizeToFit(fitRadius + fitMargin, width, height);
    CameraView v;
    v.center = transform().position();
    v.rotation = transform().rotation();
    v.orthographicSize = std::max(orthographicSize, 1e-4f);
    v.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    v.clearColor = backgroundColor;
    return v;
}

void Camera::OnEnable() {
    world_ = &scene().Service<RenderWorld>();
    world_->AddCamera(this);
}

void Camera::OnDisable() {
    if (world_) world_->RemoveCamera(this);
    world_ = nullptr;
}

}  // namespace lumen
