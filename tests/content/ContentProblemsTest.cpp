/*
 * Pins down the lines an author sees when content is wrong, by breaking a scratch copy of the
 * "minimal" fixture and loading it. Tables of cases cover bad field values, broken files and size
 * or depth limits; the single tests after them cover problems that touch several files. Most tests
 * compare the full list of lines, so an extra follow-on message fails them just as a missing one
 * does. This works because the untouched fixture loads without problems and every case starts from
 * a fresh copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/loader/ContentLoader.h"
#include "tests/content/ContentFixture.h"

namespace lumen {
namespace {

using testing_content::ScratchContent;
using Json = nlohmann::ordered_json;

// Turns the problems into plain strings in their reported order, so one comparison covers text,
// count and order, and a failure prints both lists.
std::vector<std::string> Lines(const ContentProblems& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

// The marker that ScratchContent::Patch takes as "remove this member". A JSON null would not do,
// since Patch would write it into the file as a value.
const Json kRemove = Json(Json::value_t::discarded);

TEST(ContentProblems, TheMinimalFixtureIsClean) {
    ScratchContent content("minimal");
    // The baseline for the tests below: if the fixture itself had a problem, its line would turn
    // up in their lists too.
    EXPECT_EQ(Lines(ContentLoader::LoadDirectory(content.dir()).problems), std::vector<std::string>{});
}

// One wrong field per row, and exactly the line an author should see for it.
TEST(ContentProblems, OneBadFieldGivesExactlyItsLine) {
    // One edit to one file, and its outcome. The pointer uses JSON pointer syntax while the
    // expected line uses the loader's own: "/waveTimings/2/interval" is reported as
    // "waveTimings[2].interval".
    struct Case {
        const char* file;
        const char* pointer;
        // Kept as JSON so that the type reaches the file, and with it the way the number is
        // printed back. The integer -2147483648 is quoted as it stands, while the floating-point
        // -1e9 comes back as -1000000000.0.
        Json value;
        const char* line;  // nullptr: the change is fine
    };
    // Limits are often tested from both sides: a campaign level fails at 100 s and passes at 99 s,
    // while S1, played only in survival, passes at 400 s and fails at 3601 s. A rule about a whole
    // set, such as the one default skin, is reported on "skins/" instead of a single file. The 201
    // empty waves give one line, not 201 complaints about a missing enemyPrefab, so an overlong
    // list is refused without reading its entries. Cut values state their full size: 100002 bytes
    // is 100000 letters plus two quotes.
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
        {"skins/x.json", "/code", kRemove, "skins/x.json: code: is required (the save data keeps it)"},
        {"skins/x.json", "/requireScore", -1, "skins/x.json: requireScore: must be >= 0 (got -1)"},
        {"skins/x.json", "/prefab", "", "skins/x.json: prefab: a template is required"},
        {"project.json", "/gameLevels/1", "L3", "project.json: gameLevels[1]: unknown level \"L3\" (no levels/L3.json)"},
        {"project.json", "/gameLevels/1", "L1", "project.json: gameLevels[1]: level \"L1\" is listed twice"},
        {"project.json", "/gameLevels", Json::array(), "project.json: gameLevels: must not be empty"},
        {"project.json", "/BuildType", "Debug",
         "project.json: BuildType: must be one of RELEASE, DEBUG (got \"Debug\")"},
        {"project.json", "/testDeviceIds/0", 7, "project.json: testDeviceIds[0]: must be a string (got number)"},
        {"project.json", "/privacyPolicyUrl", "https://example.org/privacy", nullptr},
        {"project.json", "/privacyPolicyUrl", "file:///etc/passwd",
         "project.json: privacyPolicyUrl: must be an http:// or https:// address (got \"file:///etc/passwd\")"},
        {"survival.json", "/easy", Json::array(), "survival.json: easy: must not be empty"},
        {"survival.json", "/hard/1", "Nope", "survival.json: hard[1]: unknown level \"Nope\" (no levels/Nope.json)"},
        {"survival.json", "/medium", kRemove, "survival.json: medium: is required: a non-empty list of level names"},
        {"palettes.json", "/palletes", Json::array(), "palettes.json: palletes: must be a non-empty list of palettes"},
        {"palettes.json", "/palletes/0/outlineColour", "#FFFFFF",
         "palettes.json: palletes[0].outlineColour: unknown member"},
        {"player.json", "/defaultSpeed", 0, "player.json: defaultSpeed: must be > 0 (got 0)"},
        // Upper limits: numbers that would overflow the arithmetic using them or run for hours.
        {"levels/L1.json", "/waveTimings/0/minStartAngle", -2147483648,
         "levels/L1.json: waveTimings[0].minStartAngle: must be >= -360 (got -2147483648)"},
        {"levels/L1.json", "/waveTimings/0/maxStartAngle", 2147483647,
         "levels/L1.json: waveTimings[0].maxStartAngle: must be <= 360 (got 2147483647)"},
        {"levels/L1.json", "/waveTimings/0/angleStep", 360, nullptr},
        {"levels/L1.json", "/waveTimings/1/spawners/1/circleAngleOffset", 1e30,
         "levels/L1.json: waveTimings[1].spawners[1].circleAngleOffset: must be <= 360 (got 1e+30)"},
        {"levels/L1.json", "/waveTimings/0/interval", 3601,
         "levels/L1.json: waveTimings[0].interval: must be <= 3600 (got 3601)"},
        {"levels/L1.json", "/waveTimings/0/numberOfEnemies", 1000000,
         "levels/L1.json: waveTimings[0].numberOfEnemies: must be <= 1000 (got 1000000)"},
        {"levels/L1.json", "/waveTimings/2/overrideSpeed/minValue", -1e9,
         "levels/L1.json: waveTimings[2].overrideSpeed.minValue: must be >= -10000 (got -1000000000.0)"},
        {"levels/L1.json", "/waveTimings/2/overrideRotation", 3e38,
         "levels/L1.json: waveTimings[2].overrideRotation: must be <= 10000 (got 3e+38)"},
        {"levels/S1.json", "/levelTime", 3601, "levels/S1.json: levelTime: must be <= 3600 (got 3601)"},
        {"levels/L1.json", "/levelBonus", 2147483647,
         "levels/L1.json: levelBonus: must be <= 1000000 (got 2147483647)"},
        {"levels/L1.json", "/arenaScaleRate", 1000, "levels/L1.json: arenaScaleRate: must be <= 100 (got 1000)"},
        {"powerups/Shield.json", "/applyDuration", 1e6,
         "powerups/Shield.json: applyDuration: must be <= 3600 (got 1000000.0)"},
        {"player.json", "/defaultLife", 1000000, "player.json: defaultLife: must be <= 1000 (got 1000000)"},
        {"levels/L1.json", "/waveTimings", Json(std::vector<Json>(201, Json::object())),
         "levels/L1.json: waveTimings: has 201 waves; at most 200 are allowed"},
        {"levels/L1.json", "/waveTimings/1/spawners", Json(std::vector<Json>(101, Json::object())),
         "levels/L1.json: waveTimings[1].spawners: has 101 spawners; at most 100 are allowed"},
        {"project.json", "/testDeviceIds", Json(std::vector<Json>(1001, "id")),
         "project.json: testDeviceIds: has 1001 entries; at most 1000 are allowed"},
        {"survival.json", "/easy", Json(std::vector<Json>(1001, "L1")),
         "survival.json: easy: has 1001 entries; at most 1000 are allowed"},
        // Long values are quoted as a short excerpt, not whole.
        {"levels/L1.json", "/theme", std::string(100000, 'x'),
         "levels/L1.json: theme: must be one of LIGHT, DARK (got \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100002 "
         "bytes))"},
        {"skins/x.json", "/code", std::string(5000, 'y'),
         "skins/x.json: code: must match the file name \"x\" (got \"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy... (5000 "
         "bytes)\")"},
    };
    for (const Case& c : cases) {
        // A new copy for every row, so that an edit cannot carry over into the next one.
        ScratchContent content("minimal");
        // Members that the file lacks, such as the misspelt "levelTiem", are added by the patch,
        // which is how the unknown-member rows work.
        content.Patch(c.file, c.pointer, c.value);
        const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
        // A null line means an empty list. The pointer has to be tested first, because a
        // std::string must not be built from a null pointer.
        const std::vector<std::string> expected = c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{};
        // The rows share this one assertion, so the message names the file, pointer and value of
        // the row that failed.
        EXPECT_EQ(lines, expected) << c.file << " " << c.pointer << " = " << c.value.dump();
    }
}

TEST(ContentProblems, BrokenFilesAreReportedNotThrown) {
    // These cases write raw text instead of using Patch. Patch parses the file and writes it out
    // again, so it could not produce a trailing comma, a repeated member or an empty file.
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is removed
        // Just the start of the line is compared, because what follows "not valid JSON" can carry
        // the JSON library's own wording.
        const char* linePrefix;
    };
    // The rows separate failures that look alike: an empty file exists but does not parse, a
    // removed one is not found, and "null" parses but is not an object. A repeated member needs a
    // check of its own, since the JSON library by default accepts it and keeps a single value.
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
        // Tests the pointer, not the length: the row with "" writes an empty file, and the null
        // row deletes the file.
        if (c.text)
            content.Write(c.file, c.text);
        else
            content.Remove(c.file);
        const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
        // One line also means no follow-on reports, for example none that the campaign names an
        // unknown level when L2.json is broken. The assertion guards lines[0] below and ends the
        // whole test, so later rows do not run after a failure here.
        ASSERT_EQ(lines.size(), 1u) << c.file << ": " << ::testing::PrintToString(lines);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with".
        EXPECT_EQ(lines[0].rfind(c.linePrefix, 0), 0u) << lines[0];
    }
}

// Limits are checked on the bytes before parsing, so no file can exhaust the stack or memory.
TEST(ContentProblems, OversizedOrDeeplyNestedFilesAreRefusedBeforeParsing) {
    // The outer object is the first level, so depth - 1 arrays are put inside it: nested(64) is
    // one object and 63 arrays. The depth must be at least 1, or the repeat count would go
    // negative and wrap to a huge size.
    const auto nested = [](int depth) {
        return "{\"description\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // The texts are built at run time, so the rows own them as strings, and an empty line takes
    // the place of the null pointer used in the tables above.
    struct Case {
        std::string text;
        std::string line;  // "": the file is read as usual
    };
    // Depth 64 is allowed, so nested(64) gets as far as the type check on description, and the
    // next level is refused. Byte offsets count from 0: in a run of brackets the 65th is at byte
    // 64. In nested(65) the text before the first array takes 16 bytes, so the 64th array, which
    // is level 65, opens at 16 + 63 = 79. The oversized file has 2097152 letters and 19 bytes
    // around them, 2097171 in all. In the string row, a scanner that took the escaped quote for
    // the end of the string would count the 1000 brackets as nesting.
    const Case cases[] = {
        {std::string(100000, '['), "levels/L2.json: $: nested deeper than 64 levels (at byte 64)"},
        {std::string(100000, '{'), "levels/L2.json: $: nested deeper than 64 levels (at byte 64)"},
        {nested(64), "levels/L2.json: description: must be a string (got array)"},
        {nested(65), "levels/L2.json: $: nested deeper than 64 levels (at byte 79)"},
        // Brackets in strings, escaped quotes included, are text.
        {"{\"description\": \"\\\"" + std::string(1000, '[') + "\", \"questType\": \"CollectToken\", \"requireValue\": 1}", ""},
        {"{\"description\": \"" + std::string(2u << 20, 'x') + "\"}",
         "levels/L2.json: $: file of 2097171 bytes is larger than the limit of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        ScratchContent content("minimal");
        // Replaces the whole file, so nothing of the fixture's own L2 is left to affect the
        // result.
        content.Write("levels/L2.json", c.text);
        const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
        const std::vector<std::string> expected = c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        // Shows the first 80 characters only, since the text of a row can be 2 MB long.
        EXPECT_EQ(lines, expected) << c.text.substr(0, 80);
    }
}

TEST(ContentProblems, AProblemLineStaysShortWhateverTheFileHolds) {
    // An unclosed string: the parser quotes its last token, which is the rest of the file.
    ScratchContent content("minimal");
    content.Write("levels/L2.json", "{\"description\": \"" + std::string(500000, 'x'));
    // Here the long text is a member name, not a value. The file is otherwise valid, so the
    // unknown member is its one problem.
    content.Write("levels/L1.json", "{\"" + std::string(500000, 'k') + "\": 1, \"levelTime\": 40}");
    const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
    // One line for each damaged file. L1 comes first although it was written second, so the order
    // follows the files and not the edits.
    ASSERT_EQ(lines.size(), 2u);
    // A loose upper bound on the full line, which leaves room for the parser's message and its
    // excerpt without fixing their exact length.
    for (const std::string& line : lines) EXPECT_LT(line.size(), 1200u) << line.substr(0, 200);
    EXPECT_EQ(lines[0].rfind("levels/L1.json: kkkkkkkkkk", 0), 0u) << lines[0].substr(0, 200);
    // The name is cut, but its full length of 500000 bytes is still stated, and the reason after
    // it survives the cut.
    EXPECT_NE(lines[0].find("... (500000 bytes): unknown member"), std::string::npos) << lines[0];
}

TEST(ContentProblems, OneUnparsableFileGivesOneLine) {
    // Each of these files is named from elsewhere (powerups by levels, the default skin by the
    // skin check); its own parse error is the only line to show.
    for (const char* file : {"powerups/Shield.json", "skins/default.json", "levels/L1.json"}) {
        ScratchContent content("minimal");
        // A lone opening brace is an object that never ends, so parsing fails before any member is
        // read.
        content.Write(file, "{");
        const auto lines = Lines(ContentLoader::LoadDirectory(content.dir()).problems);
        // With Shield.json broken, L1 must not also be told that the powerup "Shield" is unknown.
        // With default.json broken, the line about no skin being the default must not appear
        // either.
        ASSERT_EQ(lines.size(), 1u) << file << ": " << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(std::string(file) + ": $: not valid JSON", 0), 0u) << lines[0];
    }
}

TEST(ContentProblems, AnUnparsableLevelIsNotAlsoReportedAsUnknown) {
    ScratchContent content("minimal");
    content.Write("levels/L1.json", "{");
    const auto result = ContentLoader::LoadDirectory(content.dir());
    // The campaign still names L1, so a loader that looked only at the loaded records would add an
    // unknown-level line for project.json. The assertion also guards problems[0] below.
    ASSERT_EQ(result.problems.size(), 1u) << ::testing::PrintToString(Lines(result.problems));
    EXPECT_EQ(result.problems[0].file, "levels/L1.json");
    // Uses count because at() would throw for a missing key, and missing is the wanted result
    // here.
    EXPECT_EQ(result.content.levels.count("L1"), 0u) << "no half-read record is handed out";
}

TEST(ContentProblems, TemplatesAreCheckedAgainstTheRegisteredSetWhenGiven) {
    ScratchContent content("minimal");
    // Covers the templates used by the fixture except "Enemies/GO_Enemy_Follower", the one spawned
    // by the third wave of L1, so exactly one line is expected.
    const std::set<std::string> known{"Audio/GO_SoundController", "Enemies/GO_Enemy_Straight",
                                      "Players/GO_Player_Default", "Players/GO_Player_Ember",
                                      "Powerups/GO_Player_Shield"};
    // The second argument turns on the lookup of template names. The tests that leave it out
    // accept "Enemies/GO_Enemy_Follower" without knowing whether such a template exists.
    EXPECT_EQ(Lines(ContentLoader::LoadDirectory(content.dir(), &known).problems),
              std::vector<std::string>{"levels/L1.json: waveTimings[2].enemyPrefab: unknown template "
                                       "\"Enemies/GO_Enemy_Follower\""});
}

TEST(ContentProblems, TwoSkinsWithOneCodeKeepTheFirst) {
    ScratchContent content("minimal");
    // The new code clashes with the other skin and also no longer matches the file name "x".
    content.Patch("skins/x.json", "/code", "default");
    const auto result = ContentLoader::LoadDirectory(content.dir());
    const auto lines = Lines(result.problems);
    // Searches for the line instead of comparing the full list, so that other lines about the same
    // edit may stand beside it.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "skins/x.json: code: \"default\" is already the code of skins/default.json"),
              lines.end())
        << ::testing::PrintToString(lines);
    ASSERT_EQ(result.content.skins.size(), 1u);
    // Both files now carry the code "default", so the code cannot tell which skin was kept; the
    // display name can.
    EXPECT_EQ(result.content.skins[0]->displayName, "Default");
}

TEST(ContentProblems, ALevelNamingAnUnknownBackgroundEffectIsRefused) {
    ScratchContent content("minimal");
    // Moves the third wave to a template that is in the set below. Without this the Follower enemy
    // would add a line of its own, as in the test of registered templates above.
    content.Patch("levels/L1.json", "/waveTimings/2/enemyPrefab", "Enemies/GO_Enemy_Straight");
    // L2 gets an effect that is in the set and S1 one that is not, so the test shows both that a
    // known name passes and that an unknown one is caught.
    content.Patch("levels/L2.json", "/backgroundParticleEffectPrefab", "Background/PS_Circle_Wave");
    content.Patch("levels/S1.json", "/backgroundParticleEffectPrefab", "Background/PS_Nope");
    const std::set<std::string> known{"Audio/GO_SoundController", "Enemies/GO_Enemy_Straight",
                                      "Players/GO_Player_Default", "Players/GO_Player_Ember",
                                      "Powerups/GO_Player_Shield", "Background/PS_Circle_Wave"};
    // S1 is not part of the campaign, so this also shows that survival levels have their templates
    // checked.
    EXPECT_EQ(Lines(ContentLoader::LoadDirectory(content.dir(), &known).problems),
              std::vector<std::string>{
                  "levels/S1.json: backgroundParticleEffectPrefab: unknown template \"Background/PS_Nope\""});
}

TEST(ContentProblems, MissingFolderIsOneProblem) {
    // A missing folder comes back as a problem in the result, not as an exception. The path takes
    // the place of the file name, and no "file not found" lines follow for project.json and the
    // others.
    const auto result = ContentLoader::LoadDirectory("/nonexistent/lumen/content");
    EXPECT_EQ(Lines(result.problems),
              std::vector<std::string>{"/nonexistent/lumen/content: $: content folder not found"});
}

}  // namespace
}  // namespace lumen
