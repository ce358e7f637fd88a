// Renderer and loop logic that needs no GL: batching, materials, camera control, stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/SpriteRenderer.h"

namespace lumen {
namespace {

// Checks how draw items become batches, how materials and cameras arrive at their values, and how
// elapsed time becomes engine steps, by comparing results with small hand-worked cases. The
// batching tests fill a DrawList, pass it to SpriteBatcher::Build and read back the batches and
// instances. The resolver here replaces a real texture lookup: id 1 becomes 10, and id 0 becomes
// 0, the value a batch without a texture carries. The camera controller tests change a target or
// start a shake, then step the engine before reading the camera's position. The loop tests drive a
// headless platform and compare its presented count with the frames and steps that ran.
DeviceTexture FakeResolve(TextureId id) { return id.value * 10; }

// Id 0 gives an item that asks for a texture but resolves to 0, which is how the missing-texture
// case is built.
DrawItem Textured(uint32_t tex, int layer = 0) {
    DrawItem it;
    it.shape = SpriteShape::Textured;
    it.texture = TextureId{tex};
    it.layer = layer;
    return it;
}

// An item without a texture can join a textured batch of the same program. In the second-texture
// case the icon joins texture 10, giving a count of 2; texture 20 then breaks the batch, and the
// last item opens a new batch for 10, because items are not regrouped by texture across the draw
// order.
TEST(SpriteBatcherTest, BreaksOnlyWhereATextureChanges) {
    struct Case {
        const char* name;
        std::vector<DrawItem> items;
        std::vector<std::pair<DeviceTexture, uint32_t>> batches;  // texture, count
    };
    DrawItem shape;
    DrawItem additive;
    additive.blend = BlendMode::Additive;
    DrawItem icon;
    icon.shape = SpriteShape::Icon;
    std::vector<Case> cases = {
        {"shapes and blends share one batch", {shape, additive, shape, additive}, {{0, 4}}},
        {"textures share a batch", {Textured(1), Textured(1)}, {{10, 2}}},
        {"a second texture breaks", {Textured(1), icon, Textured(2), Textured(1)}, {{10, 2}, {20, 1}, {10, 1}}},
        {"a missing texture draws nothing", {Textured(0), shape}, {{0, 1}}},
        {"plain shapes and textures use different programs", {shape, Textured(1), shape}, {{0, 2}, {10, 1}}},
        {"icons batch apart from plain shapes", {shape, icon, icon, shape}, {{0, 2}, {0, 2}}},
    };
    for (auto& c : cases) {
        DrawList list;
        for (auto& it : c.items) list.Add(it);
        SpriteBatcher b;
        b.Build(list, FakeResolve);
        // Has to be an ASSERT: the loop below indexes Batches() by the expected count and would
        // read past the end if fewer were built.
        ASSERT_EQ(b.Batches().size(), c.batches.size()) << c.name;
        for (size_t i = 0; i < c.batches.size(); ++i) {
            EXPECT_EQ(b.Batches()[i].texture, c.batches[i].first) << c.name;
            EXPECT_EQ(b.Batches()[i].count, c.batches[i].second) << c.name;
        }
    }
}

// In world mode, items with equal layer and order may be regrouped by program, so icon, shape,
// icon, shape becomes two shapes and then two icons. The order-1 shape cannot join the first
// batch, since the order-0 icons must be drawn before it. Screen mode gives up the regrouping and
// keeps submission order.
TEST(SpriteBatcherTest, WorldGroupsProgramsAmongTiesScreenKeepsOrder) {
    DrawList list;
    DrawItem shape, icon;
    icon.shape = SpriteShape::Icon;
    DrawItem later = shape;
    later.order = 1;
    for (const DrawItem& it : {icon, shape, icon, shape, later}) list.Add(it);
    SpriteBatcher b;
    b.Build(list, FakeResolve, /*screen=*/false);
    ASSERT_EQ(b.Batches().size(), 3u);  // the order-0 shapes, the order-0 icons, the order-1 shape
    EXPECT_FALSE(b.Batches()[0].extended);
    EXPECT_EQ(b.Batches()[0].count, 2u);
    EXPECT_TRUE(b.Batches()[1].extended);
    // Same list and same batcher as before: a second Build must replace the earlier batches and
    // instances, not append to them.
    b.Build(list, FakeResolve, /*screen=*/true);
    ASSERT_EQ(b.Batches().size(), 1u);  // one program for everything, in submission order
    EXPECT_EQ(b.Instances()[0].kind[0], static_cast<float>(SpriteShape::Icon));
    EXPECT_EQ(b.Instances()[1].kind[0], static_cast<float>(SpriteShape::Rect));
}

// Layer outranks order: b at layer 1, order 50 is drawn before a at layer 2, order -5. The mask
// goes first despite layer 9 and being submitted third. Instances therefore run mask, b, c, a, and
// each item's colour identifies it in the checks.
TEST(SpriteBatcherTest, MasksComeFirstAndOrderFollowsLayerThenOrder) {
    DrawList list;
    DrawItem a;
    a.layer = 2;
    a.order = -5;
    a.color = Color(1, 0, 0);
    DrawItem b;
    b.layer = 1;
    b.order = 50;
    b.color = Color(0, 1, 0);
    DrawItem mask;
    mask.isMask = true;
    mask.layer = 9;
    DrawItem c = b;
    c.color = Color(0, 0, 1);  // ties with b: submitted later, drawn later
    list.Add(a);
    list.Add(b);
    list.Add(mask);
    list.Add(c);
    SpriteBatcher batcher;
    batcher.Build(list, FakeResolve);
    ASSERT_EQ(batcher.Batches().size(), 2u);
    EXPECT_EQ(batcher.Batches()[0].kind, BatchKind::Mask);
    EXPECT_TRUE(batcher.UsesMask());
    const auto& in = batcher.Instances();
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[1].color[1], 1.0f);  // b
    EXPECT_EQ(in[2].color[2], 1.0f);  // c
    EXPECT_EQ(in[3].color[0], 1.0f);  // a, on the later layer
}

// Draw order is the stable order of (mask first, layer, order, plain program before extended
// among ties when grouped), whatever way the list gets there: few keys in long runs, keys that
// alternate item by item (a crowd's glow and body), or more keys than buckets.
TEST(DrawListTest, SortedOrderIsTheStableOrderOfMaskLayerAndOrder) {
    struct Case {
        const char* name;
        int items;
        int layers, orders;  // keys drawn from [0, layers) × [-orders, orders)
        bool alternate;      // consecutive items take turns between two keys
        bool group;
    };
    const Case cases[] = {
        {"empty", 0, 1, 1, false, true},
        {"one key", 50, 1, 1, false, true},
        {"few keys in runs", 2000, 3, 2, false, true},
        {"alternating keys", 2000, 1, 1, true, true},
        {"few keys, ties in submission order", 2000, 3, 2, false, false},
        {"many keys, all in buckets", 3000, 6, 5, false, true},
        {"more keys than the buckets hold", 3000, 40, 40, false, true},
    };
    for (const Case& c : cases) {
        // A fixed seed, restarted for each case, so a failure repeats with the same items and
        // adding a case does not alter the others.
        std::mt19937 rng(11);
        DrawList list;
        for (int i = 0; i < c.items; ++i) {
            DrawItem it;
            it.layer = static_cast<int>(rng() % static_cast<unsigned>(c.layers));
            // With orders = 2 the remainder is 0 to 3, which shifts to -2 to 1. The last two cases
            // differ in spread: 6 layers by 10 orders give 60 possible pairs, while 40 by 80 give
            // 3200.
            it.order = static_cast<int>(rng() % static_cast<unsigned>(2 * c.orders)) - c.orders;
            if (c.alternate) it.order = i % 2 ? 2 : 1;
            if (i % 7 == 0) it.layer = it.order = 0;  // runs of one key among the others
            it.isMask = rng() % 13 == 0;
            it.shape = rng() % 3 == 0 ? SpriteShape::Star : SpriteShape::Circle;
            list.Add(it);
        }
        // A reference to the list's own items, so after the Add further down, items.size() - 1 is
        // the index of the newly added item.
        const std::vector<DrawItem>& items = list.Items();
        std::vector<uint32_t> expected(items.size());
        for (uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
        // The expected order comes from a plain stable sort of submission indices, independent of
        // how SortedOrder works.
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t x, uint32_t y) {
            const DrawItem& a = items[x];
            const DrawItem& b = items[y];
            if (a.isMask != b.isMask) return a.isMask;
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // Without grouping this is false for any tie, so stable_sort leaves tied items in
            // submission order. With grouping, a plain-program item goes before an extended one
            // and other ties still stay put.
            return c.group && !UsesExtendedProgram(a.shape) && UsesExtendedProgram(b.shape);
        });
        EXPECT_EQ(list.SortedOrder(c.group), expected) << c.name;
        if (c.items > 0) {  // a later item invalidates the order
            DrawItem first;
            first.isMask = true;
            // Being a mask is not enough to come first, because other masks are in the list too.
            // The generated layers start at 0, so -1 puts this one ahead of them.
            first.layer = -1;
            list.Add(first);
            EXPECT_EQ(list.SortedOrder(c.group).front(), items.size() - 1) << c.name;
        }
    }
}

