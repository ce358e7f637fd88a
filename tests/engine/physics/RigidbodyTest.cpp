/*
 * Checks what a Rigidbody2D changes for the colliders of its object and children: who hears a
 * callback, which pairs may touch, and how velocity moves them over stepped frames. The contact
 * tests place overlapping shapes, so that bodies, layers or the simulated flag decide the outcome
 * rather than distance. A change to one of these is followed by engine.Step() before contacts are
 * checked, since the step works out the pairs again.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace lumen::test {
namespace {

using Lines = std::vector<std::string>;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ChildCollidersReportToTheBodysObjectToo) {
    GameObject& player = Object("player", {0, 0});
    player.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    // The player has a body and a probe but no collider, so a line from it can come only through
    // the shield's collider.
    Probe(player);
    GameObject& shield = Circle("shield", {0, 0}, 1, true, &player);
    auto& shieldCollider = *shield.GetComponent<Collider>();
    EXPECT_EQ(shieldCollider.attachedRigidbody(), player.GetComponent<Rigidbody2D>());
    Circle("enemy", {1.2f, 0}, 0.5f, true);
    engine.Step();
    // The shield hears first, then the object that carries its body. The enemy's line names the
    // shield, the collider it met, not the body's object.
    EXPECT_EQ(journal.Take(), (Lines{"shield enter enemy", "player enter enemy", "enemy enter shield"}));
}

TEST_F(RigidbodyTest, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject& player = Circle("player", {0, 0}, 0.5f, false);
    player.AddComponent<Rigidbody2D>();
    GameObject& light = Circle("light", {0, 0}, 2, true, &player);
    GameObject& twin = Object("twin", {5, 0});  // two colliders on an object without a body
    twin.AddComponent<CircleCollider2D>().isTrigger = true;
    twin.AddComponent<BoxCollider2D>();
    engine.Step();
    // The twin carries no probe, so the empty journal speaks for the player and its light; the
    // twin's pair is checked through IsTouching() below.
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(world().IsTouching(*player.GetComponent<Collider>(), *light.GetComponent<Collider>()));
    EXPECT_FALSE(world().IsTouching(*twin.GetComponent<CircleCollider2D>(), *twin.GetComponent<BoxCollider2D>()));
}

struct BodyCase {
    const char* name;
    // Decides whether the type after it counts: when false, no body is added and the type is
    // filler. The player's flag works the same way.
    bool zoneBody;
    RigidbodyType2D zoneType;
    bool playerBody;
    RigidbodyType2D playerType;
    bool touch;
};

class BodyRuleTest : public PhysicsFixture, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyRuleTest, OnlyTwoStaticBodiesIgnoreEachOther) {
    const BodyCase& c = GetParam();
    GameObject& zone = Circle("zone", {0, 0}, 1, true);
    if (c.zoneBody) zone.AddComponent<Rigidbody2D>().bodyType = c.zoneType;
    GameObject& player = Circle("player", {0.5f, 0}, 0.5f, false);
    if (c.playerBody) player.AddComponent<Rigidbody2D>().bodyType = c.playerType;
    engine.Step();
    EXPECT_EQ(world().IsTouching(*zone.GetComponent<Collider>(), *player.GetComponent<Collider>()), c.touch);
}

using T = RigidbodyType2D;
// A collider without a body does not count as a static body, which is why StaticAndNone touches
// and StaticAndStatic does not.
INSTANTIATE_TEST_SUITE_P(Bodies, BodyRuleTest,
                         ::testing::Values(BodyCase{"NoBodies", false, T::Static, false, T::Static, true},
                                           BodyCase{"StaticAndNone", true, T::Static, false, T::Static, true},
                                           BodyCase{"StaticAndStatic", true, T::Static, true, T::Static, false},
                                           BodyCase{"StaticAndKinematic", true, T::Static, true, T::Kinematic, true},
                                           BodyCase{"KinematicAndKinematic", true, T::Kinematic, true, T::Kinematic, true},
                                           BodyCase{"DynamicAndNone", false, T::Static, true, T::Dynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, LayersSetToIgnoreEachOtherNeverTouch) {
    constexpr int EnemyLayer = 8;
    engine.Service<PhysicsSystem>().IgnoreLayerCollision(EnemyLayer, EnemyLayer);
    GameObject& a = Circle("a", {0, 0}, 0.5f, true);
    GameObject& b = Circle("b", {0.5f, 0}, 0.5f, true);
    GameObject& zone = Circle("zone", {0, 0.5f}, 0.5f, true);
    a.layer = b.layer = EnemyLayer;
    engine.Step();
    EXPECT_FALSE(world().IsTouching(*a.GetComponent<Collider>(), *b.GetComponent<Collider>()));
    EXPECT_TRUE(world().IsTouching(*a.GetComponent<Collider>(), *zone.GetComponent<Collider>()));

    b.layer = 0;  // moved off the layer: the pair starts
    engine.Step();
    EXPECT_TRUE(world().IsTouching(*a.GetComponent<Collider>(), *b.GetComponent<Collider>()));
    // The point lies about 0.14 from a's centre and 0.41 from the other two, inside all three
    // circles of radius 0.5. The mask with bit 8 cleared then drops a, while b is on layer 0 by
    // now.
    EXPECT_EQ(world().OverlapPointAll({0.1f, 0.1f}).size(), 3u);
    EXPECT_EQ(world().OverlapPointAll({0.1f, 0.1f}, ~(1u << EnemyLayer)).size(), 2u) << "queries by layer mask";
}

TEST_F(RigidbodyTest, SwitchingSimulationOffEndsTheBodysContacts) {
    Circle("zone", {0, 0}, 1, true);
    GameObject& player = Circle("player", {0.5f, 0}, 0.5f, false);
    auto& rb = player.AddComponent<Rigidbody2D>();
    engine.Step();
    journal.Take();
    rb.simulated = false;
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone exit player", "player exit zone"}));
    // The point is inside both circles, so a count of 1 means the zone alone is found.
    EXPECT_TRUE(world().OverlapPointAll({0.5f, 0}).size() == 1u) << "queries skip it too";
    rb.simulated = true;
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));
}

TEST_F(RigidbodyTest, VelocityMovesNonStaticBodiesOverGameTime) {
    GameObject& mover = Object("mover", {0, 0});
    auto& rb = mover.AddComponent<Rigidbody2D>();
    rb.velocity = {3, 0};
    rb.angularVelocity = 90;
    GameObject& wall = Object("wall", {0, 0});
    auto& fixed = wall.AddComponent<Rigidbody2D>();
    fixed.bodyType = RigidbodyType2D::Static;
    fixed.velocity = {3, 0};

    // Sixty frames make one second of game time here: 3 units at velocity 3 and a quarter turn at
    // 90 degrees per second. The static body has the same velocity and must stay.
    engine.StepFrames(60);
    EXPECT_NEAR(rb.position().x, 3, 1e-3f);
    EXPECT_NEAR(rb.rotation(), 90, 1e-2f);
    EXPECT_EQ(fixed.position(), (Vec2{0, 0}));

    engine.time().timeScale = 0;  // paused: game time stands still
    engine.StepFrames(10);
    EXPECT_NEAR(rb.position().x, 3, 1e-3f);
}

TEST_F(RigidbodyTest, AMovingBodyCarriesItsTriggersThroughAZone) {
    Circle("zone", {0, 0}, 1, true);
    GameObject& player = Circle("player", {-3, 0}, 0.5f, false);
    player.AddComponent<Rigidbody2D>().velocity = {6, 0};
    // The circles touch while |x| <= 1.5 and the body moves 0.1 per frame, so it cannot skip the
    // zone between two frames.
    engine.StepFrames(60);  // to x = 3
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone", "zone exit player", "player exit zone"}));
}

}  // namespace
}  // namespace lumen::test
