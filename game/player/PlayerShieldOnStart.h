#pragma once
// Hands the player a shield on its first frame, as if a shield pickup had been taken here.
#include <memory>

#include "engine/core/Component.h"

namespace lumen {

struct PowerupModel;

class PlayerShieldOnStart : public Component {
public:
    /// Resource path of the shield model used when none is authored.
    static constexpr const char* DEFAULT_SHIELD = "Powerups/Shield";

    std::shared_ptr<PowerupModel> shield;  ///< the shield to grant; DEFAULT_SHIELD when unset

    void Start() override;
};

}  // namespace lumen
