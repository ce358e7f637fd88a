#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/loader/ContentLoader.h"
#include "tests/content/ContentFixture.h"

namespace lumen {
namespace {

using testing_content::ScratchContent;
using Json = nlohmann::ordered_json;

std::vector<std::string> Lines(const ContentProblems& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

const Json kRemove = Json(Json::value_t::discarded);

TEST(ContentProblems, TheMinimalFixtureIsClean) {
    ScratchContent content("minimal");
    EXPECT_EQ(Lines(ContentLoader::LoadDirectory(content.dir()).problems), std::vector<std::string>{});
}

// One wrong field per row, and exactly the line an author should see for it.
TEST(ContentProblems, OneBadFieldGivesExactlyItsLine) {
    struct Case {
        const char* file;
        const char* pointer;
        Json value;
        const char* line;  // nullptr: the change is fine
    };
    const Case cases[] = {
        // Mends: values the game must never be given.
        {"levels/L1.json", "/levelTime", 100,
         "levels/L1.json: levelTime: a campaign level must last less than 100 s (got 100)"},
        {"levels/L1.json", "/levelTime", 99, nullptr},
        {"levels/S1.json", "/levelTime", 400, nullptr},  // survival-only levels may run longer
        {"levels/L1.json", "/powerupSpawnRate", 0, "levels/L1.json: powerupSpawnRate: must be > 0 (got 0)"},
        {"levels/L1.json", "/powerupSpawnRate", -2.5, "levels/L1.json: powerupSpawnRate: must be > 0 (got -2.5)"},
        {"levels/L2.json", "/requireValue", 0,
         "levels/L2.json: requireValue: a CollectToken level needs requireValue >= 1 (got 0)"},
        {"levels/L1.json", "/requireValue", 0, nullptr},  // a Survival level does not use it
        {"skins/default.json", "/isDefault", false,
         "skins/: isDefault: no skin is the default (set \"isDefault\": true on one)"},
        {"skins/x.json", "/isDefault", true, "skins/: isDefault: 2 skins are the default; exactly one may be"},
        // Types, ranges and names.
        {"levels/L1.json", "/waveTimings/2/interval", -1, "levels/L1.json: waveTimings[2].interval: must be >= 0 (got -1)"},
        {"levels/L1.json", "/levelTime", 2.5, "levels/L1.json: levelTime: must be an integer (got 2.5)"},
        {"levels/L1.json", "/levelTime", "40", "levels/L1.json: levelTime: must be an integer (got string)"},
        {"levels/L1.json", "/levelTime", 0, "levels/L1.json: levelTime: must be >= 1 (got 0)"},
        {"levels/L1.json", "/TimeLordMode", 1, "levels/L1.json: TimeLordMode: must be true or false (got number)"},
        {"levels/L1.json", "/description", Json::array(), "levels/L1.json: description: must be a string (got array)"},
        {"levels/L1.json", "/theme", "light", "levels/L1.json: theme: must be one of LIGHT, DARK (got \"light\")"},
        {"levels/L1.json", "/questType", "Collect",
         "levels/L1.json: questType: must be one of Survival, CollectToken, FillupEnergy (got \"Collect\")"},
        {"levels/L1.json", "/cameraColor", Json::array({1, 2, 3}),
         "levels/L1.json: cameraColor: must be a colour: [r, g, b] or [r, g, b, a] with channels 0..1, or "
         "\"#RRGGBB\" / \"#RRGGBBAA\" (got [1,2,3])"},
        {"levels/L1.json", "/arenaColor", "#12345G",
         "levels/L1.json: arenaColor: must be a colour: [r, g, b] or [r, g, b, a] with channels 0..1, or "
         "\"#RRGGBB\" / \"#RRGGBBAA\" (got \"#12345G\")"},
        {"levels/L1.json", "/arenaScaleRate", 0, "levels/L1.json: arenaScaleRate: must be > 0 (got 0)"},
        {"levels/L1.json", "/levelTiem", 30, "levels/L1.json: levelTiem: unknown member"},
        {"levels/L1.json", "/powerups/Shield", "Sometimes",
         "levels/L1.json: powerups.Shield: must be one of VeryHigh, High, Medium, Low (got \"Sometimes\")"},
        {"levels/L1.json", "/powerups/Bomb", "High",
         "levels/L1.json: powerups.Bomb: unknown powerup \"Bomb\" (no powerups/Bomb.json)"},
        {"levels/L1.json", "/waveTimings", Json::object(),
         "levels/L1.json: waveTimings: must be a list of waves (got object)"},
        {"levels/L1.json", "/waveTimings/0/enemyPrefab", "GO_Enemy_Straight",
         "levels/L1.json: waveTimings[0].enemyPrefab: \"GO_Enemy_Straight\" is not a template path like "
         "\"Folder/GO_Name\""},
        {"levels/L1.json", "/waveTimings/0/enemyPrefab", kRemove,
         "levels/L1.json: waveTimings[0].enemyPrefab: a template is required"},
        {"levels/L1.json", "/waveTimings/0/randomAngle", "Random",
         "levels/L1.json: waveTimings[0].randomAngle: must be one of Sequential, Random_Now, Random_On_Start, "
         "Manual (got \"Random\")"},
        {"levels/L1.json", "/waveTimings/0/numberOfEnemies", -1, nullptr},  // endless
        {"levels/L1.json", "/waveTimings/0/numberOfEnemies", -2,
         "levels/L1.json: waveTimings[0].numberOfEnemies: must be >= -1 (got -2)"},
        {"levels/L1.json", "/waveTimings/0/maxStartAngle", 10,
         "levels/L1.json: waveTimings[0].maxStartAngle: must be >= minStartAngle"},
        {"levels/L1.json", "/waveTimings/0/spawners", Json::array(),
         "levels/L1.json: waveTimings[0].spawners: must be a non-empty list of spawners"},
        {"levels/L1.json", "/waveTimings/1/spawners/1/spawnAt", -0.5,
         "levels/L1.json: waveTimings[1].spawners[1].spawnAt: must be >= 0 (got -0.5)"},
        {"levels/L1.json", "/waveTimings/2/overrideSpeed/maxValue", 1,
         "levels/L1.json: waveTimings[2].overrideSpeed.maxValue: must be >= minValue (got 1 < 2)"},
        {"levels/L1.json", "/waveTimings/2/overrideSpeed/randomed", true,
         "levels/L1.json: waveTimings[2].overrideSpeed.randomed: unknown member"},
        {"levels/L1.json", "/waveTimings/2/overrideSpeed/type", "RANDOMFIX",
         "levels/L1.json: waveTimings[2].overrideSpeed.type: must be one of FIX, RANDOM_FIX, RANDOM (got "
         "\"RANDOMFIX\")"},
        {"levels/L1.json", "/waveTimings/2/overrideRotation", "fast",
         "levels/L1.json: waveTimings[2].overrideRotation: must be an object (got string)"},
        {"powerups/Shield.json", "/code", "Slow_time",
         "powerups/Shield.json: code: must be one of Clear_Enemies, Slow_Enemy, Slow_Time, Inverse_Movement, "
         "Shield, Bomb, Clone, None, Token, Bounty (got \"Slow_time\")"},
        {"powerups/Shield.json", "/code", kRemove,
         "powerups/Shield.json: code: is required (one of Clear_Enemies, Slow_Enemy, Slow_Time, Inverse_Movement, "
         "Shield, Bomb, Clone, None, Token, Bounty)"},
        {"powerups/Shield.json", "/SpawnInterval", 0, "powerups/Shield.json: SpawnInterval: must be > 0 (got 0)"},
        {"powerups/Shield.json", "/SpawnInterval", -3, "powerups/Shield.json: SpawnInterval: must be > 0 (got -3)"},
        {"powerups/Shield.json", "/applyPrefab", kRemove,
         "powerups/Shield.json: applyPrefab: is required for a Shield powerup (its effect template)"},
        {"powerups/Shield.json", "/code", "Slow_Time", nullptr},  // a timed effect needs no template, may have one
        {"powerups/Shield.json", "/icon", "powerup_laser", "powerups/Shield.json: icon: unknown sprite \"powerup_laser\""},
        {"powerups/Shield.json", "/applySprite", "powerup_star", nullptr},
        {"skins/x.json", "/code", "y", "skins/x.json: code: must match the file name \"x\" (got \"y\")"},
        {"skins/x.json", "/requireScore", -1, "skins/x.json: requireScore: must be >= 0 (got -1)"},
        {"skins/x.json", "/prefab", "", "skins/x.json: prefab: a template is required"},
        {"project.json", "/gameLevels/1", "L3", "project.json: gameLevels[1]: unknown level \"L3\" (no levels/L3.json)"},
        {"project.json", "/gameLevels/1", "L1", "project.json: gameLevels[1]: level \"L1\" is listed twice"},
        {"project.json", "/gameLevels", Json::array(), "project.json: gameLevels: must not be empty"},
        {"project.json", "/BuildType", "Debug",
         "project.json: BuildType: must be one of RELEASE, DEBUG (got \"Debug\")"},
        {"project.json", "/testDeviceIds/0", 7, "project.json: testDeviceIds[0]: must be a string (got number)"},
        {"survival.json", "/easy", Json::array(), "survival.json: easy: must not be empty"},
        {"survival.json", "/hard/1", "Nope", "survival.json: hard[1]: unknown level \"Nope\" (no levels/Nope.json)"},
        {"survival.json", "/medium", kRemove, "survival.json: medium: is required: a non-empty list of level names"},
        {"palettes.json", "/palletes", Json::array(), "palettes.json: palletes: must be a non-empty list of palettes"},
        {"palettes.json", "/palletes/0/outlineColour", "#FFFFFF",
         "palettes.json: palletes[0].outlineColour: unknown member"},
        {"player.json", "/defaultSpeed", 0, "player.json: defaultSpeed: must be > 0 (got 0)"},
    };
    for (const Case& c : cases) {
        ScratchContent content("minimal");
        content.Patch(c.file, c.pointer, c.value);
        const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
        const std::vector<std::string> expected = c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{};
        EXPECT_EQ(lines, expected) << c.file << " " << c.pointer << " = " << c.value.dump();
    }
}

TEST(ContentProblems, BrokenFilesAreReportedNotThrown) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is removed
        const char* linePrefix;
    };
    const Case cases[] = {
        {"levels/L2.json", "{\"levelTime\": 30,}", "levels/L2.json: $: not valid JSON: parse error at line 1"},
        {"levels/L2.json", "[1, 2]", "levels/L2.json: $: must be an object (got array)"},
        {"levels/L2.json", "{\"levelTime\": 30, \"levelTime\": 31}", "levels/L2.json: levelTime: duplicate member"},
        {"levels/L2.json", "", "levels/L2.json: $: not valid JSON"},
        {"project.json", nullptr, "project.json: $: file not found"},
        {"survival.json", "null", "survival.json: $: must be an object (got null)"},
    };
    for (const Case& c : cases) {
        ScratchContent content("minimal");
        if (c.text)
            content.Write(c.file, c.text);
        else
            content.Remove(c.file);
        const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
        ASSERT_EQ(lines.size(), 1u) << c.file << ": " << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(c.linePrefix, 0), 0u) << lines[0];
    }
}

