#pragma once
// Carried by every echo dot: the dot goes away at once when the player dies or hides.
#include "engine/core/Component.h"

namespace lumen {

class EchoListenPlayer : public Component {
public:
    void Awake() override;
};

}  // namespace lumen
