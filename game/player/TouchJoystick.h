#pragma once
// An on-screen touch joystick: it takes the first pointer that goes down inside its own
// rectangle and that the UI did not take (UiInputRouter::UnclaimedPointerEvents), follows that
// pointer until it goes up, and turns the knob's offset from its neutral position into a value
// of length 0..1 per axis. Positions are canvas units of the canvas that holds it.
//
// Every frame (Update) it reads this step's pointers first, then publishes its raw value, the
// normalised value and the magnitude through the three callbacks, so a touch steers in the step
// it arrives in. Subclasses reshape the behaviour through the virtual touch handlers.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiCallbacks.h"

namespace lumen {

class Canvas;
class CanvasGroup;
class RectTransform;

class TouchJoystick : public Component {
public:
    bool horizontalAxis = true;
    bool verticalAxis = true;
    /// Knob distance from the neutral position that gives a full value, canvas units.
    float maxRange = 100;
    Vec2 rawValue;         ///< per-axis value, each component in -1..1
    Vec2 normalizedValue;  ///< rawValue as a unit vector, (0, 0) when (nearly) zero
    float magnitude = 0;   ///< length of rawValue
    RectTransform* knob = nullptr;
    CanvasGroup* knobGroup = nullptr;  ///< where the knob's opacity is written; optional
    Vec2 neutralPosition;              ///< the knob's resting point, canvas units
    float knobOpacity = 1;             ///< resting opacity (taken at set-up)
    float knobPressedOpacity = 1;      ///< opacity while touched
    float knobOpacityFadeSpeed = 8;    ///< opacity units per real second

    UiCallbacks<Vec2> onRawValue;         ///< every frame, when an axis is enabled
    UiCallbacks<Vec2> onNormalizedValue;  ///< every frame, when an axis is enabled
    UiCallbacks<float> onMagnitude;       ///< every frame, when an axis is enabled
    UiCallbacks<Vec2> onPointerDown, onDrag, onPointerUp;  ///< with the touch point, canvas units

    /// One axis offset as a value: sign(v) * min(1, |v| / range); 0 when the range is 0.
    static float AxisValue(float offset, float range);

    /// Whether a pointer is holding the joystick now.
    bool IsTouched() const { return touching_; }
    /// Pointer id of the current touch (meaningful while touched).
    int64_t TouchId() const { return touchId_; }
    /// The root canvas above the joystick, or nullptr.
    Canvas* RootCanvas() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    /// Set-up step, once on Awake.
    virtual void Setup() {}
    /// Whether a pointer going down at `canvasPoint` belongs to this joystick.
    virtual bool AcceptsTouch(Vec2 canvasPoint) const;
    virtual void OnTouchDown(Vec2 canvasPoint);
    virtual void OnTouchMove(Vec2 canvasPoint);
    virtual void OnTouchUp(Vec2 canvasPoint);
    /// The knob's offset from the neutral position for a drag to `canvasPoint`.
    virtual Vec2 ClampToBounds(Vec2 canvasPoint) const;

    Vec2 KnobPosition() const;
    void SetKnobPosition(Vec2 canvasPoint);
    /// Reads this step's unclaimed pointer records (called first in Update).
    void ReadPointers();
    /// Recomputes the normalised value and magnitude and invokes the value callbacks.
    void PublishValues();

private:
    void FadeKnob();

    bool touching_ = false;
    int64_t touchId_ = 0;
    Vec2 lastTouch_;
    float knobOpacityTarget_ = 1;
};

}  // namespace lumen
