/*
 * Checks what a successful load hands out, first on the shipped content and then on the small
 * "minimal" fixture, whose values are known exactly. A load gives a result holding a problem list
 * and a ContentBundle, and the tests assert that the list is empty before they look at records.
 * Many comparisons are between pointers, because campaign, survival pools and resources are meant
 * to share one record per name. The last tests drive the record reader and the validator directly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content/loader/ContentLoader.h"
#include "content/loader/ContentRecordReader.h"
#include "content/loader/JsonDocument.h"
#include "engine/core/Resources.h"
#include "tests/content/ContentFixture.h"
#include "tools/ContentValidator.h"

namespace lumen {
namespace {

using testing_content::FixtureDir;

std::string ProblemText(const ContentProblems& problems) {
    std::string out;
    for (const auto& p : problems) out += p.ToString() + "\n";
    return out;
}

TEST(ShippedContent, LoadsCleanAndMakesAPlayableCampaign) {
    const auto result = ContentLoader::LoadDirectory(LUMEN_TEST_CONTENT_DIR);
    ASSERT_TRUE(result.ok()) << ProblemText(result.problems);
    const ContentBundle& c = result.content;

    // The campaign's quests and coverage are checked in CampaignContentTest.
    ASSERT_EQ(c.campaign.levels.size(), c.project.gameLevels.size());
    // The size check above keeps gameLevels[i] in range; the campaign must follow the order of
    // that list.
    for (size_t i = 0; i < c.campaign.levels.size(); ++i) {
        const auto& level = c.campaign.levels[i];
        EXPECT_EQ(level->name, c.project.gameLevels[i]);
        EXPECT_GE(level->levelTime, 30) << level->name;
        EXPECT_LE(level->levelTime, 60) << level->name;
        // Stops the test here on a short list, before the loop below dereferences the optional
        // waveTimings.
        ASSERT_GE(level->waveCount(), 3) << level->name;
        // Waves spread over the level: the last starts in its second half, none after the clock.
        float last = 0;
        for (const auto& wave : *level->waveTimings) {
            EXPECT_LT(wave->spawnAt, level->levelTime) << level->name;
            last = std::max(last, wave->spawnAt);
            EXPECT_FALSE(wave->enemyPrefab.empty());
        }
        // Dividing by 2.0f keeps the half second: a 45 s level needs a wave that starts after 22.5
        // s, not 22 s.
        EXPECT_GT(last, level->levelTime / 2.0f) << level->name;
        // Compares pointers, so an equal but separate copy of the level would fail.
        EXPECT_EQ(c.levels.at(level->name), level) << "the campaign shares the loaded records";
        for (const auto& [powerup, chance] : level->powerups)
            EXPECT_EQ(c.powerups.at(powerup->name), powerup) << "a level's powerups are the shared records";
    }
    EXPECT_FALSE(c.survival.easy.empty());
    EXPECT_FALSE(c.survival.medium.empty());
    EXPECT_FALSE(c.survival.hard.empty());
    EXPECT_GE(c.palettes.palletes.size(), 3u);

    int defaults = 0;
    // isDefault counts as 0 or 1, so the sum is the number of default skins.
    for (const auto& skin : c.skins) defaults += skin->isDefault;
    EXPECT_EQ(defaults, 1);
    // The powerup spawner needs its token and bounty models.
    bool token = false, bounty = false;
    for (const auto& [name, p] : c.powerups) {
        token |= p->code == PowerupType::Token;
        bounty |= p->code == PowerupType::Bounty;
    }
    EXPECT_TRUE(token && bounty);
}

TEST(ShippedContent, RegistersTypedAssetsUnderTheirResourcePaths) {
    auto result = ContentLoader::LoadDirectory(LUMEN_TEST_CONTENT_DIR);
    ASSERT_TRUE(result.ok()) << ProblemText(result.problems);
    Resources resources;
    ContentLoader::Register(result.content, resources);
    // A resource path is the folder plus the record name, without ".json", and leads to the same
    // object that the bundle holds.
    EXPECT_EQ(resources.GetAsset<LevelDataModel>("Levels/Level_02"), result.content.levels.at("Level_02"));
    EXPECT_EQ(resources.GetAsset<PowerupModel>("Powerups/Shield"), result.content.powerups.at("Shield"));
    const auto skins = resources.AssetsIn<SkinItemModel>("Players/Skins");
    ASSERT_EQ(skins.size(), result.content.skins.size());
    EXPECT_EQ(resources.GetAsset<SkinItemModel>("Players/Skins/default")->code, "default");
    auto campaign = resources.GetAsset<GameLevels>("GameLevels");
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->levels.front(), result.content.levels.at("Level_01"));
    EXPECT_NE(resources.GetAsset<SurvivalLevels>("SurvivalLevels"), nullptr);
    EXPECT_EQ(resources.GetAsset<MainColorPalletes>("MainColorPalletes")->palletes.size(),
              result.content.palettes.palletes.size());
    EXPECT_NE(resources.GetAsset<PlayerModel>("PlayerModel"), nullptr);
    EXPECT_EQ(resources.GetAsset<ProjectAsset>("ProjectScriptObject")->soundController, "Audio/GO_SoundController");
}

TEST(ContentLoader, FieldsReachTheRecords) {
    // The fixture is read in place, since this test changes nothing in it.
    const auto result = ContentLoader::LoadDirectory(FixtureDir("minimal"));
    ASSERT_TRUE(result.ok()) << ProblemText(result.problems);
    const ContentBundle& c = result.content;

    EXPECT_EQ(c.project.BuildType, GameBuildMode::DEBUG);
    EXPECT_EQ(c.project.Rewarded_Android, "android-unit");
    EXPECT_EQ(c.project.Rewarded_IOS, "ios-unit");
    EXPECT_EQ(c.project.testDeviceIds, std::vector<std::string>{"device-a"});
    EXPECT_FLOAT_EQ(c.player.defaultSpeed, 6);
    EXPECT_EQ(c.player.defaultLife, 1) << "missing fields keep the record default";

    ASSERT_EQ(c.palettes.palletes.size(), 1u);
    const MainPallete& pal = c.palettes.palletes[0];
    // A hex channel is its byte divided by 255, so 0x10 becomes 16 / 255, about 0.063.
    EXPECT_EQ(pal.cameraColor, Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
    EXPECT_EQ(pal.arenaColor, Color(0.5f, 0.5f, 0.5f, 1)) << "three channels mean opaque";
    // The alpha byte is scaled like the others: 0x80 gives 128 / 255, about 0.502, not exactly one
    // half.
    EXPECT_FLOAT_EQ(pal.outlineColor.a, 0x80 / 255.0f);

    const auto& l1 = *c.levels.at("L1");
    // Guards the indexes 0 to 2 used below.
    ASSERT_EQ(l1.waveCount(), 3);
    // The inner star opens the optional list, the outer one follows the pointer stored in it.
    const WaveModel& w0 = *(*l1.waveTimings)[0];
    EXPECT_EQ(w0.spawners->size(), 1u) << "no spawner list: the one default spawner";
    EXPECT_FLOAT_EQ(w0.circleRadius, 4.6f);
    const WaveModel& w1 = *(*l1.waveTimings)[1];
    ASSERT_EQ(w1.spawners->size(), 2u);
    EXPECT_FLOAT_EQ((*w1.spawners)[1].circleAngleOffset, 180);
    const WaveModel& w2 = *(*l1.waveTimings)[2];
    EXPECT_EQ(w2.enemyPrefab, "Enemies/GO_Enemy_Follower");
    // The two overrides of a wave are independent: here speed is overridden while rotation is left
    // alone.
    EXPECT_TRUE(w2.overrideSpeed->overrideValue);
    EXPECT_EQ(w2.overrideSpeed->type, ValueType::RANDOM_FIX);
    EXPECT_FLOAT_EQ(w2.overrideSpeed->maxValue, 3);
    EXPECT_FALSE(w2.overrideRotation->overrideValue);
    ASSERT_EQ(l1.powerups.size(), 1u);
    EXPECT_EQ(l1.powerups[0].first->code, PowerupType::Shield);
    EXPECT_EQ(l1.powerups[0].second, PowerupChance::High);
    EXPECT_EQ(l1.powerups[0].first->backgroundColor, Color(0, 1, 0, 1));
    EXPECT_EQ(l1.powerups[0].first->iconColor, Color(0, 0, 1, 1)) << "unset colours keep the record default";

    const auto& l2 = *c.levels.at("L2");
    // waveTimings is optional so that an authored empty list (L2) stays distinct from an absent
    // one (S1).
    EXPECT_TRUE(l2.waveTimings.has_value()) << "an empty list is a list";
    EXPECT_EQ(l2.waveCount(), 0);
    EXPECT_TRUE(l2.isDarkMode());
    const auto& s1 = *c.levels.at("S1");
    EXPECT_FALSE(s1.waveTimings.has_value()) << "no list at all";
    EXPECT_EQ(s1.description, "");
    EXPECT_EQ(s1.name, "S1");

    ASSERT_EQ(c.survival.hard.size(), 2u);
    // The pool holds the loaded record itself, not a copy of it.
    EXPECT_EQ(c.survival.hard[1], c.levels.at("S1"));
    ASSERT_EQ(c.skins.size(), 2u);
    // Relies on the order of the skins: "default" comes first, "x" second.
    EXPECT_EQ(c.skins[1]->code, "x");
    EXPECT_EQ(c.skins[1]->requireScore, 100);
}

TEST(ContentRecordReader, LevelOrderOfPowerupsIsTheAuthoredOrder) {
    ContentProblems problems;
    ContentRecordReader reader(problems);
    ContentRecordReader::PowerupsByName powerups;
    // The names are in neither rising nor falling order, so a reader that sorted them would fail.
    // The records have equal contents, but each is its own object, so the pointer comparisons
    // below still tell them apart.
    for (const char* n : {"Zeta", "Alpha", "Mid"}) powerups[n] = std::make_shared<PowerupModel>();
    // Needed before ReadLevel, which turns the powerup names in the JSON into records from this
    // map.
    reader.SetPowerups(&powerups);
    auto json = JsonDocument::Parse(R"({"powerups": {"Zeta": "Low", "Alpha": "High", "Mid": "Medium"}})", "x.json",
                                    problems);
    ASSERT_TRUE(json);
    auto level = reader.ReadLevel(*json, "x", "x.json");
    ASSERT_TRUE(problems.empty()) << ProblemText(problems);
    ASSERT_EQ(level->powerups.size(), 3u);
    EXPECT_EQ(level->powerups[0].first, powerups["Zeta"]);
    EXPECT_EQ(level->powerups[1].first, powerups["Alpha"]);
    EXPECT_EQ(level->powerups[2].first, powerups["Mid"]);
}

TEST(ContentRecordReader, BareNumberIsAFixedOverrideThatApplies) {
    ContentProblems problems;
    ContentRecordReader reader(problems);
    CustomValue v;
    // A plain number is the short form of an override object: 2.5 switches the override on,
    // selects FIX and becomes fixValue.
    reader.ReadCustomValue(Json(2.5), "x.json", "overrideSpeed", v);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(v.overrideValue);
    EXPECT_EQ(v.type, ValueType::FIX);
    EXPECT_FLOAT_EQ(v.fixValue, 2.5f);
}

TEST(ContentValidator, SummaryOnSuccessLinesOnFailure) {
    std::ostringstream out, err;
    // The return value works as an exit code, 0 for valid content and 1 for problems. The summary
    // goes to the first stream and the problem lines to the second, and the unused one stays
    // empty.
    EXPECT_EQ(ValidateContent(FixtureDir("minimal"), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // S1 is the level outside the campaign, hence 3 levels but 2 in it. The text is searched for,
    // so other output around it is allowed.
    EXPECT_NE(out.str().find("3 levels (2 levels in the campaign), 1 powerup, 2 skins, 1 palette; survival pools "
                             "1/1/2 (easy/medium/hard); 1 achievement."),
              std::string::npos)
        << out.str();

    testing_content::ScratchContent bad("minimal");
    // Two faults in two files show that the first does not stop the check, and that the lines come
    // out in file order.
    bad.Patch("levels/L1.json", "/powerupSpawnRate", 0);
    bad.Patch("levels/L2.json", "/requireValue", 0);
    std::ostringstream out2, err2;
    EXPECT_EQ(ValidateContent(bad.dir(), out2, err2), 1);
    EXPECT_EQ(out2.str(), "");
    EXPECT_EQ(err2.str(),
              "levels/L1.json: powerupSpawnRate: must be > 0 (got 0)\n"
              "levels/L2.json: requireValue: a CollectToken level needs requireValue >= 1 (got 0)\n");
}

TEST(ContentValidator, AMissingFolderIsOneLine) {
    std::ostringstream out, err;
    EXPECT_EQ(ValidateContent("/nonexistent/lumen", out, err), 1);
    // The "$" marks a problem with the whole file or folder instead of one member.
    EXPECT_EQ(err.str(), "/nonexistent/lumen: $: content folder not found\n");
}

}  // namespace
}  // namespace lumen
