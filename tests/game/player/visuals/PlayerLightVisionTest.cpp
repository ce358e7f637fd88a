/*
 * Clones the player light template into the fixture's scene and checks its parts, its following of
 * the player, its scale and its opening and closing sequences. MakeLight goes through the scene's
 * container, which supplies the level model, so a test that needs another scale rate sets it
 * before making the light. The light finds its player in the scene, follows it on each step, and
 * lets go of it when a death or hide event arrives on the bus. A level change event hands it a new
 * model and starts the opening again.
 */
#include <gtest/gtest.h>

#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "game/player/visuals/PlayerLightVision.h"
#include "tests/game/player/visuals/VisualsFixture.h"

namespace lumen {
namespace {

class PlayerLightVisionTest : public test::VisualsFixture {
protected:
    // The light starts at the given position; tests place it away from the player so that a jump
    // to the player can be seen.
    PlayerLightVision& MakeLight(Vec2 at = {}) {
        return *Make(PlayerLightPrefabPaths::LIGHT, at).GetComponent<PlayerLightVision>();
    }
};

TEST_F(PlayerLightVisionTest, TemplateIsATriggerOfItsOwnTaggedPlayerVisionWithALightOfTheSameReach) {
    GameObject& go = Make(PlayerLightPrefabPaths::LIGHT);
    EXPECT_EQ(go.tag, "Player Vision");
    auto* trigger = go.GetComponent<CircleCollider2D>();
    auto* light = go.GetComponent<Light2D>();
    ASSERT_TRUE(trigger && light);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FLOAT_EQ(trigger->radius, light->outerRadius) << "what the player sees is what reveals enemies";
    EXPECT_EQ(light->lightType, Light2DType::Point);
    ASSERT_NE(trigger->attachedRigidbody(), nullptr);
    EXPECT_EQ(&trigger->attachedRigidbody()->gameObject(), &go) << "its contacts go to the light, not the player";
    auto* vision = go.GetComponent<PlayerLightVision>();
    ASSERT_NE(vision, nullptr);
    EXPECT_TRUE(vision->onStart && vision->onDestroy);
}

TEST_F(PlayerLightVisionTest, FollowsThePlayerUntilItDiesOrHides) {
    for (bool hide : {false, true}) {
        Reload();
        GameObject& player = AddPlayer({1, 1});
        PlayerLightVision& light = MakeLight({-2, 0});
        engine.Step();
        EXPECT_EQ(light.Target(), &player.transform());
        // One step is enough to land exactly on the new position, so following has no smoothing or
        // lag.
        player.transform().localPosition = {2, -1};
        engine.Step();
        EXPECT_EQ(light.transform().position(), Vec2(2, -1));

        if (hide) engine.bus().Publish(PlayerHideEvent{});
        else engine.bus().Publish(PlayerDeadEvent{});
        // Checked with no step in between: the target is dropped while the event is being
        // published.
        EXPECT_EQ(light.Target(), nullptr);
        EXPECT_TRUE(light.onDestroy->IsPlaying()) << "the closing sequence plays";
        // The player moves away after the event; a light still following would end at (-3, 0)
        // instead of (2, -1).
        player.transform().localPosition = {-3, 0};
        Seconds(0.2f);
        EXPECT_EQ(light.transform().position(), Vec2(2, -1)) << "it stays where the player was";
    }
}

TEST_F(PlayerLightVisionTest, WithoutAPlayerTheLightStaysWhereItIs) {
    PlayerLightVision& light = MakeLight({1.5f, 0.5f});
    Seconds(0.5f);
    EXPECT_EQ(light.Target(), nullptr);
    EXPECT_EQ(light.transform().position(), Vec2(1.5f, 0.5f));
}

TEST_F(PlayerLightVisionTest, ScaleComesFromTheLevelsLightRateAndTheStartStepGrowsFromMinusIt) {
    struct Case {
        float rate;
        float scale;
    };
    // Zero and negative rates fall back to a scale of 1, while positive ones are used as they are,
    // below 1 as well as above.
    for (Case c : {Case{0, 1}, Case{-1.5f, 1}, Case{1.5f, 1.5f}, Case{0.8f, 0.8f}}) {
        Reload();
        // The same model object stays bound across Reload, so changing it here, before the light
        // is made, is enough.
        level->playerLightScaleRate = c.rate;
        PlayerLightVision& light = MakeLight();
        engine.Step();
        auto* first = dynamic_cast<FloatPropertyStep*>(light.onStart->StepAt(0));
        ASSERT_NE(first, nullptr);
        // The step's lower end is the negative of the final scale. With a rate of 1.5 it is -1.5,
        // and the check after one frame wants the light still below 0.75 on its way to 1.5.
        EXPECT_FLOAT_EQ(first->remapZero, -c.scale) << c.rate;
        EXPECT_TRUE(light.onStart->IsPlaying()) << c.rate;
        EXPECT_LT(light.transform().localScale.x, c.scale * 0.5f) << "the grow-in starts from nothing";
        Seconds(1);
        EXPECT_FLOAT_EQ(light.transform().localScale.x, c.scale) << c.rate;
        EXPECT_FLOAT_EQ(light.transform().localScale.y, c.scale) << c.rate;
    }
    // Without a model the scale is 1 as well.
    EXPECT_FLOAT_EQ(PlayerLightVision::ScaleFor(nullptr), 1);
}

TEST_F(PlayerLightVisionTest, LevelChangeTakesTheNewModelAndReplaysTheOpening) {
    PlayerLightVision& light = MakeLight();
    // Lets the first opening run out, so that finding it playing after the change can only mean a
    // replay.
    Seconds(1);
    EXPECT_FALSE(light.onStart->IsPlaying());
    auto next = std::make_shared<LevelDataModel>(*level);
    next->theme = LevelTheme::DARK;
    next->playerLightScaleRate = 1.3f;
    ChangeLevel(next);
    EXPECT_EQ(light.levelDataModel, next);
    EXPECT_TRUE(light.onStart->IsPlaying());
    Seconds(1);
    EXPECT_FLOAT_EQ(light.transform().localScale.x, 1.3f);
}

TEST_F(PlayerLightVisionTest, ClosingSequenceDimsTheLightAndNarrowsItsReach) {
    AddPlayer({});
    PlayerLightVision& light = MakeLight();
    Seconds(1);
    auto* l = light.GetComponent<Light2D>();
    // Measured after the opening has finished, so this is the full reach and not one taken midway
    // through the growth.
    const float reach = l->WorldOuterRadius();
    // Stopped before the event, so the closing sequence has to run on real time from its first
    // frame.
    engine.time().timeScale = 0;  // a death freezes nothing that belongs to the light
    engine.bus().Publish(PlayerDeadEvent{});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(l->intensity, 0);
    // The collider can be compared with the light's earlier reach because the template gives both
    // the same radius; this shows the trigger shrinking along with the light.
    EXPECT_LT(light.GetComponent<CircleCollider2D>()->WorldRadius(), reach);
}

}  // namespace
}  // namespace lumen
