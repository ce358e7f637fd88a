// Effects on real GL frames: particles, lights and shadows, bloom, blur and the blur source,
// the screen fade and trails. Set LUMEN_TEST_SHOTS=<folder> to keep a PNG of each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/PostProcessingStack.h"
#include "engine/render/ScreenFadeOverlay.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderWorld.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen::test {
namespace {

float Luma(Pixel p) { return (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / 255.0f; }

/// Mean luminance of a (2r+1)² square around (x, y).
float LumaAround(const Image& img, int x, int y, int r = 2) {
    float sum = 0;
    int n = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            sum += Luma(img.At(i, j));
            ++n;
        }
    return sum / static_cast<float>(n);
}

/// Mean over the region of the luminance variance in the 5×5 window around each pixel.
float LocalVariance(const Image& img, int x0, int y0, int x1, int y1) {
    double total = 0;
    int windows = 0;
    for (int y = y0 + 2; y + 2 < y1; ++y)
        for (int x = x0 + 2; x + 2 < x1; ++x) {
            double s = 0, s2 = 0;
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i) {
                    double l = Luma(img.At(x + i, y + j));
                    s += l;
                    s2 += l * l;
                }
            total += s2 / 25 - (s / 25) * (s / 25);
            ++windows;
        }
    return static_cast<float>(total / windows);
}

class EffectsRenderTest : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadSceneNow("Test");
        scene = engine.ActiveScene();
        ASSERT_NE(scene, nullptr);
        cameraObject = &scene->CreateObject("Main Camera");
        camera = &cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    SpriteRenderer& Sprite(SpriteShape shape, Vec2 pos, Vec2 size, Color color) {
        GameObject& go = scene->CreateObject("SP_Sprite");
        go.transform().localPosition = pos;
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.shape = shape;
        sr.size = size;
        sr.color = color;
        return sr;
    }
    /// World point → pixel of the 200 × 200 frame (the view spans ±5 units).
    static int Px(float x) { return static_cast<int>(100 + x * 20); }
    static int Py(float y) { return static_cast<int>(100 - y * 20); }
    Image Frame(const char* shot) {
        renderer->Render(platform->Width(), platform->Height());
        Image img = Read();
        if (const char* dir = std::getenv("LUMEN_TEST_SHOTS"))
            PngWriter::Write(std::string(dir) + "/" + shot + ".png", img.width, img.height, img.rgba);
        return img;
    }
    void Step(int n = 1) { engine.StepFrames(n); }

    Scene* scene = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(EffectsRenderTest, ParticlesStayWithinMaxAndTakeColoursFromTheirRange) {
    GameObject& go = scene->CreateObject("PS_Sparks");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.randomSeed = 3;
    ps.main.maxParticles = 60;
    ps.main.startLifetime = 10.0f;
    ps.main.startSpeed = ParticleFloat::Range(0.5f, 4.0f);
    ps.main.startSize = 0.5f;
    ps.main.startColor = ParticleColor::TwoColors(Color(1, 0, 0, 1), Color(1, 1, 0, 1));
    ps.emission.rateOverTime = 1000.0f;
    ps.shape.shapeType = ParticleShapeType::Circle;
    Step(30);
    EXPECT_EQ(ps.particleCount(), 60);
    const Image img = Frame("particles");
    // Every drawn pixel is a blend of red and yellow: red full, blue none.
    int lit = 0, off = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Pixel p = img.At(x, y);
            if (p.r < 200) continue;
            ++lit;
            if (p.b > 40) ++off;
        }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(off, 0);
    EXPECT_LE(renderer->stats().worldDrawCalls, 1u) << "all particles in one batch";
}

