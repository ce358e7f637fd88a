// OS events through the real SDL queue into Input (offscreen video driver).
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/sdl/DesktopPlatform.h"

namespace lumen {
namespace {

// Opens a hidden 400 by 200 window for each test. Injected events wait in the queue until Poll
// moves them into input, and EndStep closes a step so that the next poll's events can be counted
// on their own.
class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopOptions o;
        o.width = 400;
        o.height = 200;
        o.hidden = true;
        std::string error;
        platform = DesktopPlatform::Create(o, &error);
        // A fatal failure here also keeps the test body from running, so no test uses a null
        // platform.
        ASSERT_NE(platform, nullptr) << "No window could be opened (run with SDL_VIDEODRIVER=offscreen): " << error;
        platform->PollEvents(input, screen);  // whatever the window's creation queued
        input.EndStep();
    }
    void Poll() { platform->PollEvents(input, screen); }

    std::unique_ptr<DesktopPlatform> platform;
    Input input;
    ScreenInfo screen;
};

TEST_F(DesktopPlatformTest, TouchesAreFingersAndTheirMouseCopiesAreDropped) {
    // Touch positions are fractions of the window: 0.5 of 400 is 200 and 0.25 of 200 is 50. The
    // two mouse events that follow imitate the copies made from a touch, at almost the same place.
    platform->InjectTouch(7, 0, 0.5f, 0.25f);
    platform->InjectMouseButton(true, 200, 50, /*synthesizedFromTouch=*/true);
    platform->InjectMouseMotion(210, 50, true);
    Poll();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    const PointerEvent& e = input.PointerEvents()[0];
    // Finger 7 arrives as pointer 8: the ids of fingers are moved up by one, which leaves 0 to the
    // mouse.
    EXPECT_EQ(e.id, 8);
    EXPECT_EQ(e.phase, PointerPhase::Down);
    EXPECT_FLOAT_EQ(e.position.x, 200);
    EXPECT_FLOAT_EQ(e.position.y, 50);
    EXPECT_EQ(screen.width, 400);
    EXPECT_EQ(screen.height, 200);
    input.EndStep();
    // The second argument is the phase: 0 above was a press, and 2 is the release.
    platform->InjectTouch(7, 2, 0.5f, 0.25f);
    Poll();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_TRUE(input.PointersDown().empty());
}

TEST_F(DesktopPlatformTest, MouseIsPointerZero) {
    platform->InjectMouseButton(true, 100, 40);
    platform->InjectMouseMotion(120, 60);
    platform->InjectMouseButton(false, 120, 60);
    Poll();
    // All three events of one poll are kept in the order they came, so a quick click is not lost
    // between two steps.
    ASSERT_EQ(input.PointerEvents().size(), 3u);
    for (const auto& e : input.PointerEvents()) EXPECT_EQ(e.id, 0);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::Move);
    EXPECT_FLOAT_EQ(input.PointerEvents()[1].position.x, 120);
    EXPECT_EQ(input.PointerEvents()[2].phase, PointerPhase::Up);
}

TEST_F(DesktopPlatformTest, KeysByNameWithoutRepeats) {
    for (const char* name : {"Escape", "Return", "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Space"}) {
        platform->InjectKey(name, true);
        // The repeat is queued in the same step as the press, so a count of one event below shows
        // that it was dropped.
        platform->InjectKey(name, true, /*repeat=*/true);
        Poll();
        EXPECT_TRUE(input.KeyPressed(name)) << name;
        EXPECT_EQ(input.KeyEvents().size(), 1u) << name;
        // Without this the press would still be among the step's events when the release is
        // polled.
        input.EndStep();
        platform->InjectKey(name, false);
        Poll();
        EXPECT_FALSE(input.KeyHeld(name)) << name;
        input.EndStep();
    }
}

TEST_F(DesktopPlatformTest, FocusAndQuit) {
    platform->InjectFocus(false);
    Poll();
    // The change is reported as -1 for lost and 1 for gained, while HasFocus gives the lasting
    // state.
    EXPECT_EQ(input.FocusChange(), -1);
    EXPECT_FALSE(input.HasFocus());
    input.EndStep();
    platform->InjectFocus(true);
    Poll();
    EXPECT_EQ(input.FocusChange(), 1);
    EXPECT_FALSE(input.QuitRequested());
    platform->InjectQuit();
    Poll();
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_FALSE(platform->Rumble(1, 1, 100));  // no gamepad here: reported, not faked
}

}  // namespace
}  // namespace lumen
