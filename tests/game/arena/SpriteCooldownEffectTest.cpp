/*
 * Checks that the cooldown ring turns a countdown's remaining time into the `_Arc1` value of its
 * material, where 0 is the full ring and 360 hides it. The fixture builds a ring that listens to
 * one code. The tests publish countdown events and step the engine before they read the arc.
 */
#include "ArenaFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/SpriteCooldownEffect.h"

namespace lumen::test {
namespace {

class SpriteCooldownEffectTest : public ArenaFixture {
protected:
    SpriteCooldownEffect* ring = nullptr;
    void SetUp() override {
        ArenaFixture::SetUp();
        Load([this](Scene& s) {
            GameObject& go = s.CreateObject("SP_Cooldown");
            go.AddComponent<SpriteRenderer>().shape = SpriteShape::ArcRing;
            ring = &go.AddComponent<SpriteCooldownEffect>();
            ring->codes = {"Slow_Time"};
        });
    }
    // The fallback of -1 lies outside the arc's range, so a value that was not set cannot pass for
    // 0.
    float Arc() const { return ring->spCooldown->material().GetFloat("_Arc1", -1); }
    void Send(const char* code, CountdownTypeEvent type, float duration) {
        engine.bus().Publish(CountdownEvent{1, code, type, duration});
    }
};

TEST_F(SpriteCooldownEffectTest, StartsAsAFullRingAtNinetyDegrees) {
    EXPECT_EQ(ring->spCooldown->material().GetFloat("_Angle"), 90);
    EXPECT_EQ(Arc(), 0);
    EXPECT_EQ(ring->spCooldown->material().GetFloat("_Arc2", -1), 0);
    engine.Step();
    EXPECT_EQ(Arc(), 360) << "no countdown running: the ring is hidden";
}

TEST_F(SpriteCooldownEffectTest, ArcFollowsTheCountdownAndItsEvents) {
    Send("Slow_Time", CountdownTypeEvent::Start, 6);
    engine.Step();
    EXPECT_NEAR(Arc(), 0, 1e-3);
    Seconds(3);
    // With 3 of 6 s left the arc is 360 × (1 - 3/6) = 180. One frame is worth 1°, which the
    // tolerance covers.
    EXPECT_NEAR(Arc(), 180, 1.5f);
    Seconds(2);  // 1 s left
    Send("Slow_Time", CountdownTypeEvent::AddTime, 2);
    engine.Step();
    // 1 s left plus 2 s gives 3 of 6 s, so 180 again: added time does not change the maximum.
    EXPECT_NEAR(Arc(), 180, 1.5f);
    EXPECT_EQ(ring->maxTime, 6);
    Send("Slow_Enemy", CountdownTypeEvent::Stop, 0);  // not one of its codes
    engine.Step();
    EXPECT_LT(Arc(), 360);
    Send("Slow_Time", CountdownTypeEvent::Stop, 0);
    engine.Step();
    EXPECT_EQ(Arc(), 360);
}

TEST_F(SpriteCooldownEffectTest, ZeroLengthCountdownShowsAsOver) {
    Send("Slow_Time", CountdownTypeEvent::Start, 0);
    engine.Step();
    EXPECT_EQ(Arc(), 360);
}

}  // namespace
}  // namespace lumen::test
