/*
 * Exercises enemies and the destruction border in a real stepped physics scene. Enemies are cloned
 * from their templates and launched, then meet trigger objects that are recognized by tag: the
 * arena, a weapon, the player's light and the border. The tests read position, scale, colour and
 * flags after set times, and count kills through the achievement event. Values on the level model
 * are set before Load, while speeds are changed on the live enemy.
 */
#include <memory>

#include "ArenaFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BorderOfDestruction.h"

namespace lumen::test {
namespace {

class BaseEnemyTest : public ArenaFixture {};

TEST_F(BaseEnemyTest, FliesAtItsSpeedTimesBothSpeedFactors) {
    Load();
    states->EnemyScaleSpeed = 0.2f;
    states->survivalSpeedRate = 1.15f;
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {0, 0}, {1, 0});
    // Set after the launch on purpose: the speed is read during flight, not fixed by StartMoving.
    // The distance after one second is 2 × 0.2 × 1.15 = 0.46.
    e.speed = 2;
    Seconds(1);
    EXPECT_NEAR(e.transform().position().x, 0.46f, 1e-3);
    EXPECT_NEAR(e.transform().position().y, 0, 1e-4);
}

TEST_F(BaseEnemyTest, TimeScaleZeroFreezesFlight) {
    Load();
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {0, 0}, {0, 1});
    Seconds(0.5f);
    const Vec2 before = e.transform().position();
    engine.time().timeScale = 0;
    Seconds(2);
    EXPECT_EQ(e.transform().position(), before);
}

TEST_F(BaseEnemyTest, GrowsFromHalfSizeOnLaunchAndShrinksLeavingTheArena) {
    level->enemyScaleRate = 1.5f;
    Load();
    AddArena(4);
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {0, 0}, {1, 0});
    // Half of the level's scale rate of 1.5, already in place before the first step. The growth to
    // the full 1.5 is over within 0.35 s.
    EXPECT_FLOAT_EQ(e.transform().localScale.x, 0.75f);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(e.transform().localScale.x, 1.5f);
    EXPECT_TRUE(e.enterArena);
    e.speed = 10;
    Seconds(0.9f);  // out of the arena at x ≈ 4
    EXPECT_FALSE(e.enterArena);
    // Outside the arena the enemy keeps 35% of its full size: 1.5 × 0.35 = 0.525.
    EXPECT_NEAR(e.transform().localScale.x, 0.525f, 1e-4);
    EXPECT_EQ(e.spMask->shape, e.outFrameSprite->shape);
}

TEST_F(BaseEnemyTest, WeaponContactDissolvesAndCountsAKill) {
    Load();
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {0, 0}, {1, 0});
    // The Ref turns false once the object is destroyed. Use it, not `e`, for the last check,
    // because `e` dangles by then.
    Ref<GameObject> handle = e.gameObject().ref();
    GameObject& bomb = scene->CreateObject("GO_Bomb");
    bomb.tag = "Player Weapon";
    // At 0.3 with a radius of 0.5 the bomb covers the enemy's start at the origin, so the contact
    // comes in the very first step.
    bomb.transform().localPosition = {0.3f, 0};
    bomb.AddComponent<CircleCollider2D>().radius = 0.5f;
    engine.Step();
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(kills, 1);
    const Vec2 at = e.transform().position();
    Seconds(0.1f);
    EXPECT_EQ(e.transform().position(), at) << "a dissolving enemy stays where it is";
    Seconds(0.5f);
    EXPECT_FALSE(handle) << "the dissolve removes it";
}

TEST_F(BaseEnemyTest, ClearingTheArenaKillsOnlyEnemiesInside) {
    Load();
    AddArena(4);
    BaseEnemy& inside = Launch("Enemies/GO_Enemy_Straight", {1, 0}, {0, 1});
    BaseEnemy& outside = Launch("Enemies/GO_Enemy_Straight", {6, 0}, {1, 0});
    // Slow enough that one step cannot carry either enemy across the rim at 4; they start at 1 and
    // 6.
    inside.speed = outside.speed = 0.1f;
    engine.Step();
    ASSERT_TRUE(inside.enterArena);
    ASSERT_FALSE(outside.enterArena);
    engine.bus().Publish(ClearEnemyOnArenaEvent{});
    EXPECT_TRUE(inside.isDead);
    EXPECT_FALSE(outside.isDead);
    EXPECT_EQ(kills, 1);
    engine.bus().Publish(ClearEnemyOnArenaEvent{});
    EXPECT_EQ(kills, 1) << "a dead enemy ignores later events";
}

