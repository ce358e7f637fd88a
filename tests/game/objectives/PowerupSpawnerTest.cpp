#include <gtest/gtest.h>

#include <vector>

#include "game/core/PowerupModel.h"
#include "game/objectives/PowerupSpawner.h"

namespace lumen {
namespace {

// How often each kind is rolled for and how likely it is, at a level spawn rate of 2.
TEST(PowerupSpawner, TimingFollowsKindAndChance) {
    struct Case {
        PowerupType code;
        PowerupChance chance;
        float percent;
        float tickRate;  // with SpawnInterval 12 and spawn rate 2
    };
    const Case cases[] = {
        {PowerupType::Bounty, PowerupChance::Medium, 10, 12},  // the bounty ignores the spawn rate
        {PowerupType::Bounty, PowerupChance::High, 50, 12},
        {PowerupType::Token, PowerupChance::Low, 50, 6},
        {PowerupType::Token, PowerupChance::High, 70, 6},
        {PowerupType::Token, PowerupChance::VeryHigh, 100, 6},
        {PowerupType::Shield, PowerupChance::Low, 10, 6},
        {PowerupType::Shield, PowerupChance::Medium, 40, 6},
        {PowerupType::Bomb, PowerupChance::High, 65, 6},
        {PowerupType::Bomb, PowerupChance::VeryHigh, 100, 4},  // a sure offer comes more often
    };
    for (const Case& c : cases) {
        PowerupModel m;
        m.code = c.code;
        m.SpawnInterval = 12;
        const PowerupTiming t = PowerupSpawner::GetPowerupTiming(m, c.chance, 2);
        EXPECT_EQ(t.chance, c.percent) << ToString(c.code) << " " << ToString(c.chance);
        EXPECT_NEAR(t.tickRate, c.tickRate, 1e-4f) << ToString(c.code) << " " << ToString(c.chance);
    }
}

TEST(PowerupSpawner, PositionValidityAtTheDistanceLimits) {
    const std::vector<Vec2> player{{0, 0}};
    const std::vector<Vec2> pickups{{3, 0}};
    struct Case {
        Vec2 at;
        bool valid;
    };
    const Case cases[] = {
        {{0, 2.39f}, false},  {{0, 2.4f}, true},   // from the player
        {{3, 1.49f}, false},  {{-2.4f, 0}, true},  // from another pickup
        {{1.6f, 2.0f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PowerupSpawner::IsPositionValid(c.at, player, pickups), c.valid) << c.at.x << "," << c.at.y;
    EXPECT_TRUE(PowerupSpawner::IsPositionValid({0, 0}, {}, {})) << "an empty arena has room everywhere";
}

}  // namespace
}  // namespace lumen
