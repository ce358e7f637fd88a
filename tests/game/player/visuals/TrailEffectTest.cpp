#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "game/player/visuals/TrailEffect.h"
#include "tests/game/player/visuals/VisualsFixture.h"

namespace lumen {
namespace {

// The three colours have alphas of 0.2, 0.4 and 1, none of them the expected 0.75 or 0, so an
// alpha copied from a setting instead of the fixed one fails the test.
constexpr Color Dark{0.9f, 0.1f, 0.1f, 0.2f};
constexpr Color Light{0.1f, 0.9f, 0.1f, 0.4f};
constexpr Color LightDark{0.1f, 0.1f, 0.9f, 1.0f};

class TrailEffectTest : public test::VisualsFixture {
protected:
    TrailRenderer* trail = nullptr;
    TrailEffect* effect = nullptr;

    void MakeTrail() {
        GameObject& go = AddPlayer({});
        trail = &go.AddComponent<TrailRenderer>();
        effect = &go.AddComponent<TrailEffect>();
        effect->levelDataModel = level;
        effect->darkModeColor = Dark;
        effect->lightModeColor = Light;
        effect->lightModeDarkColor = LightDark;
    }
};

// Takes the alpha apart from the colour, because the gradient keeps the red, green and blue of a
// setting but replaces its alpha.
void ExpectColor(Color actual, Color rgb, float alpha, const std::string& what) {
    EXPECT_NEAR(actual.r, rgb.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, rgb.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, rgb.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, alpha, 1e-4f) << what;
}

TEST_F(TrailEffectTest, ColoursFollowTheThemeAndTheCameraBrightnessWithFixedAlphas) {
    struct Case {
        const char* name;
        LevelTheme theme;
        Color camera;
        Color start, end;
    };
    // Dark levels run from Dark to Light whatever the camera. Light levels run from LightDark to
    // Light on a bright camera and from Light to Dark on a dim one, split at a grey of 0.5. Pure
    // green tells a weighted grey (0.587, bright) from a plain average (0.333, dim).
    const Case cases[] = {
        {"dark level, even on a white camera", LevelTheme::DARK, Color::White(), Dark, Light},
        {"light level, white camera", LevelTheme::LIGHT, Color::White(), LightDark, Light},
        {"light level, black camera", LevelTheme::LIGHT, Color::Black(), Light, Dark},
        {"light level, camera just below 0.5", LevelTheme::LIGHT, {0.49f, 0.49f, 0.49f, 1}, Light, Dark},
        {"light level, camera just above 0.5", LevelTheme::LIGHT, {0.51f, 0.51f, 0.51f, 1}, LightDark, Light},
        {"light level, green camera (grey 0.587)", LevelTheme::LIGHT, {0, 1, 0, 1}, LightDark, Light},
    };
    for (const Case& c : cases) {
        Reload();
        level->theme = c.theme;
        level->cameraColor = c.camera;
        MakeTrail();
        engine.Step();
        // Position 0 is the start of the gradient, at alpha 0.75; position 1 is its end, fully
        // faded.
        ExpectColor(trail->colorGradient.Evaluate(0), c.start, 0.75f, c.name);
        ExpectColor(trail->colorGradient.Evaluate(1), c.end, 0.0f, c.name);
    }
}

TEST_F(TrailEffectTest, LevelChangeRecoloursAtOnce) {
    level->cameraColor = Color::White();
    MakeTrail();
    engine.Step();
    auto dark = std::make_shared<LevelDataModel>(*level);
    dark->theme = LevelTheme::DARK;
    ChangeLevel(dark);
    EXPECT_EQ(effect->levelDataModel, dark);
    // No step runs after the event, so the gradient has to be rebuilt while it is being published.
    ExpectColor(trail->colorGradient.Evaluate(0), Dark, 0.75f, "dark after the change");
}

TEST_F(TrailEffectTest, DeathOrHidingSwitchesTheTrailOff) {
    for (bool hide : {false, true}) {
        Reload();
        MakeTrail();
        engine.Step();
        // Confirms the trail was on, so the later check shows a real change.
        EXPECT_TRUE(trail->enabled());
        if (hide) engine.bus().Publish(PlayerHideEvent{});
        else engine.bus().Publish(PlayerDeadEvent{});
        EXPECT_FALSE(trail->enabled()) << (hide ? "hide" : "death");
    }
}

}  // namespace
}  // namespace lumen
