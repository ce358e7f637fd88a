#pragma once
// One rewarded ad of the local provider: loaded → shown (the sponsor card) → closed, or
// destroyed at any point. See RewardedAdsProvider.h for the event contract.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedAdsLocal.h"

namespace lumen {

class RewardedAdsSponsorCard;

class RewardedAdsLocalAd : public RewardedAd, public std::enable_shared_from_this<RewardedAdsLocalAd> {
public:
    RewardedAdsLocalAd(RewardedAdsLocal::Link provider, std::string adUnitId);

    bool CanShowAd() const override;
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override;
    void Destroy() override;
    bool IsDestroyed() const override { return state_ == State::Destroyed; }
    const std::string& AdUnitId() const override { return adUnitId_; }

    /// The card is on screen.
    bool IsShowing() const { return state_ == State::Showing; }
    /// The card while it is on screen, else nullptr.
    RewardedAdsSponsorCard* Card() const;

private:
    enum class State { Loaded, Showing, Closed, Destroyed };
    enum class Event { Opened, Reward, Clicked, Closed };

    RewardedAdsLocal* Provider() const { return provider_ ? *provider_ : nullptr; }
    void OnCardClosed();
    /// Posts one event; all but Closed are dropped if the ad is destroyed before delivery.
    void Deliver(Event event);

    RewardedAdsLocal::Link provider_;
    std::string adUnitId_;
    State state_ = State::Loaded;
    Ref<GameObject> cardRoot_;
    Ref<RewardedAdsSponsorCard> card_;
    std::function<void(const AdReward&)> onReward_;
    AdReward reward_;
};

}  // namespace lumen
