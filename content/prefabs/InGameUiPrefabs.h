#pragma once
// Templates and builders of the in-game interface of a level scene: the HUD canvas (HUD
// manager, pause menu with its goals, survival and settings pages, resume countdown, level
// start card, total-score label) and the two result screens it creates.
#include <functional>

#include "engine/core/Prefab.h"

namespace lumen {

class GameObject;
class Resources;
class Scene;

struct InGameUiPaths {
    static constexpr const char* LevelComplete = "UI/GO_LevelCompleteUI";
    static constexpr const char* LevelFail = "UI/GO_LevelFailUI";
    /// Quest progress widgets, taken when some other part registers them.
    static constexpr const char* FillUpProgress = "UI/GO_FillUpProgress";
    static constexpr const char* TokenProgress = "UI/GO_TokenProgress";
};

/// The won-level screen: LevelCompleteUI with its bonus lines, counters and buttons.
Prefab LevelCompleteUIPrefab();
/// The lost-level screen: LevelFailUI with the missed bonus, skip, home, levels and a
/// full-screen restart tap area.
Prefab LevelFailUIPrefab();

/// Registers LevelCompleteUIPrefab and LevelFailUIPrefab under InGameUiPaths.
void RegisterInGameUiPrefabs(Resources& resources);

/// Adds the HUD canvas "Canvas" (sorting order 20, above the controls) to `scene` and returns
/// it. It carries the InGameUIManager; its result-screen, toast and quest-widget templates are
/// taken from the scene's resources (InGameUiPaths, AchivementDisplayer::PrefabPath), the
/// result screens falling back to the builders above. Children: "GO_ScoreUI",
/// "GO_LevelShowup", "GO_OptionsMenu" (hidden until "Options" is shown) and
/// "GO_ResumeCountdown" (3-2-1, then RESUME_GAME and SHOW_JOYSTICK). Built inside a scene
/// build, so the components are injected from the scene's container.
GameObject& BuildInGameHud(Scene& scene);

/// The HUD canvas every play scene shares: "Canvas" (sorting order 20) with "GO_ScoreUI", then
/// what `ownParts` adds (the scene's HUD manager and start card), then "GO_OptionsMenu" and
/// "GO_ResumeCountdown". Built inside a scene build, so its components are injected.
GameObject& BuildHudCanvas(Scene& scene, const std::function<void(GameObject& canvas)>& ownParts);

}  // namespace lumen
