// The shipped campaign: what it promises players (winnable opening levels, readable themes) and
// what it must keep exercising (every enemy, placement, timing and override the waves can use).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/loader/ContentLoader.h"

namespace lumen {
namespace {

using Levels = std::vector<std::shared_ptr<LevelDataModel>>;

// The arena disc's radius at arenaScaleRate 1; the level camera frames 0.8 beyond it.
constexpr float kArenaRadius = 4.0f;
constexpr float kCameraMargin = 0.8f;
// A new player learns to dodge on this many Survival levels before the first token or energy quest.
constexpr size_t kOpeningSurvivalLevels = 4;

class Campaign : public ::testing::Test {
protected:
    void SetUp() override {
        result_ = ContentLoader::LoadDirectory(LUMEN_TEST_CONTENT_DIR);
        std::string problems;
        for (const auto& p : result_.problems) problems += p.ToString() + "\n";
        ASSERT_TRUE(result_.ok()) << problems;
        levels = result_.content.campaign.levels;
        ASSERT_FALSE(levels.empty());
    }

    bool AnyLevel(const std::function<bool(const LevelDataModel&)>& pred) const {
        for (const auto& level : levels)
            if (pred(*level)) return true;
        return false;
    }
    bool AnyWave(const std::function<bool(const WaveModel&)>& pred) const {
        return AnyLevel([&](const LevelDataModel& level) {
            for (const auto& wave : *level.waveTimings)
                if (pred(*wave)) return true;
            return false;
        });
    }

