/*
 * Checks the named pilot grades and the filter that turns the autopilot's wished stick into what a
 * player of that grade would do. A filter is built from a grade and a seed and then fed one wish
 * per frame with the current time. The tests separate its two effects: a grade without aim error
 * shows the pure delay, and a grade without delay shows the pure error. The last test replays
 * whole runs to show that the seed alone decides the error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/PilotGrade.h"

namespace lumen {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Signed angle from a to b in degrees, from the cross and dot products, so neither vector needs
// unit length. From (1, 0) to (0, 1) the cross product is 1 and the dot product 0, which gives
// +90; the other way round gives -90.
float AngleBetween(Vec2 a, Vec2 b) {
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 57.29578f;
}

TEST(PilotGrade, GradesAreKnownByNameAndOnlyPerfectIsFlawless) {
    ASSERT_NE(PilotGrade::Find("perfect"), nullptr);
    EXPECT_TRUE(PilotGrade::Find("perfect")->IsPerfect());
    EXPECT_FALSE(PilotGrade::Find("human150")->IsPerfect());
    EXPECT_FLOAT_EQ(PilotGrade::Find("human300")->reactionSeconds, 0.3f);
    // Lookup is case-sensitive, and an unknown name yields null instead of a default grade.
    EXPECT_EQ(PilotGrade::Find("Perfect"), nullptr);
}

TEST(PilotGradeFilter, PerfectPassesEveryWishAtOnce) {
    PilotGradeFilter filter(*PilotGrade::Find("perfect"), 1);
    const Vec2 wishes[] = {{1, 0}, {0, -0.45f}, {0, 0}, {-0.7f, 0.7f}};
    double now = 0;
    for (Vec2 w : wishes) {
        const Vec2 out = filter.Apply(w, now += kStep);
        EXPECT_FLOAT_EQ(out.x, w.x);
        EXPECT_FLOAT_EQ(out.y, w.y);
    }
}

TEST(PilotGradeFilter, AWishReachesTheStickOnlyAfterTheReactionDelay) {
    PilotGradeFilter filter({"slow", 0.3f, 0.0f}, 1);
    // Steps of 0.1 s: left for 0.2 s, then up.
    const struct {
        double now;
        Vec2 wanted, expected;
    } steps[] = {
        {0.0, {-1, 0}, {0, 0}},   // nothing seen long enough yet: the stick rests
        {0.1, {-1, 0}, {0, 0}},
        {0.2, {0, 1}, {0, 0}},
        {0.3, {0, 1}, {-1, 0}},   // the first wish, exactly one delay old
        {0.4, {0, 1}, {-1, 0}},
        {0.5, {0, 1}, {0, 1}},    // the turn, a delay late
        {0.6, {0, 0}, {0, 1}},
    };
    // Each output is the newest wish at least 0.3 s old: at 0.5 that is the one made at 0.2, and
    // at 0.6 the one from 0.3, so the release to rest does not show yet.
    for (const auto& s : steps) {
        const Vec2 out = filter.Apply(s.wanted, s.now);
        EXPECT_NEAR(out.x, s.expected.x, 1e-6) << "at " << s.now;
        EXPECT_NEAR(out.y, s.expected.y, 1e-6) << "at " << s.now;
    }
}

TEST(PilotGradeFilter, AimErrorTurnsTheStickWithoutChangingItsPushAndDriftsSmoothly) {
    const PilotGrade grade{"shaky", 0.0f, 15.0f};
    PilotGradeFilter filter(grade, 42);
    float sumAbs = 0, largestJump = 0, previous = 0;
    const int steps = 6000;
    for (int i = 0; i < steps; ++i) {
        const Vec2 out = filter.Apply({0.45f, 0}, i * kStep);
        EXPECT_NEAR(out.Length(), 0.45f, 1e-5);
        const float error = AngleBetween({1, 0}, out);
        sumAbs += std::fabs(error);
        // The first frame has no predecessor to compare with, so it is left out of the jump.
        if (i > 0) largestJump = std::max(largestJump, std::fabs(error - previous));
        previous = error;
    }
    // A normal spread of 15 degrees has a mean absolute error of about 12; interpolating
    // between draws narrows it somewhat.
    EXPECT_GT(sumAbs / steps, 5.0f);
    EXPECT_LT(sumAbs / steps, 15.0f);
    EXPECT_LT(largestJump, 6.0f) << "the error jumps instead of drifting";
    // A resting stick stays at rest: no error can give it a direction.
    const Vec2 rest = filter.Apply({0, 0}, steps * kStep);
    EXPECT_EQ(rest.Length(), 0.0f);
}

TEST(PilotGradeFilter, TheSameSeedReplaysTheSameHandAndAnotherSeedDoesNot) {
    const PilotGrade grade = *PilotGrade::Find("human300");
    PilotGradeFilter a(grade, 7), b(grade, 7), c(grade, 8);
    bool differs = false;
    for (int i = 0; i < 300; ++i) {
        const Vec2 wish = Vec2::FromAngle(i * 3.0f);
        const Vec2 ra = a.Apply(wish, i * kStep), rb = b.Apply(wish, i * kStep), rc = c.Apply(wish, i * kStep);
        EXPECT_EQ(ra.x, rb.x);
        EXPECT_EQ(ra.y, rb.y);
        // Gathered over the whole run, because single frames may agree, such as those before the
        // first wish has passed the delay.
        differs = differs || std::fabs(ra.x - rc.x) > 1e-4f || std::fabs(ra.y - rc.y) > 1e-4f;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace lumen
