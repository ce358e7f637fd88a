#pragma once
#include <string>
#include <vector>

#include "game/core/GameEnums.h"

namespace lumen {

/// The project installer asset (project.json) as authored: level and palette references
/// are names, resolved by ContentLoader into ContentBundle::campaign and ::palettes.
struct ProjectAsset {
    GameBuildMode BuildType = GameBuildMode::RELEASE;
    std::vector<std::string> gameLevels;       ///< level asset names, campaign play order
    std::string soundController;               ///< template path of the app-wide sound controller
    std::string mainScreenColors = "palettes";  ///< palette asset (file stem in the content folder)
    std::string Rewarded_Android;
    std::string Rewarded_IOS;
    std::vector<std::string> testDeviceIds;
    std::string privacyPolicyUrl;  ///< the settings screen's privacy link, http(s) only
};

}  // namespace lumen
