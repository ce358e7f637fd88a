/*
 * Runs AdsHelper's rewarded-ad flow on a headless engine and compares the exact order of the
 * caller's callbacks. Request starts an ad and appends each callback's name to `calls`; the tests
 * then step the engine through the load, the countdown and the close. Alongside that order they
 * check the card in the scene, the muting of the music and the ad_impression entries in the
 * analytics. AdsHelper keeps its state in statics, so the fixture shuts it down before and after
 * each test. The last two tests swap the provider for a fake one or for none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/DialogPrefabs.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/RewardedAdsLocal.h"
#include "engine/services/RewardedAdsLocalAd.h"
#include "engine/services/RewardedAdsSponsorCard.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsHelper.h"

namespace lumen {
namespace {

// The local provider on a headless engine with the real card template; every callback of a
// request is written to `calls` as it happens.
class AdsHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogPrefabs(engine.resources());
        // An empty scene is enough: the sponsor card only needs an active scene to live in, and
        // one test loads "Level" again to take the card away.
        engine.scenes().Register("Level", [](Scene&) {});
        engine.scenes().LoadSceneNow("Level");
        // Drops whatever an earlier test left in the static helper before this fixture's provider,
        // sound and analytics are attached.
        AdsHelper::Shutdown();
        AdsHelper::Attach(&provider, &sound, &analytics);
        AdsHelper::Configure({"unit-android", "unit-ios"});
    }
    void TearDown() override { AdsHelper::Shutdown(); }

    // The tag is appended to each entry, so with two overlapping requests `calls` shows which
    // caller was answered, as in "fail1" and "success2".
    void Request(const std::string& tag = "") {
        AdsHelper::ShowRewardedAds([this, tag](const AdReward&) { calls.push_back("reward" + tag); },
                                   [this, tag] { calls.push_back("success" + tag); },
                                   [this, tag] { calls.push_back("fail" + tag); },
                                   [this, tag] {
                                       calls.push_back("close" + tag);
                                       // Samples the mute state at the moment of the callback; a
                                       // check after the step could not tell whether the music
                                       // came back before or after it.
                                       mutedAtClose = sound.IsMuted(AudioTrack::Music);
                                   });
    }
    std::vector<RewardedAdsSponsorCard*> Cards() { return engine.ActiveScene()->FindObjectsOfType<RewardedAdsSponsorCard>(); }
    // Gives null for several cards as well as for none, so ASSERT_NE on it also proves that
    // exactly one is on screen.
    RewardedAdsSponsorCard* Card() {
        auto cards = Cards();
        return cards.size() == 1 ? cards[0] : nullptr;
    }
    std::vector<std::string> AdValues() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.Entries())
            if (e.event == "ad_impression") out.push_back(e.value);
        return out;
    }

    // Has to stay above provider and sound: members are initialized in declaration order, and both
    // references are fetched from the engine.
    Engine engine;
    RewardedAdsLocal& provider = engine.Service<RewardedAdsLocal>();
    SoundManager& sound = engine.Service<SoundManager>();
    Analytics analytics;
    std::vector<std::string> calls;
    // Starts as true so that a close callback that never runs cannot pass for unmuted music.
    bool mutedAtClose = true;
};

TEST_F(AdsHelperTest, AWatchedVideoLoadsShowsRewardsAndClosesInOrder) {
    Request();
    EXPECT_TRUE(calls.empty()) << "nothing is called back from inside the request";
    // The extra 0.1 s carries the clock just past the end of the load, so the check does not
    // depend on float rounding at the boundary.
    engine.StepSeconds(provider.settings.loadSeconds + 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
    ASSERT_NE(Card(), nullptr);
    ASSERT_TRUE(AdsHelper::RewardedAds);
    EXPECT_TRUE(sound.IsMuted(AudioTrack::Music)) << "the music is muted while the video is open";

    engine.StepSeconds(provider.settings.watchSeconds + 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "reward"}));
    EXPECT_TRUE(Card()->RewardEarned());

    // The reward alone does not end the ad. The card stays open after the countdown until its
    // button is pressed, and the close callback arrives in the frames stepped next.
    ASSERT_TRUE(Card()->closeButton->Submit());
    engine.StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "reward", "close"}));
    EXPECT_FALSE(mutedAtClose) << "the music is back before the caller's close callback runs";
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(AdValues(), std::vector<std::string>{"Rewarded_Show"});
    engine.StepSeconds(1);
    EXPECT_EQ(calls.size(), 3u) << "close comes once";
}

TEST_F(AdsHelperTest, TheCloseIsOfferedOnlyAfterTheCountdownAndAnEarlyTakeDownForfeitsTheReward) {
    Request();
    // Stops one second or so into the countdown, so watchSeconds has to stay clearly longer than
    // that for Remaining to be above zero.
    engine.StepSeconds(provider.settings.loadSeconds + 1.0f);
    ASSERT_NE(Card(), nullptr);
    EXPECT_GT(Card()->Remaining(), 0);
    EXPECT_FALSE(Card()->closeButton->Submit()) << "no close while the countdown runs";
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
    Card()->Close();  // taken down early, as when its scene goes
    // Waits longer than the whole countdown, so a reward that was merely delayed by the early
    // close would still be caught.
    engine.StepSeconds(provider.settings.watchSeconds + 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "close"}));
    EXPECT_FALSE(sound.IsMuted(AudioTrack::Music));
}

TEST_F(AdsHelperTest, TheCountdownRunsOnRealTimeWhileTheGameIsPaused) {
    // With the scale at zero, scaled game time stands still. Both the load and the countdown have
    // to finish regardless, or an ad opened from a paused game would hang.
    engine.time().timeScale = 0;
    Request();
    engine.StepSeconds(provider.settings.loadSeconds + provider.settings.watchSeconds + 0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "reward"}));
}

TEST_F(AdsHelperTest, AFailedLoadCallsOnlyTheFailureAndShowsNothing) {
    struct Case {
        const char* name;
        bool failLoads;
        std::string unitId;
        const char* logged;
    };
    const Case cases[] = {
        {"no fill", true, "unit-android", "RewardedAd failed to load with error: No fill"},
        {"no ad unit id", false, "", "RewardedAd failed to load with error: Invalid ad unit id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        provider.settings.failLoads = c.failLoads;
        // Both ids are set again in each case. The second case leaves them empty and turns
        // failLoads off, so the missing id is the only cause left for the failure.
        AdsHelper::Configure({c.unitId, ""});
        LogCapture log;
        Request();
        // Covers the load and a full countdown, which would reveal a late success, reward or close
        // after the failure.
        engine.StepSeconds(provider.settings.loadSeconds + provider.settings.watchSeconds + 1.0f);
        EXPECT_EQ(calls, std::vector<std::string>{"fail"});
        EXPECT_TRUE(log.ContainsText(c.logged));
        EXPECT_TRUE(Cards().empty());
        EXPECT_FALSE(AdsHelper::RewardedAds);
        EXPECT_FALSE(sound.IsMuted(AudioTrack::Music));
    }
    // One entry per case. Analytics is not reset in the loop, and the absence of "Rewarded_Show"
    // confirms that neither ad was opened.
    EXPECT_EQ(AdValues(), (std::vector<std::string>{"Rewarded_FailedToLoad", "Rewarded_FailedToLoad"}));
}

TEST_F(AdsHelperTest, ANewRequestDestroysThePreviousAdBeforeLoading) {
    Request("1");
    engine.StepSeconds(provider.settings.loadSeconds + 0.1f);
    ASSERT_NE(Card(), nullptr);
    Card()->Close();
    engine.StepFrames(2);
    // Holding a shared_ptr keeps the first ad alive after the helper lets go of it, so IsDestroyed
    // can still be asked below. Closing the card alone does not destroy the ad.
    std::shared_ptr<RewardedAd> first = AdsHelper::RewardedAds;
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->IsDestroyed());

    Request("2");
    EXPECT_TRUE(first->IsDestroyed()) << "destroyed by the request itself, before the new load";
    EXPECT_FALSE(AdsHelper::RewardedAds);
    engine.StepSeconds(provider.settings.loadSeconds + 0.1f);
    EXPECT_NE(AdsHelper::RewardedAds, first);
    // Request 1 had already been answered with success and close, so replacing its ad adds no
    // "fail1".
    EXPECT_EQ(calls, (std::vector<std::string>{"success1", "close1", "success2"}));
}

TEST_F(AdsHelperTest, TwoRequestsWhileLoadingPutOnlyTheNewestOnScreen) {
    Request("1");
    // Three frames are 0.05 s at 60 Hz, so the second request arrives while the first load is
    // still pending.
    engine.StepFrames(3);
    Request("2");
    engine.StepSeconds(provider.settings.loadSeconds + 0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"fail1", "success2"})) << "the first caller still hears back once";
    ASSERT_EQ(Cards().size(), 1u);
    Card()->Close();
    engine.StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"fail1", "success2", "close2"}));
}

TEST_F(AdsHelperTest, ASponsorClickIsCounted) {
    Request();
    engine.StepSeconds(provider.settings.loadSeconds + 0.1f);
    ASSERT_NE(Card(), nullptr);
    ASSERT_TRUE(Card()->sponsorButton->Submit());
    engine.StepFrames(2);
    EXPECT_EQ(AdValues(), (std::vector<std::string>{"Rewarded_Show", "Rewarded_Clicked"}));
}

TEST_F(AdsHelperTest, AnAdTakenOffTheScreenStillReportsItsClose) {
    Request();
    engine.StepSeconds(provider.settings.loadSeconds + 0.1f);
    ASSERT_TRUE(sound.IsMuted(AudioTrack::Music));
    // The music was muted by the open ad, and nobody presses close here. If the card's removal
    // were not reported, the music would stay muted and the caller would wait forever.
    engine.scenes().LoadScene("Level");  // the scene goes, and the card with it
    engine.StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "close"}));
    EXPECT_FALSE(sound.IsMuted(AudioTrack::Music));
}

// A network whose ad arrives but refuses to show.
class UnreadyAd : public RewardedAd {
public:
    bool CanShowAd() const override { return false; }
    // Only records the call, so the test can prove that an ad refusing in CanShowAd is not shown
    // anyway.
    void Show(std::function<void(const AdReward&)>) override { shown = true; }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }
    const std::string& AdUnitId() const override { return id; }
    bool shown = false, destroyed = false;
    std::string id = "unit-android";
};

// Keeps the load callback instead of answering it, which lets the test finish the load by hand at
// a moment of its choosing.
class UnreadyProvider : public RewardedAdsProvider {
public:
    void Load(const std::string&, const AdRequest&, RewardedAdLoadCallback onLoaded) override { pending = std::move(onLoaded); }
    RewardedAdLoadCallback pending;
};

TEST_F(AdsHelperTest, AnAdThatCannotBeShownEndsAsAFailure) {
    UnreadyProvider unready;
    AdsHelper::Attach(&unready, &sound, &analytics);
    LogCapture log;
    Request();
    auto ad = std::make_shared<UnreadyAd>();
    // An ad together with a null error is a successful load, so the failure can come only from
    // CanShowAd. No frame is stepped: the outcome is reported inside this call.
    unready.pending(ad, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    EXPECT_FALSE(ad->shown);
    EXPECT_TRUE(log.ContainsText("Rewarded ad is not ready yet"));
    EXPECT_EQ(AdValues(), std::vector<std::string>{"Rewarded_CanNotShow"});
}

TEST_F(AdsHelperTest, WithoutAnAdsServiceEveryRequestFails) {
    AdsHelper::Attach(nullptr, &sound, &analytics);
    Request();
    // With no provider there is no load to wait for, so the failure is already recorded when
    // Request returns.
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
}

}  // namespace
}  // namespace lumen
