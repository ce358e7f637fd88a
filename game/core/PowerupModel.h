#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameEnums.h"

namespace lumen {

/// One kind of powerup. Sprites are sprite-shape names, `applyPrefab` a resource path ("" = none).
struct PowerupModel {
    std::string name;  ///< asset name (file stem); not a gameplay field
    PowerupType code = PowerupType::None;
    PowerupSize size = PowerupSize::Middle;
    float showUpDuration = 10;  ///< seconds the pickup stays in the arena
    float applyDuration = 3;    ///< seconds a timed effect lasts
    float SpawnInterval = 10;   ///< base seconds between offers
    Color backgroundColor{0, 0, 1, 1};
    Color iconColor{0, 0, 1, 1};
    Color outlineColor{0, 0, 1, 1};
    Color cooldownColor{0, 0, 1, 1};
    Color alivePSColor{0, 0, 1, 1};
    Color applyPSColor{0, 0, 1, 1};
    Color darkModeBackgroundColor{1, 1, 1, 1};
    Color darkModeIconColor{1, 1, 1, 1};
    Color darkModeOutlineColor{1, 1, 1, 1};
    Color darkModeCooldownColor{1, 1, 1, 1};
    Color darkModeAlivePSColor{0, 0, 1, 1};
    Color darkModeApplyPSColor{0, 0, 1, 1};
    std::string icon;
    std::string aliveSprite;
    std::string applySprite;
    std::string applyPrefab;
};

}  // namespace lumen
