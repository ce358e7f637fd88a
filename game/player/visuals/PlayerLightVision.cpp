/*
 * Keeps the light on the player by copying the player's position every frame, and sizes it from
 * the current level. Start finds the player by tag and applies the first theme; a level change
 * swaps the model and applies the theme again. Death or hiding empties the target, which ends the
 * following.
 */
#include "game/player/visuals/PlayerLightVision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"

namespace lumen {

float PlayerLightVision::ScaleFor(const LevelDataModel* level) {
    return level && level->playerLightScaleRate > 0 ? level->playerLightScaleRate : 1.0f;
}

void PlayerLightVision::Inject(Container& container) { levelDataModel = container.ResolveShared<LevelDataModel>(); }

void PlayerLightVision::Awake() {
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { StopFollowing(); });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { StopFollowing(); });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void PlayerLightVision::Start() {
    auto players = scene().FindWithTag("Player");
    if (!players.empty()) {
        target = players.front()->ref();
        // Moved before the theme is applied, so the opening sequence starts at the player and not
        // at the light's authored place.
        transform().SetPosition(players.front()->transform().position());
    }
    ApplyLevelTheme();
}

Transform* PlayerLightVision::Target() const {
    GameObject* go = target.Get();
    return go && !go->IsDestroyed() ? &go->transform() : nullptr;
}

void PlayerLightVision::ApplyLevelTheme() {
    const float s = ScaleFor(levelDataModel.get());
    transform().localScale = {s, s};
    if (!onStart) return;
    // Must be set before Play: at scale 1.5 remapZero becomes -1.5, which cancels the scale at
    // curve level zero. A first step of another type is left as it is.
    if (auto* first = dynamic_cast<FloatPropertyStep*>(onStart->StepAt(0))) first->remapZero = -s;
    onStart->Play();
}

void PlayerLightVision::Update() {
    if (Transform* t = Target()) transform().SetPosition(t->position());
}

void PlayerLightVision::StopFollowing() {
    // With the target empty, Update leaves the light alone even if the hidden player's object
    // still exists and moves.
    target = {};
    if (onDestroy) onDestroy->Play();
}

}  // namespace lumen
