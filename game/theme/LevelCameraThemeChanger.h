#pragma once
// On the level camera: switches the lighting pass (the Light2DRenderer beside it) on for dark
// levels and off for light ones, and moves the background colour of the "ParallaxCameraColor"
// child camera (of its own camera when it has no such child) to the level's camera colour.
// Runs on the first frame and on every level change.
#include <memory>

#include "engine/core/Component.h"
#include "engine/timing/Tween.h"

namespace lumen {

struct LevelDataModel;

class LevelCameraThemeChanger : public Component {
public:
    static constexpr const char* PARALLAX_CAMERA_NAME = "ParallaxCameraColor";

    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change
    float transitionDuration = 0.4f;                 ///< seconds of real time, out-circular

    /// Lighting and background colour for the current level (lighting off without a level).
    void ApplyLevelTheme();

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    Tween colorTween_;
};

}  // namespace lumen
