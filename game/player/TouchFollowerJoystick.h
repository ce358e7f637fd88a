#pragma once
// The floating follower joystick: the knob jumps under the thumb, the base glides after it
// (kept inside an inner rectangle of the joystick's area), and the value is the knob's offset
// from the base. With a stop threshold, a thumb that rests lets the value fade away.
// Positions are canvas units (the play plane has no depth, so the z of the original layout
// is dropped).
#include <array>

#include "game/player/TouchJoystick.h"

namespace lumen {

class CanvasGroup;
class RectTransform;

class TouchFollowerJoystick : public TouchJoystick {
public:
    CanvasGroup* KnobGroup = nullptr;        ///< its object is the knob; its alpha the knob opacity
    CanvasGroup* BackgroundGroup = nullptr;  ///< its object is the base
    bool ResetPositionToInitialOnRelease = false;
    bool InterpolateFollowMovement = false;
    float InterpolateFollowMovementSpeed = 0.3f;  ///< share of the gap closed per 1/60 s
    bool ShouldConstrainBackground = true;
    RectTransform* BackgroundConstraintRect = nullptr;  ///< created on the first frame if missing
    float BackgroundConstraintPaddingLeft = 0;
    float BackgroundConstraintPaddingRight = 0;
    float BackgroundConstraintPaddingTop = 0;
    float BackgroundConstraintPaddingBottom = 0;
    float StopThreshold = 0;   ///< base closer than this to the knob: the value fades
    float StopInterpolate = 10;  ///< fade rate per real second

    Vec2 _initialPosition;  ///< the base's resting position
    Vec2 _newPosition;      ///< the last touch-down point
    RectTransform* _rect = nullptr;
    RectTransform* _backgroundRect = nullptr;
    std::array<Vec2, 4> _innerRectCorners{};  ///< bottom-left, top-left, top-right, bottom-right
    Vec2 _newBackgroundPosition;
    Vec2 _backgroundPositionTarget;  ///< where the base is heading
    Vec2 _innerRectBottomLeft, _innerRectTopLeft, _innerRectTopRight, _innerRectBottomRight;

    /// Moves the base toward its target (smoothed in real time) and fades a resting value.
    void HandleMovementInterpolation();
    /// Builds (if needed) and measures the inner rectangle that bounds the base.
    void CreateInnerRect();
    /// Reads the inner rectangle's corners (canvas units) as they are now.
    void MeasureInnerRect();
    /// Clamps the base's target into the inner rectangle.
    void ConstrainBackground();
    /// The value from the knob's offset to the base; a unit direction beyond maxRange.
    void ComputeJoystickValue();
    /// Makes the base's current position its resting place and puts base and knob there.
    void ResetInitPosition();
    /// Base position now, canvas units.
    Vec2 BackgroundPosition() const;

    void Start() override;
    void Update() override;

protected:
    void Setup() override;
    void OnTouchDown(Vec2 canvasPoint) override;
    void OnTouchMove(Vec2 canvasPoint) override;
    void OnTouchUp(Vec2 canvasPoint) override;
    /// Without a limit, so the knob always sits under the thumb.
    Vec2 ClampToBounds(Vec2 canvasPoint) const override { return canvasPoint - neutralPosition; }

private:
    void EnsureStarted();
    void SetBackgroundPosition(Vec2 canvasPoint);

    bool started_ = false;
};

}  // namespace lumen
