#pragma once
// Templates and builders of the survival scene's interface: its HUD canvas (the campaign HUD's
// score label, pause menu and resume countdown, with the survival HUD manager and the start
// card that shows the best time) and the end screen the HUD creates when the run is over.
#include "engine/core/Prefab.h"

namespace lumen {

class GameObject;
class Resources;
class Scene;

struct SurvivalUiPaths {
    static constexpr const char* SurvivalEnd = "UI/GO_SurvivalEndUI";
};

/// The end screen: SurvivalEndUI with the run's time, the record title, the bonus lines, the
/// counted bonus, a home button and a full-screen restart tap area.
Prefab SurvivalEndUIPrefab();

/// Registers SurvivalEndUIPrefab under SurvivalUiPaths::SurvivalEnd.
void RegisterSurvivalUiPrefabs(Resources& resources);

/// Adds the survival HUD canvas "Canvas" to `scene` and returns it: InGameSurvivalUIManager
/// (end screen and toast templates from the scene's resources, the end screen falling back to
/// the builder above), the start card "GO_SurvivalStart", and the children every play HUD has.
GameObject& BuildSurvivalHud(Scene& scene);

}  // namespace lumen
