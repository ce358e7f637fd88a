#pragma once
// Readers for each authored record. Each takes the parsed JSON of one file (or one nested
// object), fills a record that starts from the record's defaults, and appends one problem per
// bad field. Cross-file references (powerups by name, levels by name) resolve against the maps
// given to the reader.
#include <map>
#include <memory>
#include <string>

#include "content/loader/ContentProblem.h"
#include "content/loader/JsonObjectReader.h"
#include "content/loader/ProjectAsset.h"
#include "content/loader/TemplateNames.h"
#include "game/core/CustomValue.h"
#include "game/core/LevelDataModel.h"
#include "game/core/MainColorPalletes.h"
#include "game/core/PlayerModel.h"
#include "game/core/PowerupModel.h"
#include "game/core/SkinItemModel.h"
#include "game/core/SurvivalLevels.h"
#include "game/core/WaveModel.h"

namespace lumen {

class ContentRecordReader {
public:
    using PowerupsByName = std::map<std::string, std::shared_ptr<PowerupModel>>;
    using LevelsByName = std::map<std::string, std::shared_ptr<LevelDataModel>>;

    ContentRecordReader(ContentProblems& problems, TemplateNames templates = {})
        : problems_(problems), templates_(templates) {}

    /// Powerups a level's `powerups` map may name.
    void SetPowerups(const PowerupsByName* powerups) { powerups_ = powerups; }
    /// Levels the project and the survival pools may name.
    void SetLevels(const LevelsByName* levels) { levels_ = levels; }

    /// A level; `name` is its asset name (file stem).
    std::shared_ptr<LevelDataModel> ReadLevel(const Json& json, const std::string& name, const std::string& file);
    std::shared_ptr<WaveModel> ReadWave(const Json& json, const std::string& file, const std::string& path);
    /// An object {overrideValue, type, fixValue, minValue, maxValue}, or a bare number as
    /// shorthand for a fixed value that applies.
    void ReadCustomValue(const Json& json, const std::string& file, const std::string& path, CustomValue& out);
    std::shared_ptr<PowerupModel> ReadPowerup(const Json& json, const std::string& name, const std::string& file);
    /// A skin; its `code` defaults to the file stem and must equal it when given.
    std::shared_ptr<SkinItemModel> ReadSkin(const Json& json, const std::string& stem, const std::string& file);
    MainColorPalletes ReadPalettes(const Json& json, const std::string& file);
    PlayerModel ReadPlayer(const Json& json, const std::string& file);
    ProjectAsset ReadProject(const Json& json, const std::string& file);
    /// The survival pools; names resolve against the levels set with SetLevels.
    SurvivalLevels ReadSurvival(const Json& json, const std::string& file);

private:
    /// A list of level names resolved against the known levels; bad entries are reported.
    std::vector<std::shared_ptr<LevelDataModel>> ReadLevelList(JsonObjectReader& r, const char* key,
                                                               std::vector<std::string>* names);
    void ReadStringList(JsonObjectReader& r, const char* key, std::vector<std::string>& out);

    ContentProblems& problems_;
    TemplateNames templates_;
    const PowerupsByName* powerups_ = nullptr;
    const LevelsByName* levels_ = nullptr;
};

}  // namespace lumen