// Only an item that leaves nothing beneath it visible may stand in for the whole frame.
TEST(DrawListTest, TopCoverIsTheHighestOpaquePlainRectangleOverTheWholeWindow) {
    constexpr int W = 320, H = 180;
    auto cover = [](Vec2 centre, Vec2 size) {
        DrawItem it;
        it.layer = 5;
        it.transform = Affine2::TRS(centre, 0, {1, 1});
        it.size = size;
        it.color = Color(0.02f, 0.03f, 0.07f, 1);
        return it;
    };
    const DrawItem full = cover({W / 2.0f, H / 2.0f}, {W, H});
    struct Case {
        const char* name;
        DrawItem item;
        bool covers;
    };
    // The off-centre case is 400 by 220 around (190, 80), spanning x -10 to 390 and y -30 to 190,
    // so it contains the window. The short one spans x 0 to 319 and leaves the last column open.
    std::vector<Case> cases = {
        {"exactly the window", full, true},
        {"larger and off centre", cover({W / 2.0f + 30, H / 2.0f - 10}, {W + 80, H + 40}), true},
        {"mirrored", full, true},
        {"one pixel short", cover({W / 2.0f - 0.5f, H / 2.0f}, {W - 1, H}), false},
        {"not quite opaque", full, false},
        {"turned", full, false},
        {"additive", full, false},
        {"outline", full, false},
        {"soft edge", full, false},
        {"a circle", full, false},
        {"textured", full, false},
        {"masked", full, false},
        {"a mask", full, false},
    };
    // These edits pick cases by index, so inserting or reordering rows above means renumbering
    // them here. Each changes a single aspect of the full cover, so a failure points at one
    // condition.
    cases[2].item.transform = Affine2::TRS({W / 2.0f, H / 2.0f}, 0, {-1, -1});
    cases[4].item.color.a = 0.999f;
    cases[5].item.transform = Affine2::TRS({W / 2.0f, H / 2.0f}, 30, {3, 3});  // still over every pixel
    cases[6].item.blend = BlendMode::Additive;
    cases[7].item.params.thickness = 2;
    cases[8].item.params.softness = 1;
    cases[9].item.shape = SpriteShape::Circle;
    cases[10].item.texture = TextureId{3};
    cases[11].item.mask = MaskInteraction::VisibleInsideMask;
    cases[12].item.isMask = true;
    for (const Case& c : cases) {
        DrawList list;
        DrawItem below = full;
        below.layer = 1;
        list.Add(c.item);
        list.Add(below);  // submitted later but drawn first: lower layer
        DrawItem above;
        above.layer = 9;
        list.Add(above);
        // Drawn: the full cover below, the item, the small one above; a mask goes before them all.
        const size_t belowAt = c.item.isMask ? 1 : 0;
        EXPECT_EQ(list.TopCover(W, H), c.covers ? 1 : belowAt) << c.name;
    }
    DrawList none;
    // A default item does not span the window, so with nothing else in the list the search ends at
    // NoCover.
    none.Add(DrawItem{});
    EXPECT_EQ(none.TopCover(W, H), DrawList::NoCover);
}

