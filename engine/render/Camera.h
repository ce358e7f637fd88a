#pragma once
// The orthographic view of the world. The first enabled camera flagged `isMain` (else the
// first enabled one) is the scene's main camera.
#include "engine/core/Component.h"
#include "engine/render/CameraView.h"

namespace lumen {

class RenderWorld;

class Camera : public Component {
public:
    Color backgroundColor = Color::Black();  ///< clear colour of the world
    float orthographicSize = 5;              ///< half of the visible height, world units
    bool isMain = true;
    /// When > 0, every frame the size is chosen so a disc of this radius (plus `fitMargin`,
    /// world units) around the camera fits the shorter side of the frame.
    float fitRadius = 0;
    float fitMargin = 0;

    /// Orthographic size that fits a disc of `radius` in the shorter side of width × height.
    static float OrthographicSizeToFit(float radius, int width, int height);
    /// Sets orthographicSize to fit `radius` now (fitRadius stays as it is).
    void FitToRadius(float radius, int width, int height) { orthographicSize = OrthographicSizeToFit(radius, width, height); }

    /// The view for a frame of width × height pixels, from the transform (position, rotation).
    CameraView ViewFor(int width, int height);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace lumen
