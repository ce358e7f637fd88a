#pragma once
// A two-state text button of the settings screen: the target label reads `active` when on and
// `inactive` when off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class TextLabel;

class ItemControllerSetting : public Component {
public:
    std::string active;
    std::string inactive;
    bool isActive = false;
    Ref<TextLabel> target;

    void ChangeState();
    /// Flips the state; returns the new one.
    bool Toggle();
    void SetState(bool state);

    void Start() override { ChangeState(); }
};

}  // namespace lumen