TEST_F(EffectsRenderTest, DarkSceneShowsOnlyWhatThePointLightReachesAndCastersShadow) {
    Sprite(SpriteShape::Rect, {0, 0}, {20, 20}, Color::White());  // a white floor everywhere
    cameraObject->AddComponent<Light2DRenderer>().shadowSoftness = 0;
    GameObject& lightObject = scene->CreateObject("SFL_Player_Light");
    auto& light = lightObject.AddComponent<Light2D>();
    light.innerRadius = 1;
    light.outerRadius = 4;
    light.falloffIntensity = 0;
    GameObject& wall = scene->CreateObject("GO_Wall");
    wall.transform().localPosition = {1.5f, 0};
    auto& caster = wall.AddComponent<ShadowCaster2D>();
    caster.path = {{-0.25f, -1}, {0.25f, -1}, {0.25f, 1}, {-0.25f, 1}};

    Image img = Frame("light_shadow");
    EXPECT_GT(LumaAround(img, Px(0.5f), Py(0)), 0.9f) << "inside the inner radius";
    EXPECT_LT(LumaAround(img, Px(-4.5f), Py(0)), 0.05f) << "beyond the outer radius";
    const float open = LumaAround(img, Px(0), Py(2.5f));
    const float shaded = LumaAround(img, Px(2.5f), Py(0));
    EXPECT_GT(open, 0.3f) << "same distance, nothing between";
    EXPECT_LT(shaded, open * 0.3f) << "behind the caster";
    EXPECT_GT(LumaAround(img, Px(1.5f), Py(0), 1), 0.5f) << "the caster itself is lit";

    // A global light lifts the dark parts to its level.
    auto& ambient = scene->CreateObject("Global Light").AddComponent<Light2D>();
    ambient.lightType = Light2DType::Global;
    ambient.intensity = 0.3f;
    img = Frame("light_ambient");
    EXPECT_NEAR(LumaAround(img, Px(-4.5f), Py(4)), 0.3f, 0.05f);

    // Switching the lighting off draws the scene as it is.
    cameraObject->GetComponent<Light2DRenderer>()->SetEnabled(false);
    img = Frame("light_off");
    EXPECT_GT(LumaAround(img, Px(-4.5f), Py(4)), 0.95f);
    EXPECT_GT(LumaAround(img, Px(2.5f), Py(0)), 0.95f);
}

