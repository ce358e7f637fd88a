// The player's light in a dark level, end to end: the light template against the real enemy
// templates, and the skin's light created by the player spawner.
#include <gtest/gtest.h>

#include "content/prefabs/PlayerLightPrefabs.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Player.h"
#include "game/player/PlayerSpawner.h"
#include "game/player/visuals/PlayerLightVision.h"
#include "tests/game/arena/ArenaFixture.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace lumen {
namespace {

class DarkLevelVisionTest : public test::ArenaFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, then the light template is added to its resources so that
        // Make can find it.
        ArenaFixture::SetUp();
        RegisterPlayerLightPrefabs(engine.resources());
    }
    // False for a missing caster as well as for a disabled one, so a test that cares about the
    // difference checks the pointer separately.
    static bool Shadow(const BaseEnemy& e) { return e.shadowCaster && e.shadowCaster->enabled(); }
};

TEST_F(DarkLevelVisionTest, EnemyIsLitInsideTheLightAndFaintOutsideIt) {
    // Set before Load, so the level's objects see the theme from the start.
    level->theme = LevelTheme::DARK;
    Load();
    AddArena();
    GameObject& light = Make(PlayerLightPrefabPaths::LIGHT);
    Seconds(1);  // the light has opened
    // Measured after the opening, since the timings below depend on the final radius.
    const float reach = light.GetComponent<CircleCollider2D>()->WorldRadius();

    BaseEnemy& e = Launch("Enemies/GO_Enemy_Straight", {-4.5f, 0}, {1, 0});
    e.speed = 2;
    engine.Step();
    ASSERT_NE(e.shadowCaster, nullptr) << "enemies carry a shadow polygon";
    EXPECT_FALSE(e.enterPlayerVision);
    EXPECT_EQ(e.spMask->color, e.darkModeInvisibleColor);
    EXPECT_TRUE(Shadow(e)) << "dark levels switch the shadow on";
    const Color faint = e.darkModeInvisibleColor;
    // Alpha times the sum of the channels serves as a rough brightness; a colour check alone would
    // accept an enemy that is fully transparent.
    EXPECT_GT(faint.a * (faint.r + faint.g + faint.b), 0.1f) << "outside the light the enemy is faint, not gone";

    // From x = -4.5 at 2 units per second the enemy covers 5 - reach and arrives at x = 0.5 -
    // reach, half a unit inside the near edge.
    Seconds((4.5f - reach + 0.5f) / 2);  // well inside the light's edge
    EXPECT_TRUE(e.enterPlayerVision);
    EXPECT_EQ(e.spMask->color, e.darkModeColor);
    EXPECT_TRUE(Shadow(e));
    const Color lit = e.darkModeColor;
    EXPECT_GT(lit.a * (lit.r + lit.g + lit.b), faint.a * (faint.r + faint.g + faint.b)) << "brighter in the light";

    // Another 2 * reach takes it to x = reach + 0.5, half a unit beyond the far edge. The shadow
    // is now off, although it was on before the enemy first entered: the exit switches it, not
    // merely being outside.
    Seconds((2 * reach) / 2);  // past the far edge
    EXPECT_FALSE(e.enterPlayerVision);
    EXPECT_EQ(e.spMask->color, e.darkModeInvisibleColor);
    EXPECT_FALSE(Shadow(e)) << "leaving the light switches the shadow off";
}

TEST_F(DarkLevelVisionTest, LightLevelsKeepTheNormalLookAndNoShadow) {
    level->theme = LevelTheme::LIGHT;
    Load();
    AddArena();
    Make(PlayerLightPrefabPaths::LIGHT);
    Seconds(1);
    BaseEnemy& e = Launch("Enemies/GO_Enemy_Follower", {-1, 0}, {1, 0});
    // Standing still, the enemy remains inside the light for the whole wait. The vision flag is
    // still set on a light level, but colour and shadow do not react to it.
    e.speed = 0;
    Seconds(0.5f);
    EXPECT_TRUE(e.enterPlayerVision);
    EXPECT_EQ(e.spMask->color, e.normalColor);
    EXPECT_FALSE(Shadow(e));
}

TEST(DarkLevelSpawnerTest, SkinLightComesWithThePlayerOnDarkLevelsAndFollowsIt) {
    for (LevelTheme theme : {LevelTheme::DARK, LevelTheme::LIGHT}) {
        playertest::World w;
        RegisterPlayerLightPrefabs(w.engine.resources());
        w.level->theme = theme;
        auto skin = playertest::Skin("lit", "Lit", true);
        skin->lightPrefab = PlayerLightPrefabPaths::LIGHT;
        // Registered under the path World already used for its default skin, and before the
        // spawner starts, so the spawner picks the skin that carries a light.
        w.engine.resources().AddAsset("Players/Skins/default", skin);
        BuildPlayerSpawner(w.scene(), {1, 0.5f});
        w.engine.Step();
        w.Publish(GameEventType::PLAYER_SPAWN);
        w.engine.Step();

        auto* spawner = w.scene().FindObjectOfType<PlayerSpawner>();
        ASSERT_NE(spawner, nullptr);
        GameObject* lightGo = spawner->playerLightObject.Get();
        if (theme == LevelTheme::LIGHT) {
            // Either outcome is accepted: no light object at all, or one that is inactive.
            EXPECT_TRUE(!lightGo || !lightGo->activeInHierarchy()) << "no light on light levels";
            continue;
        }
        ASSERT_NE(lightGo, nullptr);
        auto* vision = lightGo->GetComponent<PlayerLightVision>();
        ASSERT_NE(vision, nullptr);
        Player* player = spawner->SpawnedPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(vision->Target(), &player->transform());
        EXPECT_EQ(vision->levelDataModel, w.level) << "cloned through the scene's container";
        // Moved directly and without steering input, so after one frame the light can only be at
        // {-1, -1} by following its target.
        player->transform().SetPosition({-1, -1});
        w.engine.Step();
        EXPECT_EQ(lightGo->transform().position(), Vec2(-1, -1));
        EXPECT_FALSE(player->IsDead()) << "the light's trigger is no enemy to the player";

        player->Dead();
        // Death releases the target within the call, with no frame stepped in between.
        EXPECT_EQ(vision->Target(), nullptr);
    }
}

}  // namespace
}  // namespace lumen
