/*
 * Takes one pickup from inert to gone. Awake leaves the collider off, Showup fills in the model,
 * paints the parts and arms the collider, and Update then counts aliveTime up to the model's
 * showUpDuration. Either that limit or a player's touch sets isDissolve, after which Update and
 * further touches do nothing. The callback lists run at the turning points, while the pickup's
 * effect is left to whoever hears TakePowerUpEvent.
 */
#include "game/objectives/BasePowerup.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/PowerupModel.h"

namespace lumen {
namespace {

bool LooksDark(Color c) { return c.Grayscale() < GameConstants::cameraColorGrayScaleThreshold; }

// An unknown name leaves the ParticleSprite at its defaults instead of failing.
ParticleSprite IconSprite(const std::string& name) {
    ParticleSprite s;
    const SpriteIcon icon = BasePowerup::IconFor(name);
    if (icon != SpriteIcon::None) {
        s.shape = SpriteShape::Icon;
        s.icon = icon;
    }
    return s;
}

}  // namespace

SpriteIcon BasePowerup::IconFor(std::string_view spriteName) {
    struct Entry {
        std::string_view name;
        SpriteIcon icon;
    };
    static constexpr Entry kIcons[] = {
        {"powerup_shield", SpriteIcon::Shield},
        {"powerup_bomb", SpriteIcon::Bomb},
        {"powerup_clone", SpriteIcon::Clone},
        {"powerup_slow_time", SpriteIcon::Slow_Time},
        {"powerup_slow_enemy", SpriteIcon::Slow_Enemy},
        {"powerup_inverse_movement", SpriteIcon::Inverse_Movement},
        {"powerup_clear_enemies", SpriteIcon::Clear_Enemies},
        {"powerup_token", SpriteIcon::Token},
        {"powerup_star", SpriteIcon::Bounty},
    };
    for (const Entry& e : kIcons)
        if (e.name == spriteName) return e.icon;
    return SpriteIcon::None;
}

void BasePowerup::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void BasePowerup::Awake() {
    collider_ = GetComponent<Collider>();
    if (collider_) collider_->SetEnabled(false);  // inert until it shows up
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        // A level change updates the shadow light alone; a pickup already shown keeps its colours
        // and material.
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void BasePowerup::Start() {
    gameObject().tag = "Power Up";
    ApplyLevelTheme();
}

void BasePowerup::Invoke(const Callbacks& callbacks) {
    // The loop runs over a copy, so a callback may change the list it was called from.
    for (const auto& fn : std::vector(callbacks))
        if (fn) fn();
}

void BasePowerup::Showup(std::shared_ptr<PowerupModel> model) {
    // These callbacks run before the new model is stored, and even when it is null; a null model
    // then leaves the pickup unarmed.
    Invoke(onShowup);
    powerup = std::move(model);
    if (!powerup) return;
    gameObject().name = "Power_" + ToString(powerup->code);
    if (spIcon) spIcon->icon = IconFor(powerup->icon);

    // The arena's grey level picks the colour set, while isDarkMode() below picks the material, so
    // a dark arena outside dark mode gets dark-mode colours on its usual material.
    const bool darkArena = levelDataModel && LooksDark(levelDataModel->arenaColor);
    const PowerupModel& m = *powerup;
    auto paint = [](SpriteRenderer* sr, Color c) {
        if (sr) sr->color = c;
    };
    paint(spIcon, darkArena ? m.darkModeIconColor : m.iconColor);
    paint(spBackground, darkArena ? m.darkModeBackgroundColor : m.backgroundColor);
    paint(spCircle, darkArena ? m.darkModeOutlineColor : m.outlineColor);
    paint(spCooldown, darkArena ? m.darkModeCooldownColor : m.cooldownColor);

    if (levelDataModel && levelDataModel->isDarkMode() && darkModeMaterial) {
        Light2D* light = gameObject().GetComponentInChildren<Light2D>(true);
        if (light) light->SetEnabled(false);
        for (SpriteRenderer* sr : {spIcon, spBackground, spCircle})
            if (sr) sr->sharedMaterial = darkModeMaterial;
        if (light) light->SetEnabled(true);
    }

    for (ParticleSystem* ps : psList) {
        if (!ps) continue;
        // Matching goes by object name, so renaming one of these in the template silently loses
        // its colour and sprite.
        const std::string& name = ps->gameObject().name;
        if (name == "PS_Apply") {
            ps->main.startColor = m.applyPSColor;
            ps->textureSheetAnimation.SetSprite(0, IconSprite(m.applySprite));
        } else if (name == "PS_Alive") {
            ps->main.startColor = m.alivePSColor;
            ps->textureSheetAnimation.SetSprite(0, IconSprite(m.aliveSprite));
        }
    }

    if (spCooldown) {
        Material& mat = spCooldown->material();
        mat.SetFloat("_Angle", 90);
        mat.SetFloat("_Arc1", 0);
        mat.SetFloat("_Arc2", 0);
    }
    isShowup = true;
    Enable();
}

void BasePowerup::ApplyLevelTheme() {
    try {
        GameObject* light = shadowLight.Get();
        if (!light) return;
        const bool dark = levelDataModel && levelDataModel->isDarkMode();
        if (auto* l = light->GetComponent<Light2D>()) l->SetEnabled(dark);
    } catch (const std::exception& e) {
        // A failure is logged and goes no further, so it costs the light setting and not the
        // caller's remaining work.
        Log::Error(std::string("BasePowerup: theme failed: ") + e.what());
    }
}

void BasePowerup::Enable() {
    if (collider_) collider_->SetEnabled(true);
}

void BasePowerup::Disable() {
    if (collider_) collider_->SetEnabled(false);
}

void BasePowerup::Update() {
    if (!isShowup || isDissolve || !powerup) return;
    const float s = powerup->showUpDuration;
    // A showUpDuration of 0 skips this branch, and with it the division by s, and dissolves at
    // once.
    if (aliveTime < s) {
        aliveTime += time().deltaTime;
        // With s = 8 and aliveTime = 2, the arc is 360 - 6/8 * 360 = 90 degrees.
        if (spCooldown) spCooldown->material().SetFloat("_Arc1", 360.0f - ((s - aliveTime) / s) * 360.0f);
        // Runs on each frame of the last two seconds, so these callbacks must bear repetition.
        if (s - aliveTime < 2) Invoke(onAlmostDone);
        return;
    }
    isDissolve = true;
    Disable();
    Invoke(onDisolve);
}

void BasePowerup::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !isShowup || isDissolve) return;
    if (levelStates) levelStates->powerupsTaken += 1;
    // The event carries this transform's address, which is good only while the pickup exists.
    bus().Publish(TakePowerUpEvent{powerup, &transform()});
    Invoke(onApply);
    isDissolve = true;
    Disable();
}

void BasePowerup::OnDestroy() {
    isDissolve = true;
    Disable();
}

}  // namespace lumen
