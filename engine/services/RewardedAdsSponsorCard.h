#pragma once
// The full-screen card the local rewarded-video provider shows in place of a video: a
// countdown of `watchSeconds` of real time (so it runs while the game is paused), a close
// button and a sponsor button. The reward is earned when the countdown reaches zero, and only
// then does the close button appear; a card taken down earlier (Close(), or destroyed with
// its scene) forfeits it. Built from the "Ads/GO_SponsorCard" template when one is registered;
// the labels, bar and buttons are optional, so a bare card works headless.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Button;
class Image;
class TextLabel;

class RewardedAdsSponsorCard : public Component {
public:
    static constexpr const char* PrefabPath = "Ads/GO_SponsorCard";

    Ref<TextLabel> countdownLabel;  ///< "Reward in 5 s", then "Reward earned"
    Ref<TextLabel> closeLabel;      ///< "Close"
    Ref<Image> progressBar;         ///< horizontal fill, 0 → 1 over the countdown
    Ref<Button> closeButton;
    Ref<Button> sponsorButton;

    float watchSeconds = 5;  ///< real seconds until the reward is earned

    std::function<void()> onRewardEarned;  ///< once, when the countdown ends
    std::function<void()> onClicked;       ///< every click on the sponsor button
    std::function<void()> onClosed;        ///< once: the close button, or the card being destroyed

    /// Restarts the countdown at `seconds` of real time.
    void SetWatchSeconds(float seconds);
    /// Real seconds left on the countdown (0 once the reward is earned).
    float Remaining() const { return remaining_; }
    bool RewardEarned() const { return earned_; }
    /// What the close button does: onClosed once (which takes the card down), or, without
    /// onClosed, destroys the card's object.
    void Close();
    /// What the sponsor button does.
    void Click();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    float remaining_ = 0;
    bool earned_ = false;
    bool closed_ = false;
};

}  // namespace lumen
