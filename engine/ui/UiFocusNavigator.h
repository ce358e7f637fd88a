#pragma once
// Where keyboard and gamepad focus may go, and where a move takes it. The rule is the
// pointer's: a button can take the focus when a press at its centre would reach it, so what a
// modal covers is out of reach without any bookkeeping. Rows of a scroll view scrolled out of
// sight stay reachable while the scroll view itself is (the focus scrolls them into view).
// Inside the topmost UiModal only its own buttons count.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiFrame.h"

namespace lumen {

class Button;
class ScrollView;

enum class FocusMove { Left, Right, Up, Down, Next, Previous };

struct UiFocusTarget {
    Button* button = nullptr;
    int node = -1;
    Rect screen;                   ///< window pixels, y down
    ScrollView* scroll = nullptr;  ///< the scroll view holding it, if any
};

class UiFocusNavigator {
public:
    /// Node index of the topmost active UiModal, or -1.
    static int TopModal(const UiFrame& frame);
    /// Whether node `node` lies in the subtree of node `root` (itself included).
    static bool InSubtree(const UiFrame& frame, int node, int root);
    /// Whether a pointer could press the button of node `node` now (ignores `navigable`).
    static bool Reachable(const UiFrame& frame, int node);
    /// Navigable, interactable, reachable buttons (inside the top modal when there is one),
    /// in reading order: top to bottom, and left to right within a row.
    static std::vector<UiFocusTarget> Targets(const UiFrame& frame);
    /// Index into `targets` where `move` from `current` lands; `current` itself when nothing
    /// lies that way. Next/Previous wrap around; arrows pick the nearest target in their
    /// direction, preferring ones in line with the current.
    static int Step(const std::vector<UiFocusTarget>& targets, int current, FocusMove move);
    /// Window-pixel bounds of a node.
    static Rect ScreenRect(const UiFrame& frame, int node);
};

}  // namespace lumen
