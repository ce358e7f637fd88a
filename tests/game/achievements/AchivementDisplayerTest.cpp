/*
 * Publishes unlock events on the engine's bus and checks what the displayer does with them: toasts
 * added as its children, points added to the saved score, and score events sent back over the same
 * bus. Everything but the toasts' departure is checked straight after publishing, without an
 * engine step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/AchievementPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/achievements/AchivementDisplayItem.h"
#include "game/achievements/AchivementDisplayer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "tests/game/achievements/AchievementTestWorld.h"

namespace lumen {
namespace {

// Fills in a record by hand instead of going through the achievements service, so the tests depend
// on the event alone.
Achievement Unlocked(const std::string& id, const std::string& title, int points) {
    Achievement a;
    a.definition.identifier = id;
    a.definition.title = title;
    a.definition.points = points;
    a.unlocked = true;
    return a;
}

// A HUD canvas with another panel on it and the displayer built from its template.
class AchivementDisplayerTest : public achievementtest::AchievementWorld {
protected:
    // The base setup comes first because it opens the saver on this engine's bus, and the prefab
    // must be registered before it can be instantiated.
    void SetUp() override {
        AchievementWorld::SetUp();
        RegisterAchievementPrefabs(engine.resources());
        canvas = &scene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        displayer = &scene().Instantiate(*engine.resources().GetPrefab(AchivementDisplayer::PrefabPath), canvas,
                                         &scene().container());
        // Created after the displayer, so it starts out in front of it. The sibling check in the
        // first test passes only if the displayer moves itself to the end.
        scene().CreateObject("GO_Panel", canvas).AddComponent<RectTransform>();
        engine.bus().Subscribe<ScoreChangeEvent>([this](const ScoreChangeEvent& e) { scores.push_back(e.scoreChange); });
    }
    // A destroyed toast may still be listed among the children, so those are skipped.
    std::vector<AchivementDisplayItem*> Toasts() const {
        std::vector<AchivementDisplayItem*> out;
        for (Transform* t : displayer->transform().children())
            if (auto* item = t->gameObject().GetComponent<AchivementDisplayItem>(); item && !t->gameObject().IsDestroyed())
                out.push_back(item);
        return out;
    }
    void Unlock(const Achievement& a) { engine.bus().Publish(AchievementUnlockedEvent{a}); }

    GameObject* canvas = nullptr;
    GameObject* displayer = nullptr;
    std::vector<int> scores;
};

TEST_F(AchivementDisplayerTest, AToastShowsTheUnlockInFrontAndPaysItsPoints) {
    // Scores are compared with this starting value, so the test does not depend on what a new save
    // holds.
    const int64_t before = GameSaver::GetScore();
    Unlock(Unlocked("UNLOCK_SURVIVAL_MODE", "Survivor", 250));
    ASSERT_EQ(Toasts().size(), 1u);
    AchivementDisplayItem& toast = *Toasts()[0];
    EXPECT_EQ(toast.Title->text, "Achivement Unlocked");
    EXPECT_EQ(toast.Description->text, "Survivor");
    EXPECT_TRUE(toast.showFeedback->IsPlaying());
    EXPECT_EQ(displayer->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);
    EXPECT_EQ(GameSaver::GetScore(), before + 250);
    EXPECT_EQ(scores, std::vector<int>{250});
    GameSaver::Load();  // saved, not only in memory
    EXPECT_EQ(GameSaver::GetScore(), before + 250);
}

TEST_F(AchivementDisplayerTest, AnUnlockWorthNothingShowsButPaysNothing) {
    const int64_t before = GameSaver::GetScore();
    Unlock(Unlocked("FIRST_MOVE", "First Glow", 0));
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(GameSaver::GetScore(), before);
    // Zero points must send no score event at all, not an event with a change of 0.
    EXPECT_TRUE(scores.empty());
}

TEST_F(AchivementDisplayerTest, SeveralUnlocksMakeSeveralStackedToastsThatLeaveOnTheirOwn) {
    Unlock(Unlocked("PLAYER_DEAD", "Never Give Up", 100));
    Unlock(Unlocked("PLAYER_KILL_ENEMY", "Enemy Breaker", 200));
    Unlock(Unlocked("COMPLETE_TOKEN_COLLECTOR", "Token Collector", 300));
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[2]->Description->text, "Token Collector");
    EXPECT_EQ(scores, (std::vector<int>{100, 200, 300}));
    // Each below the one before: none hides another.
    auto y = [](AchivementDisplayItem* t) { return t->gameObject().GetComponent<RectTransform>()->anchoredPosition.y; };
    // Canvas y points up, so a smaller y is lower on the screen.
    EXPECT_GT(y(toasts[0]), y(toasts[1]));
    EXPECT_GT(y(toasts[1]), y(toasts[2]));
    // Long enough for all three to leave. The list is fetched again afterwards because the
    // pointers in toasts may no longer be valid.
    engine.StepSeconds(6);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(AchivementDisplayerTest, ADisabledDisplayerShowsAndPaysNothing) {
    // Only the component is disabled and its object stays active. The points go unpaid too, since
    // paying them is the displayer's work.
    displayer->GetComponent<AchivementDisplayer>()->SetEnabled(false);
    Unlock(Unlocked("PLAYER_DEAD", "Never Give Up", 100));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(scores.empty());
}

}  // namespace
}  // namespace lumen
