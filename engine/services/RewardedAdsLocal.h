#pragma once
// The local rewarded-video provider: no network. A load completes after `loadSeconds` of real
// time with an ad, or with an error when `failLoads` is set (or the ad unit id is empty); a
// shown ad is a full-screen sponsor card (RewardedAdsSponsorCard) on its own canvas, in front
// of every other canvas. An engine service: engine.Service<RewardedAdsLocal>().
//
// Every callback runs in the routine phase of a later step (the main thread), never inside
// the call that caused it. Time is the engine's real time, so tests drive it with Step().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/RewardedAdsProvider.h"

namespace lumen {

struct RewardedAdsLocalSettings {
    float loadSeconds = 0.6f;               ///< real seconds from Load to its completion
    bool failLoads = false;                 ///< every load fails with failureMessage
    std::string failureMessage = "No fill";
    float watchSeconds = 5;                 ///< countdown on the card until the reward is earned
    int cardSortingOrder = 1000;            ///< canvas order of the card (in front of the game's UI)
    std::string rewardType = "Reward";
    double rewardAmount = 1;
};

class RewardedAdsLocal : public RewardedAdsProvider {
public:
    explicit RewardedAdsLocal(Engine& engine);
    ~RewardedAdsLocal() override;
    RewardedAdsLocal(const RewardedAdsLocal&) = delete;
    RewardedAdsLocal& operator=(const RewardedAdsLocal&) = delete;

    /// Read at each Load (and each Show for the card's settings).
    RewardedAdsLocalSettings settings;

    void Load(const std::string& adUnitId, const AdRequest& request, RewardedAdLoadCallback onLoaded) override;

    /// Runs `fn` on the main thread in a later step, once `delaySeconds` of real time have passed.
    void Post(std::function<void()> fn, float delaySeconds = 0);
    /// Callbacks posted and not yet run.
    size_t PendingCount() const { return pending_.size(); }
    Engine& engine() { return engine_; }

    /// Shared with the ads it made; holds null once the provider is gone, so an ad that
    /// outlives it (a static holder) does nothing instead of touching a dead engine.
    using Link = std::shared_ptr<RewardedAdsLocal*>;

private:
    void Pump();

    struct Pending {
        double due;
        uint64_t frame;
        std::function<void()> fn;
    };
    Engine& engine_;
    HookId hook_ = 0;
    std::vector<Pending> pending_;
    Link link_;
};

}  // namespace lumen
