#pragma once
// Marks the root of a modal (a dialog, a pause menu, a sponsor card): while it is the topmost
// active modal on screen it owns the keys. Return presses the focused button inside it, else
// submitButton; Escape presses cancelButton. Both keys are taken either way, so nothing
// behind the modal reacts to them (no second dialog from Escape, no menu button from Return).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Button;

class UiModal : public Component {
public:
    /// Its main button; Return presses it when the focus is elsewhere. May stay empty.
    Ref<Button> submitButton;
    /// What Escape presses (cancel / close). Empty: Escape does nothing while this is on top.
    Ref<Button> cancelButton;
};

}  // namespace lumen