    Levels levels;

private:
    ContentLoader::Result result_;
};

using OverrideMember = std::shared_ptr<CustomValue> WaveModel::*;

struct OverrideKind {
    const char* name;
    OverrideMember member;
};

const OverrideKind kOverrides[] = {
    {"overrideSpeed", &WaveModel::overrideSpeed},
    {"overrideRotation", &WaveModel::overrideRotation},
    {"overrideRotationSpeed", &WaveModel::overrideRotationSpeed},
    {"overrideFollowDuration", &WaveModel::overrideFollowDuration},
    {"overrideDelayToTrigger", &WaveModel::overrideDelayToTrigger},
    {"overrideNumberOfMove", &WaveModel::overrideNumberOfMove},
    {"overrideChildSpeed", &WaveModel::overrideChildSpeed},
};

TEST_F(Campaign, EveryLevelHasWaves) {
    for (const auto& level : levels) {
        ASSERT_TRUE(level->waveTimings.has_value()) << level->name;
        EXPECT_GE(level->waveCount(), 3) << level->name;
    }
    EXPECT_GE(levels.size(), 10u);
}

// Each row is something the campaign uses somewhere; an edit that drops the last use fails here.
TEST_F(Campaign, CoversEveryEnemyPlacementTimingAndOverride) {
    struct Claim {
        std::string what;
        std::function<bool()> holds;
    };
    std::vector<Claim> claims;
    for (const char* prefab : {"Enemies/GO_Enemy_Straight", "Enemies/GO_Enemy_Follower", "Enemies/GO_Enemy_Zigzag",
                               "Enemies/GO_Enemy_Exploding", "Enemies/GO_Enemy_Splitting"}) {
        claims.push_back({std::string("enemy ") + prefab,
                          [this, prefab] { return AnyWave([&](const WaveModel& w) { return w.enemyPrefab == prefab; }); }});
    }
    const std::pair<const char*, WaveAngleType> angles[] = {{"Sequential", WaveAngleType::Sequential},
                                                            {"Random_Now", WaveAngleType::Random_Now},
                                                            {"Random_On_Start", WaveAngleType::Random_On_Start},
                                                            {"Manual", WaveAngleType::Manual}};
    for (auto [name, type] : angles)
        claims.push_back({std::string("angle type ") + name,
                          [this, type] { return AnyWave([&](const WaveModel& w) { return w.randomAngle == type; }); }});
    const std::pair<const char*, TimingType> timings[] = {{"Sequential", TimingType::Sequential},
                                                          {"Manual", TimingType::Manual}};
    for (auto [name, type] : timings)
        claims.push_back({std::string("timing type ") + name,
                          [this, type] { return AnyWave([&](const WaveModel& w) { return w.timingType == type; }); }});
    for (const OverrideKind& kind : kOverrides)
        claims.push_back({std::string("applied ") + kind.name, [this, member = kind.member] {
                              return AnyWave([&](const WaveModel& w) { return (w.*member)->overrideValue; });
                          }});
    const std::pair<const char*, ValueType> valueTypes[] = {
        {"FIX", ValueType::FIX}, {"RANDOM_FIX", ValueType::RANDOM_FIX}, {"RANDOM", ValueType::RANDOM}};
    for (auto [name, type] : valueTypes)
        claims.push_back({std::string("an applied override of type ") + name, [this, type] {
                              return AnyWave([&](const WaveModel& w) {
                                  for (const OverrideKind& kind : kOverrides)
                                      if ((w.*kind.member)->overrideValue && (w.*kind.member)->type == type) return true;
                                  return false;
                              });
                          }});
    claims.push_back({"finite spawners", [this] { return AnyWave([](const WaveModel& w) { return w.numberOfEnemies >= 1; }); }});
    claims.push_back({"endless spawners", [this] { return AnyWave([](const WaveModel& w) { return w.numberOfEnemies == -1; }); }});
    claims.push_back({"a time-lord level", [this] { return AnyLevel([](const LevelDataModel& l) { return l.TimeLordMode; }); }});
    claims.push_back({"a light level", [this] { return AnyLevel([](const LevelDataModel& l) { return l.isLightMode(); }); }});
    claims.push_back({"a dark level", [this] { return AnyLevel([](const LevelDataModel& l) { return l.isDarkMode(); }); }});
    claims.push_back({"a big arena", [this] { return AnyLevel([](const LevelDataModel& l) { return l.isBigArena(); }); }});
    claims.push_back({"a small arena", [this] { return AnyLevel([](const LevelDataModel& l) { return l.isSmallArena(); }); }});
    claims.push_back({"enlarged enemies", [this] { return AnyLevel([](const LevelDataModel& l) { return l.enemyScaleRate > 1; }); }});
    claims.push_back({"shrunk enemies", [this] { return AnyLevel([](const LevelDataModel& l) { return l.enemyScaleRate < 1; }); }});

    for (const Claim& claim : claims) EXPECT_TRUE(claim.holds()) << "the campaign no longer has " << claim.what;
}

// The opening stretch is all Survival, and every level must fit the two-digit clock. A quest
// level must be winnable in its time: a token level with no powerups map gets no token
// schedule at all, and an energy bar longer than the clock can never fill.
TEST_F(Campaign, OpensWithWinnableSurvivalLevels) {
    ASSERT_GE(levels.size(), kOpeningSurvivalLevels);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelDataModel& level = *levels[i];
        EXPECT_LT(level.levelTime, ContentLoader::kCampaignLevelTimeLimit) << level.name;
        if (i < kOpeningSurvivalLevels) EXPECT_EQ(level.questType, QuestType::Survival) << level.name;
        if (level.questType == QuestType::Survival) {
            EXPECT_GE(level.levelTime, 30) << level.name;
            EXPECT_LE(level.levelTime, 60) << level.name;
        }
        if (level.questType == QuestType::CollectToken) EXPECT_FALSE(level.powerups.empty()) << level.name;
        if (level.questType == QuestType::FillupEnergy) EXPECT_LT(level.requireValue, level.levelTime / 2) << level.name;
    }
}

TEST_F(Campaign, LevelOneIsAGentleStart) {
    const LevelDataModel& first = *levels.front();
    EXPECT_EQ(first.questType, QuestType::Survival);
    EXPECT_FALSE(first.TimeLordMode);
    for (const auto& wave : *first.waveTimings) {
        EXPECT_EQ(wave->enemyPrefab, "Enemies/GO_Enemy_Straight") << wave->note;
        EXPECT_LE(wave->spawners->size(), 6u) << wave->note;
        EXPECT_LE(wave->numberOfEnemies, 2) << wave->note;
    }
}

// A wave that starts after the clock never plays; a spawner inside the disc fires from within
// the arena, and one beyond the camera's frame fires from off screen.
TEST_F(Campaign, WavesPlayWithinTheClockFromTheVisibleRim) {
    for (const auto& level : levels) {
        const float rim = kArenaRadius * level->arenaScaleRate;
        for (const auto& wave : *level->waveTimings) {
            const std::string where = level->name + " wave '" + wave->note + "'";
            EXPECT_LT(wave->spawnAt, static_cast<float>(level->levelTime)) << where;
            EXPECT_GT(wave->circleRadius, rim + 0.3f) << where;
            EXPECT_LE(wave->circleRadius, (kArenaRadius + kCameraMargin) * level->arenaScaleRate) << where;
            EXPECT_FALSE(wave->spawners->empty()) << where;
        }
    }
}

// Dark levels: a deep background, a dark floor and a glowing rim. Light levels: a soft pastel
// background around a near-white floor with a rim that stands out from it.
TEST_F(Campaign, ThemesMatchTheirColoursAndContrast) {
    for (const auto& level : levels) {
        const float camera = level->cameraColor.Grayscale();
        const float arena = level->arenaColor.Grayscale();
        const float outline = level->arenaOutlineColor.Grayscale();
        if (level->isDarkMode()) {
            EXPECT_TRUE(level->primaryColorGrayDark()) << level->name << " camera grey " << camera;
            EXPECT_TRUE(level->isDarkArenaColor()) << level->name << " arena grey " << arena;
            EXPECT_GE(outline - arena, 0.35f) << level->name << ": the rim must glow against the floor";
        } else {
            EXPECT_GE(camera, 0.85f) << level->name << ": a light level's background is a soft pastel";
            EXPECT_GE(arena, 0.95f) << level->name << ": a light level's floor is near white";
            EXPECT_LT(camera, arena) << level->name << ": the floor stands out from the background";
            EXPECT_GE(arena - outline, 0.25f) << level->name << ": the rim must stand out from the floor";
        }
    }
}

}  // namespace
}  // namespace lumen
