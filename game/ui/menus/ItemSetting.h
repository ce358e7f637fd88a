#pragma once
// An on/off button of the settings screen: the target Image shows `activeSprite` when on and
// `inactiveSprite` when off. The screen decides what a toggle means.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ingame/CheckBox.h"

namespace lumen {

class Image;

class ItemSetting : public Component {
public:
    CheckBoxSprite activeSprite{SpriteShape::Icon, SpriteIcon::Check, Color::White()};
    CheckBoxSprite inactiveSprite{SpriteShape::Icon, SpriteIcon::Close, Color::White()};
    bool isActive = false;
    Ref<Image> target;

    void ChangeState();
    /// Flips the state; returns the new one.
    bool Toggle();
    bool SetState(bool state);

    void Start() override { ChangeState(); }
};

}  // namespace lumen
