// Whole-path render tests: components in a scene → RenderWorld → Renderer → GL → pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen::test {
namespace {

// Adds a scene and a camera to the GL window of the base fixture. The camera shows 5 units above
// and below the centre of a 200×200 window, so a unit is 20 px and world (x, y) lands on pixel
// (100 + 20x, 100 - 20y): the world's y goes up, the image's rows go down. The pixel positions
// written into the tests rest on these numbers; changing the window size or the camera moves them
// all.
class SceneRenderTest : public GlRenderTest {
protected:
    void SetUp() override {
        // Goes first, because it opens the window and sets the renderer that Frame() draws with.
        GlRenderTest::SetUp();
        // The loader adds nothing, so what a test sees comes from the camera below and from its
        // own sprites.
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadSceneNow("Test");
        scene = engine.ActiveScene();
        ASSERT_NE(scene, nullptr);
        GameObject& cam = scene->CreateObject("Main Camera");
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    // Puts one sprite centred on `pos` into the scene. The returned reference is to the live
    // component, so a test can change it between two frames. Names need not be unique, but a test
    // that removes a sprite through Find() relies on its name.
    SpriteRenderer& Sprite(const char* name, SpriteShape shape, Vec2 pos, Vec2 size, Color color,
                           const char* layer = "Default", int order = 0) {
        GameObject& go = scene->CreateObject(name);
        go.transform().localPosition = pos;
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.shape = shape;
        sr.size = size;
        sr.color = color;
        sr.SetSortingLayer(layer);
        sr.sortingOrder = order;
        return sr;
    }
    // Draws by way of the scene's components and camera, whereas Draw() of the base takes
    // ready-made lists and a view.
    Image Frame() {
        renderer->Render(platform->Width(), platform->Height());
        return Read();
    }

    // Both pointers are borrowed: the scene comes from the engine and the camera is a component of
    // an object in it.
    Scene* scene = nullptr;
    Camera* camera = nullptr;
};

// Quadrants of the frame around the centre, counter-clockwise from +x like the arc angles.
std::array<int, 4> LitPerQuadrant(const Image& img) {
    // Row 0 is the top of the image, so the upper quadrants take rows [0, cy). The ranges are
    // half-open, which puts the centre row and column in one quadrant each and counts no pixel
    // twice.
    int cx = img.width / 2, cy = img.height / 2;
    return {img.Count(cx, 0, img.width, cy, IsLit),           // 0..90 (upper right)
            img.Count(0, 0, cx, cy, IsLit),                   // 90..180
            img.Count(0, cy, cx, img.height, IsLit),          // 180..270
            img.Count(cx, cy, img.width, img.height, IsLit)};  // 270..360
}

// Measures the lit pixels of each quadrant with nothing hidden, then compares the same quadrants
// under other arcs with that measurement, so no pixel count is written into the test.
TEST_F(SceneRenderTest, ArcRingHidesArc1AndArc2DegreesFromAngle) {
    struct Case {
        float angle, arc1, arc2;
        std::array<bool, 4> quadrantShown;
    };
    // The full ring has to stay first, since it fills the counts the later cases are held against.
    // In the last case arc1 hides 90° to 270° and arc2 hides 90° back to -90°, which together is
    // the whole circle.
    const Case cases[] = {
        {90, 0, 0, {true, true, true, true}},      // the full outline ring
        {90, 90, 0, {true, false, true, true}},    // arc1 hides counter-clockwise from 90°
        {90, 0, 90, {false, true, true, true}},    // arc2 hides clockwise from 90°
        {0, 270, 0, {false, false, false, true}},  // a quarter left: 270..360
        {90, 180, 180, {false, false, false, false}},
    };
    SpriteRenderer& ring = Sprite("SP_Cooldown", SpriteShape::ArcRing, {0, 0}, {8, 8}, Color::White());
    ring.params.thickness = 1;
    std::array<int, 4> full{};
    for (const Case& c : cases) {
        // The cases share one ring, so each sets all three values; one left out would keep its
        // value from the case before.
        ring.material().SetFloat("_Angle", c.angle);
        ring.material().SetFloat("_Arc1", c.arc1);
        ring.material().SetFloat("_Arc2", c.arc2);
        auto lit = LitPerQuadrant(Frame());
        if (c.arc1 == 0 && c.arc2 == 0) full = lit;
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " arc1 " << c.arc1 << " arc2 " << c.arc2);
        for (int q = 0; q < 4; ++q) {
            // A shown quadrant must match its own full count within 4 %. A hidden one may keep a
            // few pixels along the cuts, under 4 % of a full quadrant. That comparison is strict,
            // so a ring that never draws at all fails too: 0 is not less than 0.
            if (c.quadrantShown[q])
                EXPECT_NEAR(lit[q], full[q], full[q] * 0.04) << "quadrant " << q;
            else
                EXPECT_LT(lit[q], full[0] * 0.04) << "quadrant " << q;
        }
    }
}

// Compares areas instead of quadrants, so shares that do not end on a quadrant's edge could be
// added to the list as well.
TEST_F(SceneRenderTest, CountdownArcCoversItsShareOfTheRing) {
    SpriteRenderer& ring = Sprite("SP_Cooldown", SpriteShape::ArcRing, {0, 0}, {8, 8}, Color::White());
    ring.params.thickness = 1;
    ring.material().SetFloat("_Angle", 90);
    ring.material().SetFloat("_Arc1", 0);
    Image fullImg = Frame();
    int full = fullImg.Count(0, 0, fullImg.width, fullImg.height, IsLit);
    for (float shown : {0.25f, 0.5f, 0.75f}) {
        // The value is the hidden part in degrees: a share of 0.25 gives 360 × 0.75 = 270 hidden
        // and leaves 90 lit.
        ring.material().SetFloat("_Arc1", 360 * (1 - shown));
        Image img = Frame();
        EXPECT_NEAR(img.Count(0, 0, img.width, img.height, IsLit), full * shown, full * 0.03) << shown;
    }
}

// Both squares have the same place and size, so the centre pixel shows only whichever was drawn
// last.
TEST_F(SceneRenderTest, LaterLayerDrawsOverHigherOrder) {
    struct Case {
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        bool firstOnTop;
    };
    // The last case sets a low order in a later layer against a higher order in an earlier one:
    // -50 still wins over 0, because the order counts only within a layer.
    const Case cases[] = {
        {"Player", 0, "Arena", 100, true},        // layer beats order
        {"Arena", 5, "Arena", 2, true},           // same layer: higher order on top
        {"Enemy", 0, "Enemy", 0, false},          // full tie: later submission on top
        {"Default", 0, "Scene Transition", -50, false},
    };
    for (const Case& c : cases) {
        Sprite("A", SpriteShape::Rect, {0, 0}, {4, 4}, Color(1, 0, 0), c.firstLayer, c.firstOrder);
        Sprite("B", SpriteShape::Rect, {0, 0}, {4, 4}, Color(0, 0, 1), c.secondLayer, c.secondOrder);
        Image img = Frame();
        // Red and blue are both checked, so a frame in which neither square was drawn fails
        // whichever one was expected on top.
        EXPECT_EQ(IsRed(img.At(100, 100)), c.firstOnTop) << c.firstLayer << " vs " << c.secondLayer;
        EXPECT_EQ(IsBlue(img.At(100, 100)), !c.firstOnTop);
        // Both squares have to be gone before the next case adds its own A and B; left in the
        // scene, they could cover the new ones or be the ones Find() returns.
        scene->Destroy(*scene->Find("A"));
        scene->Destroy(*scene->Find("B"));
        scene->FlushDestroyed();
    }
}

TEST_F(SceneRenderTest, AnOutlineRingsTheShapeInItsColourUnderneath) {
    // 800 px tall frame of 10 units: 80 px a unit. A 4-unit disc with an outline of 25 (0.5
    // units) reaches 2.5 units from the centre.
    SpriteRenderer& disc = Sprite("SP_Disc", SpriteShape::Circle, {0, 0}, {4, 4}, Color(0, 0, 1));
    // Taken before the outline is set, to show that the point where the ring is expected is dark
    // without it.
    Image plain = Frame();
    disc.propertyBlock().SetFloat("_OutlineSize", 25);
    disc.propertyBlock().SetColor("_OutlineColor", Color(1, 0, 0));
    Image outlined = Frame();
    const int cx = outlined.width / 2, cy = outlined.height / 2;
    // Derived from the real frame, so the samples follow the window's size. At 200 px a unit is 20
    // px: the disc ends 40 px from the centre, and the samples lie at 20 × 9 / 4 = 45 px and 20 ×
    // 11 / 4 = 55 px. The multiplication must come first, as 9 / 4 alone would be cut to 2.
    const int unit = outlined.height / 10;
    EXPECT_TRUE(IsBlue(outlined.At(cx, cy))) << "the shape stays on top";
    EXPECT_TRUE(IsDark(plain.At(cx + unit * 9 / 4, cy)));
    EXPECT_TRUE(IsRed(outlined.At(cx + unit * 9 / 4, cy))) << "the ring lies just outside the shape";
    EXPECT_TRUE(IsDark(outlined.At(cx + unit * 11 / 4, cy))) << "and no farther than its width";
    // The size is set to zero and not removed, and the red colour stays in the block, so a ring
    // still drawn would show up red here.
    disc.propertyBlock().SetFloat("_OutlineSize", 0);
    EXPECT_TRUE(IsDark(Frame().At(cx + unit * 9 / 4, cy))) << "a zero outline draws nothing";
}

// The mask covers columns 60 to 140 of the middle row. Red fills the left half of the window and
// blue the right half, so columns 80 and 120 lie inside the mask and 20 and 180 outside it, one of
// each per sprite.
TEST_F(SceneRenderTest, MaskLimitsSpritesThatAskForIt) {
    GameObject& m = scene->CreateObject("SP_Arena_Mask_Lines");
    auto& mask = m.AddComponent<SpriteMask>();
    mask.shape = SpriteShape::Circle;
    mask.size = {4, 4};  // 40 px radius around the centre
    SpriteRenderer& inside = Sprite("Inside", SpriteShape::Rect, {-2.5f, 0}, {5, 10}, Color(1, 0, 0));
    inside.maskInteraction = MaskInteraction::VisibleInsideMask;
    SpriteRenderer& outside = Sprite("Outside", SpriteShape::Rect, {2.5f, 0}, {5, 10}, Color(0, 0, 1));
    outside.maskInteraction = MaskInteraction::VisibleOutsideMask;
    // Covers the top 40 rows in a layer beneath the other two. It shows at (20, 5) because the red
    // sprite above it is hidden there, outside the mask.
    Sprite("Plain", SpriteShape::Rect, {0, 4}, {10, 2}, Color(0, 1, 0), "Background");

    Image img = Frame();
    EXPECT_TRUE(IsRed(img.At(80, 100)));    // left half, inside the disc
    EXPECT_TRUE(IsDark(img.At(20, 100)));   // left half, outside: hidden
    EXPECT_TRUE(IsDark(img.At(120, 100)));  // right half, inside: hidden
    EXPECT_TRUE(IsBlue(img.At(180, 100)));  // right half, outside the disc
    EXPECT_GT(img.At(20, 5).g, 200);        // a sprite without interaction ignores the mask

    m.SetActive(false);  // without a mask nothing is "inside"
    img = Frame();
    // The two interactions part ways without a mask: the sprite that wants to be inside vanishes
    // everywhere, and the one that wants to be outside appears everywhere, also where the disc hid
    // it before.
    EXPECT_TRUE(IsDark(img.At(80, 100)));
    EXPECT_TRUE(IsBlue(img.At(120, 100)));
}

// Finds the box around the lit pixels of a disc that should just touch the short side, once in a
// wide window and once in a tall one.
TEST_F(SceneRenderTest, CameraFitKeepsTheArenaInsideTheShortSide) {
    for (auto [w, h] : {std::pair{200, 120}, std::pair{120, 200}}) {
        platform->InjectResize(w, h);
        // Cleared so that the width asserted below can only have come from the resize event that
        // PollEvents delivers.
        engine.screen() = {};
        platform->PollEvents(engine.input(), engine.screen());
        ASSERT_EQ(engine.screen().width, w);
        camera->fitRadius = 4;
        Sprite("SP_Arena", SpriteShape::Circle, {0, 0}, {8, 8}, Color::White());
        // Uses the size the event reported, not the platform's own as Frame() does.
        renderer->Render(engine.screen().width, engine.screen().height);
        Image img = Read();
        ASSERT_EQ(img.width, w);
        // The bounds start inside out, so the first lit pixel sets all four. If nothing is lit
        // they stay that way and give a negative extent, -200 for a width of 200, which fails the
        // checks below.
        int minX = w, maxX = -1, minY = h, maxY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (IsLit(img.At(x, y))) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        int shortSide = std::min(w, h);
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // At 200×120 the disc should fill columns 40 to 159, an extent of 159 - 40 + 1 = 120. The
        // middle of those indices is 99.5, not 100, which the tolerance of the centre checks
        // allows for.
        EXPECT_NEAR(maxX - minX + 1, shortSide, 2);
        EXPECT_NEAR(maxY - minY + 1, shortSide, 2);
        EXPECT_NEAR((minX + maxX) / 2.0, w / 2.0, 1.5);
        EXPECT_NEAR((minY + maxY) / 2.0, h / 2.0, 1.5);
        EXPECT_FALSE(IsLit(img.At(0, 0)));
        // The next size adds an arena of the same name, so this one has to go first.
        scene->Destroy(*scene->Find("SP_Arena"));
        scene->FlushDestroyed();
    }
}

// Reads the file back with an independent decoder, to check its size, orientation of channels and
// opacity and not just that something was written.
TEST_F(SceneRenderTest, ScreenshotIsAPngOfTheFrame) {
    camera->backgroundColor = Color(0, 0, 1);
    Sprite("SP_Player", SpriteShape::Circle, {0, 0}, {2, 2}, Color(1, 0, 0));
    Frame();
    // The process id keeps test processes that run side by side from writing to the same file.
    auto path = std::filesystem::temp_directory_path() / ("lumen_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so px() can step four bytes a pixel; `n`
    // receives the file's own channel count and is not used.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << "not a readable PNG";
    EXPECT_EQ(w, platform->Width());
    EXPECT_EQ(h, platform->Height());
    auto px = [&](int x, int y) { const unsigned char* p = data + (y * w + x) * 4; return Pixel{p[0], p[1], p[2], p[3]}; };
    EXPECT_TRUE(IsRed(px(w / 2, h / 2)));
    EXPECT_TRUE(IsBlue(px(2, 2)));
    EXPECT_EQ(px(2, 2).a, 255);
    stbi_image_free(data);
    std::filesystem::remove(path);

    // A path that cannot be written must be reported through the return value.
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(SceneRenderTest, TexturesAreUprightInWorldAndScreen) {
    // 1×2 texture: top row red, bottom row blue.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    TextureId tex = renderer->CreateTexture(1, 2, TextureFormat::RGBA8, pixels);
    // Six units are 120 px, so the image fills rows 40 to 160 and its colours meet at row 100. The
    // samples sit 20 rows to either side of that.
    SpriteRenderer& s = Sprite("IMG", SpriteShape::Textured, {0, 0}, {6, 6}, Color::White());
    s.texture = tex;
    Image img = Frame();
    EXPECT_TRUE(IsRed(img.At(100, 80)));
    EXPECT_TRUE(IsBlue(img.At(100, 120)));

    s.SetEnabled(false);
    // From here the items are placed by hand in window pixels, with y going down. The world list
    // stays empty, so what is seen comes from the screen list. The 60 px image spans rows 70 to
    // 130 and again changes colour at row 100.
    DrawList world, screen;
    DrawItem ui;
    ui.shape = SpriteShape::Textured;
    ui.texture = tex;
    ui.size = {60, 60};
    ui.transform = Affine2::TRS({100, 100}, 0, {1, 1});
    screen.Add(ui);
    // A copy of the image item that keeps its 60 px size. Centred on (30, 30) it spans rows 0 to
    // 60, so rows 3 and 57 are near its top and bottom; upside down, the two would trade places.
    DrawItem star = ui;  // an icon in screen space stays upright too: its top point is up
    star.shape = SpriteShape::Star;
    star.transform = Affine2::TRS({30, 30}, 0, {1, 1});
    star.color = Color(0, 1, 0);
    screen.Add(star);
    img = Draw(world, screen, View());
    EXPECT_TRUE(IsRed(img.At(100, 80)));
    EXPECT_TRUE(IsBlue(img.At(100, 120)));
    EXPECT_GT(img.At(30, 3).g, 100);   // the star's upper point, near its top
    EXPECT_LT(img.At(30, 57).g, 50);   // the notch between its two lower points
    // Released only after the last frame that draws with it.
    renderer->DestroyTexture(tex);
}

TEST_F(SceneRenderTest, GlyphTexturesAreDistanceFieldsTintedByColour) {
    // 8×1 ramp of distances: left half outside (alpha < 0.5), right half inside.
    uint8_t ramp[8] = {0, 40, 80, 110, 150, 190, 230, 255};
    TextureId tex = renderer->CreateTexture(8, 1, TextureFormat::Alpha8, ramp);
    DrawList world, screen;
    DrawItem g;
    g.shape = SpriteShape::Glyph;
    g.texture = tex;
    g.color = Color(0, 1, 0);
    // Stretches the eight texels over columns 20 to 180, 20 px each. The ramp crosses one half
    // between 110 and 150, near column 100, so column 40 is well outside the glyph and column 160
    // well inside.
    g.size = {160, 40};
    g.transform = Affine2::TRS({100, 100}, 0, {1, 1});
    screen.Add(g);
    Image img = Draw(world, screen, View());
    EXPECT_TRUE(IsDark(img.At(40, 100)));
    EXPECT_GT(img.At(160, 100).g, 200);
    // Little red beside strong green shows that the item's colour is applied; an untinted glyph
    // would light both.
    EXPECT_LT(img.At(160, 100).r, 30);
}

// Post effects see the world in its offscreen target before it reaches the window.
TEST_F(SceneRenderTest, PostEffectsWorkOnTheWorld) {
    Sprite("SP_Player", SpriteShape::Circle, {0, 0}, {4, 4}, Color(1, 0, 0));
    // Zero means not made yet. The handles live outside the callback, so a second run would reuse
    // them instead of creating more.
    EffectId swap = 0, copy = 0;
    DeviceTarget scratch = 0;
    int runs = 0;
    int id = renderer->AddPostEffect([&](PostContext& ctx) {
        ++runs;
        if (!swap) swap = ctx.device.CreateEffect("void main() { fragColor = texture(uTex0, vUv).bgra; }");
        if (!copy) copy = ctx.device.CreateEffect("void main() { fragColor = texture(uTex0, vUv); }");
        if (!scratch) scratch = ctx.device.CreateTarget(ctx.width, ctx.height);
        DeviceTexture world = ctx.device.TargetTexture(ctx.world);
        // Takes two passes because GL leaves the result undefined when a texture is read while it
        // is being drawn to: the swapped picture goes to the scratch target, then is copied back
        // into the world's target.
        ctx.device.DrawEffect(swap, scratch, &world, 1, nullptr, 0, false);
        DeviceTexture swapped = ctx.device.TargetTexture(scratch);
        ctx.device.DrawEffect(copy, ctx.world, &swapped, 1, nullptr, 0, false);
    });
    Image img = Frame();
    // One frame must call the effect once. A second call in the same frame would also swap the
    // colours back to red.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(IsBlue(img.At(100, 100))) << "red world seen through a red/blue swap";
    EXPECT_TRUE(IsDark(img.At(5, 5)));
    EXPECT_EQ(renderer->stats().postDrawCalls, 1u);  // the composite to the window
    renderer->RemovePostEffect(id);
    img = Frame();
    EXPECT_TRUE(IsRed(img.At(100, 100)));
    EXPECT_EQ(renderer->stats().postDrawCalls, 0u);  // straight to the window again
}

// Effects are compiled when first drawn: one whose body does not compile still gets an id,
// and drawing it leaves its target alone instead of drawing with no program.
TEST_F(SceneRenderTest, EffectsCompileWhenFirstDrawnAndShareTheirBody) {
    Sprite("SP_Player", SpriteShape::Circle, {0, 0}, {4, 4}, Color(1, 0, 0));
    const std::string swapBody = "void main() { fragColor = texture(uTex0, vUv).bgra; }";
    struct Case {
        const char* name;
        std::string body;
        bool (*centre)(Pixel);
    };
    // The world starts out red. The body that compiles turns it blue, and the one that does not
    // must leave it red.
    const Case cases[] = {
        {"a body that compiles", swapBody, IsBlue},
        {"a body that does not compile", "void main() { fragColor = undefinedName; }", IsRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectId first = 0, again = 0, other = 0;
        int id = renderer->AddPostEffect([&](PostContext& ctx) {
            first = ctx.device.CreateEffect(c.body);
            again = ctx.device.CreateEffect(c.body);
            // The extra line break changes nothing in the picture, but it makes the text differ,
            // and that alone must give another id.
            other = ctx.device.CreateEffect(c.body + "\n");
            DeviceTexture world = ctx.device.TargetTexture(ctx.world);
            DeviceTarget scratch = ctx.device.CreateTarget(ctx.width, ctx.height);
            // Copies the world aside with an effect that does compile, so the effect under test
            // can read the copy while it writes to the world's target.
            ctx.device.DrawEffect(ctx.device.CreateEffect("void main() { fragColor = texture(uTex0, vUv); }"), scratch,
                                  &world, 1, nullptr, 0, false);
            DeviceTexture copied = ctx.device.TargetTexture(scratch);
            ctx.device.DrawEffect(first, ctx.world, &copied, 1, nullptr, 0, false);
            ctx.device.DestroyTarget(scratch);
        });
        Image img = Frame();
        // Must happen before this round ends, because the callback holds references to variables
        // of this round.
        renderer->RemovePostEffect(id);
        EXPECT_NE(first, 0u);
        EXPECT_EQ(again, first) << "the same body is the same effect";
        EXPECT_NE(other, first);
        EXPECT_TRUE(c.centre(img.At(100, 100)));
        EXPECT_TRUE(IsDark(img.At(5, 5)));
    }
}

// The device hands the driver's compiler back once programs stop being built; programs
// needed after that must still build and draw.
TEST_F(SceneRenderTest, ShapesFirstDrawnLongAfterTheLastBuildStillDraw) {
    Sprite("SP_Player", SpriteShape::Circle, {-2.5f, 0}, {2, 2}, Color(1, 0, 0));
    Frame();
    // Has to outlast the quiet spell after which the device lets the compiler go; a shorter wait
    // would leave the rebuild untested.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Frame();  // the quiet spell is over: the compiler goes back
    // A star has not been drawn yet in this test, and it stands apart from the circle: they are
    // centred on columns 150 and 50.
    Sprite("SP_Star", SpriteShape::Star, {2.5f, 0}, {3, 3}, Color(0, 0, 1));
    Image img = Frame();
    EXPECT_TRUE(IsRed(img.At(50, 100)));
    EXPECT_TRUE(IsBlue(img.At(150, 100))) << "a star drawn with a program built after the release";
}

// A busy level: enemies (some of them polygons and stars), glows and rings on the arena
// layers, pickups with their disc, icon and count-down arc, a masked line pattern. The world
// must stay within 8 draw calls.
TEST_F(SceneRenderTest, BusyWorldDrawsInFewCalls) {
    static const char* layers[] = {"Background", "Arena", "Enemy", "Player", "Safe Zone"};
    const SpriteShape enemyShapes[] = {SpriteShape::Circle, SpriteShape::Glow, SpriteShape::Polygon, SpriteShape::Star};
    const SpriteShape otherShapes[] = {SpriteShape::Circle, SpriteShape::Glow, SpriteShape::Ring,
                                       SpriteShape::ArcRing, SpriteShape::Rect, SpriteShape::RoundedRect};
    // The layer follows i % 5 and the shape follows i / 5, so each layer gets its full mix of
    // shapes: the 400 enemies are 100 of each of their four. The sprites stand in 40 columns and
    // 50 rows that span the view.
    for (int i = 0; i < 2000; ++i) {
        const char* layer = layers[i % 5];
        bool enemy = i % 5 == 2;
        SpriteShape shape = enemy ? enemyShapes[(i / 5) % 4] : otherShapes[(i / 5) % 6];
        SpriteRenderer& s = Sprite("E", shape, {(i % 40) * 0.25f - 5, (i / 40) * 0.2f - 5}, {0.3f, 0.3f},
                                   Color(1, 0.5f, 0.2f), layer, i % 5 == 3 ? -1 : 0);
        // Steps of 3 and 11 share no factor with the 5 layers, so additive and masked sprites turn
        // up in every layer, mixed with plain ones. That is what could break the drawing into many
        // calls.
        if (i % 3 == 0) s.sharedMaterial = Material::Additive();
        if (i % 11 == 0) s.maskInteraction = MaskInteraction::VisibleInsideMask;
    }
    // Thirty pickups in a row, three sprites each, stacked by order: disc, icon, arc. The icon
    // numbers run from 1 to 9 and then repeat.
    for (int i = 0; i < 30; ++i) {
        Vec2 at{i * 0.3f - 4.5f, 3};
        Sprite("SP_Background", SpriteShape::Circle, at, {0.4f, 0.4f}, Color::White(), "PowerUp", 0);
        Sprite("SP_Icon", SpriteShape::Icon, at, {0.3f, 0.3f}, Color::Black(), "PowerUp", 1).icon =
            static_cast<SpriteIcon>(1 + i % 9);
        Sprite("SP_Cooldown", SpriteShape::ArcRing, at, {0.45f, 0.45f}, Color::White(), "PowerUp", 2);
    }
    scene->CreateObject("Mask").AddComponent<SpriteMask>().size = {6, 6};
    Frame();
    // 2000 sprites, 30 × 3 pickup parts and the mask, which counts as an item too. An exact count
    // keeps the call limit below from being met by dropping items.
    EXPECT_EQ(renderer->stats().worldItems, 2091u);
    EXPECT_LE(renderer->stats().worldDrawCalls, 8u);
    EXPECT_GE(renderer->stats().worldDrawCalls, 3u);  // the mask, the sprites, the icons
}

// A frame under an opaque cover over the whole window (a scene opening behind its fade) shows
// the cover and what lies over it exactly as drawing everything would, and draws nothing of
// the world or its effects.
TEST_F(SceneRenderTest, AFullWindowCoverHidesTheWorldAndSpendsNothingOnIt) {
    const int w = platform->Width(), h = platform->Height();
    int effectRuns = 0;
    renderer->AddPostEffect([&](PostContext&) { ++effectRuns; });
    DrawList world, screen;
    DrawItem red;
    // Centred by default and six units wide, so it lies under the middle of the window, where the
    // last check looks for it.
    red.size = {6, 6};
    red.color = Color(1, 0, 0);
    world.Add(red);
    const Color coverColor(0.02f, 0.03f, 0.07f, 1);
    // Holds the screen list by reference, so it goes on filling the same list after each Clear().
    auto rect = [&screen](Vec2 centre, Vec2 size, Color color, int order) {
        DrawItem& it = screen.AddDefault();
        it.transform = Affine2::TRS(centre, 0, {1, 1});
        it.size = size;
        it.color = color;
        it.order = order;
    };
    // The same colour drawn as any sprite is, over all but the last column of pixels.
    rect({(w - 1) / 2.0f, h / 2.0f}, {static_cast<float>(w - 1), static_cast<float>(h)}, coverColor, 0);
    // The reference picture. The rectangle spans columns 0 to w - 2 and so does not count as a
    // full cover: the world is still drawn and the effect runs once.
    const Image drawn = Draw(world, screen, View());
    ASSERT_EQ(effectRuns, 1);

    screen.Clear();
    rect({w / 2.0f, h / 2.0f}, {40, 40}, Color(0, 0, 1), 0);  // beneath the cover
    // Order 1 places it over the blue square of order 0 and under the white one of order 2. Being
    // opaque and as large as the window, it lets the renderer skip everything beneath.
    rect({w / 2.0f, h / 2.0f}, {static_cast<float>(w), static_cast<float>(h)}, coverColor, 1);
    rect({10, 10}, {8, 8}, Color::White(), 2);  // over it
    const Image covered = Draw(world, screen, View());
    EXPECT_EQ(effectRuns, 1) << "no effect runs beneath the cover";
    EXPECT_EQ(renderer->stats().worldDrawCalls, 0u);
    EXPECT_TRUE(IsLit(covered.At(10, 10))) << "what lies over the cover is drawn";
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w - 1; ++x) {
            // Leaves out the corner with the white square, which spans 6 to 14 px both ways and is
            // missing from the reference. The loop stops before the last column, which the
            // reference did not cover.
            if (x < 16 && y < 16) continue;
            const Pixel a = drawn.At(x, y), b = covered.At(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
    EXPECT_EQ(differing, 0) << "the cover's pixels are the ones the sprite would give";

    screen.Clear();
    // The same size at half opacity: the effect and the world's draw calls must come back. Blended
    // over full red, the centre comes to about 0.5 × 255 + 0.5 × 5 = 130, clear of the limit of
    // 100.
    rect({w / 2.0f, h / 2.0f}, {static_cast<float>(w), static_cast<float>(h)}, coverColor.WithAlpha(0.5f), 1);
    const Image through = Draw(world, screen, View());
    EXPECT_EQ(effectRuns, 2) << "a cover that lets the world through draws it again";
    EXPECT_GT(renderer->stats().worldDrawCalls, 0u);
    EXPECT_GT(through.At(w / 2, h / 2).r, 100);
}

}  // namespace
}  // namespace lumen::test
