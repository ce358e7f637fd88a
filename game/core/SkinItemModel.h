#pragma once
#include <string>

namespace lumen {

/// One player style. `logo` is a sprite-shape name; the prefabs are resource paths ("" = none).
struct SkinItemModel {
    std::string logo;
    std::string code;  ///< identifier kept in the save data
    std::string displayName;
    std::string description;
    std::string prefab;              ///< the player's body
    std::string lightPrefab;         ///< the player's light, dark levels only
    std::string SpawnOnStartPrefab;  ///< created with the first spawn in a scene
    int requireScore = 0;            ///< score price
    bool isDefault = false;          ///< selected when none is stored
    bool forceUnlocked = false;      ///< unlocked without paying
};

}  // namespace lumen
