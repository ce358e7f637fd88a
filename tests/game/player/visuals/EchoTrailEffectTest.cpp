#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/player/visuals/EchoListenPlayer.h"
#include "game/player/visuals/EchoTrailEffect.h"
#include "tests/game/player/visuals/VisualsFixture.h"

namespace lumen {
namespace {

constexpr const char* Dot = EchoTrailEffect::ECHO_EFFECT_NAME;

class EchoTrailEffectTest : public test::VisualsFixture {
protected:
    GameObject* player = nullptr;
    EchoTrailEffect* echo = nullptr;
    // Held as a Ref because death or hiding destroys this object, and a plain pointer could not be
    // asked whether it is still there.
    Ref<GameObject> echoObject;

    /// A player with the echo producer on a child object, as the player templates carry it.
    void MakeEcho(Color playerColor = {0.2f, 0.6f, 1, 1}) {
        player = &AddPlayer({1, -1}, playerColor);
        GameObject& go = scene->CreateObject("FX_Player_Echo", player);
        echo = &go.AddComponent<EchoTrailEffect>();
        echo->targetSprite = player->GetComponent<SpriteRenderer>();
        echo->levelStates = states;
        echo->levelDataModel = level;
        echoObject = go.ref();
    }
    /// Dots drawn during the next `seconds` (each lives 0.18 s, so count them as they come).
    int DotsDrawnIn(float seconds) {
        int drawn = 0;
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 s at 60 Hz gives 30 steps
        // even if the division lands at 29.9999.
        const int steps = static_cast<int>(seconds / Time::FixedStep + 0.5f);
        std::vector<int> seen;  // instance ids: a freed dot's memory may hold the next one
        for (int i = 0; i < steps; ++i) {
            engine.Step();
            // Dots are looked for among the root objects, not under the player. The list of seen
            // ids starts empty on each call, so a dot still alive from before the call is counted
            // too.
            for (GameObject* go : scene->RootObjects())
                if (go->name == Dot && std::find(seen.begin(), seen.end(), go->InstanceId()) == seen.end()) {
                    seen.push_back(go->InstanceId());
                    ++drawn;
                }
        }
        return drawn;
    }
};

TEST_F(EchoTrailEffectTest, DotsComeHalfASecondAfterTheirTickAtTheIntervalWhilePlaying) {
    MakeEcho();
    EXPECT_EQ(DotsDrawnIn(0.5f), 0) << "each tick is handled 0.5 s after it";
    const int drawn = DotsDrawnIn(1.0f);
    // One second at one dot per 0.05 s makes 20; the band of 18 to 21 leaves room for ticks that
    // fall on either side of the window's ends.
    EXPECT_GE(drawn, 18);
    EXPECT_LE(drawn, 21) << "one every 0.05 s";
    // A life of 0.18 s at one dot per 0.05 s leaves about four alive together (0.18 / 0.05 = 3.6).
    EXPECT_LE(CountNamed(Dot), 5) << "each dot removes itself after its fade";
}

TEST_F(EchoTrailEffectTest, NoDotsForTicksWhileNotPlayingOrDisabled) {
    MakeEcho();
    states->ChangeGameState(GameState::Pausing);
    // The window is longer than the 0.5 s delay, so a tick wrongly accepted during the pause would
    // still show up as a dot inside it.
    EXPECT_EQ(DotsDrawnIn(1.5f), 0) << "paused";
    states->ChangeGameState(GameState::Win);
    EXPECT_EQ(DotsDrawnIn(1.0f), 0) << "level decided";
    states->ChangeGameState(GameState::Playing);
    // No step runs between the return to Playing and this line, so no tick can slip in before the
    // producer is disabled.
    echo->enable = false;
    EXPECT_EQ(DotsDrawnIn(1.0f), 0) << "disabled";
    echo->enable = true;
    EXPECT_GT(DotsDrawnIn(1.0f), 0) << "playing again";
}

TEST_F(EchoTrailEffectTest, RealTimeKeepsTheDotsComingAndFadingWhileGameTimeIsFrozen) {
    MakeEcho();
    // Gets past the first 0.5 s delay, so dots are already flowing when game time stops.
    Seconds(0.6f);
    engine.time().timeScale = 0;
    EXPECT_GE(DotsDrawnIn(1.0f), 18) << "one every 0.05 s of real time";
    echo->enable = false;
    // The last accepted dot is gone after 0.5 + 0.18 = 0.68 s, which 0.8 s covers.
    Seconds(0.8f);  // ticks already accepted come in the first 0.5 s, then everything fades
    EXPECT_EQ(CountNamed(Dot), 0) << "dots fade out in real time";
}

TEST_F(EchoTrailEffectTest, DotCopiesThePlayersSpriteJustBehindItAndShrinksAway) {
    level->theme = LevelTheme::LIGHT;
    MakeEcho({0.2f, 0.6f, 1, 1});
    player->transform().localRotation = 30;
    engine.Step();
    // Called directly, so the look of a dot is checked without waiting for a tick to come due.
    GameObject* dot = echo->DrawEcho();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->name, Dot);
    EXPECT_NE(dot->GetComponent<EchoListenPlayer>(), nullptr);
    auto* sr = dot->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->shape, SpriteShape::Circle);
    EXPECT_EQ(sr->size, echo->targetSprite->size);
    EXPECT_EQ(sr->color, Color(0.2f, 0.6f, 1, 0.6f)) << "the player's colour at alpha 0.6";
    EXPECT_EQ(sr->sortingLayerName(), "Player");
    EXPECT_EQ(sr->sortingOrder, -1);
    EXPECT_EQ(dot->transform().position(), Vec2(1, -1));
    EXPECT_NEAR(dot->transform().rotation(), 30, 1e-4f);
    EXPECT_FLOAT_EQ(dot->transform().localScale.x, 1);

