/*
 * Turns a content folder into a pass or fail exit code plus readable text. The template paths come
 * first, then the directory load that checks against them, then the achievement list, and only
 * then the verdict. Both loading steps share one problem list, so a single run reports the faults
 * of both.
 */
#include "tools/ContentValidator.h"

#include <filesystem>
#include <ostream>

#include "content/ContentRegistry.h"
#include "content/loader/AchievementListReader.h"
#include "content/loader/ContentLoader.h"
#include "engine/core/Resources.h"

namespace lumen {

namespace {
// Only exactly 1 takes the singular: 1 gives "1 level", while 0 gives "0 levels".
std::string Count(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
}  // namespace

int ValidateContent(const std::string& dir, std::ostream& out, std::ostream& err) {
    // Template references are checked against the templates the game really builds.
    Resources templates;
    RegisterTemplates(templates);
    const std::set<std::string> known = KnownTemplatePaths(templates);
    ContentLoader::Result result = ContentLoader::LoadDirectory(dir, &known);
    // Works on the loader's own problem list, so it must be created after the load and used before
    // the verdict below.
    AchievementListReader achievements(result.problems);
    // A missing folder is one problem, not one more for each file it would hold.
    std::error_code ec;
    // With the error code passed in, a failed lookup yields false instead of throwing, and the
    // list stays empty.
    const AchievementList list = std::filesystem::is_directory(dir, ec)
                                     ? achievements.Load(dir + "/" + AchievementListReader::FileName)
                                     : AchievementList{};
    if (!result.ok()) {
        for (const ContentProblem& p : result.problems) err << p.ToString() << "\n";
        return 1;
    }
    const ContentBundle& c = result.content;
    out << "Content in " << dir << " is valid: " << Count(c.levels.size(), "level", "levels") << " ("
        << Count(c.campaign.levels.size(), "level in the campaign", "levels in the campaign") << "), "
        << Count(c.powerups.size(), "powerup", "powerups") << ", " << Count(c.skins.size(), "skin", "skins") << ", "
        << Count(c.palettes.palletes.size(), "palette", "palettes") << "; survival pools " << c.survival.easy.size()
        << "/" << c.survival.medium.size() << "/" << c.survival.hard.size() << " (easy/medium/hard); "
        << Count(list.size(), "achievement", "achievements") << ".\n";
    return 0;
}

}  // namespace lumen
