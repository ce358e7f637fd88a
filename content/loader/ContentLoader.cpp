#include "content/loader/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "content/loader/ContentRecordReader.h"
#include "content/loader/JsonDocument.h"
#include "engine/core/Resources.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

struct JsonFileEntry {
    std::string stem;
    std::string file;  // relative to the content folder, for problem lines
    std::string path;
};

/// The .json files of `dir/folder`, sorted by name so loading order never depends on the
/// file system.
std::vector<JsonFileEntry> JsonFilesIn(const std::string& dir, const std::string& folder) {
    std::vector<JsonFileEntry> out;
    std::error_code ec;
    const fs::path root = fs::path(dir) / folder;
    if (!fs::is_directory(root, ec)) return out;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        const std::string stem = it->path().stem().string();
        out.push_back({stem, folder + "/" + it->path().filename().string(), it->path().string()});
    }
    std::sort(out.begin(), out.end(), [](const JsonFileEntry& a, const JsonFileEntry& b) { return a.file < b.file; });
    return out;
}

std::string LevelFile(const std::string& name) { return "levels/" + name + ".json"; }

}  // namespace

ContentLoader::Result ContentLoader::LoadDirectory(const std::string& dir, const std::set<std::string>* knownTemplates) {
    Result result;
    ContentBundle& content = result.content;
    ContentProblems& problems = result.problems;
    ContentRecordReader reader(problems, TemplateNames(knownTemplates));
    const auto path = [&](const std::string& file) { return (fs::path(dir) / file).string(); };

    if (std::error_code ec; !fs::is_directory(dir, ec)) {
        problems.push_back({dir, "$", "content folder not found"});
        return result;
    }

    // A powerup whose file does not parse is still known by name, like a level below.
    ContentRecordReader::PowerupsByName knownPowerups;
    for (const auto& f : JsonFilesIn(dir, "powerups")) {
        auto json = JsonDocument::Load(f.path, f.file, problems);
        knownPowerups[f.stem] = json ? content.powerups[f.stem] = reader.ReadPowerup(*json, f.stem, f.file)
                                     : std::make_shared<PowerupModel>();
    }
    reader.SetPowerups(&knownPowerups);

    for (const auto& f : JsonFilesIn(dir, "levels")) {
        auto json = JsonDocument::Load(f.path, f.file, problems);
        // A level whose file does not parse is still known by name, so references to it
        // do not add a second, misleading "unknown level" line.
        content.levels[f.stem] = json ? reader.ReadLevel(*json, f.stem, f.file) : nullptr;
    }
    ContentRecordReader::LevelsByName parsedLevels;
    for (auto& [name, level] : content.levels)
        parsedLevels[name] = level ? level : std::make_shared<LevelDataModel>();
    reader.SetLevels(&parsedLevels);

    if (auto json = JsonDocument::Load(path("project.json"), "project.json", problems)) {
        content.project = reader.ReadProject(*json, "project.json");
        for (const std::string& name : content.project.gameLevels) {
            auto it = content.levels.find(name);
            if (it == content.levels.end() || !it->second) continue;
            content.campaign.levels.push_back(it->second);
        }
        // The campaign clock shows seconds on two digits.
        std::set<std::string> checked;
        for (const auto& level : content.campaign.levels)
            if (checked.insert(level->name).second && level->levelTime >= kCampaignLevelTimeLimit)
                problems.push_back({LevelFile(level->name), "levelTime",
                                    "a campaign level must last less than 100 s (got " +
                                        std::to_string(level->levelTime) + ")"});
        const std::string paletteFile = content.project.mainScreenColors + ".json";
        if (auto palettes = JsonDocument::Load(path(paletteFile), paletteFile, problems))
            content.palettes = reader.ReadPalettes(*palettes, paletteFile);
    }

    if (auto json = JsonDocument::Load(path("survival.json"), "survival.json", problems))
        content.survival = reader.ReadSurvival(*json, "survival.json");

    int defaults = 0;
    bool unparsedSkin = false;
    std::map<std::string, std::string> skinFiles;  // code -> the first file that uses it
    for (const auto& f : JsonFilesIn(dir, "skins")) {
        if (auto json = JsonDocument::Load(f.path, f.file, problems)) {
            auto skin = reader.ReadSkin(*json, f.stem, f.file);
            defaults += skin->isDefault ? 1 : 0;
            // One code selects one style: the save could not tell two of them apart.
            auto [first, fresh] = skinFiles.emplace(skin->code, f.file);
            if (!fresh) {
                problems.push_back(
                    {f.file, "code", "\"" + skin->code + "\" is already the code of " + first->second});
                continue;
            }
            content.skins.push_back(skin);
        } else {
            unparsedSkin = true;
        }
    }
    // The skin screen selects the default style when the save holds none. (The default may be
    // the skin whose file did not parse: that file's own problem is the one to show.)
    if (defaults == 0 && !unparsedSkin)
        problems.push_back({"skins/", "isDefault", "no skin is the default (set \"isDefault\": true on one)"});
    else if (defaults > 1)
        problems.push_back({"skins/", "isDefault", std::to_string(defaults) + " skins are the default; exactly one may be"});

    if (std::error_code ec; fs::exists(path("player.json"), ec))
        if (auto json = JsonDocument::Load(path("player.json"), "player.json", problems))
            content.player = reader.ReadPlayer(*json, "player.json");

    // Drop the placeholders of unparsable levels so callers only see real records.
    for (auto it = content.levels.begin(); it != content.levels.end();)
        it = it->second ? std::next(it) : content.levels.erase(it);
    return result;
}

void ContentLoader::Register(const ContentBundle& content, Resources& resources) {
    for (const auto& [name, level] : content.levels) resources.AddAsset("Levels/" + name, level);
    for (const auto& [name, powerup] : content.powerups) resources.AddAsset("Powerups/" + name, powerup);
    for (const auto& skin : content.skins) resources.AddAsset("Players/Skins/" + skin->code, skin);
    resources.AddAsset("GameLevels", std::make_shared<GameLevels>(content.campaign));
    resources.AddAsset("SurvivalLevels", std::make_shared<SurvivalLevels>(content.survival));
    resources.AddAsset("MainColorPalletes", std::make_shared<MainColorPalletes>(content.palettes));
    resources.AddAsset("PlayerModel", std::make_shared<PlayerModel>(content.player));
    resources.AddAsset("ProjectScriptObject", std::make_shared<ProjectAsset>(content.project));
}

}  // namespace lumen
