/*
 * Builds the survival scene's HUD additions and its end screen. The builders lay out objects, hand
 * references to them to SurvivalStartUI, SurvivalEndUI or the HUD manager, and prepare feedback
 * sequences without playing them. BuildSurvivalHud looks the end screen up in the resources, so a
 * template registered there before the HUD is built takes precedence over the local builder. The
 * sequences run on real time, so their pace does not depend on the game's time scale.
 */
#include "content/prefabs/SurvivalUiPrefabs.h"

#include <string>

#include "content/prefabs/ArcadeUiKit.h"
#include "content/prefabs/InGameUiPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/achievements/AchivementDisplayer.h"
#include "game/theme/MyGameEventStep.h"
#include "game/ui/ingame/InGameSurvivalUIManager.h"
#include "game/ui/ingame/SurvivalEndUI.h"
#include "game/ui/ingame/SurvivalStartUI.h"

namespace lumen {
namespace {

using K = ArcadeUiKit;

constexpr Vec2 Centre{0.5f, 0.5f};
constexpr Vec2 Top{0.5f, 1.0f};
constexpr Vec2 Bottom{0.5f, 0.0f};

/// A label that shrinks its text (down to half size) rather than spill out of its box.
TextLabel& Text(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, Color color,
                const std::string& text = "") {
    TextLabel& label = K::Label(parent, name, anchor, pos, size, fontSize, color, TextAlign::Center, text);
    label.wrap = false;
    label.autoSize = true;
    label.maxFontSize = fontSize;
    label.minFontSize = fontSize * 0.5f;
    return label;
}

// Alpha zero only hides a group; the other two flags keep the unseen card from taking input. The
// fades added below are given alpha values only, so the start card stays a pure display even while
// it is visible.
CanvasGroup& HiddenGroup(GameObject& go) {
    auto& group = go.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

// The card's life is laid out in one sequence: it fades in over 0.3 s while growing from 0.9 to
// full size, then starts fading out at 2.6 s and is gone at 3.0 s. Moving the last delay changes
// how long it can be read.
void BuildStartCard(GameObject& canvas) {
    GameObject& root = K::Child(canvas, "GO_SurvivalStart");
    K::Rect(root, Centre, {0, 150}, {900, 400});
    CanvasGroup& group = HiddenGroup(root);
    auto& card = root.AddComponent<SurvivalStartUI>();
    K::GlowPanel(root, K::Magenta);
    Text(root, "TXT_Title", Top, {0, -72}, {800, 96}, 84, K::Text, "Survival");
    TextLabel& hint = Text(root, "TXT_Description", Centre, {0, 10}, {800, 60}, 34, K::TextDim,
                           "Stay alive. The levels keep coming, faster every round.");
    // Undoes the single-line setting made by Text, because this sentence may need a second line.
    hint.wrap = true;
    Text(root, "TXT_BestCaption", Bottom, {-130, 80}, {300, 60}, 44, K::TextDim, "Best");
    card.bestRecordTxt = Text(root, "TXT_Best", Bottom, {110, 80}, {320, 70}, 60, K::Gold, "0").SelfRef<TextLabel>();

    FeedbackSequence& show = K::Sequence(root, "FB_Show", TimeBase::Real);
    K::AddFade(show, group, 0, 1, 0.3f);
    K::AddScale(show, root, 0.9f, 1, 0.4f);
    K::AddFade(show, group, 1, 0, 0.4f, 2.6f, Ease::InCubic);
    card.showFeedback = show.SelfRef<FeedbackSequence>();
}

// The root starts transparent and is revealed by showFeedback, so the screen can be filled in
// before it is seen. The detail, count and record sequences are kept apart from it, which lets
// SurvivalEndUI start each one separately.
void BuildEndScreen(GameObject& root) {
    K::Fill(root);
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    auto& ui = root.AddComponent<SurvivalEndUI>();

    // The whole screen restarts the run; the panel lets taps through to it.
    GameObject& veil = K::Child(root, "BTN_TapRestart");
    // Created before the panel so that the panel and its home button lie on top: a tap on the
    // button goes home, and a tap elsewhere falls to this veil.
    K::Fill(veil);
    veil.AddComponent<Image>().color = K::Backdrop.WithAlpha(0.6f);
    auto& tap = veil.AddComponent<Button>();
    // White multiplies the image colour by one, so touching the veil does not make the whole
    // screen flash.
    tap.colors.highlightedColor = tap.colors.pressedColor = Color::White();
    ui.tapRestart = tap.SelfRef<Button>();

    GameObject& panel = K::Child(root, "GO_Panel");
    K::Rect(panel, Centre, {0, 40}, {1000, 760});
    K::GlowPanel(panel, K::Magenta).raycastTarget = false;
    TextLabel& title = Text(panel, "TXT_Title", Top, {0, -80}, {900, 100}, 80, K::Magenta, SurvivalEndUI::YOUR_RECORD);
    ui.titleTxt = title.SelfRef<TextLabel>();
    Text(panel, "TXT_TimeCaption", Top, {0, -170}, {600, 50}, 36, K::TextDim, "Time survived");
    ui.bestRecordTxt = Text(panel, "TXT_Time", Top, {0, -250}, {700, 120}, 110, K::Text, "00:00.0").SelfRef<TextLabel>();

    FeedbackSequence& detail = K::Sequence(root, "FB_BonusDetail", TimeBase::Real);
    // The slots and names are paired by index; a new bonus line needs an entry in both arrays and
    // a higher loop bound.
    Ref<TextLabel>* slots[] = {&ui.spawnerBonusLabel, &ui.bountyBonusLabel};
    const char* names[] = {"TXT_SpawnerBonus", "TXT_BountyBonus"};
    for (int i = 0; i < 2; ++i) {
        GameObject& line = K::Child(panel, names[i]);
        K::Rect(line, Centre, {0, 10.0f - 56.0f * i}, {700, 52});
        auto& lineGroup = line.AddComponent<CanvasGroup>();
        // Stays invisible until the detail sequence plays, so a run that never plays it shows no
        // empty line.
        lineGroup.alpha = 0;
        *slots[i] = Text(line, "TXT_Line", Centre, {}, {680, 50}, 38, K::Text).SelfRef<TextLabel>();
        K::AddFade(detail, lineGroup, 0, 1, 0.25f, 0.3f + 0.2f * i);
        K::AddScale(detail, line, 0.8f, 1, 0.3f, 0.3f + 0.2f * i);
    }
    ui.bonusDetailFeedback = detail.SelfRef<FeedbackSequence>();

    Text(panel, "TXT_BonusCaption", Centre, {0, -100}, {600, 46}, 34, K::TextDim, "Bonus");
    TextLabel& bonus = Text(panel, "TXT_BonusValue", Centre, {0, -160}, {700, 80}, 72, K::Gold, "0");
    ui.scoreTaken = bonus.SelfRef<TextLabel>();
    FeedbackSequence& count = K::Sequence(root, "FB_BonusScore", TimeBase::Real);
    // Sets only the pace and the text format; the values to count between are not chosen here.
    // Rounding keeps the intermediate values whole, and the ease-out curve slows the count as it
    // nears the end.
    auto& step = count.AddStep<CountToStep>();
    step.initialDelay = 0.7f;
    step.duration = 1.0f;
    step.format = "N0";
    step.rounding = CountToStep::Rounding::Round;
    step.curve = AnimationCurve::FromEase(Ease::OutCubic);
    // The step outlives this function, so it captures a Ref and looks the label up on each call;
    // if the label is gone, the text update is skipped.
    Ref<TextLabel> out = bonus.SelfRef<TextLabel>();
    step.output = [out](const std::string& s) {
        if (TextLabel* l = out.Get()) l->SetText(s);
    };
    ui.bonusScoreFeedback = count.SelfRef<FeedbackSequence>();

    // A beaten record turns the title gold and bounces it.
    FeedbackSequence& record = K::Sequence(root, "FB_NewRecord", TimeBase::Real);
    Ref<TextLabel> titleRef = title.SelfRef<TextLabel>();
    record.AddStep<CallbackStep>([titleRef] {
        if (TextLabel* l = titleRef.Get()) l->color = K::Gold;
    });
    // Starts the title at one and a half times its size and settles it to normal over 0.6 s, 0.2 s
    // after the colour change.
    K::AddScale(record, title.gameObject(), 1.5f, 1, 0.6f, 0.2f);
    ui.newRecordFeedback = record.SelfRef<FeedbackSequence>();

    ui.menuHome = K::PillButton(panel, "BTN_Home", Bottom, {0, 100}, {320, 104}, K::Magenta, "Home", true)
                      .SelfRef<Button>();
    Text(root, "TXT_Hint", Bottom, {0, 70}, {800, 64}, 44, K::Text, "Tap anywhere to play again");

    FeedbackSequence& show = K::Sequence(root, "FB_Show", TimeBase::Real);
    // The clock stops where the run ended, so it agrees with the time on the screen.
    show.AddStep<MyGameEventStep>(GameEventType::END_TIMER);
    K::AddFade(show, group, 0, 1, 0.25f);
    K::AddScale(show, panel, 0.85f, 1, 0.4f);
    ui.showFeedback = show.SelfRef<FeedbackSequence>();
}

// Returns a copy of the registered template, or an empty Prefab when the path is unknown. An empty
// Prefab tests false, which is what the fallback in BuildSurvivalHud relies on.
Prefab FromResources(const Resources& resources, const char* path) {
    const Prefab* p = resources.GetPrefab(path);
    return p ? *p : Prefab{};
}

}  // namespace

Prefab SurvivalEndUIPrefab() { return {"GO_SurvivalEndUI", BuildEndScreen}; }

void RegisterSurvivalUiPrefabs(Resources& resources) {
    resources.AddPrefab(SurvivalUiPaths::SurvivalEnd, SurvivalEndUIPrefab());
}

GameObject& BuildSurvivalHud(Scene& scene) {
    // The callback adds the survival parts to the canvas root that BuildHudCanvas supplies.
    return BuildHudCanvas(scene, [](GameObject& root) {
        auto& manager = root.AddComponent<InGameSurvivalUIManager>();
        const Resources& res = root.scene().engine().resources();
        manager.levelCompleteUIPref = FromResources(res, SurvivalUiPaths::SurvivalEnd);
        if (!manager.levelCompleteUIPref) manager.levelCompleteUIPref = SurvivalEndUIPrefab();
        // Unlike the end screen this has no fallback: without a registered toast template the
        // field stays empty.
        manager.achievementDisplayerPref = FromResources(res, AchivementDisplayer::PrefabPath);
        BuildStartCard(root);
    });
}

}  // namespace lumen
