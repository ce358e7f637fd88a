#pragma once
#include "engine/core/Prefab.h"

namespace lumen {

class Scene;

/// Binds the achievements screen's SceneTransition and its row template for AchievementsManager.
class AchievementsInstaller {
public:
    static constexpr const char* ITEM_PREFAB_ID = "ItemAchievement";

    /// Builds one row; its root carries an ItemAchievement.
    Prefab itemPrefab;

    /// False (and a warning) when something to bind is missing; what exists is still bound.
    bool InstallBindings(Scene& scene);
};

}  // namespace lumen
