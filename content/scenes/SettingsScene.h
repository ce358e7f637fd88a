#pragma once

namespace lumen {

class Scene;

/// "Settings": sound, music, vibration, joystick side, reset, about and privacy.
void BuildSettingsScene(Scene& scene);

}  // namespace lumen
