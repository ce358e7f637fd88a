/*
 * Loads and shows one rewarded video at a time through static state shared by the whole process.
 * ShowRewardedAds drops the held ad, bundles the caller's callbacks into a numbered Request and
 * hands it to the provider. The answer comes back through OnLoaded, which compares the number with
 * lastRequest before it touches the shared ad, then reports failure or wires the handlers and
 * shows the video.
 */
#include "game/ads/AdsHelper.h"

#include <string>
#include <utility>

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace lumen {

std::shared_ptr<RewardedAd> AdsHelper::RewardedAds;
RewardedAdsProvider* AdsHelper::provider = nullptr;
SoundManager* AdsHelper::sound = nullptr;
Analytics* AdsHelper::analytics = nullptr;
AdsConstants AdsHelper::constants;
// Number of the newest request, counted up before use, so the first one gets 1.
uint64_t AdsHelper::lastRequest = 0;

void AdsHelper::Attach(RewardedAdsProvider* provider_, SoundManager* sound_, Analytics* analytics_) {
    provider = provider_;
    sound = sound_;
    analytics = analytics_;
}

void AdsHelper::Initialize(const std::vector<std::string>& testDeviceIds) {
    if (provider) provider->Initialize(AdsRequestConfiguration{testDeviceIds});
}

void AdsHelper::Configure(AdsConstants constants_) { constants = std::move(constants_); }

const AdsConstants& AdsHelper::Constants() { return constants; }

void AdsHelper::Shutdown() {
    // The ad is destroyed explicitly because other holders of the shared pointer could keep the
    // object alive after the reset.
    if (RewardedAds) RewardedAds->Destroy();
    RewardedAds.reset();
    provider = nullptr;
    sound = nullptr;
    analytics = nullptr;
    constants = {};
    ++lastRequest;  // loads still in flight find themselves stale
}

void AdsHelper::AdImpression(const char* value) {
    if (analytics) analytics->LogAdImpression(value);
}

void AdsHelper::ShowRewardedAds(std::function<void(const AdReward&)> rewardCallback,
                                std::function<void()> onSuccessLoad, std::function<void()> onFailLoad,
                                std::function<void()> onAdClose) {
    const AdRequest adRequest;
    const std::string adUnitId = constants.Rewarded_Android;
    if (RewardedAds) {
        RewardedAds->Destroy();
        RewardedAds.reset();
    }
    // Shared ownership keeps the callbacks alive after this call returns: the load callback holds
    // the request first, and the ad's close handler takes over later.
    auto request = std::make_shared<Request>();
    request->id = ++lastRequest;
    request->rewardCallback = std::move(rewardCallback);
    request->onSuccessLoad = std::move(onSuccessLoad);
    request->onFailLoad = std::move(onFailLoad);
    request->onAdClose = std::move(onAdClose);
    if (!provider) {
        // Nothing to load from: fail the way a network without fill would.
        const AdError error{"no ads service"};
        OnLoaded(request, nullptr, &error);
        return;
    }
    provider->Load(adUnitId, adRequest, [request](std::shared_ptr<RewardedAd> ad, const AdError* error) {
        OnLoaded(request, std::move(ad), error);
    });
}

void AdsHelper::OnLoaded(const std::shared_ptr<Request>& request, std::shared_ptr<RewardedAd> ad,
                         const AdError* error) {
    // If request 1 is still loading when request 2 starts, lastRequest is 2 and the answer to 1
    // ends here. RewardedAds stays untouched, as it may already belong to the newer request. Loads
    // overtaken by Shutdown also end here.
    if (request->id != lastRequest) {
        // A newer request replaced this one while it loaded: its caller still gets its answer.
        if (ad) ad->Destroy();
        Log::Warning("RewardedAd failed to load with error: replaced by a newer request");
        if (request->onFailLoad) request->onFailLoad();
        return;
    }
    // A null ad without an error counts as a failure too, which is why the message below tests the
    // error pointer before reading it.
    if (error || !ad) {
        if (request->onFailLoad) request->onFailLoad();
        Log::Warning("RewardedAd failed to load with error: " + (error ? error->message : std::string("no ad")));
        AdImpression("Rewarded_FailedToLoad");
        return;
    }
    // Stored before the video is shown, so the static pointer keeps the ad alive after the
    // provider's callback has returned.
    RewardedAds = ad;
    ad->OnAdFullScreenContentOpened = [] {
        // The static pointer is read when the handler runs, not when it is set, so after Shutdown
        // the handler finds null and skips the call.
        if (sound) sound->MuteTrack(AudioTrack::Music);
    };
    ad->OnAdFullScreenContentClosed = [request] {
        if (sound) sound->UnmuteTrack(AudioTrack::Music);
        if (request->onAdClose) request->onAdClose();
    };
    ad->OnAdClicked = [] { AdImpression("Rewarded_Clicked"); };
    if (ad->CanShowAd()) {
        // The caller is told before Show, so it can prepare while the video is not yet up.
        if (request->onSuccessLoad) request->onSuccessLoad();
        AdImpression("Rewarded_Show");
        // An empty std::function throws when called, so a missing reward callback is replaced by
        // one that does nothing.
        ad->Show(request->rewardCallback ? request->rewardCallback : [](const AdReward&) {});
    } else {
        Log::Warning("Rewarded ad is not ready yet");
        AdImpression("Rewarded_CanNotShow");
        if (request->onFailLoad) request->onFailLoad();
    }
}

}  // namespace lumen
