// Powerups on the real level scene: the pick-up handler, timed effects against the pause,
// the shield, the bomb's reach and where pickups may appear.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/services/Analytics.h"
#include "game/arena/BaseEnemy.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/BasePowerup.h"
#include "game/objectives/MyPowerupSpawnStep.h"
#include "game/objectives/MyPowerupSpawnerStep.h"
#include "game/objectives/PowerupSpawner.h"
#include "game/objectives/PoweupShield.h"
#include "game/objectives/PowerupCountdownRing.h"
#include "game/player/Player.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

// Applies powerups in an emptied arena and reads their effect from the time scale, the enemies,
// the shield and the shared counters. PlayQuiet strips level 1, waits for the player and steps
// past the start of spawning, so later timings and counts come from the test's own actions. A
// powerup gets in by two routes: Take publishes the pick-up event directly, while the tests of
// placement, taking and expiry have PowerupSpawner put a real pickup in the arena, and some then
// move the player onto it. GameTime follows the time scale, so under slow time it advances more
// slowly than the steps do.
class PowerupScenario : public LevelScenario {
protected:
    // Level 1 without its waves or its own powerups: only what a test adds is in the arena.
    void PlayQuiet(uint64_t seed = 5) {
        Play(1, seed);
        auto& level = *GameGlobalState::levels[0];
        // These edits go into the shared level model and must come before the steps below, which
        // run past START_LEVEL_SPAWN.
        level.waveTimings = std::vector<std::shared_ptr<WaveModel>>{};
        level.powerups.clear();
        StepUntil([this] { return player() != nullptr; }, 3);
        engine().StepSeconds(1.0f);  // past START_LEVEL_SPAWN
    }
    Player* player() { return scene().FindObjectOfType<Player>(); }
    // Returns a copy, so a test can change a duration without altering the loaded asset. If the
    // asset is missing, the EXPECT records the failure and a default model is returned, which
    // spares the caller a null pointer.
    std::shared_ptr<PowerupModel> Model(const char* name) {
        auto m = engine().resources().GetAsset<PowerupModel>(std::string("Powerups/") + name);
        EXPECT_TRUE(m) << name;
        return m ? std::make_shared<PowerupModel>(*m) : std::make_shared<PowerupModel>();
    }
    // The position matters for powerups that act around the spot where they were picked up, such
    // as the bomb; the others can leave it at the origin.
    void Take(const std::shared_ptr<PowerupModel>& m, Vec2 at = {}) {
        GameObject& go = scene().CreateObject("Picked");
        go.transform().SetPosition(at);
        engine().bus().Publish(TakePowerUpEvent{m, &go.transform()});
    }
    // Held by handle: a dead enemy dissolves and is removed a moment later.
    Ref<BaseEnemy> Enemy(Vec2 at, Vec2 heading = {}) {
        const Prefab* p = engine().resources().GetPrefab("Enemies/GO_Enemy_Straight");
        EXPECT_TRUE(p);
        GameObject& go = scene().Instantiate(*p, nullptr, &scene().container());
        go.transform().SetPosition(at);
        auto* enemy = go.GetComponent<BaseEnemy>();
        // A zero heading, the default, skips StartMoving and leaves the enemy standing where it
        // was put.
        if (heading.LengthSquared() > 0) enemy->StartMoving(heading);
        return enemy->SelfRef<BaseEnemy>();
    }
    // An empty handle means the enemy has already been removed, which counts as dead. It is tested
    // first so that Get() is not followed on a missing object.
    static bool Dead(const Ref<BaseEnemy>& e) { return !e || e.Get()->isDead; }
    double GameTime() { return engine().time().time; }
};