TEST_F(BaseEnemyTest, DarkLevelsShowEnemiesOnlyInsideThePlayersLight) {
    level->theme = LevelTheme::DARK;
    Load();
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {-3, 0}, {1, 0});
    // Speed 3 for 0.75 s covers 2.25 units, from -3 to about -0.75 and then to about 1.5. The
    // light reaches from -1 to 1.
    e.speed = 3;
    GameObject& light = scene->CreateObject("GO_Light");
    light.tag = "Player Vision";
    light.AddComponent<CircleCollider2D>().radius = 1;
    engine.Step();
    EXPECT_EQ(e.spMask->color, e.darkModeInvisibleColor);
    EXPECT_FALSE(e.enterPlayerVision);
    Seconds(0.75f);  // x ≈ -0.75: inside
    EXPECT_TRUE(e.enterPlayerVision);
    EXPECT_EQ(e.spMask->color, e.darkModeColor);
    Seconds(0.75f);  // x ≈ 1.5: out again
    EXPECT_FALSE(e.enterPlayerVision);
    EXPECT_EQ(e.spMask->color, e.darkModeInvisibleColor);
}

class BorderTest : public ArenaFixture {
protected:
    BorderOfDestruction* border = nullptr;
    // The border is added while the scene is being built, then one step runs its first frame.
    // Until that step the outline cannot be relied on.
    void LoadWithBorder() {
        Load([this](Scene& s) {
            GameObject& go = s.CreateObject("Border");
            go.AddComponent<BoxCollider2D>();
            border = &go.AddComponent<BorderOfDestruction>();
        });
        engine.Step();
    }
};

TEST_F(BorderTest, BuildsA32By25OutlineAroundTheArena) {
    LoadWithBorder();
    EXPECT_TRUE(border->isReady);
    EXPECT_EQ(border->gameObject().name, "GO_Border_Destruction");
    EXPECT_EQ(border->gameObject().tag, "Border Destruction");
    ASSERT_NE(border->edgeCollider2D, nullptr);
    EXPECT_TRUE(border->edgeCollider2D->isTrigger);
    // The box that the object started with is switched off, so only the edge outline reports
    // contacts.
    EXPECT_FALSE(border->GetComponent<BoxCollider2D>()->enabled());
    const Rect b = border->edgeCollider2D->bounds();
    EXPECT_NEAR(b.width, 32, 1e-3);
    EXPECT_NEAR(b.height, 25, 1e-3);
}

TEST_F(BorderTest, DestroysEnemiesOnceTheyHaveCrossedTheLine) {
    LoadWithBorder();
    // The outline is 25 high around the origin, so its top edge lies at 12.5. At speed 5 the enemy
    // is near 12 after 0.4 s and near 14 after 0.8 s.
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {0, 10}, {0, 1});
    e.speed = 5;
    Ref<GameObject> handle = e.gameObject().ref();
    GameObject& other = scene->CreateObject("Drifter");
    other.tag = "Power Up";
    other.AddComponent<CircleCollider2D>().radius = 0.2f;
    // Placed right on the bottom edge so that it touches the border, then moved off it below. It
    // goes through the same touch and leave as the enemy, and only its tag differs.
    other.transform().localPosition = {0, -12.5f};
    Seconds(0.4f);
    EXPECT_TRUE(handle) << "not across the line yet";
    Seconds(0.4f);
    EXPECT_FALSE(handle) << "destroyed once it no longer touches the border";
    other.transform().localPosition = {0, -14};
    Seconds(0.1f);
    EXPECT_FALSE(other.IsDestroyed()) << "other tags pass";
    EXPECT_EQ(kills, 0) << "removal is no kill";
}

}  // namespace
}  // namespace lumen::test
