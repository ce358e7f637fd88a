/*
 * Builds the in-game interface as object trees: a HUD canvas with score, pause menu, resume
 * countdown and level card, and two result screens offered as prefabs. Small helpers place labels,
 * shapes, icons and buttons, and the builders store references to them in the UI component on each
 * root. Motion is authored as feedback sequences that fade a CanvasGroup, scale a panel, count a
 * number or raise a game event. BuildInGameHud looks its prefabs up in Resources, so registration
 * has to come first for registered ones to be used; only the result screens have a built-in
 * fallback.
 */
#include "content/prefabs/InGameUiPrefabs.h"

#include <functional>
#include <string>

#include "content/prefabs/ArcadeUiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/feedback/PauseStep.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/achievements/AchivementDisplayer.h"
#include "game/theme/MyGameEventStep.h"
#include "game/ui/ingame/BadgeRow.h"
#include "game/ui/ingame/CheckBox.h"
#include "game/ui/ingame/GoalsTab.h"
#include "game/ui/ingame/InGameUIManager.h"
#include "game/ui/ingame/LevelCompleteUI.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "game/ui/ingame/LevelShowup.h"
#include "game/ui/ingame/OptionsMenu.h"
#include "game/ui/ingame/ResumeCountDownUI.h"
#include "game/ui/ingame/ScoreUI.h"
#include "game/ui/ingame/SettingsTab.h"
#include "game/ui/ingame/SurvivalTab.h"
#include "game/ui/ingame/ToggleIndicator.h"

