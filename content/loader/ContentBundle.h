#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/loader/ProjectAsset.h"
#include "game/core/GameLevels.h"
#include "game/core/LevelDataModel.h"
#include "game/core/MainColorPalletes.h"
#include "game/core/PlayerModel.h"
#include "game/core/PowerupModel.h"
#include "game/core/SkinItemModel.h"
#include "game/core/SurvivalLevels.h"

namespace lumen {

/// Everything loaded from one content folder. Levels, powerups and skins are shared records:
/// the campaign list, the survival pools and the levels' powerup maps point at the same objects.
struct ContentBundle {
    ProjectAsset project;
    std::map<std::string, std::shared_ptr<LevelDataModel>> levels;     ///< by asset name
    GameLevels campaign;                                               ///< project.gameLevels resolved
    SurvivalLevels survival;
    std::map<std::string, std::shared_ptr<PowerupModel>> powerups;     ///< by asset name
    std::vector<std::shared_ptr<SkinItemModel>> skins;                 ///< in code order
    MainColorPalletes palettes;                                        ///< project.mainScreenColors resolved
    PlayerModel player;
};

}  // namespace lumen