TEST_F(EffectsRenderTest, SoftShadowsBlurTheEdgeAndKeepTheLevelsOnEitherSide) {
    // A white floor under ambient light and a point light; a wall's shadow edge runs along
    // y = 0 behind it, shadowed above and lit below, both sides flat; and the same turned an
    // eighth and a quarter turn about the centre. Soft shadows must widen the edge by their
    // softness in every direction, leave it where it was and change nothing away from it,
    // whether the blur takes one pass or (beyond the one-pass reach) two, and whether the
    // light map shares its target with the panels' blurred copy or not.
    Sprite(SpriteShape::Rect, {0, 0}, {20, 20}, Color::White());
    auto& lighting = cameraObject->AddComponent<Light2DRenderer>();
    auto& post = cameraObject->AddComponent<PostProcessing>();
    auto& ambient = scene->CreateObject("Global Light").AddComponent<Light2D>();
    ambient.lightType = Light2DType::Global;
    ambient.intensity = 0.2f;
    GameObject& rig = scene->CreateObject("GO_Rig");
    GameObject& lightObject = scene->CreateObject("SFL_Light", &rig);
    lightObject.transform().localPosition = {-8, 0};
    auto& light = lightObject.AddComponent<Light2D>();
    light.innerRadius = 11;  // full strength where the profiles are read
    light.outerRadius = 12;
    light.intensity = 0.5f;
    GameObject& wall = scene->CreateObject("GO_Wall", &rig);
    wall.transform().localPosition = {-2.25f, 2};
    wall.AddComponent<ShadowCaster2D>().path = {{-0.25f, -2}, {0.25f, -2}, {0.25f, 2}, {-0.25f, 2}};

    static constexpr int edge = 100, reach = 50;  // the edge at Py(0) or Px(0)
    struct Profile {
        std::vector<float> luma;  ///< across the edge, shadowed side first, one value per pixel
        float Fraction(int i) const {  ///< 0 in the shadow, 1 in the light
            const float dark = luma[edge - reach], lit = luma[edge + reach];
            return (luma[i] - dark) / (lit - dark);
        }
        int Width() const {  ///< pixels between 10 % and 90 % of the way across
            int n = 0;
            for (int i = edge - reach; i <= edge + reach; ++i) n += Fraction(i) > 0.1f && Fraction(i) < 0.9f ? 1 : 0;
            return n;
        }
        float Middle() const {  ///< where it is half way across
            for (int i = edge - reach; i < edge + reach; ++i)
                if (Fraction(i) < 0.5f && Fraction(i + 1) >= 0.5f)
                    return static_cast<float>(i) + (0.5f - Fraction(i)) / (Fraction(i + 1) - Fraction(i));
            return -1;
        }
    };
    auto profile = [&](const Image& img, float turn) {  // across the edge through (1, 0) before the turn
        Profile p;
        for (int i = 0; i < img.height; ++i) {
            const Vec2 at = Vec2{1, static_cast<float>(edge - i) / 20}.Rotated(turn);
            p.luma.push_back(Luma(img.At(std::clamp(Px(at.x), 0, img.width - 1), std::clamp(Py(at.y), 0, img.height - 1))));
        }
        return p;
    };
    struct Case {
        float scale, softness;
    };
    // The levels' light map, the widest one-pass blur, and one that takes two passes.
    for (const Case& c : {Case{0.25f, 0.4f}, Case{0.5f, 1.0f}, Case{0.5f, 2.0f}})
        for (float turn : {0.0f, 45.0f, 90.0f})
            for (bool copy : {false, true}) {
                SCOPED_TRACE("scale " + std::to_string(c.scale) + ", softness " + std::to_string(c.softness) + ", turned " +
                             std::to_string(turn) + (copy ? ", with the blurred copy" : ""));
                post.SetEnabled(copy);
                rig.transform().localRotation = turn;
                lighting.lightMapScale = c.scale;
                lighting.shadowSoftness = 0;
                const Profile sharp = profile(Frame("soft_shadow_sharp"), turn);
                ASSERT_GT(sharp.luma[edge + reach] - sharp.luma[edge - reach], 0.4f) << "lit on one side, shadowed on the other";
                ASSERT_LE(sharp.Width(), 6);
                lighting.shadowSoftness = c.softness;
                const Profile soft = profile(Frame("soft_shadow"), turn);
                // Taps `softness` light-map pixels apart with a deviation of three taps: 2.56
                // deviations from 10 % to 90 %, in frame pixels.
                const float expectedWidth = 2.56f * 3 * c.softness / c.scale;
                EXPECT_NEAR(static_cast<float>(soft.Width()), expectedWidth, expectedWidth * 0.2f);
                EXPECT_NEAR(soft.Middle(), sharp.Middle(), 2.0f);
                for (int i : {edge - reach - 10, edge + reach + 10}) EXPECT_NEAR(soft.luma[i], sharp.luma[i], 0.01f) << "at " << i;
            }
}

TEST_F(EffectsRenderTest, BloomBrightensAroundABrightSprite) {
    Sprite(SpriteShape::Circle, {0, 0}, {2, 2}, Color::White());
    auto& pp = cameraObject->AddComponent<PostProcessing>();
    const Image plain = Frame("bloom_off");
    pp.bloomAmount = 0.5f;
    pp.bloomThreshold = 0.5f;
    const Image bloom = Frame("bloom_on");
    const int x = Px(1.3f), y = Py(0);  // 0.3 units outside the disc's edge
    EXPECT_LT(LumaAround(plain, x, y, 1), 0.02f);
    EXPECT_GT(LumaAround(bloom, x, y, 1), 0.1f);
    EXPECT_LT(LumaAround(bloom, Px(4.5f), Py(4.5f), 1), 0.02f) << "the glow fades with distance";
    EXPECT_LE(renderer->stats().worldDrawCalls, 8u);
}