namespace lumen {
namespace {

using K = ArcadeUiKit;

// Anchors are fractions of the parent with y pointing up, so offsets from Top are negative and
// offsets from Bottom are positive when they lead into the parent.
constexpr Vec2 Centre{0.5f, 0.5f};
constexpr Vec2 Top{0.5f, 1.0f};
constexpr Vec2 Bottom{0.5f, 0.0f};
constexpr float ShowSeconds = 0.25f;
constexpr float HideSeconds = 0.2f;

// ---- pieces ---------------------------------------------------------------------------------

/// A label that shrinks its text (down to half size) rather than spill out of its box.
TextLabel& Text(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, Color color,
                TextAlign align = TextAlign::Center, const std::string& text = "") {
    // Wrapping is off so that a long string stays on one line and shrinks instead. The given size
    // becomes the upper limit: a label of 84 may go down to 42.
    TextLabel& label = K::Label(parent, name, anchor, pos, size, fontSize, color, align, text);
    label.wrap = false;
    label.autoSize = true;
    label.maxFontSize = fontSize;
    label.minFontSize = fontSize * 0.5f;
    return label;
}

// Raycasts are off because these shapes decorate buttons and panels, and a press on them has to
// reach the graphic beneath. The image is returned so that the caller can set its shape
// parameters.
Image& Shape(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, SpriteShape shape, Color color) {
    GameObject& go = K::Child(parent, name);
    K::Rect(go, anchor, pos, size);
    auto& image = go.AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Each value needs its own case in AddGlyph. The switch there has no default, so a value without a
// case would give an empty icon object.
enum class Glyph { Home, Levels, Restart, Play, Video, Star, Spawner, Clock };

/// An icon composed from the procedural shapes, centred on `pos`, about `size` across.
void AddGlyph(GameObject& parent, Glyph glyph, Vec2 anchor, Vec2 pos, float size, Color color) {
    // The parts are children of one holder and are sized as fractions of `size`, so the same icon
    // works at 40 in the score pill and at about 52 in a round button.
    GameObject& go = K::Child(parent, "IMG_Icon");
    K::Rect(go, anchor, pos, {size, size});
    const float s = size;
    switch (glyph) {
        case Glyph::Home: {
            // A roof over a square body, drawn as one outline-free house.
            Image& roof = Shape(go, "IMG_Roof", Centre, {0, s * 0.16f}, {s * 1.0f, s * 1.0f}, SpriteShape::Polygon, color);
            roof.params.sides = 3;
            roof.params.cornerRadius = s * 0.04f;
            // For a size of 100 the body spans -47 to -5 vertically and the door below spans -47
            // to -17, so they share a bottom edge. The roof's box is centred at +16 and overlaps
            // the body's top.
            Shape(go, "IMG_Body", Centre, {0, -s * 0.26f}, {s * 0.6f, s * 0.42f}, SpriteShape::RoundedRect, color)
                .params.cornerRadius = s * 0.04f;
            // Drawn last and in the panel colour, so that the door looks like an opening in the
            // house.
            Shape(go, "IMG_Door", Centre, {0, -s * 0.32f}, {s * 0.18f, s * 0.3f}, SpriteShape::RoundedRect, K::Panel);
            break;
        }
        case Glyph::Levels:
            for (int i = 0; i < 4; ++i) {
                // Odd indices go right and the first two go up, giving top left, top right, bottom
                // left, bottom right. Cells of 0.36 centred at 0.22 run from 0.04 to 0.40, which
                // leaves a gap of 0.08 of the size between them.
                const Vec2 p{(i % 2 ? 1.0f : -1.0f) * s * 0.22f, (i < 2 ? 1.0f : -1.0f) * s * 0.22f};
                Shape(go, "IMG_Cell", Centre, p, {s * 0.36f, s * 0.36f}, SpriteShape::RoundedRect, color)
                    .params.cornerRadius = s * 0.08f;
            }
            break;
        case Glyph::Restart: {
            Image& arc = Shape(go, "IMG_Arc", Centre, {}, {s * 0.86f, s * 0.86f}, SpriteShape::ArcRing, color);
            arc.params.thickness = s * 0.13f;
            arc.params.angle = 60;
            arc.params.arc1 = 50;
            // The arrow head's centre lies about 0.42 of the size from the middle, up and to the
            // right, close to the arc's outer radius of 0.43. Change the arc's size or the head's
            // offset together, or the head leaves the arc.
            Image& head = Shape(go, "IMG_Head", Centre, {s * 0.3f, s * 0.3f}, {s * 0.34f, s * 0.34f},
                                SpriteShape::Polygon, color);
            head.params.sides = 3;
            go.transform().localRotation = 0;
            head.gameObject().transform().localRotation = -30;
            break;
        }
        case Glyph::Play: Shape(go, "IMG_Play", Centre, {}, {s, s}, SpriteShape::Icon, color).icon = SpriteIcon::Play; break;
        case Glyph::Video: {
            Image& frame = Shape(go, "IMG_Frame", Centre, {}, {s, s * 0.72f}, SpriteShape::RoundedRect, color);
            frame.params.cornerRadius = s * 0.14f;
            frame.params.thickness = s * 0.08f;
            Shape(go, "IMG_Play", Centre, {s * 0.03f, 0}, {s * 0.5f, s * 0.5f}, SpriteShape::Icon, color).icon =
                SpriteIcon::Play;
            break;
        }
        case Glyph::Star: Shape(go, "IMG_Star", Centre, {}, {s, s}, SpriteShape::Icon, color).icon = SpriteIcon::Bounty; break;
        case Glyph::Spawner: {
            Shape(go, "IMG_Ring", Centre, {}, {s, s}, SpriteShape::Ring, color).params.thickness = s * 0.12f;
            Shape(go, "IMG_Core", Centre, {}, {s * 0.38f, s * 0.38f}, SpriteShape::Circle, color);
            break;
        }
        case Glyph::Clock: {
            Shape(go, "IMG_Ring", Centre, {}, {s, s}, SpriteShape::Ring, color).params.thickness = s * 0.11f;
            // Both hands start 0.03 of the size behind the centre, so they overlap there and look
            // joined. The longer one ends at 0.31, inside the ring's inner radius of 0.39.
            Shape(go, "IMG_Hand", Centre, {0, s * 0.14f}, {s * 0.1f, s * 0.34f}, SpriteShape::RoundedRect, color);
            Shape(go, "IMG_Hand2", Centre, {s * 0.12f, 0}, {s * 0.3f, s * 0.1f}, SpriteShape::RoundedRect, color);
            break;
        }
    }
}

/// A frosted disc button with a glowing rim and an icon.
Button& RoundButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float diameter, Color color,
                    Glyph glyph) {
    // The frosted disc is the button's body. Rim and icon come from Shape and ignore pointers, so
    // presses on them reach the disc.
    GameObject& go = K::Child(parent, name);
    K::Rect(go, anchor, pos, {diameter, diameter});
    auto& disc = go.AddComponent<TranslucentPanel>();
    disc.shape = SpriteShape::Circle;
    disc.color = K::Panel;
    Shape(go, "IMG_Rim", Centre, {}, {diameter, diameter}, SpriteShape::Ring, color.WithAlpha(0.9f)).params.thickness = 4;
    AddGlyph(go, glyph, Centre, {}, diameter * 0.46f, color);
    auto& button = go.AddComponent<Button>();
    // The state colours tint the disc alone, so the rim and the icon keep the accent colour while
    // the button is pressed.
    button.targetGraphic = disc.SelfRef<Graphic>();
    button.colors.highlightedColor = {1.2f, 1.2f, 1.25f, 1};
    button.colors.pressedColor = {0.7f, 0.7f, 0.75f, 1};
    K::AddHighlight(button);
    return button;
}

/// A pill button with an icon on the left of its label.
Button& PillIconButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                       const std::string& text, Glyph glyph) {
    // Starts from the kit's pill button and moves its label aside to make room for the icon.
    Button& button = K::PillButton(parent, name, anchor, pos, size, color, text);
    GameObject& go = button.gameObject();
    const float icon = size.y * 0.44f;
    // These are distances from the pill's left edge. For a 420 by 112 pill the icon is 49.28 wide
    // and starts at 44.8, so the label runs from 114.08 to 375.2.
    const float iconLeft = size.y * 0.4f, labelLeft = iconLeft + icon + 20, labelRight = size.x - size.y * 0.4f;
    // If the kit's button has no child of this name, the label step is skipped and the icon is
    // still added. A child that is found must have both a RectTransform and a TextLabel, as both
    // pointers are used unchecked.
    if (Transform* label = go.transform().Find("TXT_Label")) {
        auto* rt = label->gameObject().GetComponent<RectTransform>();
        // Half the pill's width is taken off to turn a distance from the left edge into an offset
        // from the centre. In the 420 example the label's middle is at 244.64, which becomes
        // 34.64.
        rt->anchoredPosition = {(labelLeft + labelRight) * 0.5f - size.x * 0.5f, 0};
        rt->sizeDelta = {labelRight - labelLeft, size.y};
        auto* tl = label->gameObject().GetComponent<TextLabel>();
        tl->wrap = false;
        tl->autoSize = true;
        // The font size chosen by the kit becomes the upper limit, so the narrower box can only
        // shrink the text.
        tl->maxFontSize = tl->fontSize;
        tl->minFontSize = tl->fontSize * 0.5f;
    }
    AddGlyph(go, glyph, {0, 0.5f}, {iconLeft + icon * 0.5f, 0}, icon, K::Ink);
    return button;
}

/// A full-screen dark veil that takes the pointers meant for the game beneath.
Image& Veil(GameObject& parent, float alpha) {
    // Callers add the veil before their panel, so the panel and its buttons come later in the tree
    // and lie above it.
    GameObject& go = K::Child(parent, "IMG_Veil");
    K::Fill(go);
    auto& veil = go.AddComponent<Image>();
    veil.color = K::Backdrop.WithAlpha(alpha);
    return veil;
}

/// A hairline between sections.
void Rule(GameObject& parent, Vec2 pos, Vec2 size) {
    // The size decides the direction: {540, 3} gives a horizontal line and {3, 460} a vertical
    // one.
    Shape(parent, "IMG_Rule", Centre, pos, size, SpriteShape::RoundedRect, K::TextDim.WithAlpha(0.25f));
}

/// Sets whether `group` takes pointers, at the moment the step starts.
void AddPointerSwitch(FeedbackSequence& seq, CanvasGroup& group, bool on, float delay = 0) {
    // The step holds a Ref and not a plain pointer, so it does nothing if the group is gone when
    // it fires. Both flags change together, so a group that blocks presses is also one that can be
    // used.
    Ref<CanvasGroup> target = group.SelfRef<CanvasGroup>();
    seq.AddStep<CallbackStep>([target, on] {
        if (CanvasGroup* g = target.Get()) {
            g->interactable = on;
            g->blocksRaycasts = on;
        }
    }).initialDelay = delay;
}

/// A counter on `label` (the first count-to step of its sequence) that shows its start value at
/// once and counts after `pause` seconds.
FeedbackSequence& Counter(GameObject& owner, const char* name, TextLabel& label, float pause, float seconds) {
    // The step order matters: show the start value, wait, then count. Without the first step the
    // label would keep its previous text during the wait. The range of the count is not set here,
    // so the owner has to supply it before playing.
    FeedbackSequence& seq = K::Sequence(owner, name, TimeBase::Real);
    Ref<TextLabel> out = label.SelfRef<TextLabel>();
    auto& first = seq.AddStep<CallbackStep>();
    first.label = "Show start value";
    seq.AddStep<PauseStep>(pause).label = "Wait";
    auto& count = seq.AddStep<CountToStep>();
    count.label = "Count";
    count.duration = seconds;
    count.format = "N0";
    count.rounding = CountToStep::Rounding::Round;
    count.curve = AnimationCurve::FromEase(Ease::OutCubic);
    count.output = [out](const std::string& s) {
        if (TextLabel* l = out.Get()) l->SetText(s);
    };
    // Filled in only now because it needs `count`, which has to be added after the wait. It holds
    // the step by reference, so the count step must stay in the sequence for as long as this
    // callback can run.
    first.callbacks.push_back([out, &count] {
        if (TextLabel* l = out.Get()) l->SetText(count.TextAt(0));
    });
    return seq;
}

/// A row of a stats page: icon, caption on the left, value on the right. Returns the value.
TextLabel& StatRow(GameObject& page, const char* name, float y, Glyph glyph, const std::string& caption,
                   Color valueColor, TextLabel** captionOut = nullptr) {
    // In the 560 wide row the icon spans 6 to 50, the caption 70 to 360 and the value 360 to 560.
    // Caption and value meet exactly, so widening one means narrowing the other.
    GameObject& row = K::Child(page, name);
    K::Rect(row, Centre, {0, y}, {560, 64});
    AddGlyph(row, glyph, {0, 0.5f}, {28, 0}, 44, K::TextDim);
    TextLabel& cap = Text(row, "TXT_Caption", {0, 0.5f}, {70 + 145, 0}, {290, 60}, 38, K::TextDim, TextAlign::Left, caption);
    if (captionOut) *captionOut = &cap;
    return Text(row, "TXT_Value", {1, 0.5f}, {-100, 0}, {200, 60}, 42, valueColor, TextAlign::Right, "0");
}

// ---- pause menu -----------------------------------------------------------------------------

GoalsTab& BuildGoalsTab(GameObject& panel) {
    // The page covers -570 to 10 across the panel, the same rectangle as the survival page, so
    // only one of the two can be visible without overlap.
    GameObject& go = K::Child(panel, "GO_GoalsTab");
    K::Rect(go, Centre, {-280, 0}, {580, 500});
    auto& tab = go.AddComponent<GoalsTab>();
    tab.level = Text(go, "TXT_Level", Centre, {0, 215}, {600, 60}, 46, K::Cyan).SelfRef<TextLabel>();
    tab.quest = Text(go, "TXT_Quest", Centre, {0, 150}, {600, 56}, 40, K::Gold).SelfRef<TextLabel>();
    // This caption is handed out because the tab keeps a reference to it beside the value. StatRow
    // fills the pointer, so it may be read only after that call.
    TextLabel* requireCaption = nullptr;
    tab.requireValue = StatRow(go, "GO_Require", 60, Glyph::Clock, "Time Required", K::Text, &requireCaption)
                           .SelfRef<TextLabel>();
    tab.requireText = requireCaption->SelfRef<TextLabel>();
    tab.spawnerSpawned = StatRow(go, "GO_Spawners", -20, Glyph::Spawner, "Spawners passed", K::Text).SelfRef<TextLabel>();
    tab.bountyTaken = StatRow(go, "GO_Bounties", -100, Glyph::Star, "Stars taken", K::Text).SelfRef<TextLabel>();
    Rule(go, {0, -145}, {540, 3});
    tab.scoreTaken = StatRow(go, "GO_Score", -190, Glyph::Star, "Bonus so far", K::Gold).SelfRef<TextLabel>();
    return tab;
}

SurvivalTab& BuildSurvivalTab(GameObject& panel) {
    // Same row spacing of 80 as the goals page, but 50 higher, since there is no quest line above
    // the rows.
    GameObject& go = K::Child(panel, "GO_SurvivalTab");
    K::Rect(go, Centre, {-280, 0}, {580, 500});
    auto& tab = go.AddComponent<SurvivalTab>();
    Text(go, "TXT_Mode", Centre, {0, 215}, {600, 60}, 46, K::Cyan, TextAlign::Center, "- Survival -");
    tab.time = StatRow(go, "GO_Time", 110, Glyph::Clock, "Time alive", K::Text).SelfRef<TextLabel>();
    tab.spawnerSpawned = StatRow(go, "GO_Spawners", 30, Glyph::Spawner, "Spawners passed", K::Text).SelfRef<TextLabel>();
    tab.bountyTaken = StatRow(go, "GO_Bounties", -50, Glyph::Star, "Stars taken", K::Text).SelfRef<TextLabel>();
    Rule(go, {0, -95}, {540, 3});
    tab.scoreTaken = StatRow(go, "GO_Score", -140, Glyph::Star, "Bonus so far", K::Gold).SelfRef<TextLabel>();
    return tab;
}

CheckBox& SettingCheck(GameObject& page, const char* name, float y, const std::string& caption) {
    // The frame and the tick are separate objects at the same place, so the frame stays unchanged
    // while the CheckBox switches between its two looks.
    GameObject& row = K::Child(page, name);
    K::Rect(row, Centre, {0, y}, {420, 72});
    Text(row, "TXT_Caption", {0, 0.5f}, {140, 0}, {280, 64}, 40, K::Text, TextAlign::Left, caption);
    Image& box = Shape(row, "IMG_Box", {1, 0.5f}, {-40, 0}, {64, 64}, SpriteShape::RoundedRect, K::Cyan.WithAlpha(0.8f));
    box.params.cornerRadius = 14;
    box.params.thickness = 4;
    GameObject& go = K::Child(row, "GO_Check");
    K::Rect(go, {1, 0.5f}, {-40, 0}, {64, 64});
    go.AddComponent<Image>();
    auto& check = go.AddComponent<CheckBox>();
    check.check = {SpriteShape::Icon, SpriteIcon::Check, K::Cyan};
    // The unticked look is a fully clear rectangle, which leaves the frame looking empty.
    check.uncheck = {SpriteShape::Rect, SpriteIcon::None, Color::Clear()};
    return check;
}

SettingsTab& BuildSettingsTab(GameObject& panel) {
    GameObject& go = K::Child(panel, "GO_SettingsTab");
    // Covers 110 to 550 across the panel, to the right of the vertical rule at 40.
    K::Rect(go, Centre, {330, 0}, {440, 500});
    auto& tab = go.AddComponent<SettingsTab>();
    Text(go, "TXT_Header", Centre, {0, 215}, {420, 60}, 46, K::Cyan, TextAlign::Center, "Settings");
    tab.sound = SettingCheck(go, "GO_Sound", 120, "Sound").SelfRef<CheckBox>();
    tab.music = SettingCheck(go, "GO_Music", 35, "Music").SelfRef<CheckBox>();
    tab.vibration = SettingCheck(go, "GO_Vibration", -50, "Vibration").SelfRef<CheckBox>();

    GameObject& row = K::Child(go, "GO_Controller");
    K::Rect(row, Centre, {0, -150}, {420, 72});
    Text(row, "TXT_Caption", {0, 0.5f}, {130, 0}, {260, 64}, 40, K::Text, TextAlign::Left, "Left-handed");
    GameObject& toggleGo = K::Child(row, "GO_Toggle");
    K::Rect(toggleGo, {1, 0.5f}, {-64, 0}, {128, 64});
    auto& track = toggleGo.AddComponent<Image>();
    // The track's own image sits on the toggle's object. Rim and knob above it ignore pointers, so
    // a press anywhere on the switch lands there. The radius of 32 is half the height and gives
    // round ends.
    track.shape = SpriteShape::RoundedRect;
    track.params.cornerRadius = 32;
    track.color = K::Ink.WithAlpha(0.8f);
    Image& trackRim = Shape(toggleGo, "IMG_Rim", Centre, {}, {128, 64}, SpriteShape::RoundedRect, K::Cyan.WithAlpha(0.8f));
    trackRim.params.cornerRadius = 32;
    trackRim.params.thickness = 3;
    GameObject& knobGo = K::Child(toggleGo, "IMG_Knob");
    // A 64 wide knob centred at -32 fills the left half of the 128 track. The matching place in
    // the right half is +32.
    RectTransform& knob = K::Rect(knobGo, Centre, {-32, 0}, {64, 64});
    auto& knobImage = knobGo.AddComponent<Image>();
    knobImage.shape = SpriteShape::Circle;
    knobImage.color = K::Cyan;
    knobImage.raycastTarget = false;
    auto& toggle = toggleGo.AddComponent<ToggleIndicator>();
    toggle.indicator = knob.SelfRef<RectTransform>();
    tab.controller = toggle.SelfRef<ToggleIndicator>();
    return tab;
}

// A full-screen layer that starts invisible and lets every press through until it is shown.
GameObject& ClosedLayer(GameObject& parent, const char* name) {
    GameObject& root = K::Child(parent, name);
    K::Fill(root);
    // All three fields are needed: alpha 0 only hides the layer, and with the other two left on it
    // could still catch presses meant for the game or for other layers.
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    return root;
}

// Assembles the pause menu from a veil, one panel with its pages, a row of buttons, and the
// sequences that open and close it.
void BuildOptionsMenu(GameObject& canvas) {
    GameObject& root = ClosedLayer(canvas, "GO_OptionsMenu");
    // ClosedLayer has just added this group, so the lookup cannot come back null.
    auto& group = *root.GetComponent<CanvasGroup>();
    auto& menu = root.AddComponent<OptionsMenu>();
    Veil(root, 0.55f);

    GameObject& panel = K::Child(root, "GO_Panel");
    K::Rect(panel, Centre, {0, 10}, {1260, 820});
    K::GlowPanel(panel, K::Cyan);
    Text(panel, "TXT_Title", Top, {0, -72}, {800, 96}, 76, K::Text, TextAlign::Center, "Paused");
    Rule(panel, {40, 20}, {3, 460});
    BuildGoalsTab(panel);
    BuildSurvivalTab(panel);
    BuildSettingsTab(panel);

    menu.menuHome = RoundButton(panel, "BTN_Home", Bottom, {-480, 100}, 112, K::Cyan, Glyph::Home).SelfRef<Button>();
    menu.menuLevel = RoundButton(panel, "BTN_Levels", Bottom, {-345, 100}, 112, K::Cyan, Glyph::Levels).SelfRef<Button>();
    menu.menuRestart =
        RoundButton(panel, "BTN_Restart", Bottom, {-210, 100}, 112, K::Cyan, Glyph::Restart).SelfRef<Button>();
    menu.menuResume = PillIconButton(panel, "BTN_Resume", Bottom, {330, 100}, {420, 112}, K::Cyan, "Resume", Glyph::Play)
                          .SelfRef<Button>();

    FeedbackSequence& show = K::Sequence(root, "FB_Show", TimeBase::Real);  // the game is frozen meanwhile
    // The switch has no delay, so the menu takes the pointers from the first moment of the fade
    // and a quick press cannot fall through to the game.
    AddPointerSwitch(show, group, true);
    K::AddFade(show, group, 0, 1, ShowSeconds);
    K::AddScale(show, panel, 0.92f, 1, ShowSeconds + 0.1f);
    menu.showFeedbacks = show.SelfRef<FeedbackSequence>();
    // Two closing sequences with the same steps and different names. The first can be reached only
    // by its name, while the second is also stored in the menu's hideFeedbacks.
    for (const char* name : {OptionsMenu::HIDE_SEQUENCE, "FB_HidePopup"}) {
        FeedbackSequence& hide = K::Sequence(root, name, TimeBase::Real);
        // Pointers are given up at the start of the fade, so a second press on a button during
        // these 0.2 seconds has no effect.
        AddPointerSwitch(hide, group, false);
        K::AddFade(hide, group, 1, 0, HideSeconds, 0, Ease::InCubic);
        // Wrapping the name in a std::string compares the characters; comparing two plain pointers
        // would compare addresses.
        if (std::string(name) != OptionsMenu::HIDE_SEQUENCE) menu.hideFeedbacks = hide.SelfRef<FeedbackSequence>();
    }
}

// ---- countdown, level card, score -----------------------------------------------------------

void BuildResumeCountdown(GameObject& canvas) {
    // This layer starts closed and its sequence has no pointer switch, so playing the countdown
    // never makes it catch presses.
    GameObject& root = ClosedLayer(canvas, "GO_ResumeCountdown");
    auto& group = *root.GetComponent<CanvasGroup>();
    auto& ui = root.AddComponent<ResumeCountDownUI>();

    GameObject& disc = K::Child(root, "GO_Disc");
    K::Rect(disc, Centre, {0, 40}, {300, 300});
    auto& frost = disc.AddComponent<TranslucentPanel>();
    frost.shape = SpriteShape::Circle;
    frost.color = K::Panel;
    Shape(disc, "IMG_Rim", Centre, {}, {300, 300}, SpriteShape::Ring, K::Cyan).params.thickness = 6;
    // The label starts as the first digit, so nothing changes on screen when the first step sets
    // it.
    TextLabel& count = Text(disc, "TXT_Count", Centre, {0, 8}, {240, 220}, 180, K::Text, TextAlign::Center, "3");
    Text(root, "TXT_Hint", Centre, {0, -170}, {600, 60}, 40, K::TextDim, TextAlign::Center, "Get ready");

    // The game stays frozen until the end, so the count runs on real time.
    FeedbackSequence& seq = K::Sequence(root, "FB_Countdown", TimeBase::Real);
    K::AddFade(seq, group, 0, 1, 0.15f);
    Ref<TextLabel> label = count.SelfRef<TextLabel>();
    constexpr float Beat = 0.8f;
    // Delays are measured from the start of the sequence: 3 appears at 0, 2 at 0.8 and 1 at 1.6
    // seconds. Each digit shrinks into place in 0.35 seconds, well before the next one is due. The
    // digit is captured by value because the loop variable is gone when the step runs.
    for (int i = 0; i < 3; ++i) {
        const std::string digit = std::to_string(3 - i);
        auto& set = seq.AddStep<CallbackStep>([label, digit] {
            if (TextLabel* l = label.Get()) l->SetText(digit);
        });
        set.label = "Show " + digit;
        set.initialDelay = Beat * i;
        K::AddScale(seq, count.gameObject(), 1.5f, 1, 0.35f, Beat * i);
    }
    // After three beats, at 2.4 seconds, the game resumes and the joystick is asked to show. The
    // layer starts fading at the same moment and is gone at 2.6, so its last part plays over the
    // running game.
    auto& resume = seq.AddStep<MyGameEventStep>(GameEventType::RESUME_GAME);
    resume.initialDelay = Beat * 3;
    auto& joystick = seq.AddStep<MyGameEventStep>(GameEventType::SHOW_JOYSTICK);
    joystick.initialDelay = Beat * 3;
    K::AddFade(seq, group, 1, 0, 0.2f, Beat * 3, Ease::InCubic);
    ui.showFeedbacks = seq.SelfRef<FeedbackSequence>();
}

// The radius of 28 is half the height, and the label is 24 narrower than the pill, which keeps 12
// free at each end. Every badge is created at the row's centre, without an offset of its own.
GameObject& Badge(GameObject& row, const char* name, const std::string& text, Color color, float width) {
    GameObject& go = K::Child(row, name);
    K::Rect(go, Centre, {}, {width, 56});
    auto& pill = go.AddComponent<Image>();
    pill.shape = SpriteShape::RoundedRect;
    pill.params.cornerRadius = 28;
    pill.params.thickness = 3;
    pill.color = color;
    pill.raycastTarget = false;
    Text(go, "TXT_Badge", Centre, {}, {width - 24, 48}, 30, color, TextAlign::Center, text);
    return go;
}

// A card of fixed size rather than a full-screen layer. Its group never takes pointers, because
// the sequence below changes only alpha and scale, so touches pass through to the game while it
// shows.
void BuildLevelShowup(GameObject& canvas) {
    GameObject& root = K::Child(canvas, "GO_LevelShowup");
    K::Rect(root, Centre, {0, 150}, {1000, 440});
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& card = root.AddComponent<LevelShowup>();
    K::GlowPanel(root, K::Cyan);
    card.levelTitle = Text(root, "TXT_Title", Top, {0, -70}, {900, 96}, 84, K::Text).SelfRef<TextLabel>();
    // The type is right aligned in a box ending at 70 and the time is left aligned in a box
    // starting at 86. The two read as one centred line with a gap of 16, however long either text
    // is.
    card.levelType = Text(root, "TXT_Type", Top, {-150, -160}, {440, 60}, 46, K::Gold, TextAlign::Right).SelfRef<TextLabel>();
    card.levelTime = Text(root, "TXT_Time", Top, {236, -160}, {300, 60}, 46, K::Text, TextAlign::Left).SelfRef<TextLabel>();
    TextLabel& description = Text(root, "TXT_Description", Centre, {0, -40}, {880, 100}, 34, K::TextDim);
    // Text turns wrapping off, so it is turned on again for this longer text. Automatic sizing
    // stays on, with 17 as the smallest size.
    description.wrap = true;
    card.levelDescription = description.SelfRef<TextLabel>();

    GameObject& badges = K::Child(root, "GO_Badges");
    K::Rect(badges, Bottom, {0, 56}, {940, 56});
    badges.AddComponent<BadgeRow>();
    // The card gets references to whole badge objects, so pill and label can be switched as one.
    // The seven widths add up to 1280 while the row is 940 wide, so they cannot all stand side by
    // side.
    card.mdSurvive = Badge(badges, "GO_MD_Survive", "Survive", K::Cyan, 170).ref();
    card.mdCollect = Badge(badges, "GO_MD_Collect", "Tokens", K::Gold, 160).ref();
    card.mdSafeZone = Badge(badges, "GO_MD_SafeZone", "Safe Zone", K::Cyan, 200).ref();
    card.mdTheme = Badge(badges, "GO_MD_Dark", "Dark", K::Magenta, 130).ref();
    card.mdArenaBigger = Badge(badges, "GO_MD_Bigger", "Big Arena", K::TextDim, 200).ref();
    card.mdArenaSmaller = Badge(badges, "GO_MD_Smaller", "Small Arena", K::TextDim, 220).ref();
    card.mdTimelord = Badge(badges, "GO_MD_Timelord", "Time Lord", K::Magenta, 200).ref();

    FeedbackSequence& show = K::Sequence(root, "FB_Show", TimeBase::Real);
    // The card is opaque at 0.3 seconds, reaches full size at 0.4, starts to fade at 1.6 and is
    // gone at 2.0. Both fades act on the same group, so the second must start after the first has
    // ended.
    K::AddFade(show, group, 0, 1, 0.3f);
    K::AddScale(show, root, 0.9f, 1, 0.4f);
    K::AddFade(show, group, 1, 0, 0.4f, 1.6f, Ease::InCubic);  // gone before the level's clock starts
    card.showFeedback = show.SelfRef<FeedbackSequence>();
}

void BuildScoreUI(GameObject& canvas) {
    GameObject& root = K::Child(canvas, "GO_ScoreUI");
    // Anchored to the top right corner: the pill covers the stretch from 490 to 190 left of the
    // right edge.
    K::Rect(root, {1, 1}, {-340, -72}, {300, 56});
    auto& pill = root.AddComponent<TranslucentPanel>();
    pill.color = K::Panel.WithAlpha(0.6f);
    pill.shape = SpriteShape::RoundedRect;
    pill.params.cornerRadius = 30;
    pill.raycastTarget = false;
    AddGlyph(root, Glyph::Star, {0, 0.5f}, {40, 0}, 40, K::Gold);
    TextLabel& label = Text(root, "TXT_Score", Centre, {22, 0}, {210, 52}, 40, K::Text, TextAlign::Center, "0");
    auto& score = root.AddComponent<ScoreUI>();
    score.scoreText = label.SelfRef<TextLabel>();
    // With a wait of 0 the count starts at once. The scale step added next makes the whole pill
    // jump to 1.15 and settle within 0.4 seconds, while the number runs for 0.6.
    FeedbackSequence& seq = Counter(root, "FB_ScoreChange", label, 0, 0.6f);
    K::AddScale(seq, root, 1.15f, 1, 0.4f, 0, Ease::OutCubic);
    score.scoreChangeFB = seq.SelfRef<FeedbackSequence>();
}

// ---- result screens -------------------------------------------------------------------------

/// A full-screen popup root: a group that fades in with a panel that grows in.
CanvasGroup& PopupRoot(GameObject& root) {
    // Only alpha is set, unlike in ClosedLayer. The show sequences of both popups therefore add no
    // pointer switch; only their hide sequences do.
    K::Fill(root);
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    return group;
}

// Fills the root of the success screen. The show, line, bonus and score animations are separate
// sequences, so LevelCompleteUI can start each one by itself.
void BuildLevelComplete(GameObject& root) {
    CanvasGroup& group = PopupRoot(root);
    auto& ui = root.AddComponent<LevelCompleteUI>();
    Veil(root, 0.6f);
    GameObject& panel = K::Child(root, "GO_Panel");
    K::Rect(panel, Centre, {0, 0}, {1040, 880});
    K::GlowPanel(panel, K::Cyan);
    Text(panel, "TXT_Title", Top, {0, -80}, {900, 100}, 80, K::Cyan, TextAlign::Center, "Level Complete");

    Text(panel, "TXT_BonusCaption", Centre, {0, 265}, {600, 50}, 36, K::TextDim, TextAlign::Center, "Bonus");
    TextLabel& bonus = Text(panel, "TXT_BonusValue", Centre, {0, 195}, {700, 100}, 96, K::Gold, TextAlign::Center, "0");

    GameObject& lines = K::Child(panel, "GO_BonusLines");
    K::Rect(lines, Centre, {0, 45}, {700, 170});
    FeedbackSequence& detail = K::Sequence(root, "FB_BonusDetail", TimeBase::Real);
    // The two arrays are matched by index: level, spawner, bounty. Keep them in the same order, or
    // a line will receive another line's text.
    Ref<TextLabel>* slots[] = {&ui.levelBonusLabel, &ui.spawnerBonusLabel, &ui.bountyBonusLabel};
    const char* names[] = {"TXT_LevelBonus", "TXT_SpawnerBonus", "TXT_BountyBonus"};
    for (int i = 0; i < 3; ++i) {
        GameObject& line = K::Child(lines, names[i]);
        // The three lines sit at 56, 0 and -56 inside their container.
        K::Rect(line, Centre, {0, 56.0f - 56.0f * i}, {700, 52});
        auto& lineGroup = line.AddComponent<CanvasGroup>();
        lineGroup.alpha = 0;
        *slots[i] = Text(line, "TXT_Line", Centre, {}, {680, 50}, 38, K::Text).SelfRef<TextLabel>();
        // Lines start invisible and come in at 0.15, 0.35 and 0.55 seconds, so the last one has
        // settled at 0.85.
        K::AddFade(detail, lineGroup, 0, 1, 0.25f, 0.15f + 0.2f * i);
        K::AddScale(detail, line, 0.8f, 1, 0.3f, 0.15f + 0.2f * i);
    }
    ui.bonusDetailFeedback = detail.SelfRef<FeedbackSequence>();

    Rule(panel, {0, -60}, {760, 3});
    Text(panel, "TXT_ScoreCaption", Centre, {0, -105}, {600, 46}, 34, K::TextDim, TextAlign::Center, "Total Score");
    TextLabel& score = Text(panel, "TXT_ScoreValue", Centre, {0, -165}, {700, 80}, 64, K::Text, TextAlign::Center, "0");
    // If started together with the lines, the score waits until 0.9, just after the last line has
    // settled, and counts until 1.9. The bonus counts from 0.3 to 1.1.
    ui.scoreValueFeedback = Counter(root, "FB_ScoreValue", score, 0.9f, 1.0f).SelfRef<FeedbackSequence>();
    ui.bonusValueFeedback = Counter(root, "FB_BonusValue", bonus, 0.3f, 0.8f).SelfRef<FeedbackSequence>();

    // The four buttons span about -456 to 455 in a panel that reaches 520 to each side. Their
    // positions are set by hand, so changing one width means moving its neighbours.
    ui.menuHome = RoundButton(panel, "BTN_Home", Bottom, {-400, 100}, 112, K::Cyan, Glyph::Home).SelfRef<Button>();
    ui.menuRestart = RoundButton(panel, "BTN_Restart", Bottom, {-265, 100}, 112, K::Cyan, Glyph::Restart).SelfRef<Button>();
    ui.adsBonusLevel =
        PillIconButton(panel, "BTN_AdsBonus", Bottom, {-10, 100}, {280, 112}, K::Gold, "+0", Glyph::Video).SelfRef<Button>();
    ui.menuNextLevel =
        PillIconButton(panel, "BTN_Next", Bottom, {305, 100}, {300, 112}, K::Cyan, "Next", Glyph::Play).SelfRef<Button>();

    FeedbackSequence& show = K::Sequence(root, "FB_Show", TimeBase::Real);
    K::AddFade(show, group, 0, 1, ShowSeconds);
    K::AddScale(show, panel, 0.85f, 1, ShowSeconds + 0.15f);
    ui.showFeedbacks = show.SelfRef<FeedbackSequence>();
    FeedbackSequence& hide = K::Sequence(root, "FB_Hide", TimeBase::Real);
    // Placed before the fade so that no button can be pressed twice while the screen disappears.
    AddPointerSwitch(hide, group, false);
    K::AddFade(hide, group, 1, 0, HideSeconds, 0, Ease::InCubic);
    ui.hideFeedbacks = hide.SelfRef<FeedbackSequence>();
}

void BuildLevelFail(GameObject& root) {
    CanvasGroup& group = PopupRoot(root);
    auto& ui = root.AddComponent<LevelFailUI>();
    // The whole screen is the restart button; the panel lets taps through to it.
    Image& veil = Veil(root, 0.6f);
    auto& tap = veil.gameObject().AddComponent<Button>();
    // White leaves the tinted graphic as it is, so the full-screen veil does not flash when it is
    // touched.
    tap.colors.highlightedColor = tap.colors.pressedColor = Color::White();
    // Veil gives a fixed name, so the object is renamed once it has become the button.
    veil.gameObject().name = "BTN_TapRestart";
    ui.tapRestart = tap.SelfRef<Button>();

    GameObject& panel = K::Child(root, "GO_Panel");
    K::Rect(panel, Centre, {0, 50}, {940, 560});
    // With the panel's background out of the way, a tap beside its buttons falls through to the
    // veil. The buttons lie above the veil and still take their own presses.
    K::GlowPanel(panel, K::Magenta).raycastTarget = false;
    Text(panel, "TXT_Title", Top, {0, -80}, {860, 100}, 80, K::Magenta, TextAlign::Center, "Level Failed");
    Text(panel, "TXT_BonusCaption", Centre, {0, 95}, {600, 50}, 36, K::TextDim, TextAlign::Center, "Missed bonus");
    TextLabel& bonus = Text(panel, "TXT_BonusValue", Centre, {0, 20}, {700, 110}, 96, K::Gold, TextAlign::Center, "0");
    // The same label is also the output of the counter below, which overwrites its text while it
    // plays.
    ui.bonusValueText = bonus.SelfRef<TextLabel>();
    ui.bonusValueFeedback = Counter(root, "FB_BonusValue", bonus, 0.4f, 1.0f).SelfRef<FeedbackSequence>();

    ui.menuHome = RoundButton(panel, "BTN_Home", Bottom, {-330, 100}, 112, K::Magenta, Glyph::Home).SelfRef<Button>();
    ui.menuLevels = RoundButton(panel, "BTN_Levels", Bottom, {-195, 100}, 112, K::Magenta, Glyph::Levels).SelfRef<Button>();
    ui.menuSkip = PillIconButton(panel, "BTN_Skip", Bottom, {190, 100}, {380, 112}, K::Gold, "Skip Level", Glyph::Video)
                      .SelfRef<Button>();

    // The hint hangs from the root and not from the panel, so it stays near the bottom of the
    // screen and does not scale with the panel as that grows in.
    GameObject& hint = K::Child(root, "GO_Hint");
    K::Rect(hint, Bottom, {0, 110}, {700, 70});
    AddGlyph(hint, Glyph::Restart, {0, 0.5f}, {100, 0}, 50, K::Text);
    Text(hint, "TXT_Hint", Centre, {40, 0}, {580, 64}, 44, K::Text, TextAlign::Center, "Tap anywhere to retry");

    FeedbackSequence& show = K::Sequence(root, "FB_Show", TimeBase::Real);
    K::AddFade(show, group, 0, 1, ShowSeconds);
    K::AddScale(show, panel, 0.85f, 1, ShowSeconds + 0.15f);
    ui.showFeedbacks = show.SelfRef<FeedbackSequence>();
    FeedbackSequence& hide = K::Sequence(root, "FB_Hide", TimeBase::Real);
    AddPointerSwitch(hide, group, false);
    K::AddFade(hide, group, 1, 0, HideSeconds, 0, Ease::InCubic);
    ui.hideFeedbacks = hide.SelfRef<FeedbackSequence>();
}

// Returns a copy of the registered prefab. If nothing is registered under the path the result is
// an empty Prefab, which tests as false, and BuildInGameHud relies on that.
Prefab FromResources(const Resources& resources, const char* path) {
    const Prefab* p = resources.GetPrefab(path);
    return p ? *p : Prefab{};
}

}  // namespace

