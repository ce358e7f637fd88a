#pragma once
// The rewarded-video interface an ad network implements. Every callback of a provider and of
// its ads is delivered on the main thread, from within a world step, never from inside the
// call that caused it (so callers may touch scene objects in them).
//
// A load completes exactly once: with an ad (error null) or with an error (ad null). A loaded
// ad is shown at most once; its events then come in this order: opened, reward (only if the
// user watched it through), closed (once). Destroy() releases the ad; destroying an ad that is
// on screen takes it off the screen and still delivers its closed event.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumen {

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    std::string message;
};

/// What the user earned by watching a video through.
struct AdReward {
    std::string type;
    double amount = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdClicked;

    /// Loaded, not shown yet and not destroyed.
    virtual bool CanShowAd() const = 0;
    /// Puts the video on screen; `onUserEarnedReward` runs if the user earns the reward.
    /// Does nothing (logs a warning) when CanShowAd() is false.
    virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;
    virtual const std::string& AdUnitId() const = 0;
};

/// (ad, nullptr) on success, (nullptr, error) on failure. The error lives for the call only.
using RewardedAdLoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

/// How the service is started: the devices that get test ads only.
struct AdsRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

class RewardedAdsProvider {
public:
    virtual ~RewardedAdsProvider() = default;
    /// Starts the service once, before the first load; a provider with nothing to start keeps
    /// the configuration only. Later calls are ignored.
    virtual void Initialize(const AdsRequestConfiguration& configuration) {
        if (initialized_) return;
        initialized_ = true;
        configuration_ = configuration;
    }
    bool Initialized() const { return initialized_; }
    const AdsRequestConfiguration& Configuration() const { return configuration_; }
    /// Starts loading one rewarded video for `adUnitId`; `onLoaded` is called once, later.
    virtual void Load(const std::string& adUnitId, const AdRequest& request, RewardedAdLoadCallback onLoaded) = 0;

private:
    bool initialized_ = false;
    AdsRequestConfiguration configuration_;
};

}  // namespace lumen
