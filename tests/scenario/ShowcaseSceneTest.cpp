/*
 * Runs the Showcase scene in the booted game and checks it from outside, by stepping time, sending
 * pointer and key events, and reading the components of objects looked up by name. SetUp boots,
 * calls BeforeLoad, loads the scene and takes one step, so a test starts with the first frame
 * done. The render fixture uses BeforeLoad to put a GL device under the engine before the scene
 * exists, then compares the pixels of frames drawn from one unchanged world state.
 */
#include <gtest/gtest.h>


#include <string>

#include "content/scenes/ShowcaseScene.h"
#include "engine/audio/SoundManager.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/render/CameraController.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameGlobalState.h"
#include "scenario/AppScenario.h"

namespace lumen {
namespace {


// The booted game with the Showcase loaded, stepped headless at 60 Hz on a 1920x1080 screen.
class ShowcaseSceneTest : public AppScenario {
protected:
    void SetUp() override {
        AppScenario::SetUp();
        Boot(3);
        // An ASSERT leaves just the function it stands in, so a fatal failure inside Boot has to
        // be asked for here before the engine is used.
        if (HasFatalFailure()) return;
        BeforeLoad();
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Showcase"));
        show = scene().FindObjectOfType<ShowcaseScene>();
        ASSERT_NE(show, nullptr);
        engine().Step();
    }
    // Runs between the boot and the scene load, for services that must be in place when the
    // scene's objects are created.
    virtual void BeforeLoad() {}

