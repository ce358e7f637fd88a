#include "game/ui/ingame/BasePopup.h"

#include "game/core/GameEvents.h"
#include "game/ui/ingame/InGameUi.h"

namespace lumen {

// Opening and closing in quick succession must not leave the older animation running over
// the newer one.
void BasePopup::Show() {
    InGameUi::Stop(hideFeedbacks);
    InGameUi::Play(showFeedbacks);
}

void BasePopup::Hide() {
    InGameUi::Stop(showFeedbacks);
    InGameUi::Play(hideFeedbacks);
}

void BasePopup::Awake() {
    Listen<ShowPopupEvent>([this](const ShowPopupEvent& e) {
        if (e.code == PopupCode()) Show();
    });
    Listen<HidePopupEvent>([this](const HidePopupEvent& e) {
        if (e.code == PopupCode()) Hide();
    });
}

}  // namespace lumen
