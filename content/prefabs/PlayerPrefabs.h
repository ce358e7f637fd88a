#pragma once
#include "engine/core/Math.h"

namespace lumen {

class GameObject;
class Resources;
class Scene;

/// Resource paths of the player templates (the skins' "prefab" fields name them).
struct PlayerPrefabPaths {
    static constexpr const char* DEFAULT_BODY = "Players/GO_Player_Default";
    static constexpr const char* EMBER_BODY = "Players/GO_Player_Ember";
};

/// Registers the player body of every shipped skin look (SkinLook::BodyPath). Each is a
/// kinematic body with a circle collider, a Player, a bright core and a soft glow on the
/// "Player" sorting layer, and its dissolve (death) and hiding sequences.
void RegisterPlayerPrefabs(Resources& resources);

/// Adds "GO_Player_Spawner" (a PlayerSpawner) at `position` to `scene`. Inside a scene build
/// it is injected and awakened with the rest of the build; outside one at once, with the
/// scene's container.
GameObject& BuildPlayerSpawner(Scene& scene, Vec2 position = {});

}  // namespace lumen
