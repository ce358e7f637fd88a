/*
 * Applies an on/off state to the target image. SetState stores the state before ChangeState copies
 * the matching look, so an empty target still keeps the new state.
 */
#include "game/ui/menus/ItemSetting.h"

#include "engine/ui/Image.h"

namespace lumen {

void ItemSetting::ChangeState() {
    Image* image = target.Get();
    if (!image) return;
    const CheckBoxSprite& look = isActive ? activeSprite : inactiveSprite;
    image->shape = look.shape;
    image->icon = look.icon;
    image->color = look.color;
}

bool ItemSetting::Toggle() { return SetState(!isActive); }

bool ItemSetting::SetState(bool state) {
    isActive = state;
    ChangeState();
    return isActive;
}

}  // namespace lumen
