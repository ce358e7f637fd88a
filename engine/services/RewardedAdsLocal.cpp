/*
 * Simulates ad loading with a queue of delayed callbacks, which a hook in the routine phase drains
 * on each step. Load and the ads it creates both go through Post, so results arrive in a later
 * step.
 */
#include "engine/services/RewardedAdsLocal.h"

#include <utility>

#include "engine/services/RewardedAdsLocalAd.h"

namespace lumen {

RewardedAdsLocal::RewardedAdsLocal(Engine& engine)
    : engine_(engine), link_(std::make_shared<RewardedAdsLocal*>(this)) {
    hook_ = engine_.AddHook(StepPhase::Routines, [this] { Pump(); });
}

RewardedAdsLocal::~RewardedAdsLocal() {
    *link_ = nullptr;
    engine_.RemoveHook(hook_);
}

void RewardedAdsLocal::Load(const std::string& adUnitId, const AdRequest&, RewardedAdLoadCallback onLoaded) {
    // The outcome is fixed at the call, so changing the settings during the delay does not affect
    // this load.
    const bool fail = settings.failLoads || adUnitId.empty();
    const std::string message = adUnitId.empty() ? "Invalid ad unit id" : settings.failureMessage;
    Link link = link_;
    Post([link, adUnitId, fail, message, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (fail) {
            const AdError error{message};
            onLoaded(nullptr, &error);
            return;
        }
        onLoaded(std::make_shared<RewardedAdsLocalAd>(link, adUnitId), nullptr);
    }, settings.loadSeconds);
}

void RewardedAdsLocal::Post(std::function<void()> fn, float delaySeconds) {
    const Time& t = engine_.time();
    pending_.push_back({t.realtime + (delaySeconds > 0 ? delaySeconds : 0), t.frameCount, std::move(fn)});
}

void RewardedAdsLocal::Pump() {
    const Time& t = engine_.time();
    // Take the due ones out first: callbacks may post more, which wait for a later step.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The frame test makes even a zero delay wait for another step. The tiny tolerance absorbs
        // rounding when the clock lands on the due time.
        if (it->frame != t.frameCount && it->due <= t.realtime + 1e-9) {
            due.push_back(std::move(it->fn));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : due)
        if (fn) fn();
}

}  // namespace lumen
