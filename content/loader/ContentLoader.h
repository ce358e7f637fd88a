#pragma once
// Loads the authored content of one folder:
//   project.json            the project installer asset (campaign order, palettes, ad ids, ...)
//   palettes.json           menu palettes (the project's mainScreenColors names the file)
//   survival.json           survival pools: easy / medium / hard lists of level names
//   player.json             player model (optional)
//   levels/<Name>.json      one level each; the file stem is the level's identity
//   powerups/<Name>.json    one powerup each, named from levels' "powerups" maps
//   skins/<code>.json       one player style each
// and checks every field. Problems are collected, never thrown.
#include <memory>
#include <set>
#include <string>

#include "content/loader/ContentBundle.h"
#include "content/loader/ContentProblem.h"

namespace lumen {

class Resources;

class ContentLoader {
public:
    struct Result {
        ContentBundle content;
        ContentProblems problems;  ///< in file order; empty when the content is sound
        bool ok() const { return problems.empty(); }
    };

    /// Loads `dir`. `knownTemplates` (borrowed for the call) lists the template paths content
    /// may name; without it any "Folder/GO_Name"-shaped path passes.
    static Result LoadDirectory(const std::string& dir, const std::set<std::string>* knownTemplates = nullptr);

    /// Registers the records as typed assets: "Levels/<name>" (LevelDataModel),
    /// "Powerups/<name>" (PowerupModel), "Players/Skins/<code>" (SkinItemModel), and
    /// "GameLevels", "SurvivalLevels", "MainColorPalletes", "PlayerModel", "ProjectScriptObject"
    /// (ProjectAsset). The registered records are the bundle's own shared objects.
    static void Register(const ContentBundle& content, Resources& resources);

    /// Longest level clock a campaign level may have, exclusive (the clock shows two digits).
    static constexpr int kCampaignLevelTimeLimit = 100;
};

}  // namespace lumen
