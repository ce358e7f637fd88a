/*
 * Assembles the app's dialogs, loading screen, tip and sponsor card from ArcadeUiKit pieces. Each
 * builder lays out objects under the root it receives, then adds a controller component and hands
 * it references to the labels, buttons, images or feedback sequences it works with. The two choice
 * dialogs share their backdrop, box and animations through helpers. All templates but the tip also
 * carry a UiModal. RegisterDialogPrefabs binds the builders to the paths under which they are
 * requested.
 */
#include "content/prefabs/DialogPrefabs.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/RewardedAdsSponsorCard.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "engine/ui/UiModal.h"
#include "game/ui/menus/Dialog1Choose.h"
#include "game/ui/menus/Dialog2Choose.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/LoadingModal.h"
#include "game/ui/menus/TipsMessage.h"

namespace lumen {
namespace {

using Kit = ArcadeUiKit;
constexpr Vec2 Centre{0.5f, 0.5f};
constexpr Vec2 DialogSize{980, 520};
constexpr float ShowSeconds = 0.25f;
constexpr float HideSeconds = 0.2f;

// The dimmed full-screen backdrop every modal sits on; it takes the pointers meant for what
// lies beneath.
CanvasGroup& ModalRoot(GameObject& root) {
    Kit::Fill(root);
    // Sits on the root, so fading this one group fades the backdrop and everything placed on it
    // together.
    auto& group = root.AddComponent<CanvasGroup>();
    // Its raycastTarget is left as it is, unlike on the decorative images further down, because
    // this image has to catch pointers.
    auto& dim = root.AddComponent<Image>();
    dim.color = Kit::Backdrop;
    return group;
}

// Plain pointers into the tree just built, which own nothing. They serve only while the builder
// runs; the components that stay behind are given SelfRef handles instead.
struct DialogParts {
    GameObject* box;
    TextLabel* title;
    TextLabel* message;
};

DialogParts DialogBox(GameObject& root) {
    GameObject& box = Kit::Child(root, "GO_Box");
    Kit::Rect(box, Centre, {0, 0}, DialogSize);
    Kit::GlowPanel(box, Kit::Cyan);
    // The anchor is a fraction of the box and the offset counts from there: the title hangs 80
    // below the top edge, the message sits 30 above the centre. Label widths derive from
    // DialogSize, here 980 - 80 = 900, so the text keeps its side margins when the box is resized.
    TextLabel& title = Kit::Label(box, "TXT_Title", {0.5f, 1}, {0, -80}, {DialogSize.x - 80, 90}, 60, Kit::Cyan);
    TextLabel& message = Kit::Label(box, "TXT_Message", Centre, {0, 30}, {DialogSize.x - 120, 190}, 40, Kit::Text);
    return {&box, &title, &message};
}

// The fade acts on the whole screen, but only the box scales; scaling the root would pull the
// backdrop away from the screen edges. The growth takes 0.35 s and so outlasts the 0.25 s fade a
// little. Hiding ends by destroying the root, so a dialog can't be shown again after it.
void ShowAndHide(GameObject& root, GameObject& box, CanvasGroup& group, FeedbackSequence& show, FeedbackSequence& hide) {
    Kit::AddFade(show, group, 0, 1, ShowSeconds);
    Kit::AddScale(show, box, 0.9f, 1.0f, ShowSeconds + 0.1f);
    Kit::AddFadeOutAndDestroy(hide, group, root, HideSeconds);
}

void BuildDialog2Choose(GameObject& root) {
    CanvasGroup& group = ModalRoot(root);
    DialogParts parts = DialogBox(root);
    // The buttons are placed 400 apart and are 340 wide, which leaves a gap of 60. A longer
    // caption that needs a wider button also needs a larger offset.
    Button& negative = Kit::PillButton(*parts.box, "BTN_Negative", {0.5f, 0}, {-200, 100}, {340, 110}, Kit::Magenta, "No", true);
    Button& positive = Kit::PillButton(*parts.box, "BTN_Positive", {0.5f, 0}, {200, 100}, {340, 110}, Kit::Cyan, "Yes");
    // Real time keeps the dialog moving when the game clock is slowed or stopped, as it may be
    // while a question is open.
    FeedbackSequence& show = Kit::Sequence(root, "FB_Show", TimeBase::Real);
    FeedbackSequence& hide = Kit::Sequence(root, "FB_Hide", TimeBase::Real);
    ShowAndHide(root, *parts.box, group, show, hide);
    auto& dialog = root.AddComponent<Dialog2Choose>();
    dialog.title = parts.title->SelfRef<TextLabel>();
    dialog.message = parts.message->SelfRef<TextLabel>();
    dialog.buttonNegative = negative.SelfRef<Button>();
    dialog.buttonPositive = positive.SelfRef<Button>();
    dialog.showFeedbacks = show.SelfRef<FeedbackSequence>();
    dialog.hideFeedbacks = hide.SelfRef<FeedbackSequence>();
    auto& modal = root.AddComponent<UiModal>();
    // Ties the keys to the same two buttons: submitting answers with the positive one, cancelling
    // with the negative one.
    modal.submitButton = positive.SelfRef<Button>();
    modal.cancelButton = negative.SelfRef<Button>();
}

void BuildDialog1Choose(GameObject& root) {
    CanvasGroup& group = ModalRoot(root);
    DialogParts parts = DialogBox(root);
    Button& positive = Kit::PillButton(*parts.box, "BTN_Positive", {0.5f, 0}, {0, 100}, {380, 110}, Kit::Cyan, "Ok");
    FeedbackSequence& show = Kit::Sequence(root, "FB_Show", TimeBase::Real);
    FeedbackSequence& hide = Kit::Sequence(root, "FB_Hide", TimeBase::Real);
    ShowAndHide(root, *parts.box, group, show, hide);
    auto& dialog = root.AddComponent<Dialog1Choose>();
    dialog.title = parts.title->SelfRef<TextLabel>();
    dialog.message = parts.message->SelfRef<TextLabel>();
    dialog.buttonPositive = positive.SelfRef<Button>();
    auto& modal = root.AddComponent<UiModal>();  // its one button both confirms and closes
    modal.submitButton = modal.cancelButton = positive.SelfRef<Button>();
}

void BuildTipsMessage(GameObject& root) {
    // Low on the screen and see-through for pointers: a tip never blocks play.
    Kit::Rect(root, {0.5f, 0.18f}, {0, 0}, {920, 120});
    auto& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    GameObject& layout = Kit::Child(root, "Layout");
    Kit::Fill(layout);
    Kit::GlowPanel(layout, Kit::Cyan, 60);
    TextLabel& text = Kit::Label(layout, "TXT_Message", Centre, {0, 0}, {860, 100}, 38, Kit::Text);
    // Tips follow the game clock, unlike the modals, so a pause holds their fades as well.
    FeedbackSequence& show = Kit::Sequence(root, "FB_Show", TimeBase::Game);
    Kit::AddFade(show, group, 0, 1, ShowSeconds);
    // Scales the inner layout, while the fade works through the group on the root.
    Kit::AddScale(show, layout, 0.92f, 1.0f, ShowSeconds + 0.1f);
    FeedbackSequence& hide = Kit::Sequence(root, "FB_Hide", TimeBase::Game);
    Kit::AddFade(hide, group, 1, 0, 0.3f, 0, Ease::InCubic);
    auto& tip = root.AddComponent<TipsMessage>();
    tip._text = text.SelfRef<TextLabel>();
    tip.showFeedback = show.SelfRef<FeedbackSequence>();
    tip.hideFeedback = hide.SelfRef<FeedbackSequence>();
    // Removed once hidden: the hide sequence only fades, so OnHide still fires on a live tip.
    Ref<GameObject> self = root.ref();
    // Captures a Ref rather than the object itself. If the tip has already gone when the event
    // fires, Get() returns null and nothing happens; otherwise the tip is destroyed through its
    // own scene.
    tip.OnHide.Add([self] {
        if (GameObject* go = self.Get()) go->scene().Destroy(*go);
    });
}

void BuildLoadingModal(GameObject& root) {
    Kit::Fill(root);
    auto& group = root.AddComponent<CanvasGroup>();
    auto& backdrop = root.AddComponent<TranslucentPanel>();  // full screen: takes every pointer
    backdrop.color = {0.02f, 0.03f, 0.08f, 0.78f};
    // Rounded corners would leave the corners of the screen uncovered.
    backdrop.params.cornerRadius = 0;

    GameObject& spinner = Kit::Child(root, "IMG_Spinner");
    Kit::Rect(spinner, Centre, {0, 60}, {150, 150});
    auto& arc = spinner.AddComponent<Image>();
    arc.shape = SpriteShape::ArcRing;
    arc.params.thickness = 12;
    arc.params.angle = 90;
    arc.params.arc1 = 110;
    arc.params.arc2 = 0;
    arc.color = Kit::Cyan;
    arc.raycastTarget = false;
    // A child of the spinner, so it turns along, which doesn't show because the glow is round.
    GameObject& glow = Kit::Child(spinner, "IMG_Glow");
    Kit::Rect(glow, Centre, {0, 0}, {260, 260});
    auto& glowImage = glow.AddComponent<Image>();
    glowImage.shape = SpriteShape::Glow;
    glowImage.blend = BlendMode::Additive;
    glowImage.color = Kit::Cyan.WithAlpha(0.35f);
    glowImage.raycastTarget = false;
    Ref<GameObject> spin = spinner.ref();
    // Spins from the moment of building, independent of the show sequence. Each loop jumps from
    // -360 back to 0, which is the same angle, so the turn looks unbroken. The loop count of -1
    // never runs out, so the tween is tied to the spinner as its target, and the callback checks
    // the Ref before touching it. Unscaled time keeps it turning while the game clock stands
    // still.
    root.engine()
        .Service<TweenManager>()
        .FloatTween(0, -360, 1.1f, [spin](float deg) {
            if (GameObject* go = spin.Get()) go->transform().localRotation = deg;
        })
        .SetUnscaled()
        .SetLoops(-1)
        .SetTarget(spin);

    TextLabel& title = Kit::Label(root, "TXT_Title", Centre, {0, -90}, {900, 80}, 48, Kit::Text, TextAlign::Center,
                                  "Loading...");
    FeedbackSequence& show = Kit::Sequence(root, "FB_Show", TimeBase::Real);
    Kit::AddFade(show, group, 0, 1, 0.2f);
    FeedbackSequence& hide = Kit::Sequence(root, "FB_Hide", TimeBase::Real);
    Kit::AddFadeOutAndDestroy(hide, group, root, HideSeconds);
    auto& modal = root.AddComponent<LoadingModal>();
    modal.title = title.SelfRef<TextLabel>();
    modal.showFeedbacks = show.SelfRef<FeedbackSequence>();
    modal.hideFeedbacks = hide.SelfRef<FeedbackSequence>();
    root.AddComponent<UiModal>();  // nothing to press: the keys just stay off what waits behind
}

// Has no CanvasGroup and no feedback sequences, so no fades are set up here. Pieces are created
// from back to front: orb and ring first, then texts and buttons, so that the artwork stays behind
// them.
void BuildSponsorCard(GameObject& root) {
    Kit::Fill(root);
    auto& screen = root.AddComponent<Image>();  // opaque: the card is the whole screen
    screen.color = {0.01f, 0.01f, 0.04f, 0.97f};

    // A large soft orb behind the sponsor's name, like a video's key art.
    GameObject& orb = Kit::Child(root, "IMG_Orb");
    Kit::Rect(orb, Centre, {0, 80}, {900, 900});
    auto& orbImage = orb.AddComponent<Image>();
    orbImage.shape = SpriteShape::Glow;
    orbImage.blend = BlendMode::Additive;
    orbImage.color = Kit::Magenta.WithAlpha(0.45f);
    orbImage.raycastTarget = false;
    GameObject& ring = Kit::Child(root, "IMG_Ring");
    // Shares the orb's centre, {0, 80}; move both together or the ring no longer frames the glow.
    Kit::Rect(ring, Centre, {0, 80}, {720, 720});
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.shape = SpriteShape::Ring;
    ringImage.params.thickness = 6;
    ringImage.color = Kit::Cyan.WithAlpha(0.55f);
    ringImage.raycastTarget = false;

    Kit::Label(root, "TXT_Sponsored", {0, 1}, {180, -60}, {300, 60}, 30, Kit::TextDim, TextAlign::Left, "Sponsored");
    Kit::Label(root, "TXT_Sponsor", Centre, {0, 110}, {1200, 140}, 96, Kit::Text, TextAlign::Center, "Nova Fizz");
    Kit::Label(root, "TXT_Tagline", Centre, {0, 10}, {1200, 70}, 44, Kit::Cyan, TextAlign::Center,
               "The drink that glows in the dark");
    Button& sponsor = Kit::PillButton(root, "BTN_Sponsor", Centre, {0, -160}, {420, 110}, Kit::Cyan, "Learn more");
    Button& close = Kit::PillButton(root, "BTN_Close", {1, 1}, {-170, -70}, {240, 90}, Kit::Text, "Close", true);

    GameObject& barBack = Kit::Child(root, "IMG_ProgressBack");
    Kit::Rect(barBack, {0.5f, 0}, {0, 90}, {1400, 16});
    auto& back = barBack.AddComponent<Image>();
    back.shape = SpriteShape::RoundedRect;
    // Half the bar's height of 16, which makes the ends fully round. The fill uses the same radius
    // so that both outlines match.
    back.params.cornerRadius = 8;
    back.color = Kit::Text.WithAlpha(0.15f);
    back.raycastTarget = false;
    GameObject& barFill = Kit::Child(barBack, "IMG_Progress");
    Kit::Fill(barFill);
    auto& bar = barFill.AddComponent<Image>();
    bar.shape = SpriteShape::RoundedRect;
    bar.params.cornerRadius = 8;
    bar.color = Kit::Cyan;
    bar.fillMethod = ImageFillMethod::Horizontal;
    // Starts empty. The amount is the share of the width that is drawn, so 0.5 would show 700 of
    // the 1400 units.
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    TextLabel& countdown = Kit::Label(root, "TXT_Countdown", {0.5f, 0}, {0, 150}, {900, 60}, 38, Kit::Text);

    auto& card = root.AddComponent<RewardedAdsSponsorCard>();
    card.countdownLabel = countdown.SelfRef<TextLabel>();
    // PillButton returns only the Button, so its caption has to be looked up among the children.
    // The result is dereferenced at once, so the pill must contain a TextLabel.
    card.closeLabel = close.gameObject().GetComponentInChildren<TextLabel>()->SelfRef<TextLabel>();
    card.progressBar = bar.SelfRef<Image>();
    card.closeButton = close.SelfRef<Button>();
    card.sponsorButton = sponsor.SelfRef<Button>();
    auto& modal = root.AddComponent<UiModal>();
    // Closing is left to the cancel key, and submit goes to the sponsor button; in Dialog1Choose
    // one button takes both.
    modal.submitButton = sponsor.SelfRef<Button>();
    modal.cancelButton = close.SelfRef<Button>();
}

}  // namespace

// Most paths come from constants of DialogManager and the last from the sponsor card class, so a
// changed constant applies here too. The string beside each builder names the template.
void RegisterDialogPrefabs(Resources& resources) {
    resources.AddPrefab(DialogManager::Dialog2ChoosePath, {"GO_Dialog2Choose", BuildDialog2Choose});
    resources.AddPrefab(DialogManager::Dialog1ChoosePath, {"GO_Dialog1Choose", BuildDialog1Choose});
    resources.AddPrefab(DialogManager::TipsMessagePath, {"GO_TipsMessage", BuildTipsMessage});
    resources.AddPrefab(DialogManager::LoadingModalPath, {"GO_LoadingModal", BuildLoadingModal});
    resources.AddPrefab(RewardedAdsSponsorCard::PrefabPath, {"GO_SponsorCard", BuildSponsorCard});
}

}  // namespace lumen
