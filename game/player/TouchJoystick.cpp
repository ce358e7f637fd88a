/*
 * Follows one pointer at a time and turns its drag into a knob position and a value, each frame
 * reading pointers, then publishing, then fading the knob. Awake records the resting opacity and
 * neutral point that a release returns to. An accepted press claims its pointer by id, and other
 * pointers are ignored until that one is lifted or cancelled.
 */
#include "game/player/TouchJoystick.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputRouter.h"

namespace lumen {

// An offset of -50 with range 100 gives -0.5 and 250 gives 1; a zero range returns early to avoid
// dividing by it.
float TouchJoystick::AxisValue(float offset, float range) {
    if (range == 0) return 0;
    const float sign = offset < 0 ? -1.0f : 1.0f;
    return sign * std::min(1.0f, std::fabs(offset) / range);
}

Canvas* TouchJoystick::RootCanvas() const { return RectTransform::RootCanvasOf(gameObject()); }

void TouchJoystick::Awake() {
    Setup();
    if (knobGroup) knobOpacity = knobGroup->alpha;
    knobOpacityTarget_ = knobOpacity;
    if (knob) neutralPosition = knob->CanvasPosition();
}

Vec2 TouchJoystick::KnobPosition() const { return knob ? knob->CanvasPosition() : neutralPosition; }

void TouchJoystick::SetKnobPosition(Vec2 canvasPoint) {
    if (knob) knob->SetCanvasPosition(canvasPoint);
}

// Without a RectTransform there is no area to test, so every point is accepted.
bool TouchJoystick::AcceptsTouch(Vec2 canvasPoint) const {
    auto* rt = GetComponent<RectTransform>();
    return !rt || rt->CanvasRect().Contains(canvasPoint);
}

void TouchJoystick::Update() {
    ReadPointers();
    PublishValues();
    FadeKnob();
}

void TouchJoystick::OnDisable() {
    // A joystick switched off mid-touch must not keep steering with its last value.
    if (touching_) {
        touching_ = false;
        OnTouchUp(lastTouch_);
    }
}

void TouchJoystick::ReadPointers() {
    Canvas* canvas = RootCanvas();
    auto toCanvas = [canvas](Vec2 screen) { return canvas ? canvas->ScreenToCanvas(screen) : screen; };
    for (const PointerEvent& e : engine().Service<UiInputRouter>().UnclaimedPointerEvents()) {
        const Vec2 p = toCanvas(e.position);
        // Records are handled in order, so a release followed by a new press in the same batch
        // ends one touch and begins the next.
        if (!touching_) {
            if (e.phase == PointerPhase::Down && AcceptsTouch(p)) {
                touching_ = true;
                touchId_ = e.id;
                lastTouch_ = p;
                OnTouchDown(p);
            }
            continue;
        }
        if (e.id != touchId_) continue;
        lastTouch_ = p;
        if (e.phase == PointerPhase::Move) {
            OnTouchMove(p);
        } else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
            // Cleared before the handler runs, so IsTouched() is already false inside the
            // onPointerUp callbacks.
            touching_ = false;
            OnTouchUp(p);
        }
    }
}

void TouchJoystick::PublishValues() {
    magnitude = rawValue.Length();
    normalizedValue = magnitude > 1e-5f ? rawValue / magnitude : Vec2{};
    // With both axes off the fields above are still updated; only the callbacks are withheld.
    if (!horizontalAxis && !verticalAxis) return;
    onRawValue.Invoke(rawValue);
    onNormalizedValue.Invoke(normalizedValue);
    onMagnitude.Invoke(magnitude);
}

void TouchJoystick::FadeKnob() {
    if (!knobGroup) return;
    // At speed 8 a full change from 0 to 1 takes 0.125 s of real time, so slowed game time does
    // not stretch it.
    knobGroup->alpha = MoveTowards(knobGroup->alpha, knobOpacityTarget_, knobOpacityFadeSpeed * time().unscaledDeltaTime);
}

void TouchJoystick::OnTouchDown(Vec2 canvasPoint) {
    knobOpacityTarget_ = knobPressedOpacity;
    onPointerDown.Invoke(canvasPoint);
}

Vec2 TouchJoystick::ClampToBounds(Vec2 canvasPoint) const {
    return (canvasPoint - neutralPosition).ClampLength(maxRange);
}

void TouchJoystick::OnTouchMove(Vec2 canvasPoint) {
    onDrag.Invoke(canvasPoint);
    // With maxRange 100 a drag of (300, 400) is shortened to (60, 80), giving the value (0.6,
    // 0.8). A disabled axis is then zeroed, which holds the knob on a line through the neutral
    // point.
    Vec2 target = ClampToBounds(canvasPoint);
    if (!horizontalAxis) target.x = 0;
    if (!verticalAxis) target.y = 0;
    rawValue = {AxisValue(target.x, maxRange), AxisValue(target.y, maxRange)};
    SetKnobPosition(neutralPosition + target);
}

void TouchJoystick::OnTouchUp(Vec2 canvasPoint) {
    SetKnobPosition(neutralPosition);
    rawValue = {};
    knobOpacityTarget_ = knobOpacity;
    onPointerUp.Invoke(canvasPoint);
}

}  // namespace lumen
