/*
 * Settles which skin is in use, builds the player from that skin's prefab when PLAYER_SPAWN
 * arrives, and keeps the skin's extra objects in step with the level's theme. ChooseSkin
 * reconciles the saved skin code with the available list and may write the save; SpawnPlayer
 * relies on its result and announces the new player. ApplyLevelTheme runs after each spawn and on
 * each level change, sharing one light object between them through playerLightObject.
 */
#include "game/player/PlayerSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/core/SkinItemModel.h"
#include "game/player/Player.h"

namespace lumen {

void PlayerSpawner::Inject(Container& container) {
    diContainer = &container;
    gameMode = container.ResolveShared<GameMode>();
    levelDataModel = container.ResolveShared<LevelDataModel>();
    // A list that is already filled takes precedence over the bound one; if both are empty,
    // ChooseSkin loads the skins folder.
    if (variants.empty())
        if (auto* bound = container.ResolveId<std::vector<std::shared_ptr<SkinItemModel>>>("PLAYER_VARIANTS"))
            variants = *bound;
}

void PlayerSpawner::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::PLAYER_SPAWN) SpawnPlayer();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme(false);
    });
}

void PlayerSpawner::Start() { ChooseSkin(); }

void PlayerSpawner::ChooseSkin() {
    chosen_ = true;
    // Null entries must go first, because the searches below dereference each element.
    std::erase(variants, nullptr);
    if (variants.empty()) variants = engine().resources().AssetsIn<SkinItemModel>(SKINS_FOLDER);

    auto firstDefault = std::find_if(variants.begin(), variants.end(), [](auto& s) { return s->isDefault; });
    if (GameSaver::SelectingSkin().empty() && firstDefault != variants.end()) GameSaver::SelectSkin((*firstDefault)->code);

    // Read again because the line above may just have saved the default's code, which is then
    // found here like any earlier choice.
    const std::string stored = GameSaver::SelectingSkin();
    auto found = std::find_if(variants.begin(), variants.end(), [&](auto& s) { return s->code == stored; });
    if (found != variants.end()) {
        selectedSkin = *found;
        return;
    }
    if (firstDefault == variants.end()) {
        // Content validation refuses such a list; keep the level playable with the first skin.
        Log::Error("No default player skin among " + std::to_string(variants.size()) + " skins");
        // The save is left untouched in this fallback, so the stored code applies again once the
        // list contains it.
        selectedSkin = variants.empty() ? nullptr : variants.front();
        return;
    }
    // The stored code matches no available skin, so the default replaces it in the save as well.
    selectedSkin = *firstDefault;
    GameSaver::SelectSkin(selectedSkin->code);
}

Player* PlayerSpawner::SpawnPlayer() {
    // PLAYER_SPAWN can arrive before this component's Start, so the choice is made here if it is
    // still open.
    if (!chosen_) ChooseSkin();
    if (!selectedSkin) {
        Log::Error("PlayerSpawner: no skin to spawn the player with");
        return nullptr;
    }
    const Prefab* prefab = engine().resources().GetPrefab(selectedSkin->prefab);
    if (!prefab) {
        Log::Error("PlayerSpawner: player template not found: " + selectedSkin->prefab);
        return nullptr;
    }
    GameObject& go = scene().Instantiate(*prefab, nullptr, diContainer);
    Player* player = go.GetComponentInChildren<Player>(true);
    go.transform().SetPosition(transform().position());
    go.transform().SetRotation(transform().rotation());
    go.tag = "Player";
    std::string name = selectedSkin->displayName;
    std::replace(name.begin(), name.end(), ' ', '_');
    go.name = "GO_Player_" + name;
    player_ = go.ref();

    // Placement, tag and name are complete before listeners run. The pointer is null when the
    // prefab holds no Player, so listeners and callers have to allow for that.
    bus().Publish(PlayerSpawnEvent{player});
    ApplyLevelTheme(true);
    return player;
}

Player* PlayerSpawner::SpawnedPlayer() const {
    GameObject* go = player_.Get();
    // The Player is looked up through the object reference on every call, which gives null before
    // the first spawn and after the object is destroyed.
    return go && !go->IsDestroyed() ? go->GetComponentInChildren<Player>(true) : nullptr;
}

void PlayerSpawner::ApplyLevelTheme(bool isFirstSpawn) {
    if (!selectedSkin) return;
    Resources& res = engine().resources();
    const bool dark = levelDataModel && levelDataModel->isDarkMode();
    if (dark && !selectedSkin->lightPrefab.empty()) {
        // The light is created the first time a dark level needs it and afterwards switched on and
        // off, so changing between dark and light levels does not pile up copies.
        if (!playerLightObject) {
            if (const Prefab* light = res.GetPrefab(selectedSkin->lightPrefab)) {
                GameObject& go = scene().Instantiate(*light, nullptr, diContainer);
                go.name = light->name;
                playerLightObject = go.ref();
            } else {
                Log::Warning("PlayerSpawner: light template not found: " + selectedSkin->lightPrefab);
            }
        }
        // The light object is the light: there is no separate light component to switch.
        if (GameObject* light = playerLightObject.Get()) light->SetActive(true);
    } else if (GameObject* light = playerLightObject.Get()) {
        light->SetActive(false);
    }

    // The attachment belongs to a spawn: a level change passes false and adds no second one.
    if (isFirstSpawn && !selectedSkin->SpawnOnStartPrefab.empty()) {
        if (const Prefab* attach = res.GetPrefab(selectedSkin->SpawnOnStartPrefab)) {
            GameObject& go = scene().Instantiate(*attach, nullptr, diContainer);
            go.name = "GO_Player_Attach_" + attach->name;
        } else {
            Log::Warning("PlayerSpawner: start attachment not found: " + selectedSkin->SpawnOnStartPrefab);
        }
    }
}

}  // namespace lumen
