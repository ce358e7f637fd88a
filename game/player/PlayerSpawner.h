#pragma once
// Chooses the player's skin on the first frame and creates the player at this object's place
// when the level publishes PLAYER_SPAWN; on dark levels it adds the skin's light.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace lumen {

class Player;
struct LevelDataModel;
struct SkinItemModel;

class PlayerSpawner : public Component {
public:
    /// Resource folder the skins are loaded from when none are bound or authored.
    static constexpr const char* SKINS_FOLDER = "Players/Skins";

    std::shared_ptr<GameMode> gameMode;  ///< injected; not used by the spawner itself
    Container* diContainer = nullptr;    ///< injected; clones the player and its extras
    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change
    /// The skins to choose from: authored, else the "PLAYER_VARIANTS" binding, else SKINS_FOLDER.
    std::vector<std::shared_ptr<SkinItemModel>> variants;
    std::shared_ptr<SkinItemModel> selectedSkin;
    Ref<GameObject> playerLightObject;  ///< the skin's light, created on the first dark level

    /// Picks the stored skin, else the default one (then stored as the selection).
    void ChooseSkin();
    /// Creates the player of `selectedSkin` here; returns it (null when it cannot be built).
    Player* SpawnPlayer();
    /// The skin's light on dark levels and, on the first spawn, its start attachment.
    void ApplyLevelTheme(bool isFirstSpawn);
    /// The player created last (null before the first spawn or once destroyed).
    Player* SpawnedPlayer() const;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    Ref<GameObject> player_;
    bool chosen_ = false;
};

}  // namespace lumen