    // The dot destroys itself within the next 13 frames, so its life is followed through a Ref; sr
    // is read again only after the assertion that the dot still exists.
    const Ref<GameObject> ref = dot->ref();
    engine.StepFrames(10);  // 0.167 s: nearly at the end of the 0.18 s fade
    ASSERT_TRUE(ref.Get() && !ref->IsDestroyed());
    // Ten frames are about 93% of the fade, where a straight line from 1 to 0.3 would stand near
    // 0.35. The limit of 0.6 leaves room for an eased curve.
    EXPECT_LT(ref->transform().localScale.x, 0.6f) << "on its way to 0.3";
    EXPECT_LT(sr->color.a, 0.3f) << "on its way to 0";
    // Thirteen frames make 0.217 s, past the 0.18 s fade.
    engine.StepFrames(3);
    EXPECT_TRUE(!ref.Get() || ref->IsDestroyed()) << "the dot is removed when its fade ends";
}

TEST_F(EchoTrailEffectTest, DarkLevelsDrawWhiteDotsAndALevelChangeRecoloursThemAfterAPause) {
    level->theme = LevelTheme::DARK;
    MakeEcho();
    engine.Step();
    EXPECT_EQ(echo->echoColorDefault, Color(1, 1, 1, 0.8f));

    // A copy, so the change event carries two separate models and the dark one keeps its theme.
    auto light = std::make_shared<LevelDataModel>(*level);
    light->theme = LevelTheme::LIGHT;
    ChangeLevel(light);
    EXPECT_EQ(echo->levelDataModel, light);
    // The two waits bracket the 0.3 s pause: still the old colour at 0.2 s, the new one at 0.4 s.
    Seconds(0.2f);
    EXPECT_EQ(echo->echoColorDefault, Color(1, 1, 1, 0.8f)) << "the new colour waits 0.3 s of game time";
    Seconds(0.2f);
    EXPECT_EQ(echo->echoColorDefault, Color(0.2f, 0.6f, 1, 0.6f));
}

TEST_F(EchoTrailEffectTest, DeathOrHidingEndsTheProducerAndRemovesEveryDotAtOnce) {
    for (bool hide : {false, true}) {
        Reload();
        MakeEcho();
        Seconds(0.8f);
        // Without dots on screen beforehand, the zero counted after the event would prove nothing.
        ASSERT_GT(CountNamed(Dot), 0);
        if (hide) engine.bus().Publish(PlayerHideEvent{});
        else engine.bus().Publish(PlayerDeadEvent{});
        // Read before the next step, so the producer has to switch itself off while the event is
        // being published. After that step the object may be freed, and the test turns to
        // echoObject.
        EXPECT_FALSE(echo->enable);
        engine.Step();
        EXPECT_EQ(CountNamed(Dot), 0) << (hide ? "hide" : "death");
        EXPECT_TRUE(!echoObject.Get() || echoObject->IsDestroyed()) << "the producer's object is gone";
        EXPECT_FALSE(player->IsDestroyed()) << "the player itself stays";
        EXPECT_EQ(DotsDrawnIn(1.0f), 0) << "ticks already accepted draw nothing";
    }
}

}  // namespace
}  // namespace lumen
