#pragma once
// A two-state check box of the pause menu's settings page: the Image on the same object shows
// the `check` look when on and the `uncheck` look when off. It flips on pointer down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteShape.h"
#include "engine/ui/UiCallbacks.h"
#include "engine/ui/UiPointerHandler.h"

namespace lumen {

/// What an Image shows for one state: shape, icon and colour.
struct CheckBoxSprite {
    SpriteShape shape = SpriteShape::RoundedRect;
    SpriteIcon icon = SpriteIcon::None;
    Color color = Color::White();
};

class CheckBox : public Component, public UiPointerHandler {
public:
    bool _IsOn = false;
    CheckBoxSprite uncheck;
    CheckBoxSprite check{SpriteShape::Icon, SpriteIcon::Check, Color::White()};
    /// Invoked after a Toggle (not after SetState).
    UiCallbacks<> onChange;

    /// Puts the look of the current state on the Image of this object.
    void ChangeState();
    /// Flips the state, updates the look, invokes onChange.
    void Toggle();
    /// Sets the state and the look without invoking onChange.
    void SetState(bool state);
    bool IsOn() const { return _IsOn; }

    void Start() override { ChangeState(); }
    bool TakesPress() const override { return true; }
    void OnPointerDown(const UiPointerEventData&) override { Toggle(); }
};

}  // namespace lumen