// Two renderers share one material. material() gives a its own copy, which keeps the shared _Angle
// of 90 and takes the new _Arc1, while b's property block overlays values for b alone. Neither
// route may write to the shared material, or b would show a's arc.
TEST(MaterialTest, RendererCopyAndPropertyBlockStayLocal) {
    Engine engine;
    Scene& scene = engine.scenes().PersistentScene();
    auto shared = std::make_shared<Material>("Arc");
    shared->SetFloat("_Angle", 90);
    shared->SetFloat("_Custom", 3);
    auto& a = scene.CreateObject("A").AddComponent<SpriteRenderer>();
    auto& b = scene.CreateObject("B").AddComponent<SpriteRenderer>();
    a.sharedMaterial = b.sharedMaterial = shared;

    a.material().SetFloat("_Arc1", 180);
    b.propertyBlock().SetFloat("_Arc2", 45);
    b.propertyBlock().SetColor("_Color", Color(1, 1, 1, 0.5f));
    SortingLayers layers;
    DrawItem ia = a.BuildItem(layers), ib = b.BuildItem(layers);
    EXPECT_EQ(ia.params.arc1, 180);
    EXPECT_EQ(ia.params.angle, 90);
    EXPECT_EQ(ib.params.arc1, 0);  // the shared material was not changed
    EXPECT_EQ(ib.params.arc2, 45);
    EXPECT_FLOAT_EQ(ib.color.a, 0.5f);
    EXPECT_FALSE(shared->HasProperty("_Arc1"));
    EXPECT_EQ(a.material().GetFloat("_Custom"), 3);
    // The second argument is the fallback returned for a property that was not set.
    EXPECT_EQ(a.material().GetFloat("_Missing", -1), -1);
}

