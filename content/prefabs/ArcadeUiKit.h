#pragma once
// Building blocks of the game's interface templates, in one look: dark frosted panels with a
// glowing outline, pill buttons, bright text on a 1920x1080 reference canvas.
#include <string>

#include "engine/core/Math.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/timing/Easing.h"
#include "engine/ui/TextLayout.h"

namespace lumen {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
class TranslucentPanel;

class ArcadeUiKit {
public:
    static constexpr Color Panel{0.05f, 0.07f, 0.15f, 0.86f};
    static constexpr Color Backdrop{0.0f, 0.0f, 0.03f, 0.6f};
    static constexpr Color Cyan{0.25f, 0.92f, 1.0f, 1.0f};
    static constexpr Color Magenta{1.0f, 0.32f, 0.74f, 1.0f};
    static constexpr Color Gold{1.0f, 0.82f, 0.3f, 1.0f};
    static constexpr Color Text{0.95f, 0.97f, 1.0f, 1.0f};
    static constexpr Color TextDim{0.72f, 0.8f, 0.92f, 1.0f};
    static constexpr Color Ink{0.03f, 0.05f, 0.12f, 1.0f};

    static GameObject& Child(GameObject& parent, const char* name);
    /// A rectangle with both anchors at `anchor`.
    static RectTransform& Rect(GameObject& go, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    /// A rectangle filling its parent.
    static RectTransform& Fill(GameObject& go);
    static TextLabel& Label(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize,
                            Color color, TextAlign align = TextAlign::Center, const std::string& text = "");
    /// Frosted panel filling `go`, with a glowing outline in `glow` around it.
    static TranslucentPanel& GlowPanel(GameObject& go, Color glow, float cornerRadius = 36);
    /// A pill button with a centred label (child "TXT_Label"); outlined: clear fill, coloured rim.
    static Button& PillButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color colour,
                              const std::string& text, bool outlined = false);
    /// Grows the button a little while the pointer is over it.
    static void AddHighlight(Button& button);

    /// A child object named `name` with a sequence on `base` time.
    static FeedbackSequence& Sequence(GameObject& owner, const char* name, TimeBase base);
    static void AddFade(FeedbackSequence& seq, CanvasGroup& group, float from, float to, float seconds,
                        float delay = 0, Ease ease = Ease::OutCubic);
    static void AddScale(FeedbackSequence& seq, GameObject& target, float from, float to, float seconds,
                         float delay = 0, Ease ease = Ease::OutBack);
    /// The end of a hide sequence: at once stop taking pointers, fade out over `seconds`, then
    /// destroy `root`.
    static void AddFadeOutAndDestroy(FeedbackSequence& seq, CanvasGroup& group, GameObject& root, float seconds,
                                     float delay = 0);
};

}  // namespace lumen
