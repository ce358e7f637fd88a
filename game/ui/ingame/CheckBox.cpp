/*
 * Keeps the state in _IsOn and copies the matching look to the Image; without an Image the state
 * still changes.
 */
#include "game/ui/ingame/CheckBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace lumen {

void CheckBox::ChangeState() {
    Image* image = GetComponent<Image>();
    if (!image) return;
    const CheckBoxSprite& look = _IsOn ? check : uncheck;
    image->shape = look.shape;
    image->icon = look.icon;
    image->color = look.color;
}

void CheckBox::Toggle() {
    _IsOn = !_IsOn;
    ChangeState();
    // Comes last, so listeners already read the new state.
    onChange.Invoke();
}

void CheckBox::SetState(bool state) {
    _IsOn = state;
    ChangeState();
}

}  // namespace lumen
