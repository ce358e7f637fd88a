/*
 * Applies a level's look to the camera: the lighting pass switches at once, the background colour
 * fades. Start and the level change listener both go through ApplyLevelTheme, which reads the
 * stored model, so the listener replaces that model first. One tween handle is kept, so at most
 * one colour fade is under way.
 */
#include "game/theme/LevelCameraThemeChanger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/timing/TweenManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"

namespace lumen {

void LevelCameraThemeChanger::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void LevelCameraThemeChanger::Awake() {
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void LevelCameraThemeChanger::Start() { ApplyLevelTheme(); }

void LevelCameraThemeChanger::ApplyLevelTheme() {
    // A missing level counts as not dark, so lighting goes off even though the colour step is then
    // skipped.
    const bool dark = levelDataModel && levelDataModel->isDarkMode();
    if (auto* lighting = GetComponent<Light2DRenderer>()) lighting->SetEnabled(dark);
    if (!levelDataModel) return;

    // Without a colour camera of its own, the level camera clears the screen itself.
    Transform* child = transform().Find(PARALLAX_CAMERA_NAME);
    Camera* camera = child ? child->gameObject().GetComponent<Camera>() : GetComponent<Camera>();
    if (!camera) return;
    // The previous fade would otherwise go on writing its own colour against the new one. The new
    // fade starts from whatever colour the old one had reached.
    colorTween_.Kill();
    // Only the main camera clears the frame, so the level camera takes the fading colour too.
    Camera* own = GetComponent<Camera>();
    colorTween_ = engine()
                      .Service<TweenManager>()
                      .ColorTween(camera->backgroundColor, levelDataModel->cameraColor, transitionDuration,
                                  [camera, own](Color c) {
                                      camera->backgroundColor = c;
                                      // Skipped when the level camera is itself the one being
                                      // faded, as the line above has already set it.
                                      if (own && own != camera) own->backgroundColor = c;
                                  })
                      .SetEase(Ease::OutCirc)
                      .SetUnscaled()
                      .SetTarget(camera->SelfRef<Camera>());
}

}  // namespace lumen
