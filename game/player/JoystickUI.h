#pragma once
// The panel of the touch joystick: it places the joystick on the side chosen in the settings,
// shows and hides it on SHOW_JOYSTICK / HIDE_JOYSTICK, and turns its value into the
// PlayerMoveEvent that steers the player, once per frame (also when the value is zero). While
// a gamepad is in use (Input::GamepadInUse) the knob and its base are hidden.
//
// Keyboard: a KeyboardSteering below the panel feeds the same event while no touch holds the
// stick (a touch always wins). Autopilot: clear `publishMoveEvents` and the panel publishes
// nothing, so the autopilot's own PlayerMoveEvent is the only steering of the step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class KeyboardSteering;
class RectTransform;
class TouchFollowerJoystick;

class JoystickUI : public Component {
public:
    RectTransform* KnobAndBackground = nullptr;  ///< holds the knob and the base
    FeedbackSequence* showFeedback = nullptr;    ///< optional
    FeedbackSequence* hideFeedback = nullptr;    ///< optional
    TouchFollowerJoystick* joystick = nullptr;   ///< found below the panel on the first frame
    KeyboardSteering* keyboard = nullptr;        ///< found below the panel on the first frame; optional
    int positionSide = 2;                        ///< 2: authored layout, 1: mirrored
    float posX = 0, posY = 0;                    ///< authored canvas position of KnobAndBackground
    bool publishMoveEvents = true;               ///< off while an autopilot steers

    /// Side from the saved controller setting (1 stays 1, anything else is 2); then placement.
    void LoadSetting();
    /// Puts KnobAndBackground on its side (side 1 mirrors x across the canvas width) and
    /// makes that the joystick's resting place. Runs again whenever the canvas changes width
    /// (a resized window, a turned phone), so the rest stays by its edge of the screen.
    void UpdatePosition();
    /// Publishes PlayerMoveEvent with `input` (logged when not zero).
    void OnNormalizedJoystickMove(Vec2 input);
    void OnJoystickMove(Vec2) {}
    void OnMagnitudeJoystickMove(float) {}
    /// This frame's steering: the joystick's value while it is touched, else the keys' direction.
    Vec2 SteeringInput(Vec2 joystickValue) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float CanvasWidth() const;

    float restFromRight_ = 0;  ///< side 2's distance from the right edge (side 1's from the left)
    float placedWidth_ = 0;    ///< the canvas width of the last placement
    Ref<TouchFollowerJoystick> connected_;
    uint64_t callbackId_ = 0;
};

}  // namespace lumen
