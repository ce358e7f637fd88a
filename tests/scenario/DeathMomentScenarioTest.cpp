// The moment of death on the shipped first level: the world slows to a stop, the enemy that
// hit is ringed, the fail card waits for it, the world behind the card stays calm, and a retry
// puts the player back in control at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/arena/EnemySpawner.h"
#include "game/play/DeathMoment.h"
#include "game/player/Player.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

// DieStandingStill has to run before the other helpers are used, because it boots the game and
// loads the level they search. They look objects up anew on each call, so the only scene object
// kept as a member is killer, held through a Ref because the enemy may be gone by the time it is
// checked.
class DeathMomentScenario : public LevelScenario {
protected:
    Ref<GameObject> killer;
    int hits = 0;

    /// Plays level 1 standing still in the middle until the first wave kills the player.
    void DieStandingStill() {
        // The retry test dies twice on one fixture; a count left over from the first death would
        // satisfy the wait below at once.
        hits = 0;
        Play(1);
        engine().bus().Subscribe<PlayerDeadEvent>([this](const PlayerDeadEvent& e) {
            killer = e.killer;
            ++hits;
        });
        ASSERT_TRUE(StepUntil([&] { return hits > 0; }, 25.0f)) << "the first wave aims through the centre";
    }
    DeathMoment& Moment() { return *scene().FindObjectOfType<DeathMoment>(); }
    LevelFailUI* Card() { return scene().FindObjectOfType<LevelFailUI>(); }
    std::string Clock() {
        GameObject* go = scene().Find("TXT_Countdown");
        return go ? go->GetComponent<TextLabel>()->text : "";
    }
    /// World steps from now until a held arrow key moves the player of a new attempt.
    int StepsToControl(int limit) {
        // Right goes down before the first step so that the count includes any delay in taking up
        // input. The key is still held on return, so the caller has to release it.
        engine().input().PushKey({"Right", true});
        const Player* seen = nullptr;
        float startX = 0;
        for (int step = 1; step <= limit; ++step) {
            engine().Step();
            const Player* p = scene().FindObjectOfType<Player>();
            if (!p || p->IsDead()) continue;
            // A player seen for the first time only sets the starting point, so being placed by a
            // spawn is not mistaken for steering. If the new player appears in step 3 and moves in
            // step 4, the result is 4. The dead player of the old attempt never gets here.
            if (p != seen) {
                seen = p;
                startX = p->transform().position().x;
            }
            if (p->transform().position().x > startX + 1e-4f) return step;
        }
        return -1;
    }
};

TEST_F(DeathMomentScenario, TheWorldSlowsToAStopTheKillerIsRingedAndOnlyThenTheCardComes) {
    DieStandingStill();
    ASSERT_TRUE(killer) << "the death names the enemy that hit";
    const std::string clockAtHit = Clock();
    float last = engine().time().timeScale;
    int steps = 0;
    // The small tolerance keeps rounding in the summed time from costing an extra step. The scale
    // is compared with the previous step's value, so even a brief speeding up fails.
    for (; Moment().SinceHit() < DeathMoment::STOP_SECONDS - 1e-4f; ++steps) {
        EXPECT_EQ(Card(), nullptr) << "no card before the world has stopped (step " << steps << ")";
        engine().Step();
        const float now = engine().time().timeScale;
        EXPECT_LE(now, last + 1e-6f) << "the world only slows";
        last = now;
    }
    // One pass is one step, at 60 steps per second. If SinceHit ran on the slowed clock, reaching
    // STOP_SECONDS would take far more steps than this.
    EXPECT_NEAR(steps, DeathMoment::STOP_SECONDS * 60, 1) << "the slowdown takes its time in real time";
    EXPECT_NEAR(engine().time().timeScale, DeathMoment::STOP_SCALE, 0.01f);
    SpriteRenderer* mark = Moment().Mark();
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(mark->color.a, 0.9f) << "the ring is fully shown by the time the card comes";
    // The killer may already have been destroyed, and then there is no position to compare the
    // ring with.
    if (GameObject* k = killer.Get(); k && !k->IsDestroyed()) {
        EXPECT_LT(Vec2::Distance(mark->transform().position(), k->transform().position()), 1e-3f);
    }
    ASSERT_TRUE(StepUntil([&] { return Card() != nullptr; }, 0.1f)) << "the card comes right after";
    EXPECT_EQ(Clock(), clockAtHit) << "the clock stopped with the hit";
}

TEST_F(DeathMomentScenario, BehindTheCardTheWorldIsCalmNotFrozenAndNothingPilesUp) {
    DieStandingStill();
    const size_t spawnersAtHit = scene().FindObjectsOfType<EnemySpawner>().size();
    // Emptied after the death, so a Failure preset found below was played from here on and not by
    // the hit itself.
    app->haptics().ClearHistory();
    ASSERT_TRUE(StepUntil([&] { return Card() != nullptr; }, 1.0f));
    engine().StepSeconds(DeathMoment::CALM_SECONDS + 0.1f);
    EXPECT_NEAR(engine().time().timeScale, DeathMoment::CALM_SCALE, 1e-3f) << "calm, not frozen";
    engine().StepSeconds(8);
    // The count may drop as spawners finish, so the number at the hit is an upper limit and not an
    // exact value.
    EXPECT_LE(scene().FindObjectsOfType<EnemySpawner>().size(), spawnersAtHit) << "no new spawner on the rim";
    bool failureHaptic = false;
    for (const auto& r : app->haptics().History()) failureHaptic |= r.preset == HapticPreset::Failure;
    EXPECT_TRUE(failureHaptic) << "the card's game-time routines still run";
}

TEST_F(DeathMomentScenario, RetryGivesControlOfANewAttemptWithinAFifthOfASecond) {
    struct Case {
        const char* how;
        bool key;  // Return (a gamepad's A arrives as the same key) or a tap on the card
    };
    for (const Case& c : {Case{"Return", true}, Case{"tap", false}}) {
        SCOPED_TRACE(c.how);
        DieStandingStill();
        ASSERT_TRUE(StepUntil([&] { return Card() != nullptr; }, 1.0f));
        engine().StepSeconds(0.5f);
        if (c.key) engine().input().PushKey({"Return", true});
        else ASSERT_TRUE(Card()->tapRestart->Submit());
        const int steps = StepsToControl(60);
        // Both keys are let go because the next round again needs a player that stands still.
        engine().input().PushKey({"Return", false});
        engine().input().PushKey({"Right", false});
        // A timeout gives -1, which would pass the upper limit below, so a positive count is
        // required first.
        ASSERT_GT(steps, 0) << "control comes back";
        EXPECT_LE(steps, 12) << "at most 0.2 s of world time from the press to steering";
        EXPECT_FLOAT_EQ(engine().time().timeScale, 1) << "the new attempt runs at full speed";
        EXPECT_EQ(scene().Find("FX_DeathMark"), nullptr);
    }
}

}  // namespace
}  // namespace lumen
