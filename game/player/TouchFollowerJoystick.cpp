/*
 * Turns a touch into a steering value measured from a base that itself travels toward the thumb.
 * The touch handlers, reached through the parent's pointer reading, place the knob at once but
 * only set a target for the base, which moves at the end of Update. Values are published before
 * that move, so a fade made there reaches listeners on the next frame.
 */
#include "game/player/TouchFollowerJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace lumen {

// Runs from the parent's Awake before it reads the knob's alpha and position, so a knob chosen
// here supplies the resting opacity and neutralPosition.
void TouchFollowerJoystick::Setup() {
    if (KnobGroup) {
        knob = KnobGroup->GetComponent<RectTransform>();
        knobGroup = KnobGroup;
        knobOpacity = KnobGroup->alpha;
    }
}

void TouchFollowerJoystick::Start() { EnsureStarted(); }

// Start, Update, touch-down and ResetInitPosition all come through here; whichever runs first
// captures the resting place, and the paddings in CreateInnerRect are applied just once.
void TouchFollowerJoystick::EnsureStarted() {
    if (started_) return;
    started_ = true;
    _rect = GetComponent<RectTransform>();
    _backgroundRect = BackgroundGroup ? BackgroundGroup->GetComponent<RectTransform>() : nullptr;
    _initialPosition = BackgroundPosition();
    _backgroundPositionTarget = _initialPosition;
    CreateInnerRect();
}

Vec2 TouchFollowerJoystick::BackgroundPosition() const {
    return _backgroundRect ? _backgroundRect->CanvasPosition() : neutralPosition;
}

void TouchFollowerJoystick::SetBackgroundPosition(Vec2 canvasPoint) {
    if (_backgroundRect) _backgroundRect->SetCanvasPosition(canvasPoint);
}

void TouchFollowerJoystick::CreateInnerRect() {
    if (!ShouldConstrainBackground || !_rect) return;
    if (!BackgroundConstraintRect) {
        GameObject& go = scene().CreateObject("BackgroundConstraintRect", &gameObject());
        auto& inner = go.AddComponent<RectTransform>();
        // The joystick's area less half the base on every side, so the whole base stays in;
        // stretched, so it follows the area when the screen changes shape.
        const Vec2 half = _backgroundRect ? _backgroundRect->size() * 0.5f : Vec2{};
        inner.anchorMin = {0, 0};
        inner.anchorMax = {1, 1};
        inner.pivot = {0.5f, 0.5f};
        inner.anchoredPosition = {};
        inner.sizeDelta = {};
        // With a 200 x 200 base and paddings of 10 the offsets are (110, 110) and (-110, -110), so
        // an 800 x 600 area leaves 580 x 380 for the base's position.
        inner.SetOffsetMin(half + Vec2{BackgroundConstraintPaddingLeft, BackgroundConstraintPaddingBottom});
        inner.SetOffsetMax(Vec2{} - half - Vec2{BackgroundConstraintPaddingRight, BackgroundConstraintPaddingTop});
        go.transform().localScale = {1, 1};
        BackgroundConstraintRect = &inner;
    } else {
        RectTransform& r = *BackgroundConstraintRect;
        r.SetOffsetMin(r.offsetMin() + Vec2{BackgroundConstraintPaddingLeft, BackgroundConstraintPaddingBottom});
        r.SetOffsetMax(r.offsetMax() - Vec2{BackgroundConstraintPaddingRight, BackgroundConstraintPaddingTop});
    }
    MeasureInnerRect();
}

void TouchFollowerJoystick::MeasureInnerRect() {
    if (!BackgroundConstraintRect) return;
    _innerRectCorners = BackgroundConstraintRect->CanvasCorners();
    _innerRectBottomLeft = _innerRectCorners[0];
    _innerRectTopLeft = _innerRectCorners[1];
    _innerRectTopRight = _innerRectCorners[2];
    _innerRectBottomRight = _innerRectCorners[3];
}

