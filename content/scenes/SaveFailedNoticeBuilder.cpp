/*
 * Builds the bar that reports a failed save, on its own canvas, and hands its group and label to
 * the SaveFailedNotice component that drives them.
 */
#include "content/scenes/SaveFailedNoticeBuilder.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/ui/SaveFailedNotice.h"

namespace lumen {

namespace {

void Build(GameObject& root) {
    using Kit = ArcadeUiKit;
    root.AddComponent<Canvas>().sortingOrder = 150;  // above the scene transitions' cover
    GameObject& bar = Kit::Child(root, "Bar");
    Kit::Rect(bar, {0.5f, 1}, {0, -36}, {880, 84}, {0.5f, 1});
    auto& group = bar.AddComponent<CanvasGroup>();
    // The bar exists from the start but stays invisible until its alpha is raised, so showing it
    // needs no new objects.
    group.alpha = 0;
    group.blocksRaycasts = false;  // shown during play: never in the way of the thumb
    group.interactable = false;
    Kit::GlowPanel(bar, Kit::Magenta, 30);
    TextLabel& label = Kit::Label(bar, "TXT_Message", {0.5f, 0.5f}, {0, 0}, {840, 60}, 34, Kit::Text);
    auto& notice = root.AddComponent<SaveFailedNotice>();
    notice.group = group.SelfRef<CanvasGroup>();
    notice.label = label.SelfRef<TextLabel>();
}

}  // namespace

// Instantiate creates the root and runs Build on it; the returned object belongs to the given
// scene, so it lasts as long as that scene does.
GameObject& BuildSaveFailedNotice(Scene& scene) { return scene.Instantiate(Prefab{"GO_SaveFailedNotice", Build}); }

}  // namespace lumen