TEST_F(EffectsRenderTest, BloomAndBlurTogetherKeepTheLightOnceAndTheGlow) {
    // The blur reads the world through the light map and with the glow added, instead of the
    // world being lit and glowing first: the light must still be there once, where it lies,
    // and the glow must show as it does without the blur.
    Sprite(SpriteShape::Rect, {0, 0}, {20, 20}, Color(0.5f, 0.5f, 0.5f, 1));  // a grey floor everywhere
    Sprite(SpriteShape::Circle, {-2, 0}, {2, 2}, Color::White());
    auto& pp = cameraObject->AddComponent<PostProcessing>();
    pp.bloomThreshold = 0.3f;
    struct Case {
        bool lighting;
        float shadowSoftness;  // soft shadows put the glow's first pass beside the light map
        const char* name;
    };
    Light2DRenderer* lighting = nullptr;
    for (const Case& c : {Case{false, 0, "unlit"}, Case{true, 0, "lit"}, Case{true, 0.5f, "lit, soft shadows"}}) {
        SCOPED_TRACE(c.name);
        if (lighting) lighting->shadowSoftness = c.shadowSoftness;
        if (c.lighting && !lighting) {
            lighting = &cameraObject->AddComponent<Light2DRenderer>();
            lighting->shadowSoftness = c.shadowSoftness;
            auto& ambient = scene->CreateObject("Global Light").AddComponent<Light2D>();
            ambient.lightType = Light2DType::Global;
            ambient.intensity = 0.6f;
            GameObject& lightObject = scene->CreateObject("Light");
            lightObject.transform().localPosition = {3, 3};
            auto& light = lightObject.AddComponent<Light2D>();
            light.innerRadius = 1.2f;
            light.outerRadius = 1.5f;
            light.intensity = 0.4f;
        }
        auto frame = [&](float bloom, float blur) {
            pp.bloomAmount = bloom;
            pp.blurAmount = blur;
            return Frame(c.lighting ? "bloom_blur_lit" : "bloom_blur");
        };
        const Image plain = frame(0, 0), bloomed = frame(0.5f, 0), blurred = frame(0, 1), both = frame(0.5f, 1);
        EXPECT_TRUE(engine.FindService<PostProcessingStack>()->lastFrame().bloom);
        EXPECT_TRUE(engine.FindService<PostProcessingStack>()->lastFrame().blur);
        // Flat floor far from the disc: the ambient level, and the point light's flat middle.
        for (auto [x, y] : {std::pair{Px(-4), Py(4)}, std::pair{Px(3), Py(3)}, std::pair{Px(3), Py(-3)}}) {
            const float level = LumaAround(plain, x, y);
            EXPECT_NEAR(LumaAround(blurred, x, y), level, 0.02f) << "at " << x << "," << y;
            EXPECT_NEAR(LumaAround(both, x, y), LumaAround(bloomed, x, y), 0.02f) << "at " << x << "," << y;
        }
        if (c.lighting) {
            EXPECT_GT(LumaAround(plain, Px(3), Py(3)), LumaAround(plain, Px(3), Py(-3)) + 0.1f) << "the point light";
        }
        // Just outside the disc, where the glow is strong. Blurred, its steep tail rises a
        // little; lost or added twice, it would be nothing or double.
        const int x = Px(-0.5f), y = Py(0);
        const float glow = LumaAround(bloomed, x, y) - LumaAround(plain, x, y);
        EXPECT_GT(glow, 0.03f);
        const float glowBlurred = LumaAround(both, x, y) - LumaAround(blurred, x, y);
        EXPECT_GT(glowBlurred, glow * 0.8f);
        EXPECT_LT(glowBlurred, glow * 2.0f);
    }
}

