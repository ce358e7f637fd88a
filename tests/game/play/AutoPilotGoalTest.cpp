#include <gtest/gtest.h>

#include "game/play/AutoPilot.h"

namespace lumen {
namespace {

// The goal layer against the danger search, on a bare autopilot (no scene): player at the
// centre of an arena of radius 4, moving at 5 units/s.
TEST(AutoPilotGoal, HeadsForTheGoalWhenTheWayIsClear) {
    AutoPilot pilot;
    pilot.goal = {{2.5f, 0}, 0, 4};
    const Vec2 steer = pilot.ChooseSteering({0, 0}, 5, 4);
    ASSERT_GT(steer.Length(), 0.1f);
    EXPECT_GT(steer.x / steer.Length(), 0.95f);
}

TEST(AutoPilotGoal, AGoalAtHandIsNotOvershotByStandingStill) {
    // The look-ahead reaches far past a goal half a unit away; still the pilot moves onto it.
    AutoPilot pilot;
    pilot.goal = {{0, 0.5f}, 0, 4};
    const Vec2 steer = pilot.ChooseSteering({0, 0}, 5, 4);
    EXPECT_GT(steer.y, 0.1f);
}

TEST(AutoPilotGoal, DangerOnTheWayOutweighsTheGoal) {
    AutoPilot pilot;
    pilot.goal = {{2.5f, 0}, 0, 4};
    // An enemy coming straight down the line to the goal.
    pilot.threats.push_back({{1.2f, 0}, {-3, 0}, 0.2f});
    const Vec2 steer = pilot.ChooseSteering({0, 0}, 5, 4);
    EXPECT_LT(steer.x, 0.5f * steer.Length()) << "it does not run into the enemy";
}

TEST(AutoPilotGoal, InsideTheGoalItStaysPut) {
    AutoPilot pilot;
    pilot.goal = {{0.2f, 0}, 0.45f, 4};  // the player is already within reach
    const Vec2 steer = pilot.ChooseSteering({0, 0}, 5, 4);
    EXPECT_LT(steer.Length(), 0.5f);
}

}  // namespace
}  // namespace lumen
