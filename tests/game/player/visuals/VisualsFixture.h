#pragma once
// A headless level scene for the player visuals: a real Engine stepped at 60 Hz, a scene whose
// container binds a LevelDataModel and a LevelStates, the light template, and helpers for a
// stand-in player and for counting the objects of a name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/prefabs/PlayerLightPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen::test {

class VisualsFixture : public ::testing::Test {
protected:
    Engine engine{11};
    std::shared_ptr<LevelDataModel> level = std::make_shared<LevelDataModel>();
    std::shared_ptr<LevelStates> states = std::make_shared<LevelStates>();
    Scene* scene = nullptr;

    void SetUp() override {
        RegisterPlayerLightPrefabs(engine.resources());
        engine.scenes().Register("VisualsTest", [this](Scene& s) {
            s.container().Bind(level);
            s.container().Bind(states);
        });
        Reload();
    }

    /// A fresh scene (for loops over cases); the level model and states are kept.
    void Reload() {
        engine.scenes().LoadSceneNow("VisualsTest");
        scene = engine.ActiveScene();
    }

    /// A stand-in player body at `position`: tag "Player" and a sprite.
    GameObject& AddPlayer(Vec2 position, Color color = {0.2f, 0.6f, 1, 1}) {
        GameObject& go = scene->CreateObject("GO_Player");
        go.tag = "Player";
        go.transform().localPosition = position;
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.shape = SpriteShape::Circle;
        sr.size = {0.44f, 0.44f};
        sr.color = color;
        return go;
    }

    /// Clones the template at `path` through the scene's container at `position`.
    GameObject& Make(const std::string& path, Vec2 position = {}) {
        const Prefab* prefab = engine.resources().GetPrefab(path);
        EXPECT_NE(prefab, nullptr) << path;
        GameObject& go = scene->Instantiate(*prefab, nullptr, &scene->container());
        go.transform().SetPosition(position);
        return go;
    }

    /// Live (not destroyed) objects named `name`.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* go : scene->RootObjects()) n += go->name == name && !go->IsDestroyed() ? 1 : 0;
        return n;
    }

    void Seconds(float s) { engine.StepSeconds(s); }
    void ChangeLevel(std::shared_ptr<LevelDataModel> next) {
        engine.bus().Publish(LevelModelChangeEvent{level, next});
        level = std::move(next);
    }
};

}  // namespace lumen::test
