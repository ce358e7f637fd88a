#pragma once
#include "engine/core/Prefab.h"

namespace lumen {

class Scene;
class SceneTransition;

/// Binds the level list's SceneTransition and its item template for LevelsManager.
class LevelsInstaller {
public:
    /// Container id of the item template.
    static constexpr const char* ITEM_PREFAB_ID = "ItemLevel";

    /// When null, the scene's own SceneTransition is used.
    SceneTransition* sceneTransition = nullptr;
    /// Builds one list item; its root carries an ItemLevel.
    Prefab itemPrefab;

    /// False (and a warning) when something to bind is missing; what exists is still bound.
    bool InstallBindings(Scene& scene);
};

}  // namespace lumen