TEST_F(EffectsRenderTest, BlurredCopyIsSmootherAndUprightForPanels) {
    // Stripes on the upper half, a red band at the top and blue at the bottom.
    for (int i = 0; i < 10; ++i)
        Sprite(SpriteShape::Rect, {-4.5f + static_cast<float>(i), 1.5f}, {0.5f, 3}, Color::White());
    Sprite(SpriteShape::Rect, {0, 4.5f}, {10, 1}, Color(1, 0, 0, 1));
    Sprite(SpriteShape::Rect, {0, -4.5f}, {10, 1}, Color(0, 0, 1, 1));
    cameraObject->AddComponent<PostProcessing>();
    auto* stack = engine.FindService<PostProcessingStack>();
    ASSERT_NE(stack, nullptr);
    ASSERT_TRUE(renderer->BlurSource()) << "the blur source exists before the first frame";
    EXPECT_EQ(renderer->BlurSource(), stack->BlurSource());
    const Image sharp = Frame("blur_source_world");

    // A full-window panel sampling the blur source, as translucent panels do.
    DrawList world, screen;
    DrawItem panel;
    panel.shape = SpriteShape::Textured;
    panel.texture = renderer->BlurSource();
    panel.size = {200, 200};
    panel.transform = Affine2::TRS({100, 100}, 0, {1, 1});
    panel.layer = 100;
    // Draw the same world again through Render, then the panel on top through the screen list.
    struct PanelSource : RenderSource {
        DrawItem item;
        void Submit(RenderFrame& frame) override { frame.screen.Add(item); }
    } source;
    source.item = panel;
    scene->Service<RenderWorld>().AddSource(&source);
    const Image blurred = Frame("blur_source_panel");
    scene->Service<RenderWorld>().RemoveSource(&source);

    const float before = LocalVariance(sharp, 0, 40, 200, 100);
    const float after = LocalVariance(blurred, 0, 40, 200, 100);
    EXPECT_GT(before, 0.02f);
    EXPECT_LT(after, before * 0.5f);
    EXPECT_TRUE(IsRed(blurred.At(100, 5))) << "row 0 of the copy is the top of the world";
    EXPECT_TRUE(IsBlue(blurred.At(100, 195)));

    // The world blur smooths the frame itself.
    auto* pp = cameraObject->GetComponent<PostProcessing>();
    pp->blurAmount = 1;
    const Image world_blur = Frame("blur_world");
    EXPECT_LT(LocalVariance(world_blur, 0, 40, 200, 100), before * 0.5f);
    EXPECT_TRUE(stack->lastFrame().blur);

    // Over the blurred world the copy is drawn from it in a pass of its own: still upright,
    // blurred further (here well beyond the world's blur), and as bright across the stripes.
    pp->blurSourceRadius = 0.1f;
    scene->Service<RenderWorld>().AddSource(&source);
    const Image panelOverBlur = Frame("blur_source_panel_over_blur");
    scene->Service<RenderWorld>().RemoveSource(&source);
    EXPECT_TRUE(IsRed(panelOverBlur.At(100, 5)));
    EXPECT_TRUE(IsBlue(panelOverBlur.At(100, 195)));
    EXPECT_LT(LocalVariance(panelOverBlur, 0, 40, 200, 100), LocalVariance(world_blur, 0, 40, 200, 100) * 0.3f);
    auto stripesMean = [](const Image& img) {
        float sum = 0;
        int n = 0;
        for (int y = 50; y <= 80; y += 5)
            for (int x = 30; x <= 170; ++x, ++n) sum += Luma(img.At(x, y));
        return sum / static_cast<float>(n);
    };
    EXPECT_NEAR(stripesMean(panelOverBlur), stripesMean(world_blur), 0.03f);
}

