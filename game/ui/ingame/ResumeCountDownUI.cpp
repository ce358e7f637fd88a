/*
 * Starts the countdown sequence when the pause menu asks for it, listening from Awake on; it keeps
 * no countdown state of its own.
 */
#include "game/ui/ingame/ResumeCountDownUI.h"

#include "game/core/GameEvents.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void ResumeCountDownUI::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::SHOW_RESUME_COUNTDOWN) InGameUi::Play(showFeedbacks);
    });
}

void ResumeCountDownUI::Start() { ApplyMainBlurSource(gameObject()); }

}  // namespace lumen