TEST_F(PowerupScenario, SecondSlowTimeExtendsTheFirstByAThird) {
    PlayQuiet();
    int starts = 0, ends = 0;
    double endedAt = -1;
    auto s = engine().bus().Subscribe<StartPowerupApplyEvent>([&](const StartPowerupApplyEvent&) { ++starts; });
    auto e = engine().bus().Subscribe<EndPowerupApplyEvent>([&](const EndPowerupApplyEvent&) {
        ++ends;
        endedAt = GameTime();
    });
    auto slow = Model("SlowTime");
    // A third of 6 s is 2 s, so a second take should move the end from 6 s to 8 s of game time
    // after the first.
    slow->applyDuration = 6;
    const double t0 = GameTime();
    Take(slow);
    // Two seconds of game time at scale 0.2 need about 10 s of steps, hence the generous limit.
    ASSERT_TRUE(StepUntil([&] { return GameTime() - t0 >= 2.0; }, 30));
    EXPECT_NEAR(engine().time().timeScale, 0.2f, 1e-4f);
    Take(slow);
    // About 6 s of game time are left, which is some 30 s of steps at scale 0.2; the limit of 60
    // leaves room for that.
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }, 60));
    // The second take extends the running effect: it must publish neither a new start nor an end
    // of its own.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    // One step of slowed game time is the resolution of the countdown.
    EXPECT_NEAR(endedAt - t0, 8.0, 0.2 / 60 * 2);
    engine().StepFrames(30);
    EXPECT_NEAR(engine().time().timeScale, 1.0f, 1e-4f);
    engine().bus().Unsubscribe<StartPowerupApplyEvent>(s);
    engine().bus().Unsubscribe<EndPowerupApplyEvent>(e);
}

TEST_F(PowerupScenario, PauseDuringSlowTimeResumesSlow) {
    PlayQuiet();
    Take(Model("SlowTime"));
    engine().StepFrames(10);
    ASSERT_NEAR(engine().time().timeScale, 0.2f, 1e-4f);
    Publish(GameEventType::PAUSE_GAME);
    engine().StepFrames(30);
    // The pause wins over slow time and stops the clock completely.
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    Publish(GameEventType::RESUME_GAME);
    engine().StepFrames(30);
    // Resuming must bring back the slowed scale of 0.2, not the normal 1, because the effect has
    // not run out.
    EXPECT_NEAR(engine().time().timeScale, 0.2f, 1e-4f);
}

TEST_F(PowerupScenario, ShieldAbsorbsOneHitOnly) {
    PlayQuiet();
    Take(Model("Shield"));
    engine().StepFrames(2);
    auto* shield = scene().FindObjectOfType<PoweupShield>();
    ASSERT_TRUE(shield);
    ASSERT_TRUE(shield->isActive);
    // The enemy starts 2.5 units to the right and heads left, towards the player at the centre.
    // The second one later comes from the opposite side.
    Ref<BaseEnemy> first = Enemy({2.5f, 0}, {-1, 0});
    // There may be several countdown rings, so the shield's own is picked out by its code.
    PowerupCountdownRing* badge = nullptr;
    for (auto* ring : scene().FindObjectsOfType<PowerupCountdownRing>())
        if (ring->code == PoweupShield::COUNTDOWN_CODE) badge = ring;
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->Running()) << "the HUD shows the shield's time left";
    ASSERT_TRUE(StepUntil([&] { return Dead(first); }, 3));
    EXPECT_FALSE(player()->IsDead());
    EXPECT_FALSE(shield->isActive);
    // The shield is inactive as soon as the hit lands, but its ring is given one more step to
    // follow.
    engine().Step();
    EXPECT_FALSE(badge->Running()) << "a broken shield has no time left";
    Ref<BaseEnemy> second = Enemy({-2.5f, 0}, {1, 0});
    ASSERT_TRUE(StepUntil([&] { return player()->IsDead(); }, 3));
    // An enemy that strikes the unshielded player survives the hit, unlike the first one, which
    // died on the shield.
    EXPECT_FALSE(Dead(second));
}

TEST_F(PowerupScenario, BombClearsOnlyWithinItsReach) {
    PlayQuiet();
    // The blast is centred on the pickup, not on the player. far2 ends up at (0, 2), nearer the
    // arena's centre than near1 at (1, -2), yet it must survive. The distances of 1.0 and 1.6
    // against 3.2 and 4.0 place the reach between 1.6 and 3.2.
    const Vec2 at{0, -2};
    // Still enemies around the blast: two inside its reach, two beyond it.
    Ref<BaseEnemy> near1 = Enemy(at + Vec2{1.0f, 0});
    Ref<BaseEnemy> near2 = Enemy(at + Vec2{0, 1.6f});
    Ref<BaseEnemy> far1 = Enemy(at + Vec2{-3.2f, 0});
    Ref<BaseEnemy> far2 = Enemy(at + Vec2{0, 4.0f});
    engine().StepFrames(2);
    Take(Model("Bomb"), at);
    engine().StepSeconds(1.0f);
    EXPECT_TRUE(Dead(near1));
    EXPECT_TRUE(Dead(near2));
    EXPECT_FALSE(Dead(far1));
    EXPECT_FALSE(Dead(far2));
}

