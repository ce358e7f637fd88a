#pragma once
// Builders that put the player's controls into a level scene's canvas. Each builds its tree
// inside a scene build, so the components are injected from the scene's container and wake
// with their authored fields (inside the caller's own Scene::Build they wake with the rest).

namespace lumen {

class GameObject;
class Scene;

/// Adds a full-screen screen-space canvas "Canvas_Controls" (sorting order 10) and returns it.
GameObject& BuildControlsCanvas(Scene& scene);

/// Adds "GO_Joystick_Panel" under `canvas` (a new BuildControlsCanvas when null): JoystickUI,
/// KeyboardSteering and the floating TouchFollowerJoystick "GO_Joystick" that covers the whole
/// canvas, with its base ring and knob in "KnobAndBackground" resting on the lower right
/// (mirrored by the controller setting), plus the show and hide fades. Returns the panel.
GameObject& BuildJoystickPanel(Scene& scene, GameObject* canvas);

/// Adds "GO_Controller_Overlay" under `canvas` (a new BuildControlsCanvas when null):
/// ControllerUI with the clock "GO_Timer" (labels "TXT_Countdown" and "TXT_Countup" on a
/// frosted pill, top centre), its clock sequence "FB_Clock", the menu button "BTN_Menu" with
/// the pause icon (top left, mirrored by the controller setting) and the show and hide fades.
/// Returns the overlay.
GameObject& BuildControllerOverlay(Scene& scene, GameObject* canvas);

}  // namespace lumen
