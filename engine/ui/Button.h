#pragma once
// A clickable element: pointer callbacks, an interactable flag and a colour-tint look on its
// target graphic (by default the first Graphic on its object). The look follows the state in
// priority order disabled > pressed > selected > highlighted > normal, fading over
// fadeDuration seconds of real time. A button under a non-interactable CanvasGroup counts as
// not interactable.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiCallbacks.h"
#include "engine/ui/UiPointerHandler.h"

namespace lumen {

class Graphic;

enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ButtonColors {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  ///< seconds of real time
};

class Button : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    /// Whether arrows, Tab and the gamepad can move the focus here. Off for buttons that
    /// share the screen with steering (the in-level pause button), where arrows move the player.
    bool navigable = true;
    ButtonColors colors;
    /// Tinted graphic; when empty, the first Graphic on this object.
    Ref<Graphic> targetGraphic;

    /// Invoked on a click and on Submit, when interactable.
    UiCallbacks<> onClick;
    /// Pointer callbacks, invoked whether or not the button is interactable.
    UiCallbacks<const UiPointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    /// Interactable and not below a non-interactable CanvasGroup.
    bool IsInteractable() const;
    /// Runs onClick as if clicked (Return/Enter on the selected button ends here); false if not interactable.
    bool Submit();
    /// Makes this button the router's selected element.
    void Select();
    bool IsSelected() const;
    bool IsPressed() const { return pressCount_ > 0 && hoverCount_ > 0; }
    bool IsHovered() const { return hoverCount_ > 0; }
    ButtonState CurrentState() const;
    /// Puts the tint of the current state on the target graphic at once.
    void SnapLook();

    bool TakesPress() const override { return true; }
    bool TakesHover() const override { return true; }
    void OnPointerDown(const UiPointerEventData& e) override;
    void OnPointerUp(const UiPointerEventData& e) override;
    void OnPointerClick(const UiPointerEventData& e) override;
    void OnPointerEnter(const UiPointerEventData& e) override;
    void OnPointerExit(const UiPointerEventData& e) override;

    void OnEnable() override { SnapLook(); }
    void OnDisable() override;
    void Update() override;

private:
    Graphic* Target() const;
    Color StateColor(ButtonState s) const;

    int pressCount_ = 0;
    int hoverCount_ = 0;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0;
    bool fading_ = false;
};

}  // namespace lumen
