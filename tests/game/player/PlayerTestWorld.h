/*
 * Gives each test its own engine with the bindings and assets the player code looks up, and
 * removes the global hooks afterwards. Tests change the shared models through World's pointers,
 * build prefabs into scene(), step the engine and read the results from Recorder. GameSaver and
 * HapticHelper are static and shared by all worlds, so values must be stored after the World is
 * constructed.
 */
#pragma once
// A small level world for the player's tests: an engine whose persistent scene container holds
// the level's shared objects, the player templates, two skins and a recorder of the events the
// player and its controls publish. GameSaver works on a fresh in-memory record.
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/PlayerPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Haptics.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/SkinItemModel.h"

namespace lumen::playertest {

// Leaves the light prefab unset; a test that wants a player light assigns lightPrefab on the
// result.
inline std::shared_ptr<SkinItemModel> Skin(const std::string& code, const std::string& displayName, bool isDefault,
                                           const std::string& prefab = PlayerPrefabPaths::DEFAULT_BODY) {
    auto s = std::make_shared<SkinItemModel>();
    s->code = code;
    s->displayName = displayName;
    s->prefab = prefab;
    s->isDefault = isDefault;
    return s;
}

struct Recorder {
    std::vector<std::string> events;  ///< game event names, "popup <code>", "dead", "spawn"
    std::vector<Vec2> moves;
    std::vector<MyAchievementEvent> achievements;

    // The handlers capture this, so the recorder must stay at the same address for as long as the
    // bus may publish.
    void Attach(EventBus& bus) {
        bus.Subscribe<MyGameEvent>([this](const MyGameEvent& e) { events.push_back(ToString(e.type)); });
        bus.Subscribe<ShowPopupEvent>([this](const ShowPopupEvent& e) { events.push_back("popup " + e.code); });
        bus.Subscribe<PlayerDeadEvent>([this](const PlayerDeadEvent&) { events.push_back("dead"); });
        bus.Subscribe<PlayerSpawnEvent>([this](const PlayerSpawnEvent&) { events.push_back("spawn"); });
        bus.Subscribe<PlayerMoveEvent>([this](const PlayerMoveEvent& e) { moves.push_back(e.input); });
        bus.Subscribe<MyAchievementEvent>([this](const MyAchievementEvent& e) { achievements.push_back(e); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e == name ? 1 : 0;
        return n;
    }
    int AchievementCount(AchievementConstants name) const {
        int n = 0;
        for (auto& a : achievements) n += a.EventName == name ? 1 : 0;
        return n;
    }
    // Empties the logs but keeps the subscriptions, so recording goes on.
    void Clear() {
        events.clear();
        moves.clear();
        achievements.clear();
    }
};

struct World {
    Engine engine;
    std::shared_ptr<LevelStates> states = std::make_shared<LevelStates>();
    std::shared_ptr<LevelDataModel> level = std::make_shared<LevelDataModel>();
    std::shared_ptr<GameMode> mode = std::make_shared<GameMode>(GameMode::CAMPAIGN);
    Haptics haptics;
    Recorder rec;

    World() {
        // Shutdown before Load drops whatever record an earlier test or world left behind.
        GameSaver::Shutdown();
        GameSaver::Load();
        HapticHelper::Attach(&haptics);
        Container& c = scene().container();
        // The container and the test hold the same objects, so setting level->theme or a state on
        // the member is seen by every component injected with it.
        c.Bind(states);
        c.Bind(level);
        c.Bind(mode);
        RegisterPlayerPrefabs(engine.resources());
        engine.resources().AddAsset("Players/Skins/default", Skin("default", "Lumen", true));
        engine.resources().AddAsset("Players/Skins/neon", Skin("neon", "Neon Blue Star", false));
        rec.Attach(engine.bus());
    }
    ~World() {
        // Detached here because the haptics member is destroyed right after this body, and the
        // static helper would keep a dangling pointer. A nested world also leaves the outer one
        // without haptics once it ends.
        HapticHelper::Attach(nullptr);
        GameSaver::Shutdown();
    }
    Scene& scene() { return engine.scenes().PersistentScene(); }
    void Publish(GameEventType type) { engine.bus().Publish(MyGameEvent(type)); }
};

}  // namespace lumen::playertest
