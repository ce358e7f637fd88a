/*
 * Renders dialogs, the sponsor card, a toast and a loading modal into an offscreen window and
 * judges them by counting pixels of a given colour inside rectangles. The fixture puts a bright
 * orange circle behind everything, so dimming or covering shows up as the absence of orange. A
 * test shows something, steps the engine to the wanted moment and calls Frame, which draws once
 * and reads the pixels back. The thresholds prove that something of the right colour is in the
 * right place, not what a text says.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/prefabs/AchievementPrefabs.h"
#include "content/prefabs/DialogPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/PngWriter.h"
#include "engine/services/RewardedAdsSponsorCard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/AchivementDisplayer.h"
#include "game/ui/menus/DialogManager.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen {
namespace {

// Real frames of the modal templates on a 960 x 540 offscreen window (half the reference
// canvas). With LUMEN_UI_SHOTS set to a folder, each frame is also written there as a PNG.
class DialogRenderTest : public test::GlRenderTest {
protected:
    // The size is set in the constructor so that the base class's SetUp, which runs later, already
    // finds it.
    DialogRenderTest() {
        width = 960;
        height = 540;
    }
    void SetUp() override {
        test::GlRenderTest::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so this one has
        // to stop by itself before it builds on a setup that failed.
        if (HasFatalFailure()) return;
        engine.screen() = {width, height};
        RegisterDialogPrefabs(engine.resources());
        RegisterAchievementPrefabs(engine.resources());
        canvas = &scene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // Something bright behind the modals, as a level would be.
        GameObject& art = scene().CreateObject("IMG_Art", canvas);
        auto& rt = art.AddComponent<RectTransform>();
        // In canvas units; on this half-size window the shape is about 650 x 350 pixels.
        rt.sizeDelta = {1300, 700};
        auto& orb = art.AddComponent<Image>();
        orb.shape = SpriteShape::Circle;
        // About (230, 128, 26) in bytes. Undimmed, it matches the filter r > 200, g > 100, b < 60
        // that the tests expect to find nowhere.
        orb.color = {0.9f, 0.5f, 0.1f, 1};
        manager = &scene().CreateObject("GO_DialogManager").AddComponent<DialogManager>();
    }
    Scene& scene() { return engine.scenes().PersistentScene(); }
    // Draws without stepping, so animations stay where the last step left them. `name` is the file
    // name without its extension and matters only when shots are written.
    test::Image Frame(const char* name) {
        renderer->Render(width, height);
        test::Image img = Read();
        if (const char* dir = std::getenv("LUMEN_UI_SHOTS"))
            PngWriter::Write(std::string(dir) + "/" + name + ".png", img.width, img.height, img.rgba);
        return img;
    }
    // Cyan needs red below 140 and whiteish needs it above 180, so no pixel counts as both.
    static bool IsCyan(test::Pixel p) { return p.b > 150 && p.g > 150 && p.r < 140; }
    static bool IsWhiteish(test::Pixel p) { return p.r > 180 && p.g > 180 && p.b > 180; }

    GameObject* canvas = nullptr;
    DialogManager* manager = nullptr;
};

TEST_F(DialogRenderTest, ATwoButtonDialogDimsTheSceneAndShowsItsTextAndButtons) {
    manager->ShowDialog2Choose("Reset game progress?", "Are you sure you want to reset game saved data?", "Reset",
                               "Cancel", nullptr, nullptr);
    engine.StepSeconds(0.5f);
    test::Image img = Frame("dialog2");
    // Rows are top first: the box spans x 235..725, y 140..400 on this window.
    EXPECT_GT(img.Count(250, 150, 710, 200, IsCyan), 200) << "the title";
    EXPECT_GT(img.Count(250, 230, 710, 300, IsWhiteish), 300) << "the message";
    EXPECT_GT(img.Count(400, 320, 610, 400, IsCyan), 2000) << "the positive button";
    EXPECT_EQ(img.Count(0, 0, 960, 540, [](test::Pixel p) { return p.r > 200 && p.g > 100 && p.b < 60; }), 0)
        << "the bright scene behind is dimmed everywhere";
}

TEST_F(DialogRenderTest, TheSponsorCardCoversTheScreenWithItsCountdown) {
    GameObject& root = scene().CreateObject("GO_RewardedAd");
    root.AddComponent<RectTransform>();
    // The card gets a canvas of its own whose high sorting order puts it in front of the scene's
    // canvas.
    root.AddComponent<Canvas>().sortingOrder = 1000;
    GameObject& card = scene().Instantiate(*engine.resources().GetPrefab(RewardedAdsSponsorCard::PrefabPath), &root);
    // Set before any step, so the 2 s below are measured against a watch time of 5 s.
    card.GetComponent<RewardedAdsSponsorCard>()->SetWatchSeconds(5);
    engine.StepSeconds(2);
    test::Image img = Frame("sponsor_card");
    EXPECT_EQ(img.Count(0, 0, 960, 540, [](test::Pixel p) { return p.r > 200 && p.g > 100 && p.b < 60; }), 0)
        << "nothing of the game shows through";
    EXPECT_GT(img.Count(300, 160, 660, 240, IsWhiteish), 500) << "the sponsor's name";
    // The bar spans x 130..830 in rows 490..498; after 2 of 5 seconds about 40 % of it is lit.
    const double lit = img.Count(130, 490, 830, 498, IsCyan) / (700.0 * 8);
    // The bar's area is 700 * 8 = 5600 pixels, so the tolerance accepts roughly 1790 to 2690 lit
    // ones.
    EXPECT_NEAR(lit, 0.4, 0.08) << "the progress bar";
}

TEST_F(DialogRenderTest, AnUnlockToastAndALoadingModal) {
    GameObject& displayer = scene().Instantiate(*engine.resources().GetPrefab(AchivementDisplayer::PrefabPath), canvas);
    Achievement a;
    a.definition.identifier = "UNLOCK_SURVIVAL_MODE";
    a.definition.title = "Survivor";
    displayer.GetComponent<AchivementDisplayer>()->Display(a);
    engine.StepSeconds(0.6f);
    test::Image toast = Frame("toast");
    // Green above 140 keeps the orange circle, whose green is near 128, out of the count of gold
    // pixels.
    EXPECT_GT(toast.Count(290, 20, 670, 100, [](test::Pixel p) { return p.r > 180 && p.g > 140 && p.b < 120; }), 100)
        << "the gold title and badge at the top";

    manager->ShowLoadingModal("");
    engine.StepSeconds(0.5f);
    test::Image modal = Frame("loading");
    EXPECT_GT(modal.Count(330, 290, 630, 340, IsWhiteish), 200) << "\"Loading...\"";
}

}  // namespace
}  // namespace lumen
