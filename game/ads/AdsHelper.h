#pragma once
// The game's one entry point to rewarded videos (a process-wide facade, like GameSaver).
//
// ShowRewardedAds: exactly one of onSuccessLoad / onFailLoad is called, later than the call
// itself (on the main thread, in a step; only without a provider does onFailLoad run at once); after onSuccessLoad the video is on screen and
// closing it calls onAdClose once, after the music track is unmuted. rewardCallback runs if the
// user earns the reward. A new request destroys the previous ad object before loading; a
// request still loading when a newer one is made ends with onFailLoad (its ad, if one arrives,
// is destroyed unseen), so only the newest request ever reaches the screen.
//
// Set-up: Attach(provider, sound, analytics) and Configure(constants) at start-up; Shutdown()
// forgets them and destroys the held ad (tests, app exit). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RewardedAdsProvider.h"
#include "game/ads/AdsConstants.h"

namespace lumen {

class Analytics;
class SoundManager;

class AdsHelper {
public:
    /// The current rewarded ad object; empty until the first rewarded video has loaded.
    static std::shared_ptr<RewardedAd> RewardedAds;

    /// The services to use; any may be null (no provider: every request fails). Not owned;
    /// they must stay alive until Shutdown or the next Attach.
    static void Attach(RewardedAdsProvider* provider, SoundManager* sound, Analytics* analytics);
    static void Configure(AdsConstants constants);
    /// Starts the attached provider with `testDeviceIds` as its test devices (once).
    static void Initialize(const std::vector<std::string>& testDeviceIds);
    static const AdsConstants& Constants();
    /// Destroys the held ad and forgets the services and the configuration.
    static void Shutdown();

    /// Loads and shows one rewarded video. `onAdClose` is required; the others may be empty.
    static void ShowRewardedAds(std::function<void(const AdReward&)> rewardCallback,
                                std::function<void()> onSuccessLoad, std::function<void()> onFailLoad,
                                std::function<void()> onAdClose);

private:
    struct Request {
        uint64_t id = 0;
        std::function<void(const AdReward&)> rewardCallback;
        std::function<void()> onSuccessLoad, onFailLoad, onAdClose;
    };
    static void OnLoaded(const std::shared_ptr<Request>& request, std::shared_ptr<RewardedAd> ad, const AdError* error);
    static void AdImpression(const char* value);

    static RewardedAdsProvider* provider;
    static SoundManager* sound;
    static Analytics* analytics;
    static AdsConstants constants;
    static uint64_t lastRequest;
};

}  // namespace lumen
