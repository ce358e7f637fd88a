#pragma once
#include "engine/core/Prefab.h"

namespace lumen {

class Scene;

/// Binds the skin screen's SceneTransition, its card template ("Item_Prefab") and the name of
/// the object the cards go under ("List_View") for SkinsManager.
class SkinsInstaller {
public:
    static constexpr const char* ITEM_PREFAB_ID = "Item_Prefab";
    static constexpr const char* LIST_VIEW_ID = "List_View";

    /// Builds one card; its root carries an ItemPlayer.
    Prefab itemPrefab;
    /// Scene object the cards are created under.
    std::string listItemName = "List_View";

    /// False (and a warning) when something to bind is missing; what exists is still bound.
    bool InstallBindings(Scene& scene);
};

}  // namespace lumen