TEST_F(PowerupScenario, ClearEnemiesTakesEveryEnemyInTheArena) {
    PlayQuiet();
    Ref<BaseEnemy> a = Enemy({2.5f, 0}, {0, 1});
    Ref<BaseEnemy> b = Enemy({-2.5f, 1}, {0, -1});
    engine().StepFrames(5);  // both are inside the arena by now
    // Taken at (0, -2), at least 3.2 units from where both enemies started. The bomb test spares
    // an enemy at that distance, so these deaths show an effect that is not bound to the bomb's
    // reach.
    Take(Model("ClearEnemies"), {0, -2});
    engine().StepFrames(2);
    EXPECT_TRUE(Dead(a));
    EXPECT_TRUE(Dead(b));
}

// The player stands at the centre; every placed pickup keeps its distance from the player and
// from the pickups already in the arena, on several seeds.
TEST_F(PowerupScenario, PickupsKeepTheirDistance) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        PlayQuiet(seed);
        auto* spawner = scene().FindObjectOfType<PowerupSpawner>();
        ASSERT_TRUE(spawner);
        const Vec2 p = player()->transform().position();
        for (int i = 0; i < 4; ++i) {
            spawner->Spawn(Model("Shield"));
            engine().Step();
        }
        std::vector<Vec2> placed;
        for (GameObject* go : scene().FindWithTag("Power Up")) placed.push_back(go->transform().position());
        ASSERT_EQ(placed.size(), 4u) << "seed " << seed;
        // Starting j at i + 1 compares each pair once, which makes 6 pairs for 4 pickups.
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_GE(Vec2::Distance(placed[i], p), PowerupSpawner::MIN_PLAYER_DISTANCE) << "seed " << seed;
            // Length() is the distance from the origin, so this check takes the arena to be
            // centred there.
            EXPECT_LE(placed[i].Length(), states().arenaRadius) << "seed " << seed;
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_GE(Vec2::Distance(placed[i], placed[j]), PowerupSpawner::MIN_POWERUP_DISTANCE)
                    << "seed " << seed;
        }
        // Ends this seed's run before the next one starts. The spawner found above belongs to the
        // old scene, which is why it is looked up afresh in each round.
        app.reset();
    }
}

TEST_F(PowerupScenario, APickupIsTakenOnceAndCounted) {
    PlayQuiet();
    auto* spawner = scene().FindObjectOfType<PowerupSpawner>();
    ASSERT_TRUE(spawner);
    spawner->Spawn(Model("Bounty"));
    engine().Step();
    auto* pickup = scene().FindObjectOfType<BasePowerup>();
    ASSERT_TRUE(pickup);
    // Carry the player onto it, then past it and back.
    Player* p = player();
    const Vec2 spot = pickup->transform().position();
    // Moving the player onto the pickup tests the real contact, which Take would bypass.
    p->transform().SetPosition(spot);
    engine().StepFrames(3);
    p->transform().SetPosition({0, 0});
    engine().StepFrames(3);
    // Coming back to the same spot must not take the pickup again: the counters and the analytics
    // log below have to stay at one.
    p->transform().SetPosition(spot);
    engine().StepFrames(3);
    EXPECT_EQ(states().starTaken, 1);
    EXPECT_EQ(states().powerupsTaken, 1);
    int logged = 0;
    // All three fields have to match, so other analytics entries do not disturb the count.
    for (const auto& entry : scene().container().Resolve<Analytics>()->Entries())
        if (entry.event == "Powerup" && entry.parameter == "Powerup_Name" && entry.value == "Bounty") ++logged;
    EXPECT_EQ(logged, 1);
}

// Authored sequences can place a given powerup or start the schedules; a step without its
// target takes no time and does nothing.
TEST_F(PowerupScenario, SequenceStepsPlaceAndSchedule) {
    PlayQuiet();
    auto* spawner = scene().FindObjectOfType<PowerupSpawner>();
    auto& seq = scene().CreateObject("FB_Authored").AddComponent<FeedbackSequence>();
    auto& place = seq.AddStep<MyPowerupSpawnStep>();
    // This step gets a Spawner but no Powerup, and its duration stays 0: a placing step needs
    // both.
    auto& idle = seq.AddStep<MyPowerupSpawnStep>();
    idle.Spawner = spawner->SelfRef<PowerupSpawner>();
    auto& schedule = seq.AddStep<MyPowerupSpawnerStep>();
    EXPECT_EQ(place.Duration(), 0.0f);
    EXPECT_EQ(schedule.Duration(), 0.0f);
    place.Spawner = spawner->SelfRef<PowerupSpawner>();
    place.Powerup = Model("Bounty");
    schedule.Spawner = spawner->SelfRef<PowerupSpawner>();
    EXPECT_EQ(place.Duration(), 1.0f);
    EXPECT_EQ(idle.Duration(), 0.0f);
    EXPECT_EQ(schedule.Duration(), 1.0f);
    // The schedules need an offer: a bomb for sure, soon.
    auto& level = *GameGlobalState::levels[0];
    // Set before Play, because the schedule step reads the level's offer only once the sequence
    // runs.
    level.PowerupDelayInitial = 0;
    level.powerups = {{Model("Bomb"), PowerupChance::VeryHigh}};
    seq.Play();
    engine().StepFrames(2);
    EXPECT_TRUE(scene().Find("Power_Bounty"));
    engine().StepSeconds(1.6f);
    EXPECT_TRUE(scene().Find("Power_Bomb"));
}