// Pairs the root's name with the function that fills it. The builder receives the finished root
// object, which is why it creates children but no root of its own.
Prefab LevelCompleteUIPrefab() { return {"GO_LevelCompleteUI", BuildLevelComplete}; }

Prefab LevelFailUIPrefab() { return {"GO_LevelFailUI", BuildLevelFail}; }

// Uses the same path constants that BuildInGameHud looks up, so a prefab registered under them
// replaces the built-in screen there.
void RegisterInGameUiPrefabs(Resources& resources) {
    resources.AddPrefab(InGameUiPaths::LevelComplete, LevelCompleteUIPrefab());
    resources.AddPrefab(InGameUiPaths::LevelFail, LevelFailUIPrefab());
}

// Everything is created in one scene build, so the parts exist together with their references set.
// `ownParts` is called without a check and must hold a function; an empty std::function would
// throw.
GameObject& BuildHudCanvas(Scene& scene, const std::function<void(GameObject& canvas)>& ownParts) {
    GameObject* hud = nullptr;
    scene.Build([&](Scene& s) {
        GameObject& root = s.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        // Higher than the 10 used by the controls canvas, which puts the HUD and its menus above
        // the joystick and clock.
        root.AddComponent<Canvas>().sortingOrder = 20;
        BuildScoreUI(root);
        // The caller's parts go in after the score and before the pause menu and countdown. Later
        // siblings are drawn on top, so the menu covers whatever is added here.
        ownParts(root);
        BuildOptionsMenu(root);
        BuildResumeCountdown(root);
        hud = &root;
    });
    return *hud;
}

GameObject& BuildInGameHud(Scene& scene) {
    return BuildHudCanvas(scene, [](GameObject& root) {
        // The manager sits on the canvas itself and gets its prefabs inside the build, before it
        // can wake without them.
        auto& manager = root.AddComponent<InGameUIManager>();
        const Resources& res = root.scene().engine().resources();
        manager.levelCompleteUIPref = FromResources(res, InGameUiPaths::LevelComplete);
        if (!manager.levelCompleteUIPref) manager.levelCompleteUIPref = LevelCompleteUIPrefab();
        manager.levelFailUIPref = FromResources(res, InGameUiPaths::LevelFail);
        if (!manager.levelFailUIPref) manager.levelFailUIPref = LevelFailUIPrefab();
        // These three have no fallback: if nothing is registered under their paths, the manager
        // keeps an empty Prefab for them.
        manager.achievementDisplayerPref = FromResources(res, AchivementDisplayer::PrefabPath);
        manager.fillUpProgressPref = FromResources(res, InGameUiPaths::FillUpProgress);
        manager.tokenProgressPref = FromResources(res, InGameUiPaths::TokenProgress);
        BuildLevelShowup(root);
    });
}

}  // namespace lumen
