#include "engine/services/RewardedAdsSponsorCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace lumen {

void RewardedAdsSponsorCard::Awake() {
    remaining_ = std::max(0.0f, watchSeconds);
    if (Button* b = closeButton.Get()) b->onClick.Add([this] { Close(); });
    if (Button* b = sponsorButton.Get()) b->onClick.Add([this] { Click(); });
    Refresh();
}

void RewardedAdsSponsorCard::SetWatchSeconds(float seconds) {
    watchSeconds = std::max(0.0f, seconds);
    remaining_ = watchSeconds;
    earned_ = false;
    Refresh();
}

void RewardedAdsSponsorCard::Update() {
    if (closed_ || earned_) return;
    remaining_ = std::max(0.0f, remaining_ - time().unscaledDeltaTime);
    if (remaining_ <= 0) {
        earned_ = true;
        Refresh();
        if (onRewardEarned) onRewardEarned();
        return;
    }
    Refresh();
}

void RewardedAdsSponsorCard::Refresh() {
    if (TextLabel* l = countdownLabel.Get())
        l->text = earned_ ? "Reward earned" : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
    if (TextLabel* l = closeLabel.Get()) l->text = "Close";
    // Like a real rewarded video, the way out appears only once the reward is earned, so an
    // instant close cannot be mistaken for a watched video.
    if (Button* b = closeButton.Get(); b && b->gameObject().activeSelf() != earned_) b->gameObject().SetActive(earned_);
    if (Image* bar = progressBar.Get())
        bar->fillAmount = watchSeconds > 0 ? 1.0f - remaining_ / watchSeconds : 1.0f;
}

void RewardedAdsSponsorCard::Close() {
    if (closed_) return;
    closed_ = true;
    // Whoever put the card up takes it down (with the canvas it made for it).
    if (onClosed) onClosed();
    else scene().Destroy(gameObject());
}

void RewardedAdsSponsorCard::Click() {
    if (!closed_ && onClicked) onClicked();
}

void RewardedAdsSponsorCard::OnDestroy() {
    // Torn down with its scene or by Destroy(): the ad still has to report its close.
    if (closed_) return;
    closed_ = true;
    if (onClosed) onClosed();
}

}  // namespace lumen
