/*
 * Turns the achievement JSON into a list of checked definitions. Load parses the file and passes
 * it to Read, which runs ReadEntry on each element and keeps those that pass. Problems go into the
 * list the caller supplied, so the result may be shorter than the file's list, or empty, and only
 * the problems tell why. Register puts a finished list into Resources.
 */
#include "content/loader/AchievementListReader.h"

#include <algorithm>
#include <set>

#include "content/loader/JsonDocument.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Resources.h"

namespace lumen {

AchievementList AchievementListReader::Read(const Json& json, const std::string& file) {
    AchievementList out;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return out;
    const Json* list = r.Take("achievements");
    if (!list || !list->is_array() || list->empty()) {
        r.Report("achievements", "must be a non-empty list of achievements");
        r.Finish();
        return out;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = JsonObjectReader::ElementPath("achievements", i);
        AchievementDefinition def;
        if (!ReadEntry((*list)[i], file, path, def)) continue;
        // Only entries that passed ReadEntry claim their identifier: if a FIRST_MOVE with target 0
        // is dropped, a later correct FIRST_MOVE is kept and not reported as a duplicate.
        if (!seen.insert(def.identifier).second) {
            r.Report(path + ".identifier", "\"" + def.identifier + "\" is listed twice");
            continue;
        }
        out.push_back(std::move(def));
    }
    r.Finish();
    return out;
}

bool AchievementListReader::ReadEntry(const Json& json, const std::string& file, const std::string& path,
                                      AchievementDefinition& out) {
    // The problem list is shared and may already hold entries, so success means that its count did
    // not grow: 3 before and 4 after rejects this entry, 3 and 3 accepts it.
    const size_t before = problems_.size();
    JsonObjectReader r(json, file, path, problems_);
    if (!r.valid()) return false;
    if (const Json* id = r.Take("identifier")) {
        if (auto name = r.ParseEnumValue<AchievementConstants>(*id, r.PathOf("identifier"))) {
            if (*name == AchievementConstants::NONE) r.Report(r.PathOf("identifier"), "NONE names no achievement");
            else out.identifier = ToString(*name);
        }
    } else {
        r.Report(r.PathOf("identifier"), "is required");
    }
    // Reading the title may itself report a problem and leave it empty, so the emptiness check
    // adds its own line only when the count has not moved.
    const size_t beforeTitle = problems_.size();
    r.String("title", out.title);
    if (out.title.empty() && problems_.size() == beforeTitle) r.Report(r.PathOf("title"), "must not be empty");
    r.String("description", out.description);
    r.Int("points", out.points, NumberBounds::AtLeast(0));
    r.Int("target", out.target, NumberBounds::AtLeast(1));
    r.String("unlockedImage", out.unlockedImage);
    r.String("unlockSound", out.unlockSound);
    if (!out.unlockSound.empty()) {
        const auto names = SynthClips::Names();
        if (std::find(names.begin(), names.end(), out.unlockSound) == names.end())
            r.Report(r.PathOf("unlockSound"), "names no built-in clip (got \"" + Excerpt(out.unlockSound) + "\")");
    }
    r.Finish();
    return problems_.size() == before;
}

AchievementList AchievementListReader::Load(const std::string& path, const std::string& file) {
    // A file that does not load gives an empty list.
    auto json = JsonDocument::Load(path, file, problems_);
    if (!json) return {};
    return Read(*json, file);
}

void AchievementListReader::Register(std::shared_ptr<AchievementList> list, Resources& resources) {
    resources.AddAsset<AchievementList>(AchievementListPath, std::move(list));
}

}  // namespace lumen
