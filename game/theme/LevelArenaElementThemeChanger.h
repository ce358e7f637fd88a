#pragma once
// On each themed object of a level's arena: applies the part of the level that belongs to the
// object, chosen by the object's exact name (disc, rim, shadow, under-arena glow and light,
// line pattern, lines mask, alive particles, the arena zone that fixes the arena radius, and
// on "GO_Arena" the background effect). Sizes derive from the authored scale captured at
// creation, so repeated level changes never compound the scale rate. Applied at creation and,
// with short real-time colour transitions, on every LevelModelChangeEvent.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class Material;
class ParticleSystem;
class SpriteRenderer;
struct LevelDataModel;
class LevelStates;

class LevelArenaElementThemeChanger : public Component {
public:
    static constexpr const char* BACKGROUND_NAME = "PS_Background_Effect";
    static constexpr const char* OLD_BACKGROUND_NAME = "PS_Background_Effect_Old";
    /// Seconds an old background effect is kept so its particles can fade out.
    static constexpr float OLD_BACKGROUND_SECONDS = 2.5f;

    std::shared_ptr<Material> darkModeMaterial;
    std::shared_ptr<Material> lightModeMaterial;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    Vec2 SP_CoolDown_Outline_InitialScale{1, 1};
    Vec2 ArenaMask_InitialScale{1, 1};
    Vec2 ArenaOutline_InitialScale{1, 1};
    Vec2 ArenaShadow_InitialScale{1, 1};
    Vec2 UnderArenaMask_InitialScale{1, 1};
    Vec2 UnderArenaLight_InitialScale{1, 1};
    Vec2 ArenaLineMask_InitialScale{1, 1};
    float ArenaCollider_InitialRadius = 1;
    float transitionDuration = 0.3f;

    /// Applies `newLevelModel` to this element; `firstChange` captures the authored scale first.
    void ApplyTheme(const std::shared_ptr<LevelDataModel>& newLevelModel, const LevelDataModel* oldDataModel,
                    bool firstChange);
    /// Replaces the background effect with the stored level's.
    void AddBackground();

    void Inject(Container& container) override;
    void Awake() override;

private:
    void FadeSprite(SpriteRenderer* sprite, Color to, float seconds);
    Routine DestroyLater(Ref<GameObject> old, float seconds);
    void ThemeBackgroundSystem(ParticleSystem& ps, const std::string& instanceName, Color start, Color end);
};

}  // namespace lumen