TEST(SortingLayersTest, GameLayersInOrderAndUnknownFallsBackToDefault) {
    SortingLayers layers;
    EXPECT_LT(layers.IndexOf("Background"), layers.IndexOf("Arena"));
    EXPECT_LT(layers.IndexOf("Arena"), layers.IndexOf("Enemy"));
    EXPECT_LT(layers.IndexOf("Enemy"), layers.IndexOf("Player"));
    EXPECT_LT(layers.IndexOf("Player"), layers.IndexOf("UI"));
    EXPECT_LT(layers.IndexOf("UI"), layers.IndexOf("Scene Transition"));
    EXPECT_EQ(layers.Names().back(), "Scene Transition");
    // Must exist before the first unknown lookup, or the single warning would be logged before
    // capturing starts and the count would be 0.
    LogCapture capture;
    EXPECT_EQ(layers.IndexOf("Nope"), layers.IndexOf("Default"));
    EXPECT_EQ(layers.IndexOf("Nope"), layers.IndexOf("Default"));
    EXPECT_EQ(capture.Entries().size(), 1u);  // warned once
}

// The size is half the visible height. In landscape, height is the shorter side, so the radius is
// used as is. In portrait 1080 by 1920 it grows to 4 * 1920 / 1080, about 7.11, which leaves a
// half width of 4. A window of zero size returns the radius instead of dividing by zero.
TEST(CameraTest, OrthographicSizeFitsTheShorterSide) {
    struct Case {
        float radius;
        int w, h;
        float size;
    };
    for (Case c : {Case{4, 1920, 1080, 4}, Case{4, 1080, 1920, 4 * 1920.0f / 1080}, Case{4, 500, 500, 4}, Case{4, 0, 0, 4}})
        EXPECT_FLOAT_EQ(Camera::OrthographicSizeToFit(c.radius, c.w, c.h), c.size) << c.w << "x" << c.h;
}

