/*
 * Drives a camera theme component through engine frames and checks the lighting switch and
 * background colours that result. A test picks the level model first, then loads a small scene
 * whose builder binds that model and keeps raw pointers to the new components in the fixture.
 * Later levels arrive as change events on the engine bus. Time advances by explicit steps, so a
 * colour can be read in mid transition.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2DRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/theme/LevelCameraThemeChanger.h"

namespace lumen {
namespace {

class LevelCameraThemeChangerTest : public ::testing::Test {
protected:
    Engine engine{3};
    std::shared_ptr<LevelDataModel> level = std::make_shared<LevelDataModel>();
    Light2DRenderer* lighting = nullptr;
    LevelCameraThemeChanger* changer = nullptr;
    Camera* parallax = nullptr;

    /// The level camera with its lighting and the changer, optionally with the colour camera.
    void Load(bool withParallax) {
        // The builder captures the fixture and reads `level` while the scene loads, so a test has
        // to set `level` before calling Load. Each load also overwrites the component pointers.
        engine.scenes().Register("CameraTest", [this, withParallax](Scene& s) {
            s.container().Bind(level);
            GameObject& go = s.CreateObject("Main Camera");
            go.AddComponent<Camera>();
            lighting = &go.AddComponent<Light2DRenderer>();
            changer = &go.AddComponent<LevelCameraThemeChanger>();
            if (withParallax) {
                GameObject& child = s.CreateObject(LevelCameraThemeChanger::PARALLAX_CAMERA_NAME, &go);
                parallax = &child.AddComponent<Camera>();
                parallax->isMain = false;
                // Starting from black leaves every channel of the first target to rise, so
                // progress can be read from blue alone.
                parallax->backgroundColor = Color::Black();
            }
        });
        engine.scenes().LoadSceneNow("CameraTest");
    }
    std::shared_ptr<LevelDataModel> Model(LevelTheme theme, Color camera = Color::White()) {
        auto m = std::make_shared<LevelDataModel>();
        m->theme = theme;
        m->cameraColor = camera;
        return m;
    }
};

TEST_F(LevelCameraThemeChangerTest, LightingIsOnForDarkLevelsOnly) {
    for (LevelTheme theme : {LevelTheme::DARK, LevelTheme::LIGHT}) {
        level = Model(theme);
        Load(false);
        engine.Step();
        EXPECT_EQ(lighting->enabled(), theme == LevelTheme::DARK) << "first frame";
    }
    // The loop ends on the LIGHT scene, so `lighting` belongs to that scene and starts this step
    // switched off.
    engine.bus().Publish(LevelModelChangeEvent{level, Model(LevelTheme::DARK)});
    EXPECT_TRUE(lighting->enabled()) << "light to dark";
    auto light = Model(LevelTheme::LIGHT);
    // The previous level may be null in the event; the new one alone decides the result.
    engine.bus().Publish(LevelModelChangeEvent{nullptr, light});
    EXPECT_FALSE(lighting->enabled()) << "dark to light";
    EXPECT_EQ(changer->levelDataModel, light);
}

TEST_F(LevelCameraThemeChangerTest, WithoutALevelTheLightingStaysOff) {
    // An empty pointer is bound in the container, and the first frame has to cope with it.
    level = nullptr;
    Load(false);
    engine.Step();
    EXPECT_FALSE(lighting->enabled());
}

TEST_F(LevelCameraThemeChangerTest, ParallaxCameraColourMovesToTheLevelsInRealTime) {
    const Color target{0.2f, 0.4f, 0.8f, 1};
    level = Model(LevelTheme::LIGHT, target);
    Load(true);
    engine.time().timeScale = 0;  // a paused game still completes the transition
    engine.Step();
    engine.StepFrames(6);  // 0.1 s of 0.4: out-circular is already well past half way
    const Color mid = parallax->backgroundColor;
    // A quarter of the way in, out-circular gives sqrt(1 - 0.75 * 0.75), about 0.66, so blue is
    // near 0.53. A linear fade would still be at 0.2.
    EXPECT_GT(mid.b, 0.4f);
    EXPECT_LT(mid.b, target.b);
    engine.StepSeconds(0.35f);
    EXPECT_EQ(parallax->backgroundColor, target);

    const Color next{0.9f, 0.1f, 0.1f, 1};
    engine.bus().Publish(LevelModelChangeEvent{level, Model(LevelTheme::DARK, next)});
    engine.StepSeconds(0.45f);
    EXPECT_EQ(parallax->backgroundColor, next);
    EXPECT_EQ(changer->GetComponent<Camera>()->backgroundColor, next) << "the camera that clears the frame follows";
}

TEST_F(LevelCameraThemeChangerTest, WithoutAColourCameraTheLevelCameraTakesTheLevelsColour) {
    level = Model(LevelTheme::DARK, Color::Black());
    Load(false);
    Camera* camera = changer->GetComponent<Camera>();
    engine.Step();
    const Color next{0.9f, 0.95f, 1.0f, 1};
    engine.bus().Publish(LevelModelChangeEvent{level, Model(LevelTheme::LIGHT, next)});
    engine.StepSeconds(0.45f);
    EXPECT_EQ(camera->backgroundColor, next);
}

}  // namespace
}  // namespace lumen
