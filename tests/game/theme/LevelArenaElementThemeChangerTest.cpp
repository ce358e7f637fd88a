/*
 * Builds the themed arena in a bare scene and checks how it takes on a level's look, both at load
 * and when a level change event arrives. Level makes a model with strongly different colours, Load
 * binds it with the level states and steps once, and Change publishes the next model. The arena's
 * elements, materials and scale switch at once, while colours cross over in real time. The arena
 * radius is reported through the shared level states. Background effects live at the scene root
 * under one name while current and another while fading out, which is how Named tells them apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/prefabs/ArenaPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/theme/LevelArenaElementThemeChanger.h"

namespace lumen {
namespace {

// The shipped themed arena on a bare scene, with the level and its state bound.
class ArenaThemeTest : public ::testing::Test {
protected:
    Engine engine{7};
    std::shared_ptr<LevelStates> states = std::make_shared<LevelStates>();

    static std::shared_ptr<LevelDataModel> Level(LevelTheme theme, float scale = 1, std::string background = "") {
        auto m = std::make_shared<LevelDataModel>();
        m->theme = theme;
        m->arenaScaleRate = scale;
        // The disc is near black on dark levels and white on light ones, so a colour caught
        // part-way differs from both ends.
        m->arenaColor = theme == LevelTheme::DARK ? Color{0.05f, 0.05f, 0.1f, 1} : Color::White();
        m->backgroundParticleEffectPrefab = std::move(background);
        // Pure red for the start and pure blue for the end, so a particle system given the wrong
        // one of the two is easy to tell.
        m->backgroundEffectStartColor = {1, 0, 0, 1};
        m->backgroundEffectEndColor = {0, 0, 1, 1};
        return m;
    }
    void Load(std::shared_ptr<LevelDataModel> level, float radius = 5) {
        // Done before the scene loads, because the first level may already name one of these
        // templates.
        RegisterBackgroundEffectPrefabs(engine.resources());
        engine.scenes().Register("ArenaTest", [this, level, radius](Scene& s) {
            s.container().Bind(level);
            s.container().Bind(states);
            BuildThemedArena(s, radius);
        });
        engine.scenes().LoadSceneNow("ArenaTest");
        // One frame passes before the tests look at the arena, so the first level's theme is in
        // place by then.
        engine.Step();
    }
    Scene& scene() { return *engine.ActiveScene(); }
    template <class T>
    T* On(const char* name) {
        // Null when the scene has no object of that name, so the names passed in must match those
        // of the built arena.
        GameObject* go = scene().Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The previous model is given as null: the arena has to work from the new one alone.
    void Change(std::shared_ptr<LevelDataModel> level) { engine.bus().Publish(LevelModelChangeEvent{nullptr, level}); }
    /// Objects at the scene root called `name` (background effects live there).
    int Named(const std::string& name) {
        int n = 0;
        // Adds 1 for each match; objects already marked destroyed but still listed are left out.
        for (GameObject* go : scene().RootObjects()) n += go->name == name && !go->IsDestroyed();
        return n;
    }
};

TEST_F(ArenaThemeTest, TheArenaRadiusComesFromTheAuthoredRadiusNeverFromThePreviousLevel) {
    Load(Level(LevelTheme::LIGHT, 1.2f));
    EXPECT_FLOAT_EQ(states->arenaRadius, 6);
    // 5 x 0.8 = 4, whereas scaling the radius left by the first level would give 6 x 0.8 = 4.8.
    // Scales therefore never build up over a run of levels.
    Change(Level(LevelTheme::LIGHT, 0.8f));
    EXPECT_FLOAT_EQ(states->arenaRadius, 4) << "0.8 of the authored 5, not of 6";
    EXPECT_FLOAT_EQ(scene().Find("SP_Arena_Mask")->transform().localScale.x, 0.8f);
}

TEST_F(ArenaThemeTest, LightAndDarkShowTheirOwnElementsAndMaterials) {
    Load(Level(LevelTheme::LIGHT));
    // Kept across the level change below: the same disc is given a new look, not rebuilt.
    auto* disc = On<SpriteRenderer>("SP_Arena_Mask");
    auto* changer = scene().Find("SP_Arena_Mask")->GetComponent<LevelArenaElementThemeChanger>();
    EXPECT_TRUE(On<SpriteRenderer>("SP_Shadow")->enabled());
    EXPECT_FALSE(On<SpriteRenderer>("SP_Under_Arena_Mask")->enabled());
    EXPECT_FALSE(On<Light2D>("SFL_Under_Arena_Light")->enabled());
    EXPECT_EQ(disc->sharedMaterial, changer->lightModeMaterial);

    auto dark = Level(LevelTheme::DARK);
    dark->underArenaLightIntensity = 0.7f;
    Change(dark);
    EXPECT_FALSE(On<SpriteRenderer>("SP_Shadow")->enabled());
    EXPECT_TRUE(On<SpriteRenderer>("SP_Under_Arena_Mask")->enabled());
    EXPECT_TRUE(On<Light2D>("SFL_Under_Arena_Light")->enabled());
    EXPECT_FLOAT_EQ(On<Light2D>("SFL_Under_Arena_Light")->intensity, 0.7f);
    EXPECT_EQ(disc->sharedMaterial, changer->darkModeMaterial) << "the material changes at once";
    // Checked before any step, when the disc has had no time to leave the light level's white.
    EXPECT_NE(disc->color, dark->arenaColor) << "the colour crosses over";
}

TEST_F(ArenaThemeTest, ColourTransitionsFinishInRealTimeWhileTheGameIsPaused) {
    Load(Level(LevelTheme::LIGHT));
    // Outlasts both the 0.15 s and the 0.3 s transitions, so nothing from the loading is still
    // running when the time scale drops to 0.
    engine.StepSeconds(0.5f);
    engine.time().timeScale = 0;
    auto dark = Level(LevelTheme::DARK);
    Change(dark);
    // 0.1 s is inside the disc's 0.15 s transition; the next wait brings the total to 0.2 s, past
    // its end.
    engine.StepSeconds(0.1f);
    const Color mid = On<SpriteRenderer>("SP_Arena_Mask")->color;
    EXPECT_NE(mid, dark->arenaColor) << "the disc takes 0.15 s";
    engine.StepSeconds(0.1f);
    EXPECT_EQ(On<SpriteRenderer>("SP_Arena_Mask")->color, dark->arenaColor);
    // Now 0.4 s after the change, which covers the rim's 0.3 s as well.
    engine.StepSeconds(0.2f);
    EXPECT_EQ(On<SpriteRenderer>("SP_Arena_Outline")->color, dark->arenaOutlineColor) << "the rim takes 0.3 s";
}

TEST_F(ArenaThemeTest, TheLinesTurnAndTakeTheLevelsColour) {
    auto level = Level(LevelTheme::LIGHT, 1.5f);
    // The turn and the colour are set on the model before Load, so they are applied with the first
    // theme and not by a change event.
    level->arenaLinesMaskRotate = 30;
    level->arenaLinesMaskColor = {0, 1, 0, 0.1f};
    Load(level);
    GameObject* lines = scene().Find("SP_Arena_Mask_Lines");
    EXPECT_FLOAT_EQ(lines->transform().localRotation, 30);
    for (SpriteRenderer* sr : lines->GetComponentsInChildren<SpriteRenderer>()) EXPECT_EQ(sr->color, level->arenaLinesMaskColor);
    // The mask that bounds the lines grows with the arena's scale rate, here 1.5.
    EXPECT_FLOAT_EQ(scene().Find("SM_Arena_Lines_Mask")->transform().localScale.x, 1.5f);
}

TEST_F(ArenaThemeTest, EveryBackgroundTemplateTakesTheLevelsColoursAndShows) {
    struct Case {
        const char* path;
        ParticleColor::Mode mode;  // of the first system
    };
    // The colour mode differs between templates: the level's two colours end up as a random
    // colour, a random pick between two, or one plain colour.
    const Case cases[] = {
        {BackgroundEffectPaths::CIRCLE_DASH, ParticleColor::Mode::RandomColor},
        {BackgroundEffectPaths::CIRCLE_WAVE, ParticleColor::Mode::RandomColor},
        {BackgroundEffectPaths::SQUARE_LINES, ParticleColor::Mode::RandomBetweenTwoColors},
        {BackgroundEffectPaths::SQUARES, ParticleColor::Mode::RandomColor},
        {BackgroundEffectPaths::RUBY, ParticleColor::Mode::Color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto level = Level(LevelTheme::LIGHT, 1, c.path);
        level->backgroundPSScaleRate = 2;
        Load(level);
        GameObject* effect = scene().Find(LevelArenaElementThemeChanger::BACKGROUND_NAME);
        ASSERT_NE(effect, nullptr);
        auto systems = effect->GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        EXPECT_EQ(systems[0]->main.startColor.mode, c.mode);
        // Gives slow emitters time to produce something. The particles are added up over the
        // effect's systems, so a single system may still be empty as long as it is playing.
        engine.StepSeconds(3);
        int particles = 0;
        for (ParticleSystem* ps : systems) {
            particles += ps->particleCount();
            EXPECT_TRUE(ps->isPlaying());
        }
        EXPECT_GT(particles, 0) << "something is on screen after 3 s";
        if (std::string(c.path) == BackgroundEffectPaths::SQUARES)
            EXPECT_LE(systems[0]->main.maxParticles, 2);
    }
}

TEST_F(ArenaThemeTest, RubyColoursItsParentSystemsWithTheStartColourAndTheRestWithTheEnd) {
    auto level = Level(LevelTheme::DARK, 1, BackgroundEffectPaths::RUBY);
    Load(level);
    int checked = 0;
    for (ParticleSystem* ps : scene().Find(LevelArenaElementThemeChanger::BACKGROUND_NAME)->GetComponentsInChildren<ParticleSystem>()) {
        // The split goes by object name: a system with "Parent" in its name takes the start colour
        // (red here), any other the end colour (blue).
        const bool parent = ps->gameObject().name.find("Parent") != std::string::npos;
        EXPECT_EQ(ps->main.startColor.colorMin, parent ? level->backgroundEffectStartColor : level->backgroundEffectEndColor)
            << ps->gameObject().name;
        ++checked;
    }
    // Makes sure the loop really compared some systems instead of passing on an empty list.
    EXPECT_GE(checked, 2);
}

TEST_F(ArenaThemeTest, QuickLevelChangesLeaveExactlyOneBackgroundEffect) {
    Load(Level(LevelTheme::LIGHT, 1, BackgroundEffectPaths::CIRCLE_WAVE));
    // No step runs between the two changes, so the first replacement is retired before it has had
    // a single frame. It still has to go through the fade, which is why two old effects are
    // expected below.
    Change(Level(LevelTheme::DARK, 1, BackgroundEffectPaths::SQUARES));
    Change(Level(LevelTheme::LIGHT, 1, BackgroundEffectPaths::RUBY));
    engine.Step();
    EXPECT_EQ(Named(LevelArenaElementThemeChanger::BACKGROUND_NAME), 1);
    EXPECT_EQ(Named(LevelArenaElementThemeChanger::OLD_BACKGROUND_NAME), 2) << "the old ones fade out first";
    // Slightly longer than the fade-out, so both old effects have removed themselves by then.
    engine.StepSeconds(LevelArenaElementThemeChanger::OLD_BACKGROUND_SECONDS + 0.1f);
    EXPECT_EQ(Named(LevelArenaElementThemeChanger::OLD_BACKGROUND_NAME), 0);
    Change(Level(LevelTheme::LIGHT));
    engine.Step();
    EXPECT_EQ(Named(LevelArenaElementThemeChanger::BACKGROUND_NAME), 0) << "a level without one removes it";
}

}  // namespace
}  // namespace lumen
