/*
 * Shows the best survival time on the start card. The text is filled once in Start, and the card's
 * sequence plays when the start event arrives.
 */
#include "game/ui/ingame/SurvivalStartUI.h"

#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/MyExtensions.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void SurvivalStartUI::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::SHOW_LEVEL_START_INFO) InGameUi::Play(showFeedback);
    });
}

void SurvivalStartUI::Start() {
    BindData();
    ApplyMainBlurSource(gameObject());
}

void SurvivalStartUI::BindData() {
    const int64_t best = GameSaver::SurvivalBestRecord();
    // Zero or less means there is no time to format, so a plain "0" is shown.
    InGameUi::SetText(bestRecordTxt, best <= 0 ? "0" : MyExtensions::FormatTime(best));
}

}  // namespace lumen
