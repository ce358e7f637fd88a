// A level played with a gamepad, its events pushed through the desktop platform's real SDL
// queue: the stick and the d-pad steer, Start pauses, A resumes, and the on-screen joystick
// stays out of the way until a touch brings it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "game/player/Player.h"
#include "game/ui/ingame/OptionsMenu.h"

namespace lumen {
namespace {

class GamepadScenario : public ::testing::Test {
protected:
    std::filesystem::path dataDir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<DesktopPlatform> platform;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("lumen-pad-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        DesktopOptions d;
        d.hidden = true;
        std::string error;
        platform = DesktopPlatform::Create(d, &error);
        ASSERT_NE(platform, nullptr) << error;
        Options o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.contentDir = LUMEN_TEST_CONTENT_DIR;
        o.seed = 5;
        o.level = 1;
        app = std::make_unique<GameApp>(o);
        ASSERT_TRUE(app->Boot(error)) << error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Level"));
    }
    void TearDown() override {
        app.reset();
        platform.reset();
        std::filesystem::remove_all(dataDir);
    }
    Engine& engine() { return app->engine(); }
    Scene& scene() { return *engine().ActiveScene(); }
    /// A displayed frame: the OS events, then `steps` world steps.
    void Frames(int steps) {
        for (int i = 0; i < steps; ++i) {
            ScreenInfo ignored;  // the world keeps its own screen size
            platform->PollEvents(engine().input(), ignored);
            engine().Step();
        }
    }
    Player& ThePlayer() { return *scene().FindObjectOfType<Player>(); }
    bool StickShown() { return scene().Find("KnobAndBackground") != nullptr; }
};

TEST_F(GamepadScenario, TheStickAndTheDpadSteerStartPausesAndAResumes) {
    Frames(60 * 2);
    ASSERT_NE(scene().FindObjectOfType<Player>(), nullptr);
    EXPECT_TRUE(StickShown());

    struct Case {
        const char* how;
        Vec2 stick;          ///< left stick (y down), or zero for the d-pad
        const char* button;  ///< d-pad button held, or nullptr
        Vec2 direction;      ///< where the player goes (y up)
    };
    const Case cases[] = {
        {"stick right", {1, 0}, nullptr, {1, 0}},
        {"stick up", {0, -1}, nullptr, {0, 1}},
        {"d-pad left", {}, "dpleft", {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Vec2 from = ThePlayer().transform().position();
        if (c.button) platform->InjectGamepadButton(c.button, true);
        else platform->InjectGamepadStick(c.stick.x, c.stick.y);
        Frames(20);
        if (c.button) platform->InjectGamepadButton(c.button, false);
        else platform->InjectGamepadStick(0, 0);
        Frames(1);
        const Vec2 moved = ThePlayer().transform().position() - from;
        EXPECT_GT(moved.x * c.direction.x + moved.y * c.direction.y, 0.2f) << "the player went that way";
        EXPECT_TRUE(engine().input().GamepadInUse());
        EXPECT_FALSE(StickShown()) << "the on-screen joystick hides";
    }

    auto* menu = scene().FindObjectOfType<OptionsMenu>(true);
    ASSERT_NE(menu, nullptr);
    platform->InjectGamepadButton("start", true);
    platform->InjectGamepadButton("start", false);
    Frames(30);
    EXPECT_TRUE(menu->IsOpen()) << "Start pauses";
    EXPECT_EQ(engine().time().timeScale, 0);
    platform->InjectGamepadButton("a", true);
    platform->InjectGamepadButton("a", false);
    Frames(2);
    EXPECT_FALSE(menu->IsOpen()) << "A presses the menu's main button, resume";

    platform->InjectTouch(3, 0, 0.8f, 0.7f);
    Frames(1);
    platform->InjectTouch(3, 2, 0.8f, 0.7f);
    Frames(1);
    EXPECT_FALSE(engine().input().GamepadInUse());
    EXPECT_TRUE(StickShown()) << "a touch brings the joystick back";
}

}  // namespace
}  // namespace lumen
