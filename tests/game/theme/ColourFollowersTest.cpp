/*
 * Checks the small components that follow a level's colours or events: contrasting text and icons,
 * slow-time blur, bloom and blur shakes, sprite outlines, child renaming and two feedback steps.
 * Load builds a scene with a post-processing camera and the bound level, lets the test add objects
 * while the scene is being made, then steps once so that results can be read straight away. Tests
 * therefore set the level and cameraBackground before Load. Later changes arrive as events on the
 * engine's bus, and the two steps are driven by calling OnStart directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/PowerupModel.h"
#include "game/theme/BloomShaker.h"
#include "game/theme/BlurShaker.h"
#include "game/theme/ColorDependOnCamera.h"
#include "game/theme/ColorDependOnLevelColors.h"
#include "game/theme/GroupInteractableStep.h"
#include "game/theme/PostProcessingEventHandler.h"
#include "game/theme/RenameChildren.h"
#include "game/theme/ShadowCasterStep.h"
#include "game/theme/SpriteOutline.h"

namespace lumen {
namespace {

class ColourFollowersTest : public ::testing::Test {
protected:
    Engine engine{11};
    std::shared_ptr<LevelDataModel> level = std::make_shared<LevelDataModel>();
    // Read while the scene is being built, so a new value takes effect at the next Load.
    Color cameraBackground = Color::Black();

    /// A scene with a main camera of `cameraBackground` (with post-processing) and the level bound.
    Scene& Load(const std::function<void(Scene&)>& more = {}) {
        // Registers the scene again on each call, so a loop over cases gets its own set-up each
        // time. The callback keeps a copy of `more`, since it is stored beyond this call.
        engine.scenes().Register("Followers", [this, more](Scene& s) {
            s.container().Bind(level);
            GameObject& cam = s.CreateObject("Main Camera");
            cam.AddComponent<Camera>().backgroundColor = cameraBackground;
            cam.AddComponent<PostProcessing>();
            // Runs once the camera exists, so the caller's part can find "Main Camera" and add
            // components to it.
            if (more) more(s);
        });
        engine.scenes().LoadSceneNow("Followers");
        // The added components get their first frame here; the tests compare colours and materials
        // right after Load returns.
        engine.Step();
        return *engine.ActiveScene();
    }
    // With equal channels the grey value is v itself for any weights that add up to 1, so
    // thresholds can be tested exactly.
    static Color Grey(float v) { return {v, v, v, 1}; }
};

TEST_F(ColourFollowersTest, ATextOverTheCameraTakesTheContrastingColour) {
    struct Case {
        float background;
        bool dark;  // the dark colour is expected
    };
    // The split lies just above 0.5: a background of exactly 0.5 still counts as dark and gets
    // white text, while 0.51 gets black.
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}, Case{0.5f, false}, Case{0.51f, true}}) {
        SCOPED_TRACE(c.background);
        cameraBackground = Grey(c.background);
        TextLabel* text = nullptr;
        Load([&](Scene& s) {
            GameObject& go = s.CreateObject("TXT_Title");
            text = &go.AddComponent<TextLabel>();
            // Neither black nor white, so text that was never recoloured fails in both directions.
            text->color = Color{0.3f, 0.6f, 0.9f, 1};
            go.AddComponent<ColorDependOnCamera>();
        });
        EXPECT_EQ(text->color, c.dark ? Color::Black() : Color::White());
    }
}

TEST_F(ColourFollowersTest, TheLevelsArenaDecidesOnDarkLevelsAndItsCameraOnLightOnes) {
    struct Case {
        LevelTheme theme;
        bool dark;
    };
    // A bright arena under a dark camera: the arena counts on dark levels only.
    for (const Case& c : {Case{LevelTheme::DARK, true}, Case{LevelTheme::LIGHT, false}}) {
        SCOPED_TRACE(ToString(c.theme));
        level = std::make_shared<LevelDataModel>();
        level->theme = c.theme;
        level->arenaColor = Color::White();
        // The arena is white and the camera nearly black, so the two sources call for opposite
        // icon colours and the result shows which one was used.
        level->cameraColor = Grey(0.1f);
        SpriteRenderer* sprite = nullptr;
        Load([&](Scene& s) {
            GameObject& go = s.CreateObject("SP_Icon");
            sprite = &go.AddComponent<SpriteRenderer>();
            go.AddComponent<ColorDependOnLevelColors>();
        });
        EXPECT_EQ(sprite->color, c.dark ? Color::Black() : Color::White());
    }
    // The last case left a white icon on a light level with a dark camera, so black after this
    // event is a real change.
    auto bright = std::make_shared<LevelDataModel>();
    bright->cameraColor = Color::White();
    engine.bus().Publish(LevelModelChangeEvent{level, bright});
    SpriteRenderer* sprite = engine.ActiveScene()->Find("SP_Icon")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->color, Color::Black()) << "a level change re-colours it";
}

TEST_F(ColourFollowersTest, SlowTimeBlursLessOnDarkLookingLevelsAndOtherPowerupsChangeNothing) {
    struct Case {
        LevelTheme theme;
        Color arena, camera;
        float blur;
    };
    // In each row the arena and the camera lie on opposite sides of the threshold, so reading the
    // wrong one gives the other blur. Row one, for example, is a light level with a 0.9 camera:
    // the light blur is right, and the black arena would have led to the dark one.
    const Case cases[] = {
        {LevelTheme::LIGHT, Color::Black(), Grey(0.9f), PostProcessingEventHandler::LIGHT_BLUR},
        {LevelTheme::LIGHT, Color::White(), Grey(0.5f), PostProcessingEventHandler::DARK_BLUR},  // 0.5 looks dark
        {LevelTheme::DARK, Grey(0.2f), Color::White(), PostProcessingEventHandler::DARK_BLUR},
        {LevelTheme::DARK, Grey(0.8f), Color::Black(), PostProcessingEventHandler::LIGHT_BLUR},
    };
    for (const Case& c : cases) {
        level = std::make_shared<LevelDataModel>();
        level->theme = c.theme;
        level->arenaColor = c.arena;
        level->cameraColor = c.camera;
        Scene& s = Load([](Scene& sc) { sc.Find("Main Camera")->AddComponent<PostProcessingEventHandler>(); });
        auto* post = s.Find("Main Camera")->GetComponent<PostProcessing>();
        auto shield = std::make_shared<PowerupModel>();
        shield->code = PowerupType::Shield;
        // The shield comes first, while the blur is still 0, to show that starting another powerup
        // sets nothing.
        engine.bus().Publish(StartPowerupApplyEvent{shield});
        EXPECT_EQ(post->blurAmount, 0);
        auto slow = std::make_shared<PowerupModel>();
        slow->code = PowerupType::Slow_Time;
        engine.bus().Publish(StartPowerupApplyEvent{slow});
        EXPECT_FLOAT_EQ(post->blurAmount, c.blur);
        EXPECT_FLOAT_EQ(post->bloomAmount, PostProcessingEventHandler::BLOOM);
        // Ends the shield while slow time is still running; a handler that ignored the powerup's
        // code would clear the blur here.
        engine.bus().Publish(EndPowerupApplyEvent{shield});
        EXPECT_FLOAT_EQ(post->blurAmount, c.blur) << "only the end of slow time clears it";
        engine.bus().Publish(EndPowerupApplyEvent{slow});
        EXPECT_EQ(post->blurAmount, 0);
        EXPECT_EQ(post->bloomAmount, 0);
    }
}

TEST_F(ColourFollowersTest, DisablingAnOutlineGivesTheSpriteItsMaterialBack) {
    // The test keeps its own pointer, so that it can check for this very material later and not
    // just an equal one.
    auto own = std::make_shared<Material>("Own");
    SpriteRenderer* sprite = nullptr;
    SpriteOutline* outline = nullptr;
    Load([&](Scene& s) {
        GameObject& go = s.CreateObject("SP_Star");
        sprite = &go.AddComponent<SpriteRenderer>();
        // Set before the outline is added and before the first step, so the outline finds this
        // material when it swaps in its own and can hand it back.
        sprite->sharedMaterial = own;
        outline = &go.AddComponent<SpriteOutline>();
        outline->color = Color{1, 0, 0, 1};
        outline->_outlineSize = 2;
    });
    ASSERT_NE(sprite->sharedMaterial, own);
    EXPECT_EQ(sprite->sharedMaterial->name, SpriteOutline::MATERIAL_NAME);
    // Size and colour are read from the sprite's property block rather than from the material, so
    // they belong to this one renderer.
    EXPECT_FLOAT_EQ(sprite->propertyBlock().GetFloat("_OutlineSize"), 2);
    EXPECT_EQ(sprite->propertyBlock().GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
    // No step follows: the material is back as soon as the component is disabled.
    outline->SetEnabled(false);
    EXPECT_EQ(sprite->sharedMaterial, own);
}

TEST_F(ColourFollowersTest, ChildrenAreNumberedFromStartAtOnThreeDigits) {
    Scene& s = Load();
    GameObject& parent = s.CreateObject("List");
    // The children start with the same name, so the numbers can come only from their order under
    // the parent.
    for (int i = 0; i < 3; ++i) s.CreateObject("x", &parent);
    auto& rename = parent.AddComponent<RenameChildren>();
    rename.prefix = "Item_";
    rename.startAt = 1;
    rename.Rename();
    // The number is startAt plus the child's index: 1 + 0 gives 001 for the first child, 1 + 2
    // gives 003 for the third.
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name, "Item_001");
    EXPECT_EQ(parent.transform().GetChild(2)->gameObject().name, "Item_003");
}

TEST_F(ColourFollowersTest, TheGroupAndShadowStepsActOnlyOnWhatTheyAreGiven) {
    Scene& s = Load();
    GameObject& go = s.CreateObject("GO_Target");
    auto& group = go.AddComponent<CanvasGroup>();
    auto& caster = go.AddComponent<ShadowCaster2D>();

    // The steps are used on their own, without a sequence around them; OnStart alone has to do the
    // work.
    GroupInteractableStep lock;
    lock.TargetGroup = group.SelfRef<CanvasGroup>();
    lock.Interactable = false;
    lock.OnStart();
    EXPECT_FALSE(group.interactable);
    GroupInteractableStep{}.OnStart();  // no group: nothing to do, nothing breaks

    struct Case {
        ShadowCasterStep::ShadowMode mode;
        bool before, after;
    };
    using M = ShadowCasterStep::ShadowMode;
    // ToggleActive is tried from both states because its result depends on the earlier one.
    // ToggleTrigger must leave the caster's enabled flag as it was.
    for (const Case& c : {Case{M::Disable, true, false}, Case{M::Enable, false, true}, Case{M::ToggleActive, true, false},
                          Case{M::ToggleActive, false, true}, Case{M::ToggleTrigger, true, true}}) {
        // The cases share one caster, so each sets its starting state instead of inheriting the
        // previous result.
        caster.SetEnabled(c.before);
        ShadowCasterStep step;
        step.TargetPolygon = caster.SelfRef<ShadowCaster2D>();
        step.Mode = c.mode;
        step.OnStart();
        EXPECT_EQ(caster.enabled(), c.after) << static_cast<int>(c.mode);
    }
}

TEST_F(ColourFollowersTest, ABloomShakeFollowsItsCurveOnTopOfTheStartingValueAndPutsItBack) {
    Scene& s = Load([](Scene& sc) {
        GameObject* cam = sc.Find("Main Camera");
        cam->AddComponent<BloomShaker>();
        cam->AddComponent<BlurShaker>();
    });
    auto* post = s.Find("Main Camera")->GetComponent<PostProcessing>();
    // Non-zero starting values make it visible whether a shake adds to what is there and whether
    // it returns to it.
    post->bloomAmount = 0.1f;
    post->blurAmount = 0.05f;
    BloomShakeEvent bloom;
    bloom.duration = 1;
    // The other settings keep their defaults, under which the shake adds to the starting value and
    // resets afterwards. Half-way through the one second the curve peaks, giving 0.1 + 0.4 = 0.5.
    bloom.remapIntensityOne = 0.4f;
    engine.bus().Publish(bloom);
    BlurShakeEvent blur;
    blur.duration = 1;
    // The blur takes the opposite choices: its curve replaces the starting 0.05 instead of adding
    // to it, and its last value stays.
    blur.relativeValues = false;
    blur.resetTargetValuesAfterShake = false;
    engine.bus().Publish(blur);
    engine.time().timeScale = 0;  // shakes run in real time
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(post->bloomAmount, 0.1f + 0.4f, 0.03f) << "the curve's peak, on top of what was set";
    EXPECT_NEAR(post->blurAmount, 1.0f, 0.05f) << "absolute values";
    // Together with the first half second this makes 1.1 s, just past the end of both shakes.
    engine.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(post->bloomAmount, 0.1f) << "reset after the shake";
    EXPECT_NEAR(post->blurAmount, 0.0f, 0.05f) << "left where the curve ended";

    engine.bus().Publish(bloom);
    // Stops part-way, while the bloom is still raised, so the restore event has something to undo.
    engine.StepSeconds(0.3f);
    BloomShakeEvent restore;
    restore.restore = true;
    engine.bus().Publish(restore);
    // No step runs after the event: the value is back and the shake is over as soon as the event
    // has been published.
    EXPECT_FLOAT_EQ(post->bloomAmount, 0.1f);
    EXPECT_FALSE(s.Find("Main Camera")->GetComponent<BloomShaker>()->Shaking());
}

}  // namespace
}  // namespace lumen
