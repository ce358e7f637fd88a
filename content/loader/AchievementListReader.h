#pragma once
// Reads the authored achievement list (achievements.json):
//   { "achievements": [ { "identifier": "FIRST_MOVE", "title": "...", "description": "...",
//                         "points": 100, "target": 1, "unlockedImage": "Hand",
//                         "unlockSound": "unlock" }, ... ] }
// identifier: an AchievementConstants name other than NONE, each at most once; title: not
// empty; points >= 0; target >= 1; unlockSound: "" (none) or a built-in clip name;
// unlockedImage: the icon the achievements screen shows. Every problem is reported as
// "<file>: <field>: <problem>"; bad entries are left out of the list.
#include <memory>
#include <string>

#include "content/loader/ContentProblem.h"
#include "content/loader/JsonObjectReader.h"
#include "game/achievements/AchievementList.h"

namespace lumen {

class Resources;

class AchievementListReader {
public:
    static constexpr const char* FileName = "achievements.json";

    explicit AchievementListReader(ContentProblems& problems) : problems_(problems) {}

    AchievementList Read(const Json& json, const std::string& file);
    /// Reads and checks `path`; problems are reported under `file`.
    AchievementList Load(const std::string& path, const std::string& file = FileName);

    /// Registers `list` as the asset AchievementListPath.
    static void Register(std::shared_ptr<AchievementList> list, Resources& resources);

private:
    bool ReadEntry(const Json& json, const std::string& file, const std::string& path, AchievementDefinition& out);

    ContentProblems& problems_;
};

}  // namespace lumen
