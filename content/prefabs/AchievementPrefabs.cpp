/*
 * Builds the templates for achievement popups and registers them under the paths held by their
 * component classes. One builder makes a container spanning the canvas; the other makes a single
 * toast with panel, star badge, two text lines and a show sequence. The toast's component receives
 * references to those parts, and nothing here fills in the texts or starts the sequence.
 */
#include "content/prefabs/AchievementPrefabs.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/feedback/PauseStep.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/achievements/AchivementDisplayItem.h"
#include "game/achievements/AchivementDisplayer.h"

namespace lumen {
namespace {

using Kit = ArcadeUiKit;
// In canvas units. The badge and label positions in BuildToast are plain numbers chosen against
// this size, so a resize means moving them as well.
constexpr Vec2 ToastSize{760, 150};
constexpr float ToastSeconds = 3.0f;  ///< fully shown, between fading in and out

void BuildDisplayer(GameObject& root) {
    // Spans the canvas below a top margin; toasts hang from its top edge, one under another.
    // The margin clears the level's clock and its buttons, which take the top 124 units.
    RectTransform& rect = Kit::Fill(root);
    rect.SetOffsetMax({0, -150});
    root.AddComponent<AchivementDisplayer>();
}

void BuildToast(GameObject& root) {
    // Anchor and pivot are both top centre, so position {0, 0} puts the toast's top edge on its
    // parent's top edge.
    Kit::Rect(root, {0.5f, 1}, {0, 0}, ToastSize, {0.5f, 1});
    auto& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;  // shown during play: never in the way of the thumb
    // Comes before the badge and labels so that they are drawn over the panel.
    TranslucentPanel& panel = Kit::GlowPanel(root, Kit::Gold, 40);

    GameObject& badge = Kit::Child(root, "IMG_Badge");
    // Centred 85 from the left edge and 96 wide, the badge spans 37 to 133, which leaves a gap of
    // 27 before the text at 160.
    Kit::Rect(badge, {0, 0.5f}, {85, 0}, {96, 96});
    auto& star = badge.AddComponent<Image>();
    star.shape = SpriteShape::Star;
    star.params.sides = 5;
    star.params.innerRatio = 0.5f;
    star.color = Kit::Gold;
    star.raycastTarget = false;
    GameObject& glow = Kit::Child(badge, "IMG_Glow");
    // At 170 the glow is taller than the 150-unit toast and spills 10 units past it above and
    // below.
    Kit::Rect(glow, {0.5f, 0.5f}, {0, 0}, {170, 170});
    auto& glowImage = glow.AddComponent<Image>();
    glowImage.shape = SpriteShape::Glow;
    glowImage.blend = BlendMode::Additive;
    glowImage.color = Kit::Gold.WithAlpha(0.4f);
    glowImage.raycastTarget = false;

    TextLabel& title = Kit::Label(root, "TXT_Title", {0, 0.5f}, {0, 0}, {560, 46}, 32, Kit::Gold, TextAlign::Left);
    // Label leaves the pivot in the centre. Moving it to the left edge makes x = 160 the start of
    // the text; with a width of 560 the box ends at 720 of the toast's 760.
    title.gameObject().GetComponent<RectTransform>()->pivot = {0, 0.5f};
    title.gameObject().GetComponent<RectTransform>()->anchoredPosition = {160, 28};
    TextLabel& description = Kit::Label(root, "TXT_Description", {0, 0.5f}, {0, 0}, {560, 60}, 44, Kit::Text,
                                        TextAlign::Left);
    description.gameObject().GetComponent<RectTransform>()->pivot = {0, 0.5f};
    description.gameObject().GetComponent<RectTransform>()->anchoredPosition = {160, -22};

    // Real time: an unlock during a pause still comes and goes.
    FeedbackSequence& show = Kit::Sequence(root, "FB_Show", TimeBase::Real);
    Kit::AddFade(show, group, 0, 1, 0.3f);
    Kit::AddScale(show, root, 0.85f, 1.0f, 0.4f);
    // The 0.4 covers the scale step above, the longer of the two opening steps, so change both
    // together. With the closing fade a toast lasts 0.4 + 3 + 0.4 = 3.8 seconds.
    show.AddStep<PauseStep>(0.4f + ToastSeconds).label = "Shown";
    Kit::AddFadeOutAndDestroy(show, group, root, 0.4f);

    auto& item = root.AddComponent<AchivementDisplayItem>();
    item.Title = title.SelfRef<TextLabel>();
    item.Description = description.SelfRef<TextLabel>();
    // This is the frosted body returned by GlowPanel; the halo and rim are separate images that
    // the item gets no reference to.
    item.background = panel.SelfRef<TranslucentPanel>();
    item.showFeedback = show.SelfRef<FeedbackSequence>();
}

}  // namespace

void RegisterAchievementPrefabs(Resources& resources) {
    resources.AddPrefab(AchivementDisplayer::PrefabPath, {"GO_AchivementDisplayer", BuildDisplayer});
    resources.AddPrefab(AchivementDisplayItem::PrefabPath, {"GO_AchivementDisplayItem", BuildToast});
}

}  // namespace lumen
