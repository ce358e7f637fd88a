#pragma once

namespace lumen {

class Resources;

/// Resource paths of the pickup and of the effect objects the powerup models name.
struct PowerupPaths {
    static constexpr const char* Pickup = "Powerups/GO_Powerup";
    static constexpr const char* Shield = "Powerups/GO_Player_Shield";
    static constexpr const char* Bomb = "Powerups/GO_Player_Mini_Bomb";
    static constexpr const char* ClearBomb = "Powerups/GO_Player_Clear_Bomb";
    static constexpr const char* ClonePiece = "Powerups/GO_Player_Clone";
    static constexpr const char* ShieldOnStart = "Players/GO_Shield_On_Start";
};

/// Registers the pickup, the shield, the two bombs, the clone's orbiting copy and the skin
/// attachment that grants a shield at the start.
void RegisterPowerupPrefabs(Resources& resources);

}  // namespace lumen
