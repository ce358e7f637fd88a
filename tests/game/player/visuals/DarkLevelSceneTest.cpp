// The shipped level scene on a dark and on a light level: the camera's lighting, the player's
// light and the enemies' look, as the game sets them up.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BaseEnemy.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"
#include "game/player/Player.h"
#include "game/player/visuals/PlayerLightVision.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

using DarkLevelScene = LevelScenario;

// Play takes the level number counted from 1, while GameGlobalState::levels is indexed from 0, so
// level 3 is levels[2].
TEST_F(DarkLevelScene, DarkLevelLightsTheWorldFromThePlayer) {
    Play(3);
    ASSERT_TRUE(GameGlobalState::levels[2]->isDarkMode()) << "level 3 is a dark level";
    // The player does not exist as soon as the level loads, so the test steps until it appears or
    // two seconds have passed.
    ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<Player>() != nullptr; }, 2.0f));
    GameObject* camera = scene().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<Light2DRenderer>(), nullptr);
    EXPECT_TRUE(camera->GetComponent<Light2DRenderer>()->enabled());

    engine().StepFrames(2);
    auto* vision = scene().FindObjectOfType<PlayerLightVision>();
    ASSERT_NE(vision, nullptr) << "the skin's light came with the player";
    Player* player = scene().FindObjectOfType<Player>();
    EXPECT_EQ(vision->Target(), &player->transform());
    EXPECT_EQ(vision->gameObject().tag, "Player Vision");

    ASSERT_TRUE(StepUntil([&] { return !scene().FindWithTag("Enemy").empty(); }, 10.0f));
    engine().StepFrames(2);
    for (GameObject* go : scene().FindWithTag("Enemy")) {
        auto* e = go->GetComponent<BaseEnemy>();
        ASSERT_NE(e, nullptr);
        // Enemies are at different places by now, so the expected colour is chosen per enemy from
        // its own vision flag.
        const Color expected = e->enterPlayerVision ? e->darkModeColor : e->darkModeInvisibleColor;
        EXPECT_EQ(e->spMask->color, expected) << go->name;
        EXPECT_GT(e->spMask->color.a, 0) << go->name << ": never quite invisible";
    }
}

TEST_F(DarkLevelScene, LightLevelDrawsUnlitWithoutAPlayerLight) {
    Play(1);
    ASSERT_FALSE(GameGlobalState::levels[0]->isDarkMode());
    ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<Player>() != nullptr; }, 2.0f));
    // The same two frames as in the dark test give a light every chance to appear before its
    // absence is checked.
    engine().StepFrames(2);
    GameObject* camera = scene().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // The renderer is still on the camera and merely disabled, which is why the component is
    // dereferenced without expecting null.
    EXPECT_FALSE(camera->GetComponent<Light2DRenderer>()->enabled());
    EXPECT_EQ(scene().FindObjectOfType<PlayerLightVision>(), nullptr);
}

}  // namespace
}  // namespace lumen