void TouchFollowerJoystick::ConstrainBackground() {
    if (!ShouldConstrainBackground || !BackgroundConstraintRect) return;
    MeasureInnerRect();  // measured now: the screen may have changed shape since the start
    _newBackgroundPosition = _backgroundPositionTarget;
    // std::clamp needs an upper bound not below the lower one, so max covers an area narrower than
    // the base; the target then settles on the left edge, and in y on the bottom edge.
    _newBackgroundPosition.x = std::clamp(_newBackgroundPosition.x, _innerRectTopLeft.x,
                                          std::max(_innerRectTopLeft.x, _innerRectTopRight.x));
    _newBackgroundPosition.y = std::clamp(_newBackgroundPosition.y, _innerRectBottomLeft.y,
                                          std::max(_innerRectBottomLeft.y, _innerRectTopLeft.y));
    _backgroundPositionTarget = _newBackgroundPosition;
}

void TouchFollowerJoystick::OnTouchDown(Vec2 canvasPoint) {
    EnsureStarted();
    TouchJoystick::OnTouchDown(canvasPoint);
    _newPosition = canvasPoint;
    _backgroundPositionTarget = _newPosition;
    ConstrainBackground();
    // The base has not moved yet, so this is where it stands now; on a disabled axis the knob
    // keeps this coordinate during the drag.
    neutralPosition = BackgroundPosition();
    SetKnobPosition(_newPosition);
}

void TouchFollowerJoystick::OnTouchMove(Vec2 canvasPoint) {
    TouchJoystick::OnTouchMove(canvasPoint);
    _backgroundPositionTarget = KnobPosition();
    ConstrainBackground();
    // Replaces the parent's value, which was measured from neutralPosition, with one measured from
    // where the base is now.
    ComputeJoystickValue();
}

// With maxRange 100 an offset of (30, 40) gives (0.3, 0.4), while (120, 160), of length 200, is
// divided by that length and gives (0.6, 0.8).
void TouchFollowerJoystick::ComputeJoystickValue() {
    const Vec2 d = KnobPosition() - BackgroundPosition();
    const float a = d.Length();
    if (a <= maxRange) {
        rawValue = {AxisValue(d.x, maxRange), AxisValue(d.y, maxRange)};
        return;
    }
    auto unit = [a](float v) { return (v < 0 ? -1.0f : 1.0f) * std::min(1.0f, std::fabs(v) / a); };
    rawValue = {unit(d.x), unit(d.y)};
}

void TouchFollowerJoystick::OnTouchUp(Vec2 canvasPoint) {
    TouchJoystick::OnTouchUp(canvasPoint);
    SetKnobPosition(BackgroundPosition());
    if (ResetPositionToInitialOnRelease) {
        _backgroundPositionTarget = _initialPosition;
        SetKnobPosition(_initialPosition);
    }
}

void TouchFollowerJoystick::Update() {
    EnsureStarted();
    TouchJoystick::Update();
    HandleMovementInterpolation();
}

void TouchFollowerJoystick::HandleMovementInterpolation() {
    if (!InterpolateFollowMovement) {
        SetBackgroundPosition(_backgroundPositionTarget);
        return;
    }
    const float dt = time().unscaledDeltaTime;
    const Vec2 current = BackgroundPosition();
    // The share of the gap that is kept is raised to the number of 1/60 s steps: speed 0.3 keeps
    // 0.7 after one step and 0.49 after a 1/30 s frame, so the glide looks the same at different
    // frame rates.
    const float k = std::pow(1.0f - std::clamp(InterpolateFollowMovementSpeed, 0.0f, 1.0f), 60.0f * dt);
    SetBackgroundPosition(_backgroundPositionTarget + (current - _backgroundPositionTarget) * k);

    // Move events recompute the value, so the fade shows on a resting thumb. At rate 10 a 1/60 s
    // frame removes about a sixth; the cap keeps a long frame from reversing the sign. A threshold
    // of 0 never fades.
    if (Vec2::Distance(BackgroundPosition(), KnobPosition()) < StopThreshold)
        rawValue = rawValue * (1.0f - std::min(1.0f, StopInterpolate * dt));
}

void TouchFollowerJoystick::ResetInitPosition() {
    EnsureStarted();
    _initialPosition = BackgroundPosition();
    // The target must change too, or the next glide would pull the base back toward the old one.
    _backgroundPositionTarget = _initialPosition;
    SetBackgroundPosition(_initialPosition);
    SetKnobPosition(_initialPosition);
}

}  // namespace lumen
