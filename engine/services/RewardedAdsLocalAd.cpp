/*
 * Runs one ad from loaded through showing to closed or destroyed, putting a sponsor card on its
 * own canvas. The card's callbacks come back here and are turned into events that Deliver posts to
 * the provider's queue, so listeners run in a later step and in the order posted. The state is
 * changed before each teardown or delivery, which keeps the closed event single.
 */
#include "engine/services/RewardedAdsLocalAd.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/RewardedAdsSponsorCard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lumen {

RewardedAdsLocalAd::RewardedAdsLocalAd(RewardedAdsLocal::Link provider, std::string adUnitId)
    : provider_(std::move(provider)), adUnitId_(std::move(adUnitId)) {}

bool RewardedAdsLocalAd::CanShowAd() const { return state_ == State::Loaded && Provider() != nullptr; }

RewardedAdsSponsorCard* RewardedAdsLocalAd::Card() const { return IsShowing() ? card_.Get() : nullptr; }

void RewardedAdsLocalAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
    RewardedAdsLocal* provider = Provider();
    if (!CanShowAd() || !provider) {
        Log::Warning("Rewarded ad cannot be shown: it is not loaded, already shown or destroyed");
        return;
    }
    Engine& engine = provider->engine();
    Scene* scene = engine.ActiveScene();
    if (!scene) scene = &engine.scenes().PersistentScene();

    state_ = State::Showing;
    onReward_ = std::move(onUserEarnedReward);
    // Copied now, so later changes to the provider's settings do not alter the reward of an ad
    // already on screen.
    reward_ = {provider->settings.rewardType, provider->settings.rewardAmount};

    // Its own canvas, so the card covers every other canvas whatever their order.
    GameObject& root = scene->CreateObject("GO_RewardedAd");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = provider->settings.cardSortingOrder;
    cardRoot_ = root.ref();
    RewardedAdsSponsorCard* card = nullptr;
    if (const Prefab* prefab = engine.resources().GetPrefab(RewardedAdsSponsorCard::PrefabPath)) {
        card = scene->Instantiate(*prefab, &root).GetComponentInChildren<RewardedAdsSponsorCard>();
        if (!card) Log::Warning(std::string(RewardedAdsSponsorCard::PrefabPath) + " has no RewardedAdsSponsorCard");
    }
    // Covers both a missing template and one without the card component, so a card always exists
    // from here on.
    if (!card) card = &scene->CreateObject("GO_SponsorCard", &root).AddComponent<RewardedAdsSponsorCard>();
    card_ = card->SelfRef<RewardedAdsSponsorCard>();

    // The card holds only a weak reference, so its callbacks do not keep the ad alive.
    auto self = weak_from_this();
    card->onRewardEarned = [self] { if (auto ad = self.lock()) ad->Deliver(Event::Reward); };
    card->onClicked = [self] { if (auto ad = self.lock()) ad->Deliver(Event::Clicked); };
    card->onClosed = [self] { if (auto ad = self.lock()) ad->OnCardClosed(); };
    card->SetWatchSeconds(provider->settings.watchSeconds);
    Deliver(Event::Opened);
}

void RewardedAdsLocalAd::OnCardClosed() {
    // A close may come from the button or from the card being torn down with its scene; only the
    // first one while showing counts.
    if (state_ != State::Showing) return;
    state_ = State::Closed;
    if (GameObject* root = cardRoot_.Get()) root->scene().Destroy(*root);
    Deliver(Event::Closed);
}

void RewardedAdsLocalAd::Destroy() {
    if (state_ == State::Destroyed) return;
    // Remembered before the state changes: an ad closed earlier has already posted its closed
    // event and must not post a second.
    const bool wasShowing = state_ == State::Showing;
    state_ = State::Destroyed;
    // The callbacks are detached first, so taking the canvas down cannot report back into this ad.
    if (RewardedAdsSponsorCard* card = card_.Get()) {
        card->onRewardEarned = nullptr;
        card->onClicked = nullptr;
        card->onClosed = nullptr;
    }
    if (GameObject* root = cardRoot_.Get()) root->scene().Destroy(*root);
    // Whoever muted the music or waits for the close must still hear of it.
    if (wasShowing) Deliver(Event::Closed);
}

// The ad must be owned by a shared_ptr, as Load makes it, or shared_from_this throws. Nothing is
// sent once the provider is gone.
void RewardedAdsLocalAd::Deliver(Event event) {
    RewardedAdsLocal* provider = Provider();
    if (!provider) return;
    auto self = shared_from_this();  // a pending close keeps the ad alive until it is delivered
    provider->Post([self, event] {
        // Checked at delivery, not when posted: a reward still waiting when Destroy is called is
        // dropped, while a waiting close gets through.
        if (self->IsDestroyed() && event != Event::Closed) return;
        switch (event) {
            case Event::Opened:
                if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
                break;
            case Event::Reward:
                if (self->onReward_) self->onReward_(self->reward_);
                break;
            case Event::Clicked:
                if (self->OnAdClicked) self->OnAdClicked();
                break;
            case Event::Closed:
                if (self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
                break;
        }
    });
}

}  // namespace lumen
