#pragma once

namespace lumen {

class Resources;

/// Resource path of the player's light (the skins' "lightPrefab" fields name it).
struct PlayerLightPrefabPaths {
    static constexpr const char* LIGHT = "Players/GO_Player_Light";
};

/// Registers PlayerLightPrefabPaths::LIGHT: a warm point light that lets the player see about a
/// third of the arena, a trigger of the same radius tagged "Player Vision" on a kinematic body of
/// its own, a faint glow disc, and a PlayerLightVision with a grow-in (onStart) and a fade-out
/// (onDestroy) in real time. Also one such light in each shipped look's colour
/// (SkinLook::LightPath).
void RegisterPlayerLightPrefabs(Resources& resources);

}  // namespace lumen
