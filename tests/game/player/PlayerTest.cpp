/*
 * Exercises the player from its spawner to its death inside a real engine loop. Spawn builds the
 * spawner, lets it start, publishes PLAYER_SPAWN and returns the cloned player; tests then drive
 * it with events on the bus, step frames, and look at the player's state and at what the recorder
 * collected. Steering input is remembered by the player, so one PlayerMoveEvent keeps acting until
 * another replaces it. Anything that decides which skin is used has to be in place before Spawn
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/feedback/FeedbackSequence.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PowerupModel.h"
#include "game/player/Player.h"
#include "game/player/PlayerShieldOnStart.h"
#include "game/player/PlayerSpawner.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace lumen {
namespace {

using playertest::Skin;

class PlayerTest : public ::testing::Test {
protected:
    playertest::World w;

    // The first frame lets the spawner start and choose its skin, the second lets the new player
    // start. Returns null when no object is tagged "Player".
    Player* Spawn(Vec2 at = {}) {
        BuildPlayerSpawner(w.scene(), at);
        w.engine.Step();
        w.Publish(GameEventType::PLAYER_SPAWN);
        w.engine.Step();
        auto players = w.scene().FindWithTag("Player");
        return players.empty() ? nullptr : players.front()->GetComponent<Player>();
    }
    /// Steers with `input` for `seconds` of real time from the centre; returns the displacement.
    Vec2 Drive(Player& p, Vec2 input, float seconds) {
        // Starting from the origin makes the final position equal to the displacement. The input
        // stays active after the return, so a test that needs the player at rest must publish a
        // zero move.
        p.transform().SetPosition({});
        w.engine.bus().Publish(PlayerMoveEvent{input});
        w.engine.StepSeconds(seconds);
        return p.transform().position();
    }
    // A trigger of radius 0.2 with the "Enemy" tag and a kinematic body, so it stays where it is
    // put and physics does not push it.
    GameObject& Enemy(Vec2 at) {
        GameObject& go = w.scene().CreateObject("GO_Enemy");
        go.tag = "Enemy";
        go.transform().localPosition = at;
        go.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        auto& c = go.AddComponent<CircleCollider2D>();
        c.isTrigger = true;
        c.radius = 0.2f;
        return go;
    }
};

TEST_F(PlayerTest, SpawnsTheStoredSkinAtTheSpawner) {
    // Stored before Spawn, because the spawner reads the selection when it starts.
    GameSaver::SelectSkin("neon");
    Player* p = Spawn({1.5f, -2});
    ASSERT_NE(p, nullptr);
    // The object name comes from the skin's display name with spaces turned into underscores, not
    // from its code "neon".
    EXPECT_EQ(p->gameObject().name, "GO_Player_Neon_Blue_Star");
    EXPECT_EQ(p->gameObject().tag, "Player");
    EXPECT_NEAR(p->transform().position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(p->transform().position().y, -2.0f, 1e-5f);
    EXPECT_EQ(w.rec.Count("spawn"), 1);
    EXPECT_EQ(p->levelStates, w.states) << "the player is cloned through the scene's container";
    EXPECT_FLOAT_EQ(p->activeSpeed, PlayerModel{}.defaultSpeed);
}

TEST_F(PlayerTest, UnknownOrEmptyStoredSkinFallsBackToTheDefaultAndStoresIt) {
    for (const char* stored : {"", "retired_skin"}) {
        playertest::World fresh;
        // Follows the fresh world, whose constructor reloads GameSaver. The spawner must both use
        // the default and write it back, so the stale code does not survive.
        GameSaver::SelectSkin(stored);
        BuildPlayerSpawner(fresh.scene());
        fresh.engine.Step();
        auto* spawner = fresh.scene().FindObjectOfType<PlayerSpawner>();
        ASSERT_TRUE(spawner && spawner->selectedSkin) << stored;
        EXPECT_EQ(spawner->selectedSkin->code, "default") << stored;
        EXPECT_EQ(GameSaver::SelectingSkin(), "default") << stored;
    }
}

TEST_F(PlayerTest, BoundSkinListWinsOverTheResourceFolder) {
    auto only = std::make_shared<std::vector<std::shared_ptr<SkinItemModel>>>(
        std::vector<std::shared_ptr<SkinItemModel>>{Skin("bound", "Bound One", true)});
    // Bound before Spawn so the list is there when the spawner starts. The resource folder still
    // holds the world's two skins, yet the single bound one is used.
    w.engine.projectContainer().BindId("PLAYER_VARIANTS", only);
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().name, "GO_Player_Bound_One");
}

TEST_F(PlayerTest, OtherCodesAndAMissingTemplateSpawnNothing) {
    BuildPlayerSpawner(w.scene());
    w.engine.Step();
    w.Publish(GameEventType::PLAYER_RESPAWN);
    w.Publish(GameEventType::START_TIMER);
    EXPECT_TRUE(w.scene().FindWithTag("Player").empty());

    auto* spawner = w.scene().FindObjectOfType<PlayerSpawner>();
    // The skin is swapped after the spawner has chosen, so its prefab path is first looked up in
    // SpawnPlayer. A path without a template must give null and no PlayerSpawnEvent.
    spawner->selectedSkin = Skin("ghost", "Ghost", false, "Players/GO_Player_Missing");
    EXPECT_EQ(spawner->SpawnPlayer(), nullptr);
    EXPECT_EQ(w.rec.Count("spawn"), 0);
}

TEST_F(PlayerTest, SteeringIsSymmetricAndDampsSmallDeflections) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    // Widened so the rim does not cut short the 10 units travelled per second.
    w.states->arenaRadius = 100;
    p->ChangeSpeed(10);
    struct Case {
        Vec2 input;
        Vec2 perSecond;
    };
    // Speed follows the size of the deflection: 0.6 gives the full 6 units per second, but a small
    // 0.3 gives 2.636 instead of 3. Opposite inputs must give exactly mirrored results.
    const Case cases[] = {
        {{1, 0}, {10, 0}},        {{-1, 0}, {-10, 0}},       {{0, 1}, {0, 10}},
        {{0, -1}, {0, -10}},      {{0.3f, 0}, {2.636f, 0}},  {{-0.3f, 0}, {-2.636f, 0}},
        {{0.6f, 0}, {6, 0}},      {{0, -0.6f}, {0, -6}},     {{-0.7071f, -0.7071f}, {-7.071f, -7.071f}},
    };
    for (const Case& c : cases) {
        const Vec2 moved = Drive(*p, c.input, 1.0f);
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.01f) << c.input.x << "," << c.input.y;
        EXPECT_NEAR(moved.y, c.perSecond.y, 0.01f) << c.input.x << "," << c.input.y;
    }
    for (float a = 0.05f; a <= 1.0f; a += 0.05f) {
        // Compared exactly, without a tolerance, so damping that treats negative axes differently
        // fails here even when the driven distances look right.
        EXPECT_EQ(Player::SteeringVector({-a, -a}, false), -Player::SteeringVector({a, a}, false)) << a;
    }
}

TEST_F(PlayerTest, InverseMovementAndRealTimeSteering) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    w.states->arenaRadius = 100;
    p->ChangeSpeed(10);
    // The flag flips the direction only; the distance stays 10. Each Drive starts from the centre
    // again, so the two runs do not add up.
    p->InverseMovement(true);
    EXPECT_NEAR(Drive(*p, {1, 0}, 1.0f).x, -10, 0.01f);
    p->InverseMovement(false);
    w.engine.time().timeScale = 0;  // a frozen or slowed game does not slow the player
    EXPECT_NEAR(Drive(*p, {1, 0}, 1.0f).x, 10, 0.01f);
}

TEST_F(PlayerTest, StaysInsideTheArena) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    // The whole body stays inside, so the centre stops one player radius short of the arena's
    // edge.
    const float limit = w.states->arenaRadius - p->playerRadius;
    EXPECT_NEAR(p->playerRadius, 0.22f, 1e-5f);
    // Three seconds are enough to reach the rim from the centre. The dot product of 1 shows that
    // the clamp pulls the player straight back towards the centre without sliding it sideways.
    for (Vec2 dir : {Vec2{1, 0}, Vec2{-0.6f, 0.8f}, Vec2{0, -1}}) {
        const Vec2 end = Drive(*p, dir, 3.0f);
        EXPECT_NEAR(end.Length(), limit, 1e-3f);
        EXPECT_NEAR(Vec2::Dot(end.Normalized(), dir.Normalized()), 1.0f, 1e-3f);
    }
    // Pushed beyond the rim from outside: put back on the inner circle, same direction.
    w.engine.bus().Publish(PlayerMoveEvent{{}});
    p->transform().SetPosition({0, 9});
    w.engine.Step();
    EXPECT_NEAR(p->transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(p->transform().position().y, limit, 1e-4f);
}

TEST_F(PlayerTest, DiesOnceOnEnemyContact) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    // Placed on top of the player, so the very next frame reports the contact.
    GameObject& enemy = Enemy({0, 0});
    w.engine.Step();
    EXPECT_TRUE(p->IsDead());
    EXPECT_EQ(w.rec.Count("dead"), 1);
    EXPECT_EQ(w.rec.AchievementCount(AchievementConstants::PLAYER_DEAD), 1);
    EXPECT_FALSE(p->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(p->dissolveFB->IsPlaying());
    ASSERT_FALSE(w.haptics.History().empty());
    EXPECT_EQ(w.haptics.History().back().preset, HapticPreset::RigidImpact);

    // A second contact and the input afterwards change nothing.
    w.scene().Destroy(enemy);
    Enemy({0, 0});
    p->Dead();
    w.engine.bus().Publish(PlayerMoveEvent{{1, 0}});
    w.engine.StepFrames(30);
    EXPECT_EQ(w.rec.Count("dead"), 1);
    EXPECT_NEAR(p->transform().position().x, 0, 1e-5f) << "a dead player does not steer";
}

TEST_F(PlayerTest, CannotDieOnceTheLevelIsDecidedOrWhileHidden) {
    struct Case {
        const char* name;
        GameState state;
        bool hide;
    };
    for (const Case c : {Case{"won", GameState::Win, false}, Case{"lost", GameState::Fail, false},
                         Case{"hidden", GameState::Playing, true}}) {
        playertest::World fresh;
        BuildPlayerSpawner(fresh.scene());
        fresh.engine.Step();
        fresh.Publish(GameEventType::PLAYER_SPAWN);
        fresh.engine.Step();
        // Changed after the player exists and before the enemy appears, so the only thing in the
        // way of the death is the state under test.
        fresh.states->ChangeGameState(c.state);
        if (c.hide) fresh.engine.bus().Publish(PlayerHideEvent{});
        GameObject& enemy = fresh.scene().CreateObject("GO_Enemy");
        enemy.tag = "Enemy";
        enemy.AddComponent<CircleCollider2D>().isTrigger = true;
        fresh.engine.Step();
        // Looked up by type, because hiding changes the tag and a search for "Player" would miss
        // the hidden case.
        auto* p = fresh.scene().FindObjectOfType<Player>();
        EXPECT_FALSE(p->IsDead()) << c.name;
        // The contact above and this direct call must both be refused, so the check belongs to
        // Dead itself and not only to the collision.
        p->Dead();
        EXPECT_FALSE(p->IsDead()) << c.name;
        EXPECT_EQ(fresh.rec.Count("dead"), 0) << c.name;
    }
}

TEST_F(PlayerTest, HideTakesThePlayerOutOfPlayButItStillSteers) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    // The handler runs inside Publish, so tag, collider and feedback can be checked without
    // stepping a frame.
    w.engine.bus().Publish(PlayerHideEvent{});
    EXPECT_TRUE(p->IsHide());
    EXPECT_EQ(p->gameObject().tag, "Player Hidden");
    EXPECT_FALSE(p->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(p->hidingFB->IsPlaying());
    w.engine.bus().Publish(PlayerMoveEvent{{1, 0}});
    w.engine.StepFrames(10);
    EXPECT_GT(p->transform().position().x, 0);
}

TEST_F(PlayerTest, IgnoresInputWhilePausingButNotAfterTheEnd) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    w.states->ChangeGameState(GameState::Pausing);
    w.engine.bus().Publish(PlayerMoveEvent{{1, 0}});
    w.engine.StepFrames(10);
    // The event is dropped, not kept for later: the stored input is still zero, and the player
    // moves after the pause only through the new event below.
    EXPECT_EQ(p->_input, Vec2{});
    EXPECT_EQ(p->transform().position(), Vec2{});

    w.states->ChangeGameState(GameState::Win);
    w.engine.bus().Publish(PlayerMoveEvent{{0, 1}});
    w.engine.StepFrames(10);
    EXPECT_GT(p->transform().position().y, 0);
}

TEST_F(PlayerTest, BeginnerMovesAreReported) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    p->ChangeSpeed(6);
    // Drops the events of spawning, so the counts cover the moves below alone.
    w.rec.Clear();
    w.engine.bus().Publish(PlayerMoveEvent{{}});
    EXPECT_EQ(w.rec.AchievementCount(AchievementConstants::FIRST_MOVE), 0) << "a zero input is no move";
    w.engine.bus().Publish(PlayerMoveEvent{{1, 0}});
    w.engine.Step();
    EXPECT_EQ(w.rec.AchievementCount(AchievementConstants::FIRST_MOVE), 1);
    ASSERT_EQ(w.rec.AchievementCount(AchievementConstants::DISTANCE_MOVE), 1);
    // At speed 6 one frame of 1/60 s covers 0.1 units, reported as a whole number of hundredths.
    EXPECT_EQ(w.rec.achievements.back().EventValue, 10) << "100 x 6/60 units";

    // Once the beginner phase is stored as complete, neither the first move nor the distance is
    // reported any more.
    GameSaver::CompleteBeginner();
    w.rec.Clear();
    w.engine.bus().Publish(PlayerMoveEvent{{1, 0}});
    w.engine.StepFrames(3);
    EXPECT_TRUE(w.rec.achievements.empty());
}

TEST_F(PlayerTest, ThemeColoursAndMaterials) {
    Player* p = Spawn();
    ASSERT_NE(p, nullptr);
    struct Case {
        LevelTheme theme;
        Color arena;
        Color expected;
        bool darkMaterial;
    };
    const Color authored = p->defaultColor;
    // The theme decides first: a DARK level uses the dark colour and material even with a white
    // arena. Only on a LIGHT level does the arena's brightness pick the colour, and the material
    // stays the default there.
    const Case cases[] = {
        {LevelTheme::LIGHT, {1, 1, 1, 1}, authored, false},
        {LevelTheme::LIGHT, {0.2f, 0.2f, 0.2f, 1}, p->darkArenaColor, false},
        {LevelTheme::LIGHT, {0.5f, 0.5f, 0.5f, 1}, p->darkArenaColor, false},  // grey 0.5 counts as dark
        {LevelTheme::DARK, {1, 1, 1, 1}, p->darkModeColor, true},
    };
    for (const Case& c : cases) {
        auto next = std::make_shared<LevelDataModel>();
        next->theme = c.theme;
        next->arenaColor = c.arena;
        w.engine.bus().Publish(LevelModelChangeEvent{w.level, next});
        EXPECT_EQ(p->spMask->color, c.expected);
        EXPECT_EQ(p->spMask->sharedMaterial, c.darkMaterial ? p->darkModeMaterial : p->defaultMaterial);
    }
}

TEST_F(PlayerTest, ShieldOnStartIsHandedOverOnTheFirstFrame) {
    auto shield = std::make_shared<PowerupModel>();
    shield->code = PowerupType::Shield;
    std::vector<TakePowerUpEvent> taken;
    // Subscribed before the component is created, so an event sent too early would be caught by
    // the emptiness check below.
    w.engine.bus().Subscribe<TakePowerUpEvent>([&](const TakePowerUpEvent& e) { taken.push_back(e); });
    GameObject& go = w.scene().CreateObject("GO_Shield_On_Start");
    go.AddComponent<PlayerShieldOnStart>().shield = shield;
    EXPECT_TRUE(taken.empty());
    // Two frames, so a component that hands over its shield every frame would be caught by the
    // count of one.
    w.engine.StepFrames(2);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].powerup, shield);
    EXPECT_EQ(taken[0].position, &go.transform());
}

}  // namespace
}  // namespace lumen
