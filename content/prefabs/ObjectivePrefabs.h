#pragma once

namespace lumen {

class GameObject;
class Resources;
class Scene;
struct LevelDataModel;

/// Registers the safe zone ("Objectives/GO_SafeZone"), the energy bar and token counter of
/// the HUD, the powerup timer badges and the tutorial's hand guide and move zone.
void RegisterObjectivePrefabs(Resources& resources);

/// Adds the objectives of a level scene: the powerup and safe-zone spawners, the HUD badges
/// of timed effects under `hudCanvas`, and on the first level the hand guide and the
/// tutorial's move zones.
void BuildLevelObjectives(Scene& scene, GameObject& hudCanvas, int levelNumber);

}  // namespace lumen
