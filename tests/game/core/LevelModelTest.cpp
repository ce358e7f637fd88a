/*
 * Covers the level data, its waves, the values a wave can override and the colour palettes, all
 * built in memory. Level texts and flags follow public fields, so the tests set fields and read
 * the results back. CustomValue draws from a Random passed in by the caller and picks its result
 * by type; RANDOM_FIX also stores its first draw in the value itself. WaveModel holds such values
 * by pointer, so cloning or plainly copying a wave decides who shares that stored draw. Generators
 * are seeded with constants to keep runs repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/core/CustomValue.h"
#include "game/core/LevelDataModel.h"
#include "game/core/MainColorPalletes.h"
#include "game/core/WaveModel.h"

namespace lumen {
namespace {

TEST(LevelDataModel, QuestTexts) {
    struct Case {
        QuestType quest;
        int requireValue;
        int levelTime;
        const char* shortName;
        const char* name;
        const char* required;
    };
    // Both numbers are set in each row to show which one the text uses: with 12 and 45, Survival
    // reads "45 secs" while CollectToken reads "12 tokens". The plural stays even for 1, and the
    // undefined quest code 9 falls back to the Survival texts.
    const Case cases[] = {
        {QuestType::Survival, 12, 45, "Survive", "Survive Until The End", "45 secs"},
        {QuestType::CollectToken, 12, 45, "Collect Token", "Collect 12 Tokens", "12 tokens"},
        {QuestType::CollectToken, 1, 30, "Collect Token", "Collect 1 Tokens", "1 tokens"},
        {QuestType::FillupEnergy, 8, 45, "Safe Zone", "Stay In Safe Zone", "8 secs"},
        {static_cast<QuestType>(9), 3, 20, "Survive", "Survive Until The End", "20 secs"},
    };
    for (const Case& c : cases) {
        LevelDataModel level;
        level.questType = c.quest;
        level.requireValue = c.requireValue;
        level.levelTime = c.levelTime;
        EXPECT_EQ(level.questShortName(), c.shortName);
        EXPECT_EQ(level.questName(), c.name);
        EXPECT_EQ(level.questRequiredValue(), c.required);
    }
}

TEST(LevelDataModel, GreyBoundariesAreInclusive) {
    struct Case {
        float grey;
        bool cameraDark;  // grey <= 0.3
        bool arenaDark;   // grey <= 0.5
    };
    // Values sit on each limit and just above it, so changing <= to < would fail at 0.3 or 0.5.
    const Case cases[] = {{0.0f, true, true}, {0.3f, true, true}, {0.31f, false, true},
                          {0.5f, false, true}, {0.51f, false, false}, {1.0f, false, false}};
    for (const Case& c : cases) {
        LevelDataModel level;
        level.cameraColor = Color(c.grey, c.grey, c.grey, 0.0f);  // alpha is ignored
        level.arenaColor = Color(c.grey, c.grey, c.grey, 1.0f);
        EXPECT_EQ(level.primaryColorGrayDark(), c.cameraDark) << c.grey;
        EXPECT_EQ(level.isDarkArenaColor(), c.arenaDark) << c.grey;
    }
    // A plain average of pure red would be about 0.333, above the 0.3 limit, so this colour tells
    // the two formulas apart.
    LevelDataModel red;
    red.cameraColor = Color(1, 0, 0, 1);  // grey 0.299: weighted, not averaged
    EXPECT_TRUE(red.primaryColorGrayDark());
}

TEST(LevelDataModel, DefaultsAndDerivedFlags) {
    LevelDataModel level;
    EXPECT_EQ(level.waveCount(), 0) << "no wave list at all";
    EXPECT_FALSE(level.waveTimings.has_value());
    EXPECT_TRUE(level.isLightMode());
    EXPECT_FALSE(level.isDarkMode());
    EXPECT_FALSE(level.isBigArena());
    EXPECT_FALSE(level.isSmallArena()) << "exactly 1 is neither big nor small";
    EXPECT_EQ(level.levelTime, 30);
    EXPECT_EQ(level.levelBonus, 50);
    EXPECT_EQ(level.tokenChance, PowerupChance::VeryHigh);
    EXPECT_EQ(level.underArenaMaskColor, Color(0.345f, 0.592f, 1, 1));

    level.arenaScaleRate = 1.2f;
    EXPECT_TRUE(level.isBigArena());
    level.arenaScaleRate = 0.8f;
    EXPECT_TRUE(level.isSmallArena());
    level.theme = LevelTheme::DARK;
    EXPECT_TRUE(level.isDarkMode());
    // A missing list and an empty one are different states of the optional, yet both must count as
    // zero waves.
    level.waveTimings.emplace();
    EXPECT_EQ(level.waveCount(), 0) << "an empty list";
    level.waveTimings->push_back(std::make_shared<WaveModel>());
    EXPECT_EQ(level.waveCount(), 1);
}

TEST(CustomValue, ValueByType) {
    Random rng(42);
    // The type is left at its default, which reads fixValue; the bounds 10 and 20 are set only to
    // show that they are ignored.
    CustomValue fix;
    fix.fixValue = 2.5f;
    fix.minValue = 10;
    fix.maxValue = 20;
    EXPECT_FLOAT_EQ(fix.Value(rng), 2.5f);

    CustomValue equalBounds;
    equalBounds.type = ValueType::RANDOM;
    // A range of zero width must still be a valid draw and return the bound itself.
    equalBounds.minValue = equalBounds.maxValue = 3.5f;
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(equalBounds.Value(rng), 3.5f);

    CustomValue random;
    random.type = ValueType::RANDOM;
    random.minValue = 1;
    random.maxValue = 2;
    std::set<float> draws;
    for (int i = 0; i < 20; ++i) {
        float v = random.Value(rng);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
        draws.insert(v);
    }
    EXPECT_GT(draws.size(), 1u) << "RANDOM draws again on every read";
    EXPECT_FALSE(random.randomed);

    CustomValue unknown;
    // An undefined type gives 0 rather than falling back to fixValue, which is why fixValue is set
    // to 9 here.
    unknown.type = static_cast<ValueType>(7);
    unknown.fixValue = 9;
    EXPECT_FLOAT_EQ(unknown.Value(rng), 0.0f);
}

TEST(CustomValue, RandomFixDrawsOnceAndIgnoresTheOverrideFlag) {
    Random rng(7);
    CustomValue v;
    v.type = ValueType::RANDOM_FIX;
    v.minValue = 0;
    v.maxValue = 100;
    EXPECT_FALSE(v.overrideValue);
    // The first read draws, stores the result in randomFixValue and sets randomed; later reads
    // return the stored number without drawing. This happens although overrideValue is false, so
    // callers have to check that flag themselves.
    const float first = v.Value(rng);
    EXPECT_TRUE(v.randomed);
    EXPECT_FLOAT_EQ(v.randomFixValue, first);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(v.Value(rng), first);

    // Cloning after the draw carries the stored number along, so a clone that should draw for
    // itself must be taken before the first read.
    CustomValue copy = v.Clone();
    EXPECT_TRUE(copy.randomed) << "Clone copies the drawn value too";
    EXPECT_FLOAT_EQ(copy.Value(rng), first);
}

TEST(CustomValue, SameSeedSameDraws) {
    CustomValue v;
    v.type = ValueType::RANDOM;
    v.minValue = -5;
    v.maxValue = 5;
    // Two separate generators with one seed advance in step, and a RANDOM value keeps no draw of
    // its own, so one CustomValue can serve both.
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(v.Value(a), v.Value(b));
}

TEST(WaveModel, CloneOwnsItsOverridesAndSharesTheRest) {
    auto wave = std::make_shared<WaveModel>();
    wave->enemyPrefab = "Enemies/GO_Enemy_Straight";
    wave->overrideSpeed->type = ValueType::RANDOM_FIX;
    wave->overrideSpeed->minValue = 1;
    wave->overrideSpeed->maxValue = 9;
    wave->spawners->push_back(SpawnerModel{0.5f, 90});

    auto clone = wave->Clone();
    EXPECT_EQ(clone->spawners, wave->spawners) << "the spawner list is shared";
    EXPECT_EQ(clone->enemyPrefab, wave->enemyPrefab);
    // Pointers to members let one loop check each override; a new override pointer in WaveModel
    // has to be added here to be covered.
    for (auto member : {&WaveModel::overrideSpeed, &WaveModel::overrideRotation, &WaveModel::overrideRotationSpeed,
                        &WaveModel::overrideFollowDuration, &WaveModel::overrideDelayToTrigger,
                        &WaveModel::overrideNumberOfMove, &WaveModel::overrideChildSpeed}) {
        ASSERT_NE((*clone).*member, nullptr);
        EXPECT_NE((*clone).*member, (*wave).*member) << "each override is the clone's own";
    }

    Random rng(3);
    // RANDOM_FIX writes into the value on its first read, so this would also mark the original
    // wave if Clone had copied just the pointers.
    const float drawn = clone->overrideSpeed->Value(rng);
    EXPECT_FALSE(wave->overrideSpeed->randomed) << "a draw on the clone leaves the original undrawn";
    EXPECT_EQ(clone->overrideSpeed->type, ValueType::RANDOM_FIX);

    // A plain copy (what spawners hold) shares the wave's overrides, so the wave draws once.
    WaveModel shared = *clone;
    // The same override object is reached through the copied pointer, so the stored draw comes
    // back and the generator is not used.
    EXPECT_FLOAT_EQ(shared.overrideSpeed->Value(rng), drawn);
    // The source wave was never read, so a new clone of it starts undrawn and can get a different
    // speed.
    EXPECT_EQ(wave->Clone()->overrideSpeed->randomed, false);
}

TEST(WaveModel, Defaults) {
    WaveModel wave;
    // A new wave already holds one spawner, so code that appends to the default list ends up with
    // two entries.
    ASSERT_EQ(wave.spawners->size(), 1u);
    EXPECT_EQ((*wave.spawners)[0].spawnAt, 0);
    EXPECT_EQ((*wave.spawners)[0].circleAngleOffset, 0);
    EXPECT_FLOAT_EQ(wave.circleRadius, 4.6f);
    EXPECT_EQ(wave.minStartAngle, 25);
    EXPECT_EQ(wave.maxStartAngle, 90);
    EXPECT_FALSE(wave.overrideChildSpeed->overrideValue);
    EXPECT_FALSE(wave.isRandomAngle());
    const std::pair<WaveAngleType, bool> cases[] = {{WaveAngleType::Sequential, false},
                                                    {WaveAngleType::Random_Now, true},
                                                    {WaveAngleType::Random_On_Start, true},
                                                    {WaveAngleType::Manual, false}};
    for (auto [type, random] : cases) {
        wave.randomAngle = type;
        EXPECT_EQ(wave.isRandomAngle(), random) << ToString(type);
    }
}

TEST(MainColorPalletes, RandomPalleteCoversEveryEntryAndHandlesEmpty) {
    MainColorPalletes palettes;
    Random rng(5);
    // The empty palette list has to be tried before the loop below fills it; the result is an
    // empty optional, not a default palette.
    EXPECT_FALSE(palettes.RandomPallete(rng).has_value());
    for (int i = 0; i < 3; ++i) {
        MainPallete p;
        // The red channel serves as an identifier: entries 0, 1 and 2 get 0.0, 0.1 and 0.2.
        p.cameraColor = Color(i / 10.0f, 0, 0, 1);
        palettes.palletes.push_back(p);
    }
    std::set<float> seen;
    // With an even pick among three entries, 200 draws miss one of them with negligible
    // probability, so a gap in the set points to a wrong index range.
    for (int i = 0; i < 200; ++i) seen.insert(palettes.RandomPallete(rng)->cameraColor.r);
    EXPECT_EQ(seen, (std::set<float>{0.0f, 0.1f, 0.2f}));
}

}  // namespace
}  // namespace lumen