TEST(ContentProblems, AnUnparsableLevelIsNotAlsoReportedAsUnknown) {
    ScratchContent content("minimal");
    content.Write("levels/L1.json", "{");
    const auto result = ContentLoader::LoadDirectory(content.dir());
    ASSERT_EQ(result.problems.size(), 1u) << ::testing::PrintToString(Lines(result.problems));
    EXPECT_EQ(result.problems[0].file, "levels/L1.json");
    EXPECT_EQ(result.content.levels.count("L1"), 0u) << "no half-read record is handed out";
}

TEST(ContentProblems, TemplatesAreCheckedAgainstTheRegisteredSetWhenGiven) {
    ScratchContent content("minimal");
    const std::set<std::string> known{"Audio/GO_SoundController", "Enemies/GO_Enemy_Straight",
                                      "Players/GO_Player_Default", "Players/GO_Player_Ember",
                                      "Powerups/GO_Player_Shield"};
    EXPECT_EQ(Lines(ContentLoader::LoadDirectory(content.dir(), &known).problems),
              std::vector<std::string>{"levels/L1.json: waveTimings[2].enemyPrefab: unknown template "
                                       "\"Enemies/GO_Enemy_Follower\""});
}

TEST(ContentProblems, MissingFolderIsOneProblem) {
    const auto result = ContentLoader::LoadDirectory("/nonexistent/lumen/content");
    EXPECT_EQ(Lines(result.problems),
              std::vector<std::string>{"/nonexistent/lumen/content: $: content folder not found"});
}

}  // namespace
}  // namespace lumen
