/*
 * Exercises the dialog manager in a small menu scene, following dialogs, loading modals and tips
 * from creation to removal. SetUp registers the templates, builds a canvas with a menu button and
 * adds the manager; what a Show call creates becomes the canvas's last child, which is how Newest
 * finds it. Time passes only through engine steps, so a test steps past the hide sequence before
 * it expects a Ref to be empty. Taps travel through the input queue, and menuClicks reveals
 * whether one reached the menu behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/DialogPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiInputRouter.h"
#include "game/ui/menus/ButtonHighlight.h"
#include "game/ui/menus/Dialog1Choose.h"
#include "game/ui/menus/Dialog2Choose.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/LoadingModal.h"
#include "game/ui/menus/TipsMessage.h"

namespace lumen {
namespace {

// A menu scene: the canvas "Canvas" with a button on it, and a dialog manager holding the
// shipped templates.
class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.screen() = {1920, 1080};
        // Without registered templates the manager has nothing to show, as the test with the bare
        // engine demonstrates.
        RegisterDialogPrefabs(engine.resources());
        canvasObject = &scene().CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        GameObject& menuButton = scene().CreateObject("BTN_Menu", canvasObject);
        auto& rt = menuButton.AddComponent<RectTransform>();
        // The button covers the centre of the screen, where TapCentre presses. The modal tests
        // depend on this to tell a blocked tap from one that gets through.
        rt.sizeDelta = {300, 100};
        menuButton.AddComponent<Image>();
        menuButton.AddComponent<Button>().onClick.Add([this] { ++menuClicks; });
        manager = &scene().CreateObject("GO_DialogManager").AddComponent<DialogManager>();
    }
    Scene& scene() { return engine.scenes().PersistentScene(); }
    // Children are in order of creation, and the last is in front. A dialog that is still hiding
    // counts until it is destroyed; after that the menu button is last again. Null only when the
    // canvas is empty.
    GameObject* Newest() {
        auto& kids = canvasObject->transform().children();
        return kids.empty() ? nullptr : &kids.back()->gameObject();
    }
    /// A full press and release at the centre of the screen, over two steps.
    void TapCentre() {
        // Down and Up share pointer id 1, which makes them one click, and a step between them lets
        // the engine see each phase in its own frame.
        engine.input().PushPointer({1, PointerPhase::Down, {960, 540}});
        engine.Step();
        engine.input().PushPointer({1, PointerPhase::Up, {960, 540}});
        engine.Step();
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    DialogManager* manager = nullptr;
    int menuClicks = 0;
};

TEST_F(DialogManagerTest, ATwoButtonDialogRunsTheClickedSideOnceAndCloses) {
    for (bool positiveSide : {true, false}) {
        SCOPED_TRACE(positiveSide ? "positive" : "negative");
        std::vector<std::string> calls;
        manager->ShowDialog2Choose("Quit game?", "Leave the arena?", "Quit", "Stay", [&] { calls.push_back("positive"); },
                                   [&] { calls.push_back("negative"); });
        GameObject* go = Newest();
        ASSERT_NE(go, nullptr);
        // The name is a prefix plus the title with spaces turned into underscores; other
        // characters such as the question mark stay.
        EXPECT_EQ(go->name, "Dialog_Quit_game?");
        auto* dialog = go->GetComponent<Dialog2Choose>();
        EXPECT_EQ(dialog->title->text, "Quit game?");
        EXPECT_EQ(dialog->message->text, "Leave the arena?");
        EXPECT_EQ(dialog->buttonPositive->gameObject().GetComponentInChildren<TextLabel>()->text, "Quit");
        EXPECT_EQ(dialog->buttonNegative->gameObject().GetComponentInChildren<TextLabel>()->text, "Stay");
        engine.StepSeconds(0.5f);
        // The raw pointer dangles once the dialog is destroyed, while the Ref turns empty and can
        // still be tested.
        Ref<GameObject> ref = go->ref();
        (positiveSide ? dialog->buttonPositive : dialog->buttonNegative)->Submit();
        // Comparing the whole list also proves that the other side's callback stayed silent and
        // that nothing ran twice.
        EXPECT_EQ(calls, std::vector<std::string>{positiveSide ? "positive" : "negative"});
        engine.StepSeconds(0.5f);
        EXPECT_FALSE(ref) << "the hide sequence removes the dialog";
    }
}

TEST_F(DialogManagerTest, MissingTextsFallBackAndMissingCallbacksOnlyClose) {
    manager->ShowDialog2Choose("", "", "", "", nullptr, nullptr);
    auto* two = Newest()->GetComponent<Dialog2Choose>();
    // The fallback applies to the label only; the name is built from the title as passed, so an
    // empty title leaves just the prefix.
    EXPECT_EQ(Newest()->name, "Dialog_");
    EXPECT_EQ(two->title->text, "Missing title");
    EXPECT_EQ(two->message->text, "Missing message");
    EXPECT_EQ(two->buttonPositive->gameObject().GetComponentInChildren<TextLabel>()->text, "Yes");
    EXPECT_EQ(two->buttonNegative->gameObject().GetComponentInChildren<TextLabel>()->text, "No");
    Ref<GameObject> twoRef = two->gameObject().ref();
    two->buttonNegative->Submit();

    // No step has run since the first dialog was told to close, so this one opens while the other
    // is still on its way out. The same half second below must clear both.
    manager->ShowDialog1Choose("", "", "", nullptr);
    auto* one = Newest()->GetComponent<Dialog1Choose>();
    EXPECT_EQ(one->title->text, "Missing title");
    EXPECT_EQ(one->message->text, "Missing message");
    EXPECT_EQ(one->buttonPositive->gameObject().GetComponentInChildren<TextLabel>()->text, "Ok");
    Ref<GameObject> oneRef = one->gameObject().ref();
    one->buttonPositive->Submit();
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(twoRef);
    EXPECT_FALSE(oneRef);
}

TEST_F(DialogManagerTest, AOneButtonDialogTakesTheTapAndCallsBackBeforeItHides) {
    int clicks = 0;
    // Starts as true so that the check below also fails if the callback never runs.
    bool hidingAtClick = true;
    manager->ShowDialog1Choose("Well done", "Level complete", "Great", [&] {
        ++clicks;
        // The dialog is still the newest child while its callback runs. Its hide sequence must not
        // be playing yet, which pins the order of callback and hide.
        hidingAtClick = Newest()->transform().Find("FB_Hide")->gameObject().GetComponent<FeedbackSequence>()->IsPlaying();
    });
    GameObject* go = Newest();
    EXPECT_EQ(go->name, "Dialog_Well_done");
    EXPECT_EQ(go->transform().parent(), &canvasObject->transform());
    engine.StepSeconds(0.5f);
    // The dialog's button sits over the menu button; the dialog is in front and takes the tap.
    auto* button = go->GetComponent<Dialog1Choose>()->buttonPositive.Get();
    const Vec2 at = button->gameObject().GetComponent<RectTransform>()->ScreenPosition();
    engine.input().PushPointer({1, PointerPhase::Down, at});
    engine.Step();
    engine.input().PushPointer({1, PointerPhase::Up, at});
    engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(hidingAtClick) << "the callback runs first, then Hide()";
    EXPECT_EQ(menuClicks, 0);
    engine.StepSeconds(0.5f);
    // With the dialog destroyed, the menu button is the last child again.
    EXPECT_EQ(Newest()->name, "BTN_Menu");
}

TEST_F(DialogManagerTest, ALoadingModalCoversTheScreenUntilHiddenAndLeavesItUsable) {
    Ref<LoadingModal> modal = manager->ShowLoadingModal("");
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->gameObject().name, "LoadingModal_");
    // An empty title falls back to a default text here too, while the object name keeps its empty
    // ending.
    EXPECT_EQ(modal->title->text, "Loading...");
    auto* rect = modal->gameObject().GetComponent<RectTransform>();
    // Anchors at (0, 0) and (1, 1) with zero offsets stretch the modal to the canvas edges at any
    // canvas size.
    EXPECT_EQ(rect->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(rect->offsetMax(), Vec2(0, 0));
    EXPECT_EQ(rect->anchorMin, Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vec2(1, 1));

    engine.StepSeconds(0.3f);
    TapCentre();
    EXPECT_EQ(menuClicks, 0) << "the modal takes the taps meant for the menu";
    // The modal object lives on for its hide sequence, but it must stop taking taps right away.
    // That is why the tap comes before the wait and the Ref is tested after it.
    modal->Hide();
    TapCentre();
    EXPECT_EQ(menuClicks, 1) << "hiding gives the screen back at once";
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(modal);
}

TEST_F(DialogManagerTest, TwoModalsInARowStackAndHidingTheFirstLeavesTheSecond) {
    Ref<LoadingModal> first = manager->ShowLoadingModal("Loading...");
    Ref<LoadingModal> second = manager->ShowLoadingModal("Unlocking level");
    EXPECT_EQ(second->gameObject().name, "LoadingModal_Unlocking_level");
    EXPECT_EQ(second->title->text, "Unlocking level");
    // A higher sibling index means further in front, so the second modal covers the first.
    EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
    first->Hide();
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(Newest(), &second->gameObject());
    // The second modal alone must still block the menu; hiding the first may not release the
    // screen for both.
    TapCentre();
    EXPECT_EQ(menuClicks, 0);
}

TEST_F(DialogManagerTest, ATipNamedAfterItsMessageHidesAfterItsDurationOfGameTime) {
    manager->ShowTipsMessage("Tap to continue", 2);
    GameObject* go = Newest();
    // Unlike dialogs, a tip takes its message as the name, with no prefix and with its spaces
    // kept.
    EXPECT_EQ(go->name, "Tap to continue");
    TipsMessage* tip = go->GetComponent<TipsMessage>();
    EXPECT_EQ(tip->_text->text, "Tap to continue");
    Ref<GameObject> ref = go->ref();
    // At time scale 0 steps go on but game time stands still, so 3 s of stepping do not use up the
    // 2 s duration. The 3 s at scale 1 afterwards cover both the duration and the hiding.
    engine.time().timeScale = 0;
    engine.StepSeconds(3);
    EXPECT_TRUE(tip->isShowing) << "a paused game holds the tip";
    engine.time().timeScale = 1;
    engine.StepSeconds(3);
    EXPECT_FALSE(ref) << "hidden and removed";
}

// A tip whose hide sequence lasts 0.5 s.
void BuildSlowTip(GameObject& root) {
    root.AddComponent<RectTransform>();
    GameObject& fb = root.scene().CreateObject("FB_Hide", &root);
    auto& hide = fb.AddComponent<FeedbackSequence>();
    auto& fade = hide.AddStep<FloatPropertyStep>();
    fade.duration = 0.5f;
    // The setter does nothing: the step is here for its length, which keeps the sequence playing
    // for half a second.
    fade.setter = [](float) {};
    auto& tip = root.AddComponent<TipsMessage>();
    // The tip plays its hide sequence through this reference, so it has to be wired by hand in a
    // template built from code.
    tip.hideFeedback = hide.SelfRef<FeedbackSequence>();
}

TEST_F(DialogManagerTest, ATipStartsHidingAtItsDurationAndReportsWhenTheHideSequenceIsOver) {
    // Replaces the template on this test's own manager, so the other tests keep the shipped one.
    manager->tipsMessagePrefab = {"GO_SlowTip", BuildSlowTip};
    manager->ShowTipsMessage("Collect the tokens", 2);
    TipsMessage* tip = Newest()->GetComponent<TipsMessage>();
    // Stays at -1 if OnHide never fires, which is far outside the tolerance below.
    double hiddenAt = -1;
    tip->OnHide.Add([&] { hiddenAt = engine.time().time; });
    // Stops just short of the 2 s duration; the next 0.1 s crosses it and ends at about 2.05 s,
    // inside the hide sequence.
    engine.StepSeconds(1.95f);
    EXPECT_TRUE(tip->isShowing);
    engine.StepSeconds(0.1f);
    EXPECT_FALSE(tip->isShowing);
    EXPECT_TRUE(tip->hideFeedback->IsPlaying());
    engine.StepSeconds(0.6f);
    // Hiding starts at 2.0 s and lasts 0.5 s, so the report is due at 2.5 s, with two frames of
    // 1/60 s allowed either way. Reporting at the start of hiding would give about 2.0 and fail.
    EXPECT_NEAR(hiddenAt, 2.5, 2.0 / 60);
}

TEST_F(DialogManagerTest, AnAnchoredTipEasesTowardsItsTargetOnRealTime) {
    GameObject& cam = scene().CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    GameObject& target = scene().CreateObject("GO_Player");
    target.tag = "Player";
    target.transform().localPosition = {0, 0};  // the centre of the screen: canvas (960, 540)

    manager->ShowTipsMessage("Move here", 10);
    TipsMessage* tip = Newest()->GetComponent<TipsMessage>();
    // The tag is looked up during this call, so the target object must already exist and carry it.
    tip->Archor("Player");
    ASSERT_TRUE(tip->layout);
    ASSERT_TRUE(tip->target);
    auto* layout = tip->layout->GetComponent<RectTransform>();
    // The tip aims 50 canvas units away from its target on y: 540 + 50 = 590.
    const Vec2 goal{960, 590};
    const Vec2 start = layout->CanvasPosition();
    engine.time().timeScale = 0;  // follows while paused
    engine.Step(1.0f / 60);
    const Vec2 once = layout->CanvasPosition();
    // A step of 1/60 s covers a tenth of the remaining way. A step ten times as long, 1/6 s,
    // covers all of it, so the second step lands on the goal.
    EXPECT_NEAR(once.x, start.x + (goal.x - start.x) * 0.1f, 0.5f);
    EXPECT_NEAR(once.y, start.y + (goal.y - start.y) * 0.1f, 0.5f);
    engine.Step(1.0f / 6);
    EXPECT_NEAR(layout->CanvasPosition().x, goal.x, 0.5f);
    EXPECT_NEAR(layout->CanvasPosition().y, goal.y, 0.5f);
}

TEST_F(DialogManagerTest, AnAnchorTagNobodyCarriesIsAnErrorAndFollowsNothing) {
    manager->ShowTipsMessage("Hello", 1);
    TipsMessage* tip = Newest()->GetComponent<TipsMessage>();
    // Created after the tip is shown, so only messages logged by the lookup are counted.
    LogCapture log;
    tip->Archor("Nobody");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(tip->target);
}

TEST_F(DialogManagerTest, AMissingTemplateShowsNothing) {
    // The fixture's engine already has the templates, so a second engine without them is needed.
    // It still gets a canvas, which leaves the missing template as the reason nothing appears.
    Engine bare;
    GameObject& canvas = bare.scenes().PersistentScene().CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto& empty = bare.scenes().PersistentScene().CreateObject("GO_DialogManager").AddComponent<DialogManager>();
    LogCapture log;
    EXPECT_FALSE(empty.ShowLoadingModal("Loading..."));
    empty.ShowDialog1Choose("A", "B", "C", nullptr);
    EXPECT_EQ(canvas.transform().childCount(), 0);
    // One warning for each of the two calls.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(DialogManagerTest, AHighlightedButtonGrowsAndShrinksBack) {
    manager->ShowDialog1Choose("Title", "Message", "Ok", nullptr);
    Button* button = Newest()->GetComponent<Dialog1Choose>()->buttonPositive.Get();
    ASSERT_NE(button->GetComponent<ButtonHighlight>(), nullptr);
    // The pointer events are raised directly, so the test depends on neither the button's position
    // nor the input queue.
    button->onPointerEnter.Invoke({});
    engine.StepSeconds(0.3f);
    EXPECT_GT(button->transform().localScale.x, 1.03f);
    button->onPointerExit.Invoke({});
    engine.StepSeconds(0.3f);
    // The tight tolerance catches a button that does not return to its exact starting size.
    EXPECT_NEAR(button->transform().localScale.x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace lumen
