/*
 * Works out which buttons can take keyboard or gamepad focus and which one a move leads to.
 * Targets filters the frame's nodes by button state, by the topmost modal and by Reachable, then
 * sorts the rest into reading order. Step works only on that list, using the window rectangles
 * stored in it. Nothing is kept between calls, so node and target indices hold only for the frame
 * they were taken from.
 */
#include "engine/ui/UiFocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiModal.h"

namespace lumen {
namespace {

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

/// The nearest node at or above `node` carrying a ScrollView, or -1.
int ScrollAncestor(const UiFrame& frame, int node) {
    // The search starts at the parent, so a ScrollView on the node itself doesn't count as its own
    // container.
    for (int i = frame.Nodes()[node].parent; i >= 0; i = frame.Nodes()[i].parent)
        if (auto* s = frame.Nodes()[i].object->GetComponent<ScrollView>(); s && s->isActiveAndEnabled()) return i;
    return -1;
}

// The topmost hit may be a descendant of `root`, such as a label on a button, and still counts.
bool HitsSubtree(const UiFrame& frame, Vec2 point, int root) {
    int hit = -1;
    frame.Raycast(point, &hit);
    return hit >= 0 && UiFocusNavigator::InSubtree(frame, hit, root);
}

}  // namespace

// Nodes are in draw order, so the first match from the back is the modal drawn last.
int UiFocusNavigator::TopModal(const UiFrame& frame) {
    const auto& nodes = frame.Nodes();
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
        if (auto* m = nodes[i].object->GetComponent<UiModal>(); m && m->isActiveAndEnabled() && !nodes[i].object->IsDestroyed())
            return i;
    return -1;
}

bool UiFocusNavigator::InSubtree(const UiFrame& frame, int node, int root) {
    for (int i = node; i >= 0; i = frame.Nodes()[i].parent)
        if (i == root) return true;
    return false;
}

Rect UiFocusNavigator::ScreenRect(const UiFrame& frame, int node) {
    const UiNode& n = frame.Nodes()[node];
    const Rect& r = n.rect;
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    // All four corners are mapped because a rotated node can have its extremes at any of them, and
    // because y changes direction on the way to the window.
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                        Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 p = n.canvas->CanvasToScreen(n.toCanvas.Apply(corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiFocusNavigator::Reachable(const UiFrame& frame, int node) {
    const UiNode& n = frame.Nodes()[node];
    if (!n.raycastable || n.object->IsDestroyed()) return false;
    if (HitsSubtree(frame, Centre(ScreenRect(frame, node)), node)) return true;
    // Scrolled out of sight: reachable through its scroll view.
    const int scroll = ScrollAncestor(frame, node);
    return scroll >= 0 && HitsSubtree(frame, Centre(ScreenRect(frame, scroll)), scroll);
}

std::vector<UiFocusTarget> UiFocusNavigator::Targets(const UiFrame& frame) {
    std::vector<UiFocusTarget> out;
    const int modal = TopModal(frame);
    const auto& nodes = frame.Nodes();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        Button* b = nodes[i].object->GetComponent<Button>();
        // The button's own state and the node's flag are both needed: the latter carries what the
        // CanvasGroups above it allow.
        if (!b || !b->navigable || !b->isActiveAndEnabled() || !b->IsInteractable() || !nodes[i].interactable) continue;
        if (modal >= 0 && !InSubtree(frame, i, modal)) continue;
        if (!Reachable(frame, i)) continue;
        const int scroll = ScrollAncestor(frame, i);
        out.push_back({b, i, ScreenRect(frame, i), scroll >= 0 ? nodes[scroll].object->GetComponent<ScrollView>() : nullptr});
    }
    // Reading order. Two targets share a row when their centres are closer in height than
    // half the shorter of them.
    std::stable_sort(out.begin(), out.end(), [](const UiFocusTarget& a, const UiFocusTarget& b) {
        const float dy = Centre(a.screen).y - Centre(b.screen).y;
        // With heights 40 and 60 the limit is 20: centres 15 apart in y share a row and are
        // ordered by x, while centres 25 apart are ordered by y.
        if (std::fabs(dy) > 0.5f * std::min(a.screen.height, b.screen.height)) return dy < 0;
        return Centre(a.screen).x < Centre(b.screen).x;
    });
    return out;
}

int UiFocusNavigator::Step(const std::vector<UiFocusTarget>& targets, int current, FocusMove move) {
    const int n = static_cast<int>(targets.size());
    if (n == 0) return -1;
    // Without a valid current target, every move lands on the first one.
    if (current < 0 || current >= n) return 0;
    if (move == FocusMove::Next) return (current + 1) % n;
    // Adding n keeps the remainder from going negative: from index 0 of 4 this gives 3.
    if (move == FocusMove::Previous) return (current + n - 1) % n;
    const Vec2 dir = move == FocusMove::Left ? Vec2{-1, 0}
                     : move == FocusMove::Right ? Vec2{1, 0}
                     : move == FocusMove::Up    ? Vec2{0, -1}
                                                : Vec2{0, 1};
    const Rect from = targets[current].screen;
    const Vec2 c = Centre(from);
    int best = current;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        if (i == current) continue;
        const Vec2 d = Centre(targets[i].screen) - c;
        const float along = d.x * dir.x + d.y * dir.y;
        // Well clear of the current one in that direction, so a row neighbour is not "down".
        const float halfExtent = dir.x != 0 ? from.width / 2 : from.height / 2;
        // From a target 40 high, a candidate must lie at least 10 pixels further down to count as
        // "down". This also rejects everything behind the current target, where `along` is
        // negative.
        if (along < std::max(1.0f, halfExtent * 0.5f)) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Sideways distance counts double: a target 100 ahead and 30 aside scores 160 and loses to
        // one 150 straight ahead.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace lumen
