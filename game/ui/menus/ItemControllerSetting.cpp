/*
 * Holds an on/off state and writes the matching text to a label; Toggle goes through SetState, so
 * both refresh the label.
 */
#include "game/ui/menus/ItemControllerSetting.h"

#include "engine/ui/TextLabel.h"

namespace lumen {

void ItemControllerSetting::ChangeState() {
    if (TextLabel* label = target.Get()) label->SetText(isActive ? active : inactive);
}

bool ItemControllerSetting::Toggle() {
    SetState(!isActive);
    return isActive;
}

void ItemControllerSetting::SetState(bool state) {
    isActive = state;
    ChangeState();
}

}  // namespace lumen
