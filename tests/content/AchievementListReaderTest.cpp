/*
 * Checks how achievements.json becomes an AchievementList and how its mistakes are reported. The
 * reader adds each mistake to the ContentProblems it was built with and returns the entries it
 * accepted, so the tests compare the problem lines as well as the list. The shipped file must load
 * without problems; the other documents are built in memory, mostly from the valid Entry with one
 * thing changed. The last test looks a registered list up again through Resources.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/loader/AchievementListReader.h"
#include "engine/core/Resources.h"

namespace lumen {
namespace {

using Json = nlohmann::ordered_json;

// Comparing the full text lines checks the wording, order and number of problems at once, and a
// failure prints them readably.
std::vector<std::string> Lines(const ContentProblems& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

// A complete valid entry, returned by value so that a case can alter its own copy.
Json Entry() {
    return Json{{"identifier", "FIRST_MOVE"}, {"title", "First Glow"}, {"description", "Move once"},
                {"points", 100},            {"target", 1},           {"unlockedImage", "Hand"},
                {"unlockSound", "unlock"}};
}

TEST(AchievementList, TheShippedListIsCleanAndCoversEveryRule) {
    ContentProblems problems;
    AchievementListReader reader(problems);
    const AchievementList list = reader.Load(std::string(LUMEN_TEST_CONTENT_DIR) + "/achievements.json");
    EXPECT_EQ(Lines(problems), std::vector<std::string>{});
    std::set<std::string> ids;
    for (const auto& a : list) {
        ids.insert(a.identifier);
        EXPECT_FALSE(a.title.empty()) << a.identifier;
        EXPECT_FALSE(a.description.empty()) << a.identifier;
        EXPECT_GT(a.points, 0) << a.identifier;
    }
    // Every achievement some rule feeds progress into.
    const std::set<std::string> fed = {
        "UNLOCK_SURVIVAL_MODE", "COMPLETE_10_LEVELS", "COMPLETE_50_LEVELS", "PLAYER_DEAD",
        "PLAYER_KILL_ENEMY", "COMPLETE_BOUNTY_COLLECTOR", "COMPLETE_TOKEN_COLLECTOR", "DISTANCE_MOVE",
        "PLAY_SURVIVAL_MODE_10_TIME", "PLAY_SURVIVAL_MODE_20_TIME", "PLAY_SURVIVAL_MODE_50_TIME", "FIRST_MOVE"};
    // Set equality works both ways: an achievement that no rule feeds fails here, and so does a
    // fed one missing from the file. It also means the target checks below cannot pass merely
    // because their entry is absent.
    EXPECT_EQ(ids, fed);
    for (const auto& a : list) {
        if (a.identifier == "UNLOCK_SURVIVAL_MODE") EXPECT_EQ(a.target, 5);
        if (a.identifier == "COMPLETE_10_LEVELS") EXPECT_EQ(a.target, 10);
        if (a.identifier == "PLAY_SURVIVAL_MODE_50_TIME") EXPECT_EQ(a.target, 50);
    }
}

TEST(AchievementList, OneBadFieldGivesExactlyItsLine) {
    struct Case {
        const char* key;
        Json value;
        const char* line;  // nullptr: fine
    };
    // Each row sets one key of a valid entry. NONE is among the accepted names yet gets its own
    // refusal, points may be 0 but target starts at 1, 2.5 is refused and not rounded, and
    // unlockSound may be empty while title may not.
    const Case cases[] = {
        {"identifier", "FIRST_STEP",
         "achievements.json: achievements[0].identifier: must be one of NONE, COMPLETE_LEVEL, COMPLETE_10_LEVELS, "
         "COMPLETE_50_LEVELS, UNLOCK_SURVIVAL_MODE, PLAYER_DEAD, PLAYER_KILL_ENEMY, COMPLETE_BOUNTY_COLLECTOR, "
         "COMPLETE_TOKEN_COLLECTOR, DISTANCE_MOVE, PLAY_SURVIVAL_MODE, PLAY_SURVIVAL_MODE_10_TIME, "
         "PLAY_SURVIVAL_MODE_20_TIME, PLAY_SURVIVAL_MODE_50_TIME, COUNT_SURVIVAL_TIME, SURVIVAL_5_MINUTES, "
         "SURVIVAL_10_MINUTES, FIRST_MOVE (got \"FIRST_STEP\")"},
        {"identifier", "NONE", "achievements.json: achievements[0].identifier: NONE names no achievement"},
        {"title", "", "achievements.json: achievements[0].title: must not be empty"},
        {"title", 3, "achievements.json: achievements[0].title: must be a string (got number)"},
        {"points", -5, "achievements.json: achievements[0].points: must be >= 0 (got -5)"},
        {"points", 0, nullptr},
        {"target", 0, "achievements.json: achievements[0].target: must be >= 1 (got 0)"},
        {"target", 2.5, "achievements.json: achievements[0].target: must be an integer (got 2.5)"},
        {"unlockSound", "fanfare", "achievements.json: achievements[0].unlockSound: names no built-in clip (got \"fanfare\")"},
        {"unlockSound", "", nullptr},
        {"tittle", "x", nullptr},  // reported by the reader as an unknown member; see below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Json entry = Entry();
        // Indexing adds the key when it is absent, so the misspelt "tittle" joins the real title
        // and does not replace it.
        entry[c.key] = c.value;
        // Created anew for each row, since the reader appends and earlier lines would otherwise
        // pile up.
        ContentProblems problems;
        const AchievementList list = AchievementListReader(problems).Read(Json{{"achievements", Json::array({entry})}},
                                                                           "achievements.json");
        // Has to come before the test of c.line, because this row's nullptr would otherwise demand
        // that no problem be reported. Only the field is compared, not the wording.
        if (std::string(c.key) == "tittle") {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].field, "achievements[0].tittle");
            continue;
        }
        if (c.line) {
            EXPECT_EQ(Lines(problems), std::vector<std::string>{c.line});
            EXPECT_TRUE(list.empty()) << "a bad entry is left out";
        } else {
            EXPECT_EQ(Lines(problems), std::vector<std::string>{});
            EXPECT_EQ(list.size(), 1u);
        }
    }
}

TEST(AchievementList, ListShapeAndDuplicatesAreReported) {
    struct Case {
        Json doc;
        std::vector<std::string> lines;
    };
    Json required = Entry();
    required.erase("identifier");
    // $ stands for the document itself, and a duplicate is reported at its second place, index 1.
    // Json::array is spelled out because nlohmann turns a brace list of string and value pairs
    // into an object.
    const Case cases[] = {
        {Json::array(), {"achievements.json: $: must be an object (got array)"}},
        {Json::object(), {"achievements.json: achievements: must be a non-empty list of achievements"}},
        {Json{{"achievements", Json::array()}}, {"achievements.json: achievements: must be a non-empty list of achievements"}},
        {Json{{"achievements", Json::array({Entry(), Entry()})}},
         {"achievements.json: achievements[1].identifier: \"FIRST_MOVE\" is listed twice"}},
        {Json{{"achievements", Json::array({required})}}, {"achievements.json: achievements[0].identifier: is required"}},
        {Json{{"achievements", Json::array({1})}}, {"achievements.json: achievements[0]: must be an object (got number)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc.dump());
        ContentProblems problems;
        AchievementListReader(problems).Read(c.doc, "achievements.json");
        EXPECT_EQ(Lines(problems), c.lines);
    }
}

TEST(AchievementList, RegisteredUnderItsResourcePath) {
    Resources resources;
    auto list = std::make_shared<AchievementList>();
    // The braces set the identifier, title, description, points and target; the fields after them
    // keep their defaults.
    list->push_back({"FIRST_MOVE", "First Glow", "Move once", 100, 1});
    AchievementListReader::Register(list, resources);
    // Shared pointers compare by address, so this passes only if the lookup returns the very list
    // that was registered and not an equal copy.
    EXPECT_EQ(resources.GetAsset<AchievementList>("Achievements/AchievementList"), list);
}

}  // namespace
}  // namespace lumen
