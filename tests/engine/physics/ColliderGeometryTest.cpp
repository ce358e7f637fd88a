/*
 * Checks how collider shapes follow the transforms of their objects and parents, and what the
 * world's point, circle and contact queries find. Each test builds a small scene through
 * PhysicsFixture, then asks a collider or the world directly or runs engine.Step() first. The step
 * matters for IsTouching(), GetContacts() and the journal, which report the contacts it found,
 * while the overlap queries read shapes as they stand. The arena and border tests use edge
 * colliders as hollow outlines and switch off the filled shape they come from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace lumen::test {
namespace {

using Lines = std::vector<std::string>;

class ColliderGeometryTest : public PhysicsFixture {};

// ---- circle scale ---------------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    Vec2 parentScale;
    Vec2 localScale;
    float radius;
    float worldRadius;
};

class CircleScaleTest : public PhysicsFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CircleScaleTest, RadiusFollowsTheLargerAxisOfTheLossyScale) {
    const ScaleCase& c = GetParam();
    // The zone sits at its parent's local origin, so its world centre stays at (3, 0) whatever the
    // scales are.
    GameObject& parent = Object("parent", {3, 0});
    parent.transform().localScale = c.parentScale;
    GameObject& zone = Circle("zone", {0, 0}, c.radius, true, &parent);
    zone.transform().localScale = c.localScale;
    auto& circle = *zone.GetComponent<CircleCollider2D>();
    // The factor is the larger absolute axis of parent scale times local scale: ThroughParent
    // gives (3, 2), so 0.5 * 3 = 1.5, and MirroredAxis takes 4 from -4, so 2.
    EXPECT_NEAR(circle.WorldRadius(), c.worldRadius, 1e-5f);

    // A tiny probe just inside and just outside that radius, on the shorter axis.
    GameObject& inside = Circle("inside", {3, c.worldRadius - 0.02f}, 0.01f, false);
    // With WiderThanTall the rim is at 1.5: the first probe sits at y = 1.48 and touches, the
    // second ends at -1.51 and misses by 0.01. A circle squashed to 0.5 in y would miss both.
    GameObject& outside = Circle("outside", {3, -c.worldRadius - 0.02f}, 0.01f, false);
    engine.Step();
    EXPECT_TRUE(world().IsTouching(circle, *inside.GetComponent<Collider>()));
    EXPECT_FALSE(world().IsTouching(circle, *outside.GetComponent<Collider>()));
}

INSTANTIATE_TEST_SUITE_P(Scales, CircleScaleTest,
                         ::testing::Values(ScaleCase{"Unscaled", {1, 1}, {1, 1}, 0.5f, 0.5f},
                                           ScaleCase{"Uniform", {1, 1}, {2, 2}, 0.5f, 1.0f},
                                           ScaleCase{"WiderThanTall", {1, 1}, {3, 1}, 0.5f, 1.5f},
                                           ScaleCase{"MirroredAxis", {1, 1}, {1, -4}, 0.5f, 2.0f},
                                           ScaleCase{"ThroughParent", {2, 2}, {1.5f, 1}, 0.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- box rotation ---------------------------------------------------------------------------

TEST_F(ColliderGeometryTest, BoxTurnsWithItsObjectAndItsParents) {
    GameObject& parent = Object("parent", {0, 0});
    parent.transform().localRotation = 45;
    GameObject& wall = Object("wall", {0, 0}, &parent);
    wall.transform().localRotation = 45;  // 90 in the world: the long side is vertical
    auto& box = wall.AddComponent<BoxCollider2D>();
    box.size = {4, 1};
    box.isTrigger = true;

    // Turned by 90 degrees the 4 x 1 box covers |x| <= 0.5 and |y| <= 2. An unturned box would
    // swap the two answers.
    EXPECT_TRUE(box.OverlapPoint({0.3f, 1.9f}));
    EXPECT_FALSE(box.OverlapPoint({1.9f, 0.3f}));
    const ColliderShape shape = box.WorldShape();
    EXPECT_NEAR(shape.rotation(), 90, 1e-3f);
    EXPECT_NEAR(shape.bounds.width, 1, 1e-4f);
    EXPECT_NEAR(shape.bounds.height, 4, 1e-4f);

    GameObject& above = Circle("above", {0, 2.3f}, 0.4f, false);
    GameObject& beside = Circle("beside", {1.0f, 0}, 0.4f, false);
    // The first circle reaches down to y = 1.9, 0.1 inside the top end; the second starts at x =
    // 0.6, 0.1 clear of the side.
    engine.Step();
    EXPECT_TRUE(world().IsTouching(box, *above.GetComponent<Collider>()));
    EXPECT_FALSE(world().IsTouching(box, *beside.GetComponent<Collider>()));
}

TEST_F(ColliderGeometryTest, BoxOffsetIsInLocalSpace) {
    GameObject& go = Object("go", {1, 0});
    go.transform().localRotation = 90;
    go.transform().localScale = {2, 2};
    auto& box = go.AddComponent<BoxCollider2D>();
    box.offset = {1, 0};
    // The offset (1, 0) is scaled to (2, 0), turned to (0, 2) and added to the position (1, 0).
    // The second point, (3, 0), is where the centre would be without the turn.
    EXPECT_TRUE(box.OverlapPoint({1, 2}));  // local +x is world +y, doubled
    EXPECT_FALSE(box.OverlapPoint({3, 0}));
}

// ---- edges ----------------------------------------------------------------------------------

class ArenaRingTest : public PhysicsFixture {
protected:
    CircleCollider2D* disc = nullptr;
    EdgeCollider2D* ring = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        // The arena disc: radius 1 scaled to 4; its ring is an edge trigger traced from it.
        GameObject& arena = Object("arena", {0, 0});
        arena.transform().localScale = {4, 4};
        disc = &arena.AddComponent<CircleCollider2D>();
        disc->radius = 1;
        disc->SetEnabled(false);
        GameObject& edge = Object("ring", {0, 0});
        ring = &edge.AddComponent<EdgeCollider2D>();
        // Scale and radius are set by now, since the outline is traced from them: 1 * 4 gives a
        // ring of radius 4.
        ring->SetFromCircle(*disc);
        ring->isTrigger = true;
        Probe(edge);
    }
};

TEST_F(ArenaRingTest, OnlyWhatCrossesTheRingTouchesIt) {
    GameObject& centre = Circle("centre", {0, 0}, 0.5f, false);
    Circle("near_rim", {3.3f, 0}, 0.5f, false);  // inside, 0.2 short of the rim
    Circle("crossing", {0, -4}, 0.5f, false);
    Circle("outside", {-5, 0}, 0.5f, false);
    engine.Step();
    // The crossing circle spans y = -4.5 to -3.5 and so meets the rim at 4. The centre and
    // near_rim circles lie wholly inside it and stay silent.
    EXPECT_EQ(journal.Take(), (Lines{"ring enter crossing", "crossing enter ring"}));
    EXPECT_EQ(world().OverlapCircle({0, 0}, 3.9f).size(), 3u) << "the three filled circles inside; not the ring";
    // Queries put the oldest collider first, so an enabled disc would be returned here instead of
    // the centre circle.
    EXPECT_EQ(world().OverlapPoint({0, 0}), centre.GetComponent<Collider>()) << "the disabled disc is not there";
}

TEST_F(ArenaRingTest, RingPointsLieOnTheDiscOutlineAndItIsClosed) {
    // 64 segments need 65 points, the first one repeated to close the loop. The assertion also
    // keeps front() and back() from running on an empty vector.
    ASSERT_EQ(ring->points.size(), 65u);
    EXPECT_EQ(ring->points.front(), ring->points.back());
    for (Vec2 p : ring->WorldShape().points) EXPECT_NEAR(p.Length(), 4, 1e-4f);
}

TEST_F(ArenaRingTest, ABodyLeavingTheArenaEntersAndExitsTheRingOnce) {
    GameObject& enemy = Circle("enemy", {0, 0}, 0.3f, true);
    // x runs from 0 to 7.9. The enemy touches the rim from about 3.7 to 4.3, a band wider than the
    // 0.1 step, so no step can jump across it.
    for (int i = 0; i < 80; ++i) {
        enemy.transform().localPosition = {0.1f * i, 0};
        engine.Step();
    }
    EXPECT_EQ(journal.Take(), (Lines{"ring enter enemy", "enemy enter ring", "ring exit enemy", "enemy exit ring"}));
}

/// Destroys enemies that stop touching its edge, like the field border of a level.
class DestroyOnExit : public Component {
public:
    int destroyed = 0;
    void OnTriggerExit(Collider& other) override {
        if (!other.CompareTag("Enemy")) return;
        scene().Destroy(other.gameObject());
        ++destroyed;
    }
};

TEST_F(ColliderGeometryTest, ABorderOutlineDestroysEnemiesOnceTheyAreFullyOut) {
    // A unit box scaled to 32 x 25, outlined by a closed edge through its corners.
    GameObject& border = Object("border", {0, 0});
    border.transform().localScale = {32, 25};
    auto& box = border.AddComponent<BoxCollider2D>();
    auto& edge = border.AddComponent<EdgeCollider2D>();
    // The corners are computed in local space, and the transform that box and edge share scales
    // them to x = +-16 and y = +-12.5.
    const Vec2 o = box.offset, h = box.size * 0.5f;
    edge.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}, {o.x - h.x, o.y - h.y}};
    edge.isTrigger = true;
    box.SetEnabled(false);
    auto& killer = border.AddComponent<DestroyOnExit>();

    GameObject& enemy = Circle("enemy", {14, 0}, 0.5f, true);
    enemy.tag = "Enemy";
    GameObject& other = Circle("other", {-14, 0}, 0.5f, true);
    // Turns false once the enemy is destroyed, so the loop can check it before touching the object
    // again.
    Ref<GameObject> enemyRef = enemy.ref();
    for (int i = 1; i <= 40; ++i) {
        if (enemyRef) enemyRef->transform().localPosition = {14 + 0.1f * i, 0};
        other.transform().localPosition = {-14 - 0.1f * i, 0};
        engine.Step();
        // At i = 16 the enemy spans x = 15.1 to 16.1 and still meets the line at 16. From i = 26
        // on its left side is at 16.1 or beyond, so the contact has ended.
        if (i == 16) {
            EXPECT_TRUE(enemyRef) << "still touching the line at x = 15.6";
        }
    }
    EXPECT_FALSE(enemyRef) << "past x = 16.5 it no longer touches and is gone";
    EXPECT_EQ(killer.destroyed, 1);
    EXPECT_FALSE(other.IsDestroyed()) << "other tags pass";
    EXPECT_EQ(journal.Count("enemy exit border"), 1);
}

// ---- queries --------------------------------------------------------------------------------

TEST_F(ColliderGeometryTest, QueriesUseCurrentShapesAndCreationOrder) {
    GameObject& big = Circle("big", {0, 0}, 2, true);
    Box("box", {1, 0}, {1, 1}, 0, false);
    Circle("far", {10, 0}, 1, false);
    auto& edge = Object("line", {0, 0}).AddComponent<EdgeCollider2D>();
    edge.points = {{-5, 3}, {5, 3}};

    EXPECT_EQ(world().OverlapPoint({1, 0}), big.GetComponent<Collider>()) << "the oldest of the two";
    EXPECT_EQ(world().OverlapPointAll({1, 0}).size(), 2u);
    big.transform().localPosition = {-5, 0};  // moved since the last step: queries see it
    EXPECT_EQ(world().OverlapPointAll({1, 0}).size(), 1u);

    std::vector<std::string> names;
    // The query circle reaches up to y = 3.1 and so meets the line at 3. The big circle now ends
    // at x = -3 and the far one starts at 9, both out of reach.
    for (Collider* c : world().OverlapCircle({0, 1}, 2.1f)) names.push_back(c->gameObject().name);
    EXPECT_EQ(names, (Lines{"box", "line"}));
}

TEST_F(ColliderGeometryTest, ContactsAreListedPerCollider) {
    GameObject& zone = Circle("zone", {0, 0}, 2, true);
    GameObject& b = Circle("b", {1, 0}, 0.5f, false);
    // Created after b but placed to its left, so the expected order follows creation and not
    // position or name.
    GameObject& a = Circle("a", {-1, 0}, 0.5f, false);
    engine.Step();
    const auto contacts = world().GetContacts(*zone.GetComponent<Collider>());
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0], b.GetComponent<Collider>());
    EXPECT_EQ(contacts[1], a.GetComponent<Collider>());
}

}  // namespace
}  // namespace lumen::test