    GameObject& Object(const std::string& name) {
        GameObject* go = scene().Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    template <class T>
    T& Part(const std::string& name) {
        T* t = Object(name).GetComponent<T>();
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // Searches from the button instead of the whole scene, so a TXT_Caption under another object
    // is not picked up by mistake.
    const std::string& LightsCaption() {
        GameObject* caption = Object("BTN_Lights").Find("TXT_Caption");
        EXPECT_NE(caption, nullptr);
        return caption->GetComponent<TextLabel>()->text;
    }
    // Degrees of the ring already hidden, from 0 at the start of a countdown towards 360 at its
    // end.
    float Arc1() { return Part<SpriteRenderer>("SP_CountdownArc").material().GetFloat("_Arc1", -1); }
    /// Window pixel at the centre of a UI object.
    Vec2 ScreenCentre(const std::string& name) {
        auto& rt = Part<RectTransform>(name);
        return rt.RootCanvas()->CanvasToScreen(rt.CanvasRect().Center());
    }
    // One event, then one whole step, so Move, Down and Up each get a frame of their own instead
    // of piling up in a single one.
    void Pointer(PointerPhase phase, Vec2 at) {
        engine().input().PushPointer({0, phase, at});
        engine().Step();
    }
    // The spot is worked out once, before the press, so all three events hit the same pixel even
    // while the button changes its scale.
    void Click(const std::string& name) {
        const Vec2 at = ScreenCentre(name);
        Pointer(PointerPhase::Move, at);
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }

    // Not owned: it belongs to the loaded scene and must not be used once a test has left that
    // scene.
    ShowcaseScene* show = nullptr;
};

TEST_F(ShowcaseSceneTest, ArcRingCountsDownAndStartsOver) {
    const float start = Arc1();
    // 360 degrees in 8 s is 45 degrees a second, so the one step SetUp has taken hides 0.75
    // degrees.
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 2);
    engine().StepSeconds(2);
    // 2 s of an 8 s countdown hide a quarter of the ring, from the top.
    EXPECT_NEAR(Arc1(), 90, 3);
    EXPECT_EQ(Part<SpriteRenderer>("SP_CountdownArc").material().GetFloat("_Angle"), 90);
    EXPECT_NEAR(show->CountdownLeft(), 6, 0.1f);
    EXPECT_EQ(Part<TextLabel>("TXT_Countdown").text, "0:06");
    // The glow under the arc is cut with it.
    for (SpriteRenderer* sr : Object("SP_CountdownArc").GetComponents<SpriteRenderer>())
        EXPECT_FLOAT_EQ(sr->material().GetFloat("_Arc1"), Arc1());
    // The head rides the arc's moving end: 90 + 90 degrees, on the left.
    const Vec2 head = Object("SP_ArcHead").transform().localPosition;
    // At 180 degrees the cosine is -1 and the sine 0, so x is minus the ring's radius and y is
    // about 0.
    EXPECT_LT(head.x, -3.5f);
    EXPECT_NEAR(head.y, 0, 0.3f);

    auto& post = Part<PostProcessing>("Main Camera");
    EXPECT_EQ(post.bloomAmount, 0);
    EXPECT_EQ(show->CountdownsFinished(), 0);
    // 2 + 6.1 s is just past the 8 s mark: the new lap has hidden about 5 degrees, and the burst
    // and the flare are still alive to be seen.
    engine().StepSeconds(6.1f);
    EXPECT_EQ(show->CountdownsFinished(), 1);
    EXPECT_LT(Arc1(), 30) << "the ring starts over";
    EXPECT_GT(Part<ParticleSystem>("PS_RimBurst").particleCount(), 0) << "the end of a countdown bursts from the rim";
    EXPECT_GT(post.bloomAmount, 0.1f) << "and flares the bloom";
    engine().StepSeconds(1);
    // Compared exactly: the fade has to land on zero, not merely come close to it.
    EXPECT_EQ(post.bloomAmount, 0) << "which fades out completely";
}

TEST_F(ShowcaseSceneTest, LightsButtonReactsToHoverAndPressAndTogglesTheDarkLevel) {
    auto& button = Part<Button>("BTN_Lights");
    auto& face = Part<Image>("BTN_Lights");
    Light2DRenderer* lighting = Object("Main Camera").GetComponent<Light2DRenderer>();
    ASSERT_NE(lighting, nullptr);
    EXPECT_FALSE(show->IsDark());
    EXPECT_FALSE(lighting->enabled());
    const float normal = face.tint().r;

    const Vec2 at = ScreenCentre("BTN_Lights");
    Pointer(PointerPhase::Move, at);
    // Ten frames, a sixth of a second, give the tint time to move, as it need not jump on the
    // first hovered frame.
    engine().StepFrames(10);
    EXPECT_TRUE(button.IsHovered());
    const float hovered = face.tint().r;
    EXPECT_GT(hovered, normal + 0.1f);

    Pointer(PointerPhase::Down, at);
    engine().StepFrames(10);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_GT(face.tint().r, hovered);
    EXPECT_LT(button.transform().localScale.x, 0.99f) << "a press squeezes the button";
    Pointer(PointerPhase::Up, at);
    engine().StepFrames(10);
    EXPECT_NEAR(button.transform().localScale.x, 1, 1e-3f);

    EXPECT_TRUE(show->IsDark());
    EXPECT_TRUE(lighting->enabled());
    // The caption names what the next click will do, not the present state.
    EXPECT_EQ(LightsCaption(), "Lights on");

    Click("BTN_Lights");
    EXPECT_FALSE(show->IsDark());
    EXPECT_FALSE(lighting->enabled());
    EXPECT_EQ(LightsCaption(), "Lights out");

    // A press that slides off the button before it is released is no click.
    Pointer(PointerPhase::Down, at);
    // The pointer leaves while still held, so the release happens outside and the level stays lit,
    // as the last click left it.
    Pointer(PointerPhase::Move, {at.x, at.y + 400});
    Pointer(PointerPhase::Up, {at.x, at.y + 400});
    EXPECT_FALSE(show->IsDark());
}

TEST_F(ShowcaseSceneTest, ShakeButtonShakesTheCamera) {
    auto& controller = Part<CameraController>("Main Camera");
    EXPECT_FALSE(controller.IsShaking());
    Click("BTN_Shake");
    EXPECT_TRUE(controller.IsShaking());
    // Taken from the controller, since the camera itself may already be displaced by the frames
    // stepped in Click.
    const Vec2 rest = controller.rest();
    engine().StepFrames(3);
    EXPECT_GT(Vec2::Distance(Object("Main Camera").transform().position(), rest), 1e-4f);
    engine().StepSeconds(1);
    EXPECT_FALSE(controller.IsShaking());
    EXPECT_LT(Vec2::Distance(Object("Main Camera").transform().position(), rest), 1e-4f);
}

TEST_F(ShowcaseSceneTest, KeysToggleTheLightsAndEscapeQuits) {
    Key("L");
    EXPECT_TRUE(show->IsDark());
    Key("L");
    EXPECT_FALSE(show->IsDark());
    EXPECT_FALSE(engine().input().QuitRequested());
    engine().input().PushKey({"Escape", true});
    engine().Step();
    // Quitting is a request noted by the input, so the test can go on and read it.
    EXPECT_TRUE(engine().input().QuitRequested());
}

TEST_F(ShowcaseSceneTest, LevelListScrollsWithADragAndTheThumbFollows) {
    auto& list = Part<ScrollView>("SV_Levels");
    auto& thumb = Part<RectTransform>("IMG_Thumb");
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_NEAR(thumb.anchoredPosition.y, 0, 1e-3f);
    const float contentTop = Part<RectTransform>("Content").CanvasRect().Max().y;

    // Drag a row upwards by 300 window pixels (300 canvas units on this screen).
    Vec2 at = ScreenCentre("Row3");
    Pointer(PointerPhase::Down, at);
    for (int i = 0; i < 15; ++i) {
        // Window y grows downwards, so subtracting moves the pointer up: 15 moves of 20 make the
        // 300 pixels.
        at.y -= 20;
        Pointer(PointerPhase::Move, at);
    }
    EXPECT_TRUE(list.IsDragging());
    Pointer(PointerPhase::Up, at);
    engine().StepSeconds(1.5f);  // coasting and clamping settle

    // Canvas y grows upwards, so the content's top edge rises; 250 instead of 300 leaves slack for
    // a part of the drag that does not move the list.
    EXPECT_GT(Part<RectTransform>("Content").CanvasRect().Max().y, contentTop + 250);
    EXPECT_LT(list.verticalNormalizedPosition(), 0.5f);
    EXPECT_GE(list.verticalNormalizedPosition(), 0);
    EXPECT_LT(thumb.anchoredPosition.y, -100) << "the thumb moves down as the list scrolls";

    // A hard drag far past the end leaves the list clamped at its bottom.
    at = ScreenCentre("SV_Levels");
    Pointer(PointerPhase::Down, at);
    for (int i = 0; i < 30; ++i) {
        // 30 moves of 60 are 1800 pixels, more than the screen's height, so the drag goes on
        // beyond the window's edge.
        at.y -= 60;
        Pointer(PointerPhase::Move, at);
    }
    Pointer(PointerPhase::Up, at);
    engine().StepSeconds(2);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ShowcaseSceneTest, BodiesStayInsideTheArenaAndLeaveTrailsAndSparks) {
    const char* bodies[] = {"GO_Comet", "GO_Orbiter", "GO_Star", "GO_Drifter"};
    Vec2 before[4];
    for (int i = 0; i < 4; ++i) before[i] = Object(bodies[i]).transform().position();
    // Each body's glow must stay clear of the arena rim (radius 3.7) over a long run.
    float farthest = 0;
    // 1800 steps at 60 Hz are 30 s. The distance is taken after each step, because a check at the
    // end alone would miss a body that strayed and came back.
    for (int step = 0; step < 60 * 30; ++step) {
        engine().Step();
        for (const char* b : bodies) farthest = std::max(farthest, Object(b).transform().position().Length());
    }
    EXPECT_LT(farthest, 3.4f);
    for (int i = 0; i < 4; ++i) {
        GameObject& go = Object(bodies[i]);
        EXPECT_GT(Vec2::Distance(go.transform().position(), before[i]), 0.05f) << bodies[i];
        ASSERT_NE(go.GetComponent<TrailRenderer>(), nullptr) << bodies[i];
        EXPECT_GT(go.GetComponent<TrailRenderer>()->positionCount(), 3) << bodies[i];
        ASSERT_NE(go.GetComponent<ParticleSystem>(), nullptr) << bodies[i];
        EXPECT_GT(go.GetComponent<ParticleSystem>()->particleCount(), 0) << bodies[i];
    }
}

TEST_F(ShowcaseSceneTest, MenuMusicPlaysAndStopsWithTheScene) {
    SoundManager& sound = engine().Service<SoundManager>();
    EXPECT_TRUE(sound.IsPlaying(GameConstants::SOUND_MAIN_ID));
    // By now the first half, that the music plays, has been checked; only leaving the scene needs
    // a second one.
    if (!engine().scenes().HasScene("Level")) GTEST_SKIP() << "no other scene to leave for";
    // Set before the load, so the level to play is already chosen when the Level scene is created.
    GameGlobalState::PlayLevelIndex = 1;
    ASSERT_TRUE(engine().scenes().LoadScene("Level"));
    engine().Step();
    engine().StepSeconds(0.5f);
    EXPECT_FALSE(sound.IsPlaying(GameConstants::SOUND_MAIN_ID));
}

// The same scene drawn for real on the offscreen GL driver.
class ShowcaseSceneRenderTest : public ShowcaseSceneTest {
protected:
    // The screen takes over the window's size, so that the UI is laid out and pointed at in the
    // same pixels the frame is drawn in.
    void BeforeLoad() override {
        DesktopOptions o;
        o.width = 640;
        o.height = 360;
        o.hidden = true;
        o.resizable = false;
        std::string error;
        platform = DesktopPlatform::Create(o, &error);
        ASSERT_NE(platform, nullptr) << "No GL window could be opened (run with SDL_VIDEODRIVER=offscreen): " << error;
        // Assigned after the window has been created, so a null renderer tells TearDown that there
        // is no device to detach.
        renderer = &engine().Service<Renderer>();
        renderer->AttachDevice(platform->CreateRenderDevice());
        ASSERT_TRUE(renderer->HasGpu());
        engine().screen() = {platform->Width(), platform->Height()};
    }
    // The order matters: the device is released first, while the window it came from still exists,
    // then the engine goes, and the platform is destroyed last.
    void TearDown() override {
        if (renderer) renderer->DetachDevice();
        ShowcaseSceneTest::TearDown();
        platform.reset();
    }
    /// Mean brightness (0..255) of the frame's pixels within `radius` pixels of `centre`.
    double MeanBrightness(const std::vector<uint8_t>& rgba, int w, int h, Vec2 centre, float radius) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (Vec2::Distance({x + 0.5f, y + 0.5f}, centre) > radius) continue;
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        return n ? sum / n : 0;
    }
    // Draws without stepping the engine, so two calls in a row show the same moment. It returns
    // nothing because ASSERT needs a void function.
    void Frame(std::vector<uint8_t>& rgba) {
        renderer->Render(platform->Width(), platform->Height());
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(rgba, w, h));
    }

