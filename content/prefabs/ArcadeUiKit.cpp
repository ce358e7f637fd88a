/*
 * Assembles interface objects and their animations from a few small steps. Child creates an
 * object, Rect or Fill places it, and Label, GlowPanel and PillButton add the visible components
 * on top of that. Sequence creates a feedback sequence on a child object, and the Add functions
 * append steps to it without playing it. The order of calls matters, since siblings created later
 * are drawn over earlier ones. Steps hold Ref handles to their targets and look them up again when
 * they run.
 */
#include "content/prefabs/ArcadeUiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/DestroyStep.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/ui/menus/ButtonHighlight.h"

namespace lumen {

GameObject& ArcadeUiKit::Child(GameObject& parent, const char* name) { return parent.scene().CreateObject(name, &parent); }

// Reuses an existing RectTransform, so it may be called again to move an object. As both anchors
// coincide, sizeDelta is the full size rather than a difference from the parent's.
RectTransform& ArcadeUiKit::Rect(GameObject& go, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) rt = &go.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return *rt;
}

// Stretches with no margin; callers that want one set the offsets afterwards, as GlowPanel does
// for its halo.
RectTransform& ArcadeUiKit::Fill(GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) rt = &go.AddComponent<RectTransform>();
    rt->StretchToParent();
    return *rt;
}

// The box is placed by its centre whatever the text alignment. A caller that wants to position the
// left edge changes the pivot afterwards and then sets the position again.
TextLabel& ArcadeUiKit::Label(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize,
                              Color color, TextAlign align, const std::string& text) {
    GameObject& go = Child(parent, name);
    Rect(go, anchor, pos, size);
    auto& label = go.AddComponent<TextLabel>();
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    label.verticalAlign = TextVerticalAlign::Middle;
    label.text = text;
    return label;
}

// Adds three children to `go` in drawing order: halo, body, rim. Call it before adding content to
// `go`, or the panel will cover that content. The returned component sits on the body child, not
// on `go` itself.
TranslucentPanel& ArcadeUiKit::GlowPanel(GameObject& go, Color glow, float cornerRadius) {
    // Halo and rim are siblings drawn before the panel's children, so text stays on top.
    GameObject& halo = Child(go, "IMG_Halo");
    RectTransform& haloRect = Fill(halo);
    // Grows the halo by 18 on all four sides, so a 760 x 150 panel gets one of 796 x 186. The
    // corner radius below grows by the same 18 to keep the curves parallel.
    haloRect.SetOffsetMin({-18, -18});
    haloRect.SetOffsetMax({18, 18});
    auto& haloImage = halo.AddComponent<Image>();
    haloImage.shape = SpriteShape::RoundedRect;
    haloImage.params.cornerRadius = cornerRadius + 18;
    haloImage.params.softness = 22;
    haloImage.blend = BlendMode::Additive;
    haloImage.color = glow.WithAlpha(0.22f);
    haloImage.raycastTarget = false;

    GameObject& body = Child(go, "IMG_Panel");
    Fill(body);
    auto& panel = body.AddComponent<TranslucentPanel>();
    panel.color = Panel;
    panel.params.cornerRadius = cornerRadius;

    GameObject& rim = Child(go, "IMG_Rim");
    Fill(rim);
    auto& rimImage = rim.AddComponent<Image>();
    rimImage.shape = SpriteShape::RoundedRect;
    rimImage.params.cornerRadius = cornerRadius;
    // A thickness turns the filled shape into an outline, so the body shows through.
    rimImage.params.thickness = 3;
    rimImage.color = glow.WithAlpha(0.9f);
    // Halo and rim are decoration and opt out of pointer hits; the body keeps its component's
    // default.
    rimImage.raycastTarget = false;
    return panel;
}

Button& ArcadeUiKit::PillButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color colour,
                                const std::string& text, bool outlined) {
    GameObject& go = Child(parent, name);
    Rect(go, anchor, pos, size);
    auto& fill = go.AddComponent<Image>();
    fill.shape = SpriteShape::RoundedRect;
    // Half the height as radius makes the ends full semicircles: 50 for a button 100 high.
    fill.params.cornerRadius = size.y * 0.5f;
    if (outlined) {
        fill.params.thickness = 4;
        fill.color = colour;
    } else {
        fill.color = colour;
    }
    GameObject& glow = Child(go, "IMG_Glow");
    RectTransform& glowRect = Fill(glow);
    glowRect.SetOffsetMin({-10, -10});
    glowRect.SetOffsetMax({10, 10});
    auto& glowImage = glow.AddComponent<Image>();
    glowImage.shape = SpriteShape::RoundedRect;
    // Follows the glow's 10-unit margin, as the halo radius does in GlowPanel.
    glowImage.params.cornerRadius = size.y * 0.5f + 10;
    glowImage.params.softness = 14;
    glowImage.blend = BlendMode::Additive;
    glowImage.color = colour.WithAlpha(outlined ? 0.12f : 0.25f);
    glowImage.raycastTarget = false;

    auto& button = go.AddComponent<Button>();
    button.targetGraphic = fill.SelfRef<Graphic>();
    // Added after the glow so that the text is drawn over it. The font is 0.4 of the height, 40
    // for a button 100 high. Dark ink reads on the solid fill, while the clear middle of an
    // outlined button needs the bright colour.
    Label(go, "TXT_Label", {0.5f, 0.5f}, {0, 0}, size, size.y * 0.4f, outlined ? Text : Ink, TextAlign::Center, text);
    AddHighlight(button);
    return button;
}