// A pickup warns through its last two seconds, every frame, then goes and cannot be taken.
TEST_F(PowerupScenario, APickupWarnsThenExpires) {
    PlayQuiet();
    auto* spawner = scene().FindObjectOfType<PowerupSpawner>();
    auto shield = Model("Shield");
    // With 3 s on show, the last two seconds begin at 1 s, so nothing may warn in the first 0.9 s.
    shield->showUpDuration = 3;
    spawner->Spawn(shield);
    auto* pickup = scene().FindObjectOfType<BasePowerup>();
    ASSERT_TRUE(pickup);
    int warnings = 0;
    pickup->onAlmostDone.push_back([&warnings] { ++warnings; });
    engine().StepSeconds(0.9f);
    EXPECT_EQ(warnings, 0);
    engine().StepSeconds(1.0f);  // 1.9 s: into the last two seconds
    // The warning stretch has lasted 0.9 s by now, about 54 frames at 60 a second; 50 leaves a few
    // frames of slack.
    EXPECT_GE(warnings, 50);
    EXPECT_FALSE(pickup->isDissolve);
    // This brings the total to 3.1 s, just past the 3 s on show.
    engine().StepSeconds(1.2f);
    EXPECT_TRUE(pickup->isDissolve);
    const Vec2 spot = pickup->transform().position();
    player()->transform().SetPosition(spot);
    engine().StepFrames(3);
    EXPECT_EQ(states().powerupsTaken, 0);
    // Besides the counter, the effect itself must be absent: no shield object may have been
    // created.
    EXPECT_EQ(scene().FindObjectOfType<PoweupShield>(), nullptr);
}

// The ember skin brings a shield along: its start attachment hands one over as a pick-up.
TEST_F(PowerupScenario, TheEmberSkinStartsBehindAShield) {
    Play(1);
    // The skin has to be chosen before the player appears. That is why this test calls Play and
    // not PlayQuiet, which would already wait for the player.
    GameSaver::SelectSkin("ember");
    ASSERT_TRUE(StepUntil([this] { return player() != nullptr; }, 3));
    engine().StepFrames(3);
    auto* shield = scene().FindObjectOfType<PoweupShield>();
    ASSERT_TRUE(shield);
    EXPECT_TRUE(shield->isActive);
    EXPECT_EQ(shield->target.Get(), &player()->gameObject());
}

TEST_F(PowerupScenario, LeavingTheLevelEndsSlowTime) {
    PlayQuiet();
    Take(Model("SlowTime"));
    Take(Model("InverseMovement"));  // its end reaches for the player while the scene goes
    engine().StepFrames(5);
    ASSERT_TRUE(player()->inverseMovement);
    std::vector<std::string> sources;
    // A value that no real event would send, so a missing event cannot pass for a scale of 1.
    float lastScale = -1;
    // Subscribed just before the scene is loaded, so that only the time scale changes made while
    // leaving are recorded.
    auto id = engine().bus().Subscribe<TimeScaleEvent>([&](const TimeScaleEvent& e) {
        sources.push_back(e.source);
        lastScale = e.timeScale;
    });
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Level"));
    // Removed before the checks, since a failed ASSERT returns at once and the callback writes to
    // local variables.
    engine().bus().Unsubscribe<TimeScaleEvent>(id);
    ASSERT_FALSE(sources.empty());
    // The last word must come from the powerup and set the scale to 1; otherwise the next scene
    // would start slowed.
    EXPECT_EQ(sources.back(), "powerup");
    EXPECT_EQ(lastScale, 1.0f);
}

}  // namespace
}  // namespace lumen