    std::unique_ptr<DesktopPlatform> platform;
    Renderer* renderer = nullptr;
};

TEST_F(ShowcaseSceneRenderTest, DarkLevelKeepsOnlyTheLitBodysSurroundingsAndPanelsGetTheBlur) {
    if (!renderer) GTEST_SKIP();
    const int w = platform->Width(), h = platform->Height();
    engine().StepSeconds(1.5f);
    std::vector<uint8_t> bright, dark;
    Frame(bright);
    Frame(bright);  // the blur source exists from the first frame on; panels pick it up next step
    engine().Step();
    for (auto* panel : scene().FindObjectsOfType<TranslucentPanel>()) {
        EXPECT_TRUE(panel->HasBlurSource());
        EXPECT_EQ(panel->blurSource(), renderer->BlurSource());
    }

    // Taken again now that the panels have their blur, so that the lighting is the one thing that
    // differs from the dark frame.
    Frame(bright);
    show->SetDark(true);
    Frame(dark);  // same world state, lit by the lights only

    const CameraView& view = renderer->LastCamera();
    const Vec2 comet = view.WorldToScreen(Object("GO_Comet").transform().position(), w, h);
    const Vec2 centre{w * 0.5f, h * 0.5f};
    // orthographicSize is half the view's height in world units: with a size of 5, 3.7 / 5 * 360 *
    // 0.5 gives about 133 pixels.
    const float arenaPx = 3.7f / view.orthographicSize * h * 0.5f;
    const double arenaBright = MeanBrightness(bright, w, h, centre, arenaPx);
    const double arenaDark = MeanBrightness(dark, w, h, centre, arenaPx);
    EXPECT_LT(arenaDark, arenaBright * 0.75) << "the dark level darkens the arena";
    const double nearBright = MeanBrightness(bright, w, h, comet, arenaPx * 0.15f);
    const double nearDark = MeanBrightness(dark, w, h, comet, arenaPx * 0.15f);
    EXPECT_GT(nearDark, nearBright * 0.6) << "the comet's light keeps its surroundings visible";
    // Measured within the dark frame alone: the light has to be local to the comet, not an even
    // dimming of the whole arena.
    EXPECT_GT(nearDark, arenaDark * 1.5);
}

}  // namespace
}  // namespace lumen