// Needs a button already attached to its object. Real time keeps the response working while game
// time is stopped.
void ArcadeUiKit::AddHighlight(Button& button) {
    GameObject& go = button.gameObject();
    auto& highlight = go.AddComponent<ButtonHighlight>();
    FeedbackSequence& enter = Sequence(go, "FB_Highlight", TimeBase::Real);
    // The curve is named because AddScale's default, OutBack, overshoots its end value; the 0
    // before it is the delay.
    AddScale(enter, go, 1.0f, 1.06f, 0.12f, 0, Ease::OutCubic);
    FeedbackSequence& exit = Sequence(go, "FB_HighlightExit", TimeBase::Real);
    // Starts at the 1.06 where the enter sequence ends, so change the two numbers together or the
    // button jumps.
    AddScale(exit, go, 1.06f, 1.0f, 0.12f, 0, Ease::OutCubic);
    highlight.onHighlightFeedbacks = enter.SelfRef<FeedbackSequence>();
    highlight.onHighlightExitFeedbacks = exit.SelfRef<FeedbackSequence>();
}

FeedbackSequence& ArcadeUiKit::Sequence(GameObject& owner, const char* name, TimeBase base) {
    GameObject& go = Child(owner, name);
    auto& seq = go.AddComponent<FeedbackSequence>();
    seq.timeBase = base;
    return seq;
}

// Curve value 0 maps to `from` and 1 to `to`, so passing 1 and 0 fades out. The `from` value is
// fixed here, not read from the group when the step starts.
void ArcadeUiKit::AddFade(FeedbackSequence& seq, CanvasGroup& group, float from, float to, float seconds, float delay,
                          Ease ease) {
    auto& step = seq.AddStep<FloatPropertyStep>();
    step.label = "Fade";
    step.initialDelay = delay;
    step.duration = seconds;
    step.curve = AnimationCurve::FromEase(ease);
    step.remapZero = from;
    step.remapOne = to;
    Ref<CanvasGroup> target = group.SelfRef<CanvasGroup>();
    // Captures a handle rather than the reference, because the group may be destroyed while the
    // sequence still runs; the setter then does nothing.
    step.setter = [target](float v) {
        if (CanvasGroup* g = target.Get()) g->alpha = v;
    };
}

void ArcadeUiKit::AddScale(FeedbackSequence& seq, GameObject& target, float from, float to, float seconds, float delay,
                           Ease ease) {
    auto& step = seq.AddStep<FloatPropertyStep>();
    step.label = "Scale";
    step.initialDelay = delay;
    step.duration = seconds;
    step.curve = AnimationCurve::FromEase(ease);
    step.remapZero = from;
    step.remapOne = to;
    Ref<GameObject> ref = target.ref();
    step.setter = [ref](float v) {
        // Replaces the whole scale with the same factor on both axes, so a different scale set on
        // the object earlier is lost.
        if (GameObject* go = ref.Get()) go->transform().localScale = {v, v};
    };
}

// With no delay and 0.4 seconds, pointers are released at 0, the fade runs from 0 to 0.4 and the
// object is destroyed at 0.4. A delay of 1 shifts these to 1, 1 to 1.4, and 1.4. The fade starts
// from full opacity, so the group should be fully shown by then.
void ArcadeUiKit::AddFadeOutAndDestroy(FeedbackSequence& seq, CanvasGroup& group, GameObject& root, float seconds,
                                       float delay) {
    Ref<CanvasGroup> target = group.SelfRef<CanvasGroup>();
    // Runs as the fade begins, since a group that is still fading would otherwise go on catching
    // presses meant for what lies beneath.
    auto& release = seq.AddStep<CallbackStep>([target] {
        if (CanvasGroup* g = target.Get()) {
            g->interactable = false;
            g->blocksRaycasts = false;
        }
    });
    release.label = "Release pointers";
    release.initialDelay = delay;
    AddFade(seq, group, 1.0f, 0.0f, seconds, delay, Ease::InCubic);
    auto& destroy = seq.AddStep<DestroyStep>(root.ref());
    destroy.label = "Destroy";
    // The delay includes the fade's length; with `delay` alone the object would vanish before the
    // fade was seen. In the toast the sequence is itself a child of `root`, so this step belongs
    // at the end.
    destroy.initialDelay = delay + seconds;
}

}  // namespace lumen
