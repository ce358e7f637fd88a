/*
 * Runs the follower, zigzag, exploding and splitting enemies in a stepped engine and checks how
 * they turn, dash, blow up or split. A test loads a scene through the fixture, makes an enemy from
 * its prefab and sets the component's durations before StartMoving, so that the whole run uses
 * them. Simulated time passes through engine.Step and the Seconds helper, and the checks then
 * compare positions, headings and flags with values worked out from the speeds and durations.
 * Heading checks use AimError, which turns a target point into an angle difference.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "game/arena/EnemyExplosion.h"
#include "game/arena/ExplodeEnemy.h"
#include "game/arena/FollowPlayer.h"
#include "game/arena/SplitSeftEnemy.h"
#include "game/arena/ZigzagFollowPlayer.h"

namespace lumen::test {
namespace {

class EnemyVariantsTest : public ArenaFixture {
protected:
    /// Angle in degrees between the enemy's heading and the direction to `point`.
    static float AimError(const BaseEnemy& e, Vec2 point) {
        // The heading is the enemy's up axis. The point must differ from the enemy's own position,
        // because a zero vector has no direction to compare with.
        const Vec2 to = point - e.transform().position();
        return DeltaDegrees(e.transform().up().Angle(), to.Angle());
    }
};

TEST_F(EnemyVariantsTest, FollowerTurnsTowardThePlayerOnlyWhileFollowing) {
    Load();
    GameObject& player = AddPlayer({0, 3});
    BaseEnemy& e = *Make("Enemies/GO_Enemy_Follower", {-4, 0}).GetComponent<BaseEnemy>();
    auto* follow = e.GetComponent<FollowPlayer>();
    follow->followDuration = 1.0f;
    // A low speed keeps the enemy close to (-4, 0), so the direction to the player changes mainly
    // because the test moves the player.
    e.speed = 0.5f;
    e.StartMoving({1, 0});
    engine.Step();  // first frame: turns fully toward the player
    EXPECT_LT(AimError(e, player.transform().position()), 1.0f);
    EXPECT_TRUE(follow->ActiveFollow());

    // Seen from near (-4, 0), the player jumps from about 37° above the x axis to about 37° below
    // it. That is a turn of some 74°, so an error under 30° shows that the enemy really followed.
    player.transform().localPosition = {0, -3};
    Seconds(0.5f);
    EXPECT_LT(AimError(e, player.transform().position()), 30.0f) << "keeps turning after the player";
    // Together with the 0.5 s above this passes the follow time of 1 s by about 0.1 s.
    Seconds(0.6f);
    EXPECT_FALSE(follow->ActiveFollow());
    const float heading = e.transform().rotation();
    // The player crosses to the other side again, so any turning still going on would change the
    // stored heading.
    player.transform().localPosition = {0, 3};
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(e.transform().rotation(), heading) << "no turning after the follow time";
}

TEST_F(EnemyVariantsTest, FollowerWithoutFollowTimeStillAimsOnItsFirstFrame) {
    Load();
    GameObject& player = AddPlayer({0, 3});
    GameObject& go = Make("Enemies/GO_Enemy_Follower", {-4, 0});
    go.GetComponent<FollowPlayer>()->followDuration = 0;
    BaseEnemy& e = *go.GetComponent<BaseEnemy>();
    e.StartMoving({1, 0});
    // With a follow time of 0 the follow is already inactive before the first step, yet that step
    // must still aim the enemy once.
    EXPECT_FALSE(go.GetComponent<FollowPlayer>()->ActiveFollow());
    engine.Step();
    EXPECT_LT(AimError(e, player.transform().position()), 1.0f);
    const float heading = e.transform().rotation();
    player.transform().localPosition = {0, -3};
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(e.transform().rotation(), heading);
}

TEST_F(EnemyVariantsTest, FollowerTurnsAtAFifthOfItsRateWhileEnemiesAreSlowed) {
    Load();
    AddPlayer({0, 4});
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Follower", {0, 0}, {1, 0});
    auto* follow = e.GetComponent<FollowPlayer>();
    // The enemy must stay at the origin. If it flew on, the angle to the player would no longer be
    // exactly 90°.
    e.StopMoving();
    // This step uses up the first frame, which turns fully toward the player, so that the step
    // measured below turns at the normal rate.
    engine.Step();
    e.transform().SetRotation(-90);  // heading +x, the player is 90° to the left
    states->EnemyScaleSpeed = 0.2f;
    // At 60 steps a second, 6 × 0.2 / 60 = 0.02 of the 90° is turned, which is 1.8°, so the
    // heading goes from -90° to -88.2°.
    follow->rotationSpeed = 6;
    engine.Step();
    // One frame turns min(1, dt × 6 × 0.2) of the remaining 90°.
    EXPECT_NEAR(WrapDegrees(e.transform().rotation()), WrapDegrees(-90 + 90 * (6 * 0.2f / 60)), 1e-3);
}

TEST_F(EnemyVariantsTest, FollowerStopsWhenThePlayerDies) {
    Load();
    AddPlayer({0, 3});
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Follower", {-4, 0}, {1, 0});
    engine.Step();
    ASSERT_TRUE(e.GetComponent<FollowPlayer>()->ActiveFollow());
    // No step follows the event, so the follower has to react inside Publish itself and drop its
    // target there.
    engine.bus().Publish(PlayerDeadEvent{});
    EXPECT_FALSE(e.GetComponent<FollowPlayer>()->ActiveFollow());
    EXPECT_FALSE(e.GetComponent<FollowPlayer>()->target);
}

TEST_F(EnemyVariantsTest, ZigzagDashesItsNumberOfMovesThenFliesStraight) {
    // `moves` goes into numberOfMoves and `dashes` is the count expected from it: one more than
    // the number, so 2 gives 3 dashes, 0 still gives one and -1 gives none.
    struct Case {
        int moves;
        int dashes;
    };
    for (Case c : {Case{-1, 0}, Case{0, 1}, Case{2, 3}}) {
        Load();
        GameObject& player = AddPlayer({3, 0});
        GameObject& go = Make("Enemies/GO_Enemy_Zigzag", {-3, -3});
        auto* zig = go.GetComponent<ZigzagFollowPlayer>();
        zig->numberOfMoves = c.moves;
        // Three dashes of 0.5 s take 1.5 s, which leaves 4.5 s of the six-second loop for the
        // pauses between them.
        zig->stopAfterDuration = 0.5f;
        BaseEnemy& e = *go.GetComponent<BaseEnemy>();
        e.speed = 2;
        e.StartMoving({0, 1});
        int dashes = 0, dashesThatMoved = 0;
        bool wasMoving = false, movedThisDash = false;
        // Move the player between dashes so that each dash aims somewhere new.
        for (int frame = 0; frame < 60 * 6; ++frame) {
            // A dash is counted where `moving` changes from false to true, so one that lasts many
            // frames counts once.
            if (zig->moving && !wasMoving) {
                dashes++;
                movedThisDash = false;
                // The turn is about the origin, so the player stays 3 units from it and only the
                // direction changes.
                player.transform().localPosition = player.transform().localPosition.Rotated(70);
            }
            wasMoving = zig->moving;
            const Vec2 before = e.transform().position();
            engine.Step();
            // `moving` alone does not prove motion, so the position is compared across the step,
            // and each dash is credited at most once.
            if (wasMoving && !movedThisDash && (e.transform().position() - before).Length() > 1e-4f) {
                movedThisDash = true;
                dashesThatMoved++;
            }
        }
        EXPECT_EQ(dashes, c.dashes) << c.moves;
        EXPECT_EQ(dashesThatMoved, c.dashes) << "every dash moves the enemy";
        EXPECT_FALSE(e.isStopBaseMove) << "flies straight once the dashes are used up";
        const Vec2 before = e.transform().position();
        for (int frame = 0; frame < 30; ++frame) engine.Step();
        // The straight distance between the two points equals speed × time only if the heading
        // stayed the same for all 30 steps, so this also catches a late turn.
        EXPECT_NEAR((e.transform().position() - before).Length(), e.EffectiveSpeed() * 30 * Time::FixedStep, 1e-3) << c.moves;
        if (c.moves == -1) EXPECT_NEAR(e.transform().up().y, 1, 1e-4) << "keeps its launch heading";
    }
}

TEST_F(EnemyVariantsTest, ZigzagDashWaitsOnItsPointUntilTheDashTimeIsOver) {
    Load();
    AddPlayer({1, 0});
    GameObject& go = Make("Enemies/GO_Enemy_Zigzag", {0, 0});
    auto* zig = go.GetComponent<ZigzagFollowPlayer>();
    zig->stopAfterDuration = 1;
    BaseEnemy& e = *go.GetComponent<BaseEnemy>();
    e.speed = 4;
    e.StartMoving({0, 1});
    Seconds(0.5f);
    // `moving` covers the whole dash time: it stays true while the enemy already rests on the
    // point where the player stood.
    EXPECT_TRUE(zig->moving);
    EXPECT_NEAR(e.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(e.transform().position().y, 0, 1e-4);
    // This brings the total to 1.1 s, just past the dash time of 1 s.
    Seconds(0.6f);
    EXPECT_FALSE(zig->moving) << "pausing after the dash";
}

TEST_F(EnemyVariantsTest, ExplodingEnemyExplodesAfterItsDelayAndTheBlastKillsThenFades) {
    Load();
    GameObject& player = AddPlayer({5, 5});
    BaseEnemy& e = *Make("Enemies/GO_Enemy_Exploding", {1, 1}).GetComponent<BaseEnemy>();
    // With no speed the enemy stays at (1, 1), so the blast's position can be checked against that
    // point.
    e.speed = 0;
    auto* explode = e.GetComponent<ExplodeEnemy>();
    explode->explodeAfterDuration = 0.5f;
    int warnings = 0;
    explode->OnPrepareToExplode.push_back([&] { warnings++; });
    e.StartMoving({0, 1});
    // This is just past the 0.5 s delay, when the warning has been given but the explosion must
    // not exist yet.
    Seconds(0.55f);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(scene->Find("GO_Enemy_Explosion"), nullptr);
    Seconds(1.0f);
    GameObject* blast = scene->Find("GO_Enemy_Explosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(explode->exploded);
    EXPECT_TRUE(e.isDead) << "the enemy goes with its explosion";
    EXPECT_NEAR(blast->transform().position().x, 1, 1e-4);
    EXPECT_EQ(blast->tag, "Enemy");

    player.transform().localPosition = {1.8f, 1};  // inside the blast's 1.2 radius
    // The player now stands 0.8 from the blast's centre, and a step is needed for the contact to
    // reach its log.
    engine.Step();
    auto& log = player.GetComponent<ContactLog>()->entered;
    EXPECT_NE(std::find(log.begin(), log.end(), "Enemy"), log.end()) << "the blast touches the player";

    // The handle turns false once the object is gone, which the raw `blast` pointer cannot show.
    Ref<GameObject> handle = blast->ref();
    Seconds(0.5f);
    EXPECT_FALSE(blast->GetComponent<EnemyExplosion>()->IsLethal()) << "harmless while fading";
    Seconds(1.0f);
    EXPECT_FALSE(handle) << "gone after the fade";
}

TEST_F(EnemyVariantsTest, ExplodingEnemyGoneDuringItsWarningCreatesNoExplosion) {
    Load();
    for (bool killedByWeapon : {false, true}) {
        BaseEnemy& e = *Make("Enemies/GO_Enemy_Exploding").GetComponent<BaseEnemy>();
        e.speed = 0;
        auto* explode = e.GetComponent<ExplodeEnemy>();
        explode->explodeAfterDuration = 0.2f;
        int explodes = 0;
        // The counter goes in front of any handlers already in the list, so it runs before them.
        explode->OnExplode.insert(explode->OnExplode.begin(), [&] { explodes++; });
        e.StartMoving({0, 1});
        Seconds(0.5f);  // warned
        if (killedByWeapon) e.Dissolve();
        else scene->Destroy(e.gameObject());
        // In the test above the blast existed 1.05 s after the delay ended. Here 1.8 s pass after
        // the 0.2 s delay, so an explosion that was still coming would have shown up.
        Seconds(1.5f);
        EXPECT_EQ(explodes, 0) << killedByWeapon;
        EXPECT_EQ(scene->Find("GO_Enemy_Explosion"), nullptr);
    }
}

TEST_F(EnemyVariantsTest, SplittingEnemyReleasesFourSegmentsAtRightAnglesWithTheChildSpeed) {
    Load();
    BaseEnemy& e = *Make("Enemies/GO_Enemy_Splitting").GetComponent<BaseEnemy>();
    e.speed = 0;
    auto* split = e.GetComponent<SplitSeftEnemy>();
    split->splitAfterDuration = 0.3f;
    split->segmentSpeed = 4.5f;
    split->rotationAdd = 45;
    e.StartMoving({0, 1});  // heading up (0°)
    Seconds(1.35f);
    EXPECT_TRUE(split->spilited);
    // The headings run clockwise in quarter turns from the launch heading: Segment 1 goes up, 2
    // right, 3 down and 4 left.
    const Vec2 expected[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        GameObject* seg = scene->Find("Segment " + std::to_string(i + 1));
        ASSERT_NE(seg, nullptr) << i;
        BaseEnemy* b = seg->GetComponent<BaseEnemy>();
        EXPECT_EQ(b->speed, 4.5f);
        EXPECT_FALSE(b->isStopBaseMove);
        EXPECT_NEAR(seg->transform().up().x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(seg->transform().up().y, expected[i].y, 1e-4) << i;
    }
    auto segments = scene->FindWithTag("Enemy");
    // Other objects may carry the same tag, so the segments are picked by name. rfind with
    // position 0 tests whether the name starts with the prefix.
    EXPECT_EQ(std::count_if(segments.begin(), segments.end(),
                            [](GameObject* g) { return g->name.rfind("Segment ", 0) == 0; }),
              4);
    // A second call must leave the number of tagged objects as it was.
    split->Split();
    EXPECT_EQ(scene->FindWithTag("Enemy").size(), segments.size()) << "splits only once";
}

}  // namespace
}  // namespace lumen::test