TEST_F(EffectsRenderTest, SeveralPanelsShowTheSameBlurAsOneOverTheWholeFrame) {
    // Only what panels sample is blurred, every panel's part in one pass per direction: parts
    // whose blur reach overlaps (the two stacked panels) and a lone one must each show what
    // a panel over the whole frame shows there.
    std::vector<SpriteRenderer*> stripes;
    for (int i = 0; i < 10; ++i)
        stripes.push_back(&Sprite(SpriteShape::Rect, {-4.5f + static_cast<float>(i), 0}, {0.5f, 10}, Color(0, 1, 0, 1)));
    Sprite(SpriteShape::Circle, {0, 1}, {3, 3}, Color(0.2f, 0.4f, 1, 1));
    cameraObject->AddComponent<PostProcessing>();

    struct PanelSource : RenderSource {
        std::vector<DrawItem> items;
        void Submit(RenderFrame& frame) override {
            for (const DrawItem& item : items) frame.screen.Add(item);
        }
    } source;
    auto panel = [&](int x, int y, int size) {  // centre and side in frame pixels, y down
        DrawItem item;
        item.shape = SpriteShape::Textured;
        item.texture = renderer->BlurSource();
        item.size = {static_cast<float>(size), static_cast<float>(size)};
        item.layer = 100;
        item.transform = Affine2::TRS({static_cast<float>(x), static_cast<float>(y)}, 0, {1, 1});
        item.uv = {(x - size / 2) / 200.0f, (y - size / 2) / 200.0f, size / 200.0f, size / 200.0f};
        return item;
    };
    // A first frame in other colours leaves a whole blurred copy behind, which a part left
    // undrawn would show.
    source.items = {panel(100, 100, 200)};
    scene->Service<RenderWorld>().AddSource(&source);
    Frame("panels_before");
    for (SpriteRenderer* stripe : stripes) stripe->color = Color(1, 0.5f, 0.2f, 1);
    const DrawItem stacked[] = {panel(100, 60, 40), panel(100, 100, 40), panel(160, 170, 40)};
    source.items.assign(std::begin(stacked), std::end(stacked));
    const Image parts = Frame("panels_parts");
    source.items = {panel(100, 100, 200)};
    const Image whole = Frame("panels_whole");
    scene->Service<RenderWorld>().RemoveSource(&source);

    for (const DrawItem& item : stacked) {
        const int cx = static_cast<int>(item.transform.tx), cy = static_cast<int>(item.transform.ty);
        SCOPED_TRACE("panel at " + std::to_string(cx) + "," + std::to_string(cy));
        for (int y = cy - 17; y <= cy + 17; y += 17)
            for (int x = cx - 17; x <= cx + 17; x += 17) {
                const Pixel a = whole.At(x, y), b = parts.At(x, y);
                EXPECT_NEAR(b.r, a.r, 2) << x << "," << y;
                EXPECT_NEAR(b.g, a.g, 2) << x << "," << y;
                EXPECT_NEAR(b.b, a.b, 2) << x << "," << y;
            }
    }
}

