/*
 * Turns pointer events and selection into a button state and fades the target graphic's tint
 * towards that state's colour. The down, up, enter and exit handlers just adjust counters and
 * invoke callbacks; Update derives the state from those counters and starts a fade when the wanted
 * colour changes. Clicks go through Submit and so share its checks.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInputRouter.h"

namespace lumen {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

bool Button::Submit() {
    if (!IsInteractable() || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

void Button::Select() { engine().Service<UiInputRouter>().SetSelected(&gameObject()); }

bool Button::IsSelected() const {
    auto* router = engine().FindService<UiInputRouter>();
    return router && router->Selected() == &gameObject();
}

ButtonState Button::CurrentState() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    // IsPressed also needs hover, so dragging off a held button drops it to a lower state.
    if (IsPressed()) return ButtonState::Pressed;
    if (IsSelected()) return ButtonState::Selected;
    if (IsHovered()) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

Color Button::StateColor(ButtonState s) const {
    Color c = colors.normalColor;
    switch (s) {
        case ButtonState::Normal: c = colors.normalColor; break;
        case ButtonState::Highlighted: c = colors.highlightedColor; break;
        case ButtonState::Pressed: c = colors.pressedColor; break;
        case ButtonState::Selected: c = colors.selectedColor; break;
        case ButtonState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too, and each channel is capped at 1: with 2, an alpha of 0.5
    // becomes 1.
    const float m = colors.colorMultiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Button::SnapLook() {
    // Setting both ends to the current colour keeps the next Update from starting a fade.
    fadeTo_ = fadeFrom_ = StateColor(CurrentState());
    fading_ = false;
    if (Graphic* g = Target()) g->SetTint(fadeTo_);
}

void Button::Update() {
    Graphic* g = Target();
    if (!g) return;
    const Color want = StateColor(CurrentState());
    // Colours are compared, not states, so moving between two states of equal colour starts no
    // fade.
    if (!(want == fadeTo_)) {
        // Starting from the tint now shown lets a change in mid-fade carry on without a jump.
        fadeFrom_ = g->tint();
        fadeTo_ = want;
        fadeTime_ = 0;
        fading_ = true;
    }
    if (!fading_) return;
    fadeTime_ += time().unscaledDeltaTime;
    const float t = colors.fadeDuration > 0 ? Clamp01(fadeTime_ / colors.fadeDuration) : 1;
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1) fading_ = false;
}

void Button::OnDisable() {
    // Cleared so the button does not look pressed or hovered when enabled again.
    pressCount_ = hoverCount_ = 0;
    if (Graphic* g = Target()) g->SetTint(Color::White());
}

void Button::OnPointerDown(const UiPointerEventData& e) {
    pressCount_++;
    onPointerDown.Invoke(e);
}

void Button::OnPointerUp(const UiPointerEventData& e) {
    // A release can arrive after OnDisable has cleared the count, so it stops at 0.
    pressCount_ = std::max(0, pressCount_ - 1);
    onPointerUp.Invoke(e);
}

void Button::OnPointerClick(const UiPointerEventData& e) { Submit(); }

void Button::OnPointerEnter(const UiPointerEventData& e) {
    hoverCount_++;
    onPointerEnter.Invoke(e);
}

void Button::OnPointerExit(const UiPointerEventData& e) {
    hoverCount_ = std::max(0, hoverCount_ - 1);
    onPointerExit.Invoke(e);
}

}  // namespace lumen
