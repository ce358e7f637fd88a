/*
 * Builds the full-screen cover that hides a scene change, with three sequences that animate its
 * one CanvasGroup: fadeIn closes the cover, fadeOut opens it and flash blinks it. The cover starts
 * opaque, and PlayOnStart on the fadeOut object reveals the scene without a call from outside. As
 * all three write the same alpha, they are meant to run one at a time.
 */
#include "content/scenes/SceneTransitionBuilder.h"

#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/timing/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneTransition.h"

namespace lumen {
namespace {

Ref<FeedbackSequence> FadeSequence(Scene& scene, GameObject& parent, const char* name, CanvasGroup& group,
                                   float from, float to, float seconds) {
    GameObject& go = scene.CreateObject(name, &parent);
    auto& seq = go.AddComponent<FeedbackSequence>();
    seq.timeBase = TimeBase::Real;  // transitions run whatever the game's time scale
    auto& step = seq.AddStep<FloatPropertyStep>();
    step.duration = seconds;
    step.curve = AnimationCurve::FromKeys({{0, from}, {1, to}}, AnimationCurve::Interpolation::Smooth);
    // Remapping 0 to 0 and 1 to 1 passes the curve through unchanged, so its from and to values
    // are the alphas themselves.
    step.remapZero = 0;
    step.remapOne = 1;
    step.setter = [g = group.SelfRef<CanvasGroup>()](float alpha) {
        if (CanvasGroup* cg = g.Get()) {
            cg->alpha = alpha;
            // The cover blocks taps while it can be seen and releases them at an alpha of 0.01 or
            // less; otherwise an invisible cover would keep swallowing input.
            cg->blocksRaycasts = alpha > 0.01f;
        }
    };
    return seq.SelfRef<FeedbackSequence>();
}

}  // namespace

GameObject& BuildSceneTransition(Scene& scene) {
    GameObject& root = scene.CreateObject("SceneTransition");
    GameObject& canvasObject = scene.CreateObject("Canvas", &root);
    canvasObject.AddComponent<Canvas>().sortingOrder = 100;
    auto& group = canvasObject.AddComponent<CanvasGroup>();
    group.alpha = 1;  // scenes open covered and reveal themselves
    GameObject& cover = scene.CreateObject("IMG_Cover", &canvasObject);
    cover.AddComponent<RectTransform>().StretchToParent();
    auto& image = cover.AddComponent<Image>();
    image.color = Color(0.02f, 0.03f, 0.07f, 1);

    auto& transition = root.AddComponent<SceneTransition>();
    transition.fadeIn = FadeSequence(scene, root, "FB_FadeIn", group, 0, 1, 0.35f);
    transition.fadeOut = FadeSequence(scene, root, "FB_FadeOut", group, 1, 0, 0.45f);
    // Jumps straight to 0.85 and fades to 0, so it leaves the scene uncovered.
    transition.flash = FadeSequence(scene, root, "FB_Flash", group, 0.85f, 0, 0.3f);
    if (FeedbackSequence* reveal = transition.fadeOut.Get()) reveal->gameObject().AddComponent<PlayOnStart>();
    return root;
}

}  // namespace lumen
