// How a level opens: its card, centred, is gone before the clock starts; a retry opens
// without it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/arena/EnemySpawner.h"
#include "game/core/LevelDataModel.h"
#include "game/core/GameGlobalState.h"
#include "scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

// Adds readers for the level card and the countdown label. They look the objects up by name on
// each call, so they keep working after the scene is reloaded, but they need a loaded level: a
// missing object is not checked for.
class LevelStartScenario : public LevelScenario {
protected:
    float CardAlpha() { return scene().Find("GO_LevelShowup")->GetComponent<CanvasGroup>()->alpha; }
    std::string Clock() { return scene().Find("TXT_Countdown")->GetComponent<TextLabel>()->text; }
    /// Left and right ends, in canvas units, of the text a label shows in its box.
    static std::pair<float, float> TextSpan(TextLabel& label) {
        // With a box at x = 100, 200 wide, and text 80 wide, right alignment gives 220 to 300,
        // left gives 100 to 180 and centred gives 160 to 240. The width is not clamped, so text
        // wider than its box reports ends outside it.
        auto* rt = label.GetComponent<RectTransform>();
        const Rect box = rt->CanvasRect();
        const float w = label.PreferredSize().x;
        if (label.align == TextAlign::Right) return {box.x + box.width - w, box.x + box.width};
        if (label.align == TextAlign::Left) return {box.x, box.x + w};
        return {box.x + (box.width - w) / 2, box.x + (box.width + w) / 2};
    }
};

TEST_F(LevelStartScenario, TheCardIsCentredAndGoneBeforeTheClockStarts) {
    Play(1);
    engine().Step();
    // Read after one step as the reference for the untouched clock; the assertion makes sure there
    // is a text to compare with.
    const std::string full = Clock();
    ASSERT_FALSE(full.empty());
    bool cardSeen = false;
    for (int step = 0; step < 60 * 4; ++step) {
        engine().Step();
        // Measured once, at the first step where the card is practically opaque.
        if (CardAlpha() > 0.99f && !cardSeen) {
            cardSeen = true;
            auto [l1, r1] = TextSpan(*scene().Find("TXT_Type")->GetComponent<TextLabel>());
            auto [l2, r2] = TextSpan(*scene().Find("TXT_Time")->GetComponent<TextLabel>());
            const Rect card = scene().Find("GO_LevelShowup")->GetComponent<RectTransform>()->CanvasRect();
            // The two labels are judged as one line, from the left end of the name to the right
            // end of the target; neither has to be centred by itself.
            EXPECT_NEAR((l1 + r2) / 2, card.x + card.width / 2, 2) << "the quest line is centred";
            EXPECT_GT(l2, r1) << "name and target do not overlap";
        }
        // Holds through the fades too: while the card is even faintly visible the clock may not
        // have moved.
        if (CardAlpha() > 0) EXPECT_EQ(Clock(), full) << "the clock waits for the card (step " << step << ")";
    }
    EXPECT_TRUE(cardSeen);
    EXPECT_NE(Clock(), full) << "and then runs";
}

TEST_F(LevelStartScenario, ARetryOpensWithoutTheCard) {
    Play(1);
    GameGlobalState::Retrying = true;
    // The flag is raised before the load, so the new scene opens as a retry.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Level"));
    float most = 0;
    for (int step = 0; step < 60 * 3; ++step) {
        engine().Step();
        // Keeping the peak over three seconds catches even a card that flashes for one step.
        most = std::max(most, CardAlpha());
    }
    EXPECT_EQ(most, 0);
    EXPECT_FALSE(GameGlobalState::Retrying) << "only the one scene is a retry";
}

TEST_F(LevelStartScenario, OnDarkLevelsASpawnerGlowsOnTheRimBehindItsBlackIndicator) {
    struct Case {
        int level;
        bool dark;
    };
    // One bright and one dark level, so a glow that is always on fails as surely as one that is
    // always off.
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        ASSERT_EQ(GameGlobalState::levels[c.level - 1]->isDarkMode(), c.dark) << "the content changed";
        // Cleared for each case, as the previous level's spawner belongs to a scene that has been
        // left. If several are spawning at once, the last one found is used.
        EnemySpawner* firing = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] {
                for (EnemySpawner* s : scene().FindObjectsOfType<EnemySpawner>())
                    if (s->state == SpawnerState::SPAWNING) firing = s;
                return firing != nullptr;
            },
            10.0f));
        Transform* glow = firing->spMask->transform().Find("SP_RimGlow");
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->gameObject().activeSelf(), c.dark);
        // Being active is not enough on a dark level; the glow must also be opaque enough to be
        // seen.
        if (c.dark) EXPECT_GT(glow->gameObject().GetComponent<SpriteRenderer>()->color.a, 0.5f);
    }
}

}  // namespace
}  // namespace lumen