// Size 5 and aspect 2 give half extents of 10 by 5 around (3, -1). Screen y runs downwards, so
// pixel (0, 0) is the upper left corner at (-7, 4). With rotation, the check is that the two
// conversions undo each other.
TEST(CameraViewTest, ScreenAndWorldRoundTrip) {
    CameraView v;
    v.center = {3, -1};
    v.orthographicSize = 5;
    v.aspect = 2;
    EXPECT_NEAR(v.WorldToScreen({3, -1}, 400, 200).x, 200, 1e-3);
    Vec2 topLeft = v.ScreenToWorld({0, 0}, 400, 200);
    EXPECT_NEAR(topLeft.x, 3 - 10, 1e-4);
    EXPECT_NEAR(topLeft.y, -1 + 5, 1e-4);
    v.rotation = 30;
    Vec2 p = v.ScreenToWorld(v.WorldToScreen({4.5f, 2}, 400, 200), 400, 200);
    EXPECT_NEAR(p.x, 4.5f, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
}

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = engine.scenes().PersistentScene();
        GameObject& cam = s.CreateObject("Main Camera");
        controller = &cam.AddComponent<CameraController>();
        player = &s.CreateObject("Player");
        player->transform().localPosition = {10, 10};
    }
    Vec2 CameraPos() { return controller->transform().position(); }
    Engine engine;
    CameraController* controller = nullptr;
    GameObject* player = nullptr;
};

TEST_F(CameraControllerTest, FollowsByInfluencePerAxis) {
    controller->AddFollowTarget(*player, 0.2f, 0.05f, 0, {});
    engine.Step();
    EXPECT_NEAR(CameraPos().x, 2.0f, 1e-4);
    EXPECT_NEAR(CameraPos().y, 0.5f, 1e-4);
    engine.scenes().PersistentScene().Destroy(*player);
    engine.Step();
    engine.Step();
    EXPECT_TRUE(controller->targets().empty());  // a destroyed target is let go
    EXPECT_NEAR(CameraPos().x, 0, 1e-4);
}

TEST_F(CameraControllerTest, InfluenceRampsOverItsDuration) {
    controller->AddFollowTarget(*player, 1, 1, 1.0f, {0, -10});
    engine.StepSeconds(0.5f);
    // Halfway through the one-second ramp the influence is about 0.5. A step of 1/60 s moves the
    // camera about 0.17, so the tolerance of 0.2 allows one step of difference but not two.
    EXPECT_NEAR(CameraPos().x, 5.0f, 0.2f);
    EXPECT_NEAR(CameraPos().y, 0.0f, 1e-4);  // the offset cancels the height
    engine.StepSeconds(1.0f);
    // 1.5 s have now passed, so the influence must have stopped at 1; an unclamped ramp would put
    // the camera at 15.
    EXPECT_NEAR(CameraPos().x, 10.0f, 1e-4);
}

TEST_F(CameraControllerTest, ShakeMovesTheViewAndSettlesBack) {
    controller->presets.push_back({"Big", 0.5f, {0.4f, 0.4f}, 2, 20, true});
    LogCapture capture;
    EXPECT_FALSE(controller->Shake("Missing"));
    ASSERT_TRUE(controller->Shake("Big"));
    float maxOffset = 0;
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        maxOffset = std::max(maxOffset, CameraPos().Length());
        // An offset of 0.4 on both axes at once has length about 0.57, so the limit of 0.6 leaves
        // little room above it.
        EXPECT_LE(CameraPos().Length(), 0.4f * 1.5f);
    }
    EXPECT_GT(maxOffset, 0.05f);
    // The 20 steps took a third of a second; this brings the total to about 0.83 s, past the
    // preset's 0.5. Position and rotation are then compared exactly, so a shake may leave no
    // residue behind.
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(controller->IsShaking());
    EXPECT_EQ(CameraPos(), Vec2(0, 0));
    EXPECT_EQ(controller->transform().rotation(), 0);
}

