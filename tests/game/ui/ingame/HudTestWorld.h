#pragma once
// A level scene holding only the in-game interface: the campaign of five levels in
// GameGlobalState, the scene's shared objects bound in its container, the HUD built by
// BuildInGameHud, GameSaver on a save file in a fresh temporary folder, and a recorder of the
// game events published.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/InGameUiPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen::hudtest {

constexpr int LevelCount = 5;

struct HudWorld {
    Engine engine;
    Haptics haptics;
    std::string folder;
    std::vector<std::string> events;  ///< game event names in publish order
    std::vector<int> scoreChanges;
    // What the next (re)load binds.
    int levelNumber = 1;
    GameMode mode = GameMode::CAMPAIGN;
    std::shared_ptr<LevelStates> states;
    std::shared_ptr<LevelDataModel> level;
    GameObject* hud = nullptr;

    HudWorld() {
        static int serial = 0;
        folder = (std::filesystem::path(::testing::TempDir()) /
                  ("lumen_hud_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameSaver::Shutdown();
        GameSaver::Open(folder, &engine.bus());
        GameSaver::Load();
        HapticHelper::Attach(&haptics);
        GameGlobalState::Reset();
        for (int i = 1; i <= LevelCount; ++i) {
            auto m = std::make_shared<LevelDataModel>();
            m->name = "Level_" + std::to_string(i);
            m->levelBonus = 100 + 50 * i;
            m->levelTime = 30 + i;
            GameGlobalState::levels.push_back(m);
        }
        engine.bus().Subscribe<MyGameEvent>([this](const MyGameEvent& e) {
            events.push_back(ToString(e.type));
            // What the level timer does with the pause and the resume.
            if (states && e.type == GameEventType::RESUME_GAME) states->ChangeGameState(GameState::Playing);
            if (states && e.type == GameEventType::PAUSE_GAME) states->ChangeGameState(GameState::Pausing);
        });
        engine.bus().Subscribe<ScoreChangeEvent>([this](const ScoreChangeEvent& e) { scoreChanges.push_back(e.scoreChange); });
        engine.scenes().Register("Level", [this](Scene& scene) {
            states = std::make_shared<LevelStates>();
            level = levelNumber >= 1 ? GameGlobalState::levels[levelNumber - 1] : std::make_shared<LevelDataModel>();
            scene.container().Bind(states);
            scene.container().Bind(level);
            scene.container().Bind(std::make_shared<GameMode>(mode));
            hud = &BuildInGameHud(scene);
        });
    }
    ~HudWorld() {
        engine.scenes().UnloadAll();
        GameSaver::Shutdown();
        HapticHelper::Attach(nullptr);
        GameGlobalState::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    /// Builds the level scene (again): a fresh LevelStates and HUD, the same save file.
    void Load(int number) {
        levelNumber = number;
        engine.scenes().LoadSceneNow("Level");
        engine.Step();  // first frame: Start of every component
    }
    Scene& scene() { return *engine.ActiveScene(); }
    void Publish(GameEventType type) { engine.bus().Publish(MyGameEvent(type)); }
    /// What the level controller does on a decision: the state first, then the event.
    void Decide(bool win) {
        states->ChangeGameState(win ? GameState::Win : GameState::Fail);
        Publish(win ? GameEventType::GAME_COMPLETE : GameEventType::GAME_FAILED);
    }
    template <class T>
    T* Find() { return scene().FindObjectOfType<T>(true); }
    template <class T>
    size_t CountOf() { return scene().FindObjectsOfType<T>(true).size(); }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e == name ? 1 : 0;
        return n;
    }
    void Press(const std::string& key) {
        engine.input().PushKey({key, true});
        engine.Step();
        engine.input().PushKey({key, false});
        engine.Step();
    }
    static bool Shown(const Ref<Button>& button) {
        Button* b = button.Get();
        return b && b->gameObject().activeInHierarchy();
    }
};

}  // namespace lumen::hudtest
