#include "game/ui/ingame/BasePopup.h"

#include "game/core/GameEvents.h"
#include "game/ui/ingame/InGameUi.h"

namespace lumen {

void BasePopup::Show() { InGameUi::Play(showFeedbacks); }

void BasePopup::Hide() { InGameUi::Play(hideFeedbacks); }

void BasePopup::Awake() {
    Listen<ShowPopupEvent>([this](const ShowPopupEvent& e) {
        if (e.code == PopupCode()) Show();
    });
    Listen<HidePopupEvent>([this](const HidePopupEvent& e) {
        if (e.code == PopupCode()) Hide();
    });
}

}  // namespace lumen