// Time short of a full step is carried over: two half frames yield 0 and then 1, and 2.5 steps
// yield 2 with the half completing on the next frame. Negative time yields no steps and leaves no
// debt, so the next full frame still steps once.
TEST(FixedStepClockTest, StepsFromElapsedTime) {
    struct Case {
        std::vector<double> frames;
        std::vector<int> steps;
    };
    const double s = 1.0 / 60;
    const Case cases[] = {
        {{s, s, s}, {1, 1, 1}},
        {{s / 2, s / 2, s / 2}, {0, 1, 0}},
        {{s * 2.5, s * 0.5}, {2, 1}},
        {{10.0, s}, {4, 1}},  // a stall runs four steps and the rest is dropped, not replayed
        {{-1.0, 0, s}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        FixedStepClock clock(s, 4);
        for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(clock.Advance(c.frames[i]), c.steps[i]) << i;
    }
    FixedStepClock clock(s, 4);
    clock.Advance(10.0);
    // Four steps use about 0.067 s of the 10 s, and the remaining 9.93 or so is reported as
    // dropped. Carry must be 0 afterwards, or the next frame would start with part of the stall.
    EXPECT_NEAR(clock.Dropped(), 10.0 - 4 * s, 1e-9);
    EXPECT_EQ(clock.Carry(), 0);
}

// With fixedFrames on, RunFrame advances one step regardless of real time. The frame that receives
// the quit is still drawn and presented, though it returns false; the call after it does nothing.
// That leaves three frames, the last numbered 2 because onFrameDrawn counts from 0.
TEST(FrameLoopTest, StepsRendersAndStopsOnQuit) {
    Engine engine;
    HeadlessPlatform platform(640, 360);
    Renderer& renderer = engine.Service<Renderer>();
    LoopOptions options;
    options.fixedFrames = true;
    long drawn = -1;
    options.onFrameDrawn = [&](long frame) { drawn = frame; };
    FrameLoop loop(platform, engine, &renderer, options);
    EXPECT_TRUE(loop.RunFrame());
    EXPECT_EQ(engine.screen().width, 640);
    EXPECT_EQ(engine.time().frameCount, 1u);
    EXPECT_EQ(renderer.stats().frames, 1u);
    platform.Queue([](Input& in) { in.PushKey({"Escape", true}); });
    bool sawKey = false;
    // The hook writes to a local variable by reference, so it is removed once its frame is done.
    // The |= keeps a press that was seen even if the hook runs again.
    HookId hook = engine.AddHook(StepPhase::Input, [&] { sawKey |= engine.input().KeyPressed("Escape"); });
    loop.RunFrame();
    EXPECT_TRUE(sawKey);  // queued input reaches the very next step
    engine.RemoveHook(hook);
    platform.Queue([](Input& in) { in.RequestQuit(); });
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_EQ(loop.Frames(), 3);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(platform.Presented(), 3);
}

// What waits for a frame to be on screen must not also wait out the frame cap's sleep.
TEST(FrameLoopTest, ThePresentedHookRunsOnceTheFrameIsUpBeforeTheCapsWait) {
    Engine engine;
    HeadlessPlatform platform;
    LoopOptions options;
    options.frameCap = 10;  // a frame that takes no time then waits about 100 ms
    long presentedAtHook = -1;
    double hookAt = 0;
    options.onFramePresented = [&](long frame) {
        EXPECT_EQ(frame, 0);
        presentedAtHook = platform.Presented();
        hookAt = platform.Now();
    };
    FrameLoop loop(platform, engine, nullptr, options);
    loop.RunFrame();
    EXPECT_EQ(presentedAtHook, 1);
    EXPECT_GE(platform.Now() - hookAt, 0.05) << "the hook ran after the wait";
}

TEST(FrameLoopTest, FrameAndTimeLimits) {
    Engine engine;
    HeadlessPlatform platform;
    LoopOptions byFrames;
    byFrames.maxFrames = 5;
    byFrames.fixedFrames = true;
    EXPECT_EQ(RunLoop(platform, engine, nullptr, byFrames), 5);
    LoopOptions bySeconds;
    bySeconds.maxWorldSeconds = 1.0;
    bySeconds.fixedFrames = true;
    // A fresh engine, because the limit is on world time and frameCount must start from zero. One
    // second in steps of 1/60 s is 60 frames; the platform can be reused.
    Engine other;
    RunLoop(platform, other, nullptr, bySeconds);
    EXPECT_EQ(other.time().frameCount, 60u);
}

}  // namespace
}  // namespace lumen
