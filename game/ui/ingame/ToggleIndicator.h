#pragma once
// A sliding-knob switch of the pause menu's settings page. The knob (half as wide as the
// widget, anchored at its centre) slides to the right half when on and the left half when
// off, over 0.15 s of real time so it moves while the game is paused. Flips on pointer down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timing/Tween.h"
#include "engine/ui/UiCallbacks.h"
#include "engine/ui/UiPointerHandler.h"

namespace lumen {

class RectTransform;

class ToggleIndicator : public Component, public UiPointerHandler {
public:
    static constexpr float SlideSeconds = 0.15f;

    Ref<RectTransform> indicator;  ///< the knob
    bool _IsOn = false;
    /// Invoked by Toggle, and by SetState with notify; may have no callbacks.
    UiCallbacks<> onChange;

    /// Tweens the knob to the place of the current state.
    void ChangeState();
    /// Flips the state, invokes onChange, then moves the knob.
    void Toggle();
    /// Sets the state and moves the knob; invokes onChange only with `notify`.
    void SetState(bool state, bool notify);
    bool IsOn() const { return _IsOn; }
    /// The knob's anchored x for the current state (canvas units).
    float KnobTargetX() const;

    void Start() override { ChangeState(); }
    void OnDestroy() override { slide_.Kill(); }
    bool TakesPress() const override { return true; }
    void OnPointerDown(const UiPointerEventData&) override { Toggle(); }

private:
    Tween slide_;
};

}  // namespace lumen
