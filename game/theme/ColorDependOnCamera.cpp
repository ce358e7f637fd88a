/*
 * Looks up the scene's main camera once and colours its own object by the contrast with that
 * camera's background. Without a main camera the authored colour stays.
 */
#include "game/theme/ColorDependOnCamera.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/theme/ContrastColor.h"

namespace lumen {

void ColorDependOnCamera::Start() {
    try {
        Camera* main = nullptr;
        for (Camera* camera : scene().FindObjectsOfType<Camera>())
            if (camera->isMain) {
                main = camera;
                break;
            }
        if (!main) return;
        ApplyContrastColor(gameObject(), ContrastColor(main->backgroundColor, darkColor, lightColor));
    } catch (const std::exception& e) {
        // An exception ends here as a log line with the object's name and does not leave Start.
        Log::Error(gameObject().name + " --- " + e.what());
    }
}

}  // namespace lumen