TEST_F(EffectsRenderTest, PanelsShowTheLitWorldUnderThemAnywhereOnScreen) {
    // Red above, blue below, lit by an ambient light alone: a panel's blurred copy must show
    // what lies under it, as bright as the frame shows it, wherever the panel sits (up to the
    // frame's edges), and change nothing around it, with sharp shadows and with soft ones
    // (whose copy takes its first pass beside the light map). Each case dims the light
    // differently, so that a copy left from an earlier frame shows.
    Sprite(SpriteShape::Rect, {0, 2.5f}, {10, 5}, Color(1, 0, 0, 1));
    Sprite(SpriteShape::Rect, {0, -2.5f}, {10, 5}, Color(0, 0, 1, 1));
    cameraObject->AddComponent<PostProcessing>();
    auto& lighting = cameraObject->AddComponent<Light2DRenderer>();
    auto& ambient = scene->CreateObject("Global Light").AddComponent<Light2D>();
    ambient.lightType = Light2DType::Global;

    struct PanelSource : RenderSource {
        DrawItem item;
        void Submit(RenderFrame& frame) override { frame.screen.Add(item); }
    } source;
    source.item.shape = SpriteShape::Textured;
    source.item.texture = renderer->BlurSource();
    source.item.size = {40, 40};
    source.item.layer = 100;
    struct Case {
        const char* name;
        int x, y;  // panel centre in frame pixels, y down
        float light;
    };
    for (float softness : {0.0f, 0.4f}) {
        for (const Case& c : {Case{"top left", 30, 30, 0.3f}, Case{"bottom right", 170, 170, 0.5f},
                              Case{"top right", 170, 30, 0.7f}, Case{"bottom left", 30, 170, 0.4f},
                              Case{"top edge", 100, 20, 0.6f}, Case{"bottom edge", 100, 180, 0.35f}}) {
            SCOPED_TRACE(std::string(c.name) + ", softness " + std::to_string(softness));
            lighting.shadowSoftness = softness;
            ambient.intensity = c.light;
            const Image lit = Frame("lit_world");
            source.item.transform = Affine2::TRS({static_cast<float>(c.x), static_cast<float>(c.y)}, 0, {1, 1});
            source.item.uv = {(c.x - 20) / 200.0f, (c.y - 20) / 200.0f, 0.2f, 0.2f};
            scene->Service<RenderWorld>().AddSource(&source);
            const Image shown = Frame("lit_panel");
            scene->Service<RenderWorld>().RemoveSource(&source);
            for (int y : {c.y - 19, c.y, c.y + 19}) {  // across the panel, to its edges
                const Pixel under = lit.At(c.x, y), panel = shown.At(c.x, y);
                EXPECT_NEAR(panel.r, under.r, 6) << "row " << y;
                EXPECT_NEAR(panel.g, under.g, 6) << "row " << y;
                EXPECT_NEAR(panel.b, under.b, 6) << "row " << y;
            }
            const auto changed = [&](int x, int y) {
                const Pixel a = lit.At(x, y), b = shown.At(x, y);
                return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
            };
            int around = 0;
            for (int y = 0; y < lit.height; ++y)
                for (int x = 0; x < lit.width; ++x)
                    if (std::abs(x - c.x) > 20 || std::abs(y - c.y) > 20) around += changed(x, y) ? 1 : 0;
            EXPECT_EQ(around, 0) << "pixels changed around the panel";
        }
    }
}

TEST_F(EffectsRenderTest, ScreenFadeCoversTheFrameAtFullAlpha) {
    Sprite(SpriteShape::Rect, {0, 0}, {20, 20}, Color::White());
    ScreenFadeOverlay& overlay = ScreenFadeOverlay::For(engine);
    overlay.color = Color(0, 0, 0, 1);
    Image img = Frame("fade_full");
    EXPECT_EQ(img.Count(0, 0, img.width, img.height, [](Pixel p) { return p.r > 2 || p.g > 2 || p.b > 2; }), 0);
    overlay.color = Color(0, 0, 0, 0.5f);
    img = Frame("fade_half");
    EXPECT_NEAR(Luma(img.At(0, 0)), 0.5f, 0.05f);
    EXPECT_NEAR(Luma(img.At(199, 199)), 0.5f, 0.05f);
}

TEST_F(EffectsRenderTest, TrailLeavesPixelsBehindAMovingObject) {
    GameObject& go = scene->CreateObject("Player");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.time = 2;
    trail.widthMultiplier = 0.4f;
    trail.colorGradient = Gradient::Between(Color(0, 1, 0, 1), Color(0, 1, 0, 0.2f));
    for (int i = 0; i <= 60; ++i) {
        go.transform().localPosition = {-4 + 0.1f * static_cast<float>(i), 0};
        Step();
    }
    const Image img = Frame("trail");
    auto green = [](Pixel p) { return p.g > 60 && p.r < 30 && p.b < 30; };
    EXPECT_GT(img.Count(Px(-3.5f), Py(0.1f), Px(1.5f), Py(-0.1f), green), (Px(1.5f) - Px(-3.5f)) * 2 * 8 / 10)
        << "the path behind is covered";
    EXPECT_EQ(img.Count(Px(2.5f), 0, img.width, img.height, green), 0) << "nothing ahead of the object";
    EXPECT_EQ(img.Count(0, 0, img.width, Py(1), green), 0) << "nothing off the path";
}

}  // namespace
}  // namespace lumen::test
