/*
 * Builds the player's controls as object trees: a canvas, a joystick panel and an overlay with the
 * clock and the menu button. Both larger builders take the given canvas, or make one first, and
 * then assemble everything inside one scene build. They create the objects, set their authored
 * fields, and last of all hand pointers to the parts to the JoystickUI or ControllerUI at the root
 * of the tree. Each root has a CanvasGroup whose alpha is driven by a show and a hide sequence
 * made by GroupFade.
 */
#include "content/prefabs/HudPrefabs.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/player/ControllerUI.h"
#include "game/player/JoystickUI.h"
#include "game/player/KeyboardSteering.h"
#include "game/player/TouchFollowerJoystick.h"

namespace lumen {
namespace {

GameObject& Node(Scene& scene, const char* name, GameObject* parent) { return scene.CreateObject(name, parent); }

RectTransform& Stretch(GameObject& go) {
    auto& rt = go.AddComponent<RectTransform>();
    rt.StretchToParent();
    return rt;
}

// Both anchors sit on one point, so sizeDelta is the real size and position is the offset of the
// centre from that point. Anchor {0, 1} with {96, -78} puts the centre 96 right of and 78 below
// the top left corner.
RectTransform& Fixed(GameObject& go, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

/// A disc image that lets pointers through (the joystick reads what the UI leaves).
Image& Disc(GameObject& go, SpriteShape shape, Color color, float thickness = 0) {
    auto& img = go.AddComponent<Image>();
    img.shape = shape;
    img.params.thickness = thickness;
    img.color = color;
    img.raycastTarget = false;
    return img;
}

/// Fades `group` to `to` over `seconds` of real time. A group that `takesPointers` blocks
/// raycasts from the start of a fade in and stops at the end of a fade out, so a hidden
/// overlay's button cannot be pressed.
FeedbackSequence& GroupFade(Scene& scene, const char* name, GameObject& parent, CanvasGroup& group, float to,
                            float seconds, bool takesPointers) {
    // The step lambdas keep a plain reference to the group, so it must live as long as the
    // sequence. Both callers ensure this by passing the object that holds the group as the parent.
    auto& fb = Node(scene, name, &parent).AddComponent<FeedbackSequence>();
    fb.timeBase = TimeBase::Real;  // the pause menu freezes game time
    const bool showing = to > 0;
    if (showing && takesPointers) fb.AddStep<CallbackStep>([&group] { group.blocksRaycasts = true; });
    auto& fade = fb.AddStep<FloatPropertyStep>();
    fade.getter = [&group] { return group.alpha; };
    fade.setter = [&group](float a) { group.alpha = a; };
    fade.duration = seconds;
    // With the targets used here a show runs alpha from 0 to 1 and a hide runs it from 1 to 0.
    fade.remapZero = showing ? 0.0f : 1.0f;
    fade.remapOne = to;
    fade.curve = AnimationCurve::FromEase(Ease::OutSine);
    // The delay equals the fade's length, so with a 0.2 second hide the group lets go of the
    // pointers at 0.2 seconds, when alpha reaches 0.
    if (!showing && takesPointers)
        fb.AddStep<CallbackStep>([&group] { group.blocksRaycasts = false; }).initialDelay = seconds;
    return fb;
}

template <class Fn>
GameObject& BuildInScene(Scene& scene, Fn&& fn) {
    // Carries the object made by `fn` out of the build callback. The pointer is dereferenced right
    // after Build, so this relies on the callback having run by the time Build returns.
    GameObject* root = nullptr;
    scene.Build([&](Scene& s) { root = &fn(s); });
    return *root;
}

const Color Frost{0.1f, 0.15f, 0.3f, 0.34f};

}  // namespace

GameObject& BuildControlsCanvas(Scene& scene) {
    return BuildInScene(scene, [](Scene& s) -> GameObject& {
        GameObject& go = s.CreateObject("Canvas_Controls");
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = 10;
        return go;
    });
}

GameObject& BuildJoystickPanel(Scene& scene, GameObject* canvas) {
    // A canvas made here goes through its own scene build, which ends before the panel's build
    // starts, so the parent exists by then.
    GameObject& parent = canvas ? *canvas : BuildControlsCanvas(scene);
    return BuildInScene(scene, [&parent](Scene& s) -> GameObject& {
        GameObject& panel = Node(s, "GO_Joystick_Panel", &parent);
        Stretch(panel);
        auto& group = panel.AddComponent<CanvasGroup>();
        group.blocksRaycasts = false;  // nothing here takes pointers; the joystick reads the rest
        auto& ui = panel.AddComponent<JoystickUI>();
        panel.AddComponent<KeyboardSteering>();

        GameObject& stickGo = Node(s, "GO_Joystick", &panel);
        Stretch(stickGo);
        auto& stick = stickGo.AddComponent<TouchFollowerJoystick>();

        // Resting place on the lower right, kept at the same distance from the right edge on
        // wider screens; side 1 mirrors it to the lower left.
        GameObject& holder = Node(s, "KnobAndBackground", &stickGo);
        // The anchor is the lower right corner, so the centre rests 330 left of the right edge and
        // 280 above the bottom at any canvas width. Base and knob are both children of this holder
        // and move with it.
        RectTransform& holderRt = Fixed(holder, {1, 0}, {-330, 280}, {240, 240});

        GameObject& baseGo = Node(s, "IMG_Joystick_Background", &holder);
        Fixed(baseGo, {0.5f, 0.5f}, {}, {240, 240});
        auto& baseGroup = baseGo.AddComponent<CanvasGroup>();
        baseGroup.alpha = 0.9f;
        auto& frost = baseGo.AddComponent<TranslucentPanel>();
        frost.shape = SpriteShape::Circle;
        frost.color = Frost;
        frost.raycastTarget = false;
        GameObject& ringGo = Node(s, "IMG_Joystick_Ring", &baseGo);
        Stretch(ringGo);
        Disc(ringGo, SpriteShape::Ring, {1, 1, 1, 0.75f}, 5);

        GameObject& knobGo = Node(s, "IMG_Joystick_Knob", &holder);
        Fixed(knobGo, {0.5f, 0.5f}, {}, {104, 104});
        auto& knobGroup = knobGo.AddComponent<CanvasGroup>();
        knobGroup.alpha = 0.6f;
        GameObject& haloGo = Node(s, "IMG_Joystick_Knob_Glow", &knobGo);
        // The glow is wider than the 104 knob and reaches 33 beyond it on each side. It is created
        // before the cap, so the cap is drawn over it.
        Fixed(haloGo, {0.5f, 0.5f}, {}, {170, 170});
        Disc(haloGo, SpriteShape::Glow, {0.7f, 0.85f, 1, 0.55f}).blend = BlendMode::Additive;
        GameObject& capGo = Node(s, "IMG_Joystick_Knob_Cap", &knobGo);
        Stretch(capGo);
        Disc(capGo, SpriteShape::Circle, {1, 1, 1, 0.92f});

        // Base and knob have separate groups, so the stick can change the knob's opacity, 0.6 at
        // rest and 1 when pressed, without touching the base.
        stick.KnobGroup = &knobGroup;
        stick.BackgroundGroup = &baseGroup;
        stick.maxRange = 110;
        stick.knobPressedOpacity = 1;
        stick.InterpolateFollowMovement = true;
        stick.InterpolateFollowMovementSpeed = 0.3f;
        stick.ResetPositionToInitialOnRelease = true;
        stick.BackgroundConstraintPaddingLeft = stick.BackgroundConstraintPaddingRight = 40;
        stick.BackgroundConstraintPaddingTop = stick.BackgroundConstraintPaddingBottom = 40;

        ui.KnobAndBackground = &holderRt;
        ui.joystick = &stick;
        // Passing false keeps both fades to alpha alone. The panel's group therefore never starts
        // to block raycasts, even when fully shown.
        ui.showFeedback = &GroupFade(s, "FB_Joystick_Show", panel, group, 1, 0.25f, false);
        ui.hideFeedback = &GroupFade(s, "FB_Joystick_Hide", panel, group, 0, 0.2f, false);
        return panel;
    });
}

GameObject& BuildControllerOverlay(Scene& scene, GameObject* canvas) {
    GameObject& parent = canvas ? *canvas : BuildControlsCanvas(scene);
    return BuildInScene(scene, [&parent](Scene& s) -> GameObject& {
        GameObject& overlay = Node(s, "GO_Controller_Overlay", &parent);
        Stretch(overlay);
        auto& group = overlay.AddComponent<CanvasGroup>();
        auto& ui = overlay.AddComponent<ControllerUI>();

        // The clock: a frosted pill at the top centre with both labels on it (only the mode's
        // own label ever becomes visible).
        GameObject& timer = Node(s, "GO_Timer", &overlay);
        Fixed(timer, {0.5f, 1}, {0, -78}, {250, 92});
        auto& pill = timer.AddComponent<TranslucentPanel>();
        pill.shape = SpriteShape::RoundedRect;
        pill.params.cornerRadius = 46;
        pill.color = Frost;
        pill.raycastTarget = false;

        // Makes one clock label. Font size and wrapping must be set before the measurement below,
        // since the preferred size depends on them.
        auto label = [&s, &timer](const char* name) -> TextLabel& {
            GameObject& go = Node(s, name, &timer);
            auto& rt = go.AddComponent<RectTransform>();
            rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
            auto& text = go.AddComponent<TextLabel>();
            text.fontSize = 60;
            text.color = {1, 1, 1, 0.96f};
            text.wrap = false;
            text.verticalAlign = TextVerticalAlign::Middle;
            // A box just wide enough for the widest reading keeps the clock centred on the pill
            // whether it is aligned left or right.
            text.text = "0:00.0";
            // Adds 6 units of slack to the measured width and keeps the result between 120 and
            // 230, inside the 250 pill. A measured 180 gives 186, while 240 would give 246 and is
            // cut to 230. The sample text is cleared afterwards, so the label starts empty.
            const float width = std::clamp(text.PreferredSize().x + 6, 120.0f, 230.0f);
            text.text.clear();
            rt.sizeDelta = {width, 80};
            return text;
        };
        TextLabel& countdown = label("TXT_Countdown");
        TextLabel& countup = label("TXT_Countup");

        GameObject& clockGo = Node(s, "FB_Clock", &overlay);
        auto& clock = clockGo.AddComponent<FeedbackSequence>();
        clock.timeBase = TimeBase::Game;  // the clock stops while the game is paused
        auto& count = clock.AddStep<CountToStep>();
        count.to = 0;

        // The menu button: a frosted disc with the pause icon, top left.
        GameObject& btnGo = Node(s, "BTN_Menu", &overlay);
        // The offset of -78 matches the timer's, so button and clock share one centre line.
        Fixed(btnGo, {0, 1}, {96, -78}, {112, 112});
        // raycastTarget is not cleared here as it is on the pill. The ring and icon above let
        // pointers through, so a press lands on this disc.
        auto& disc = btnGo.AddComponent<TranslucentPanel>();
        disc.shape = SpriteShape::Circle;
        disc.color = Frost;
        auto& button = btnGo.AddComponent<Button>();
        button.navigable = false;  // arrows steer during play; Escape or Start pauses
        button.colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1};
        button.colors.pressedColor = {0.7f, 0.7f, 0.75f, 1};
        GameObject& ringGo = Node(s, "IMG_Menu_Ring", &btnGo);
        Stretch(ringGo);
        Disc(ringGo, SpriteShape::Ring, {1, 1, 1, 0.55f}, 3);
        GameObject& iconGo = Node(s, "IMG_Pause_Icon", &btnGo);
        Fixed(iconGo, {0.5f, 0.5f}, {}, {52, 52});
        auto& icon = Disc(iconGo, SpriteShape::Icon, {1, 1, 1, 0.95f});
        icon.icon = SpriteIcon::Pause;

        ui.countdownLabel = &countdown;
        ui.countupLabel = &countup;
        ui.timeLabelFeedback = &clock;
        ui.menuBtn = &button;
        // The overlay holds a button, so these fades also switch the group's raycasts, unlike the
        // joystick's.
        ui.showFeedbacks = &GroupFade(s, "FB_Overlay_Show", overlay, group, 1, 0.25f, true);
        ui.hideFeedbacks = &GroupFade(s, "FB_Overlay_Hide", overlay, group, 0, 0.2f, true);
        return overlay;
    });
}

}  // namespace lumen
