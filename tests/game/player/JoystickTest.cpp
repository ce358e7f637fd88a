/*
 * Checks the on-screen joystick from raw pointer and key input through to the PlayerMoveEvent on
 * the bus. A test builds the panel, pushes input into the engine and steps it, then reads the knob
 * and base positions from the stick and the published values from the recorder. The preferred side
 * lives in the static GameSaver, so it is set after a World exists and before the panel is built.
 * One further test covers a cursor moved by the same event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/HudPrefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/JoystickUI.h"
#include "game/player/PlayerCusor.h"
#include "game/player/TouchFollowerJoystick.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace lumen {
namespace {

// The joystick panel as the level builds it, on a 1920 x 1080 screen (one canvas unit per
// pixel; canvas y = 1080 - window y).
class JoystickTest : public ::testing::Test {
protected:
    playertest::World w;
    // These three point into the scene of w and stay null until a test calls Build; SetUp does not
    // call it.
    GameObject* canvas = nullptr;
    JoystickUI* ui = nullptr;
    TouchFollowerJoystick* stick = nullptr;

    // Stores the side before building the panel, because the resting place is taken from it. One
    // frame then lets the components start, and clearing the recorder drops what that frame
    // published, so the event counts in the tests begin at zero.
    void Build(int controller = 2) {
        GameSaver::UpdateController(controller);
        canvas = &BuildControlsCanvas(w.scene());
        GameObject& panel = BuildJoystickPanel(w.scene(), canvas);
        ui = panel.GetComponent<JoystickUI>();
        stick = panel.GetComponentInChildren<TouchFollowerJoystick>();
        w.engine.Step();
        w.rec.Clear();
    }
    void SetUp() override { w.engine.screen() = {1920, 1080}; }

    Vec2 BasePosition() const { return stick->BackgroundPosition(); }
    Vec2 KnobPosition() const { return stick->knob->CanvasPosition(); }
    // Queues one pointer event and runs a single frame to process it, so each call adds one
    // frame's worth of move events to the recorder.
    void Touch(PointerPhase phase, Vec2 window, int64_t id = 1) {
        w.engine.input().PushPointer({id, phase, window});
        w.engine.Step();
    }
    // Mirrors y: window {1400, 500} becomes canvas {1400, 580}. Only valid for the 1080-high
    // screen from SetUp; tests with other sizes ask the canvas itself.
    static Vec2 Canvas(Vec2 window) { return {window.x, 1080 - window.y}; }
};

void ExpectNear(Vec2 a, Vec2 b, float tol, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

TEST_F(JoystickTest, RestsOnTheConfiguredSideAndFollowsTheSwitch) {
    struct Case {
        int controller;
        float x;
    };
    // The base rests 330 units in from its edge: x = 330 on the left for controller 1, and 1920 -
    // 330 = 1590 on the right for controller 2.
    for (const Case c : {Case{2, 1590}, Case{1, 330}}) {
        playertest::World fresh;
        fresh.engine.screen() = {1920, 1080};
        // Has to follow the construction of the fresh world, whose constructor reloads GameSaver
        // and would discard an earlier choice.
        GameSaver::UpdateController(c.controller);
        GameObject& panel = BuildJoystickPanel(fresh.scene(), nullptr);
        fresh.engine.Step();
        auto* j = panel.GetComponentInChildren<TouchFollowerJoystick>();
        ExpectNear(j->BackgroundPosition(), {c.x, 280}, 0.01f, "controller " + std::to_string(c.controller));
        ExpectNear(j->knob->CanvasPosition(), {c.x, 280}, 0.01f);
    }
    Build(2);
    // No frame is stepped between publishing and checking: the handler runs inside Publish, and
    // the base jumps to the new side instead of gliding there.
    w.engine.bus().Publish(SwitchControllerUISideEvent{1});
    ExpectNear(BasePosition(), {330, 280}, 0.01f);
    EXPECT_EQ(ui->positionSide, 1);
    w.engine.bus().Publish(SwitchControllerUISideEvent{2});
    ExpectNear(BasePosition(), {1590, 280}, 0.01f);
}

TEST_F(JoystickTest, TouchDragAndReleaseSteer) {
    Build();
    const Vec2 down{1400, 500};
    Touch(PointerPhase::Down, down);
    EXPECT_TRUE(stick->IsTouched());
    ExpectNear(KnobPosition(), Canvas(down), 0.01f, "the knob jumps under the thumb");
    ASSERT_EQ(w.rec.moves.size(), 1u);
    EXPECT_EQ(w.rec.moves.back(), Vec2{}) << "no value before the thumb moves";
    // The base closes 0.3 of its gap per 1/60 s frame, so 30 frames leave 0.7^30 of the roughly
    // 355 units from the resting place, far below the tolerance.
    w.engine.StepFrames(30);
    ExpectNear(BasePosition(), Canvas(down), 0.5f, "the base glides under the thumb");
    for (Vec2 m : w.rec.moves) EXPECT_EQ(m, Vec2{});

    w.rec.Clear();
    // With the base settled at canvas {1400, 580}, the thumb at {1520, 650} is offset by {120,
    // 70}. Moving up in the window lowers y there, but gives a positive y in the published value.
    Touch(PointerPhase::Move, {1520, 430});
    ExpectNear(KnobPosition(), Canvas({1520, 430}), 0.01f);
    ASSERT_EQ(w.rec.moves.size(), 1u);
    const Vec2 v = w.rec.moves.back();
    EXPECT_NEAR(v.Length(), 1.0f, 1e-4f);
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);
    EXPECT_LE(std::abs(stick->rawValue.x), 1.0f);
    EXPECT_LE(std::abs(stick->rawValue.y), 1.0f);

    // Resting thumb: the stream goes on every frame with the last value (no stop threshold).
    w.engine.StepFrames(5);
    // One event from the move frame plus five from the resting frames.
    EXPECT_EQ(w.rec.moves.size(), 6u);
    EXPECT_EQ(w.rec.moves.back(), v);

    const Vec2 rest{1590, 280};
    Touch(PointerPhase::Up, {1520, 430});
    EXPECT_FALSE(stick->IsTouched());
    // The zero goes out in the same frame as the release, so the player does not coast while the
    // base is still gliding home.
    EXPECT_EQ(w.rec.moves.back(), Vec2{});
    EXPECT_EQ(stick->rawValue, Vec2{});
    w.engine.StepFrames(60);
    ExpectNear(BasePosition(), rest, 0.5f, "the base glides back to its resting place");
    ExpectNear(KnobPosition(), rest, 0.01f);
}

TEST_F(JoystickTest, APointerTheUiTookDoesNotMoveTheStick) {
    Build();
    // A button-like panel over the lower right, drawn above the controls.
    GameObject& top = w.scene().CreateObject("Canvas_Top");
    top.AddComponent<RectTransform>();
    // The qualifier is required: inside a TEST_F body the plain name Canvas finds the fixture's
    // static helper before the component type.
    top.AddComponent<lumen::Canvas>().sortingOrder = 50;
    GameObject& blocker = w.scene().CreateObject("IMG_Blocker", &top);
    auto& rt = blocker.AddComponent<RectTransform>();
    // Anchored and pivoted at the bottom right corner, the blocker covers canvas x 1320 to 1920
    // and y 0 to 600. Both touches below fall inside it, at {1600, 280} and {1700, 380}.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
    rt.sizeDelta = {600, 600};
    blocker.AddComponent<Image>();
    w.engine.Step();

    const Vec2 before = KnobPosition();
    Touch(PointerPhase::Down, {1600, 800});
    Touch(PointerPhase::Move, {1700, 700});
    EXPECT_FALSE(stick->IsTouched());
    ExpectNear(KnobPosition(), before, 0.01f);
    for (Vec2 m : w.rec.moves) EXPECT_EQ(m, Vec2{});

    // The same finger elsewhere after release is the joystick's.
    Touch(PointerPhase::Up, {1700, 700});
    // Canvas {600, 780} is clear of the blocker. It is also on the left half while the stick rests
    // on the right, so the configured side does not limit where a touch may start.
    Touch(PointerPhase::Down, {600, 300});
    EXPECT_TRUE(stick->IsTouched());
}

TEST_F(JoystickTest, OneEventPerFrameUnlessAnAutopilotTookOver) {
    Build();
    w.engine.StepFrames(4);
    EXPECT_EQ(w.rec.moves.size(), 4u) << "the zero value is published too";
    // Turning the flag off silences the zero stream as well as touch and keyboard values, leaving
    // the event to whoever else publishes it.
    ui->publishMoveEvents = false;
    w.rec.Clear();
    Touch(PointerPhase::Down, {1400, 500});
    Touch(PointerPhase::Move, {1500, 500});
    w.engine.input().PushKey({"Right", true});
    w.engine.StepFrames(3);
    EXPECT_TRUE(w.rec.moves.empty());
}

TEST_F(JoystickTest, KeyboardSteersThroughTheSameEventAndATouchWins) {
    Build();
    struct Case {
        std::vector<std::string> keys;
        Vec2 expected;
    };
    const float d = 0.70710678f;
    // Diagonals are scaled to unit length, opposite keys cancel out, and two keys for the same
    // direction count once.
    const Case cases[] = {
        {{"Right"}, {1, 0}},   {{"A"}, {-1, 0}},      {{"W"}, {0, 1}},           {{"Down"}, {0, -1}},
        {{"Up", "Right"}, {d, d}}, {{"S", "D"}, {d, -d}}, {{"Left", "Right"}, {0, 0}}, {{"Left", "A"}, {-1, 0}},
    };
    for (const Case& c : cases) {
        for (auto& k : c.keys) w.engine.input().PushKey({k, true});
        w.engine.Step();
        ExpectNear(w.rec.moves.back(), c.expected, 1e-5f, c.keys.front());
        // Released before the next case, since a key stays held across frames until its release is
        // pushed.
        for (auto& k : c.keys) w.engine.input().PushKey({k, false});
        w.engine.Step();
        EXPECT_EQ(w.rec.moves.back(), Vec2{}) << "released " << c.keys.front();
    }

    w.engine.input().PushKey({"Right", true});
    Touch(PointerPhase::Down, {1400, 500});
    // The base must settle under the thumb first. Otherwise the 190 units still left in x would
    // tilt the upward drag to the left.
    w.engine.StepFrames(30);
    Touch(PointerPhase::Move, {1400, 300});
    ExpectNear(w.rec.moves.back(), {0, 1}, 1e-4f, "the touch steers up while Right is held");
    Touch(PointerPhase::Up, {1400, 300});
    ExpectNear(w.rec.moves.back(), {1, 0}, 1e-5f, "back to the keys after the release");
}

// The raw value is the knob's offset divided by maxRange and limited by length, not per axis:
// {300, 400} / 100 = {3, 4} has length 5 and becomes {0.6, 0.8}. The published value is the
// direction alone, so {50, 0} gives 0.5 raw but 1 on the bus.
TEST_F(JoystickTest, ValueFromTheKnobsOffsetToTheBase) {
    Build();
    stick->maxRange = 100;
    struct Case {
        Vec2 offset;
        Vec2 raw;
        Vec2 normalized;
    };
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}, {1, 0}},
        {{300, 400}, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {{-30, 40}, {-0.3f, 0.4f}, {-0.6f, 0.8f}},
        {{0, -250}, {0, -1}, {0, -1}},
    };
    for (const Case& c : cases) {
        stick->knob->SetCanvasPosition(BasePosition() + c.offset);
        stick->ComputeJoystickValue();
        ExpectNear(stick->rawValue, c.raw, 1e-5f);
        w.engine.Step();  // publishes the normalised value
        ExpectNear(w.rec.moves.back(), c.normalized, 1e-5f);
    }
}

TEST_F(JoystickTest, BaseGlidesByFrameRateIndependentSmoothing) {
    Build();
    // Two short frames must cover the same distance as one long one: 0.3 of the gap per 1/60 s
    // leaves 0.7, so 1/30 s closes 1 - 0.7 * 0.7 = 0.51.
    for (auto [dt, share] : {std::pair{1.0f / 60, 0.3f}, std::pair{1.0f / 30, 0.51f}}) {
        stick->ResetInitPosition();
        const Vec2 start = BasePosition();
        stick->_backgroundPositionTarget = start + Vec2{100, 0};
        w.engine.Step(dt);
        EXPECT_NEAR(BasePosition().x - start.x, 100 * share, 1e-2f) << dt;
    }
}

TEST_F(JoystickTest, StopThresholdFadesTheRawValueOnly) {
    Build();
    stick->StopThreshold = 5;
    stick->StopInterpolate = 10;
    stick->ResetInitPosition();  // knob on the base
    stick->rawValue = {0.6f, 0.8f};
    w.engine.Step();
    // One frame fades the value by StopInterpolate * dt = 10 / 60, which leaves 5/6 of it.
    ExpectNear(stick->rawValue, Vec2{0.6f, 0.8f} * (5.0f / 6.0f), 1e-5f);
    w.engine.Step();
    EXPECT_NEAR(w.rec.moves.back().Length(), 1.0f, 1e-5f) << "the published value stays a unit vector";

    // A threshold of 0 switches the fade off, even with the knob resting exactly on the base.
    stick->StopThreshold = 0;
    const Vec2 held = stick->rawValue;
    w.engine.StepFrames(10);
    EXPECT_EQ(stick->rawValue, held);
}

TEST_F(JoystickTest, ATouchAtTheEdgeKeepsTheBaseInsideTheInnerRect) {
    Build();
    // Window {1915, 5} is canvas {1915, 1075}, five units from both edges, where a base centred on
    // the thumb would hang off the screen.
    Touch(PointerPhase::Down, {1915, 5});
    w.engine.StepFrames(90);
    ExpectNear(KnobPosition(), {1915, 1075}, 0.01f, "the knob stays under the thumb");
    // Inner rect: the canvas less the base (240) and 40 of padding on every side.
    ExpectNear(BasePosition(), {1920 - 120 - 40, 1080 - 120 - 40}, 0.5f);
}

TEST(PlayerCusorTest, MovesByTheLastInputEveryFrame) {
    playertest::World w;
    GameObject& go = w.scene().CreateObject("GO_Cursor");
    go.AddComponent<PlayerCusor>();
    // Published once only: the cursor keeps the value and adds it whole each frame, so four frames
    // of {0.5, -1} give {2, -4}.
    w.engine.bus().Publish(PlayerMoveEvent{{0.5f, -1}});
    w.engine.StepFrames(4);
    EXPECT_EQ(go.transform().localPosition, (Vec2{2, -4}));
    w.engine.Step(1.0f / 20);  // the step does not depend on the frame time
    EXPECT_EQ(go.transform().localPosition, (Vec2{2.5f, -5}));
}

}  // namespace
TEST_F(JoystickTest, OnEveryScreenShapeTheBaseStaysUnderTheKnobAndOnScreen) {
    // The window may change shape after the level started (a phone turned, a window resized):
    // the base must follow the screen it is on now, not the one it started on.
    struct Case {
        const char* name;
        int startW, startH, w, h;
    };
    const Case cases[] = {
        {"4:3", 1024, 768, 1024, 768},
        {"19.5:9", 1280, 590, 1280, 590},
        {"21:9", 1200, 500, 1200, 500},
        {"widened after start", 1280, 720, 1280, 590},
        {"narrowed after start", 1200, 500, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playertest::World fresh;
        fresh.engine.screen() = {c.startW, c.startH};
        GameSaver::UpdateController(2);
        GameObject& panel = BuildJoystickPanel(fresh.scene(), nullptr);
        fresh.engine.Step();
        // Resized after the first frame, so a resting place or limit remembered from the start
        // shows up as a wrong position. The first three cases keep their size.
        fresh.engine.screen() = {c.w, c.h};
        fresh.engine.StepFrames(2);
        auto* j = panel.GetComponentInChildren<TouchFollowerJoystick>();
        ::lumen::Canvas* canvas = j->RootCanvas();
        // Expectations use the canvas size, since canvas units need not equal window pixels on
        // these screens.
        const Vec2 size = canvas->Size();
        // A thumb well inside the right half, then one at the very corner.
        for (Vec2 window : {Vec2{c.w * 0.8f, c.h * 0.6f}, Vec2{c.w - 2.0f, c.h - 2.0f}}) {
            fresh.engine.input().PushPointer({1, PointerPhase::Down, window});
            fresh.engine.StepFrames(90);
            const Vec2 thumb = canvas->ScreenToCanvas(window);
            ExpectNear(j->knob->CanvasPosition(), thumb, 0.5f, "the knob is under the thumb");
            const Vec2 base = j->BackgroundPosition();
            // The bound is 340 units. In the corner the base is held 160 in from both edges, about
            // 226 from the thumb at most.
            EXPECT_LE(Vec2::Distance(base, thumb), 120 + 40 + 120 * 1.5f) << "the ring stays around the knob";
            EXPECT_GE(base.x - 120, 0) << "the ring is on screen";
            EXPECT_LE(base.x + 120, size.x);
            EXPECT_GE(base.y - 120, 0);
            EXPECT_LE(base.y + 120, size.y);
            fresh.engine.input().PushPointer({1, PointerPhase::Up, window});
            fresh.engine.StepFrames(90);
        }
        // At rest it sits at its place by the right edge of the screen it is on now.
        ExpectNear(j->BackgroundPosition(), {size.x - 330, 280}, 0.5f, "resting place");
    }
}

}  // namespace lumen
