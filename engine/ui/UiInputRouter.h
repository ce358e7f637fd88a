#pragma once
// Routes the step's pointer and key records to the UI, before any Update runs (an Input-phase
// engine hook, order 100, so hooks that inject input at the default order run first).
//
// Pointers (mouse and every touch id) hit the topmost raycast target (UiFrame::Raycast). A
// pointer that goes down on the UI belongs to it until it goes up: its moves and release go
// to the UI wherever they happen, and none of them is unclaimed. Everything else -- presses
// over no UI and what follows them, hover moves over no UI -- is listed, in order, in
// UnclaimedPointerEvents() for the rest of the game (the joystick). Moving a press beyond
// dragThreshold hands it to the nearest drag handler (a scroll view); the pressed element then
// gets OnPointerUp and no click. A wheel turn scrolls the scroll view under the pointer.
//
// Keys: arrows (the gamepad's d-pad and stick arrive as arrows) and Tab / Shift+Tab move the
// focus between the buttons a pointer could reach (UiFocusNavigator), scrolling a list to the
// focused row; the focused button then wears a focus ring until the next press of a pointer.
// Return/Enter submits the focused button or, when none can be reached, the one
// defaultSubmitTarget returns. While a UiModal is on top, the keys are its own: Return gives
// its focused or main button, Escape its cancel button, and neither reaches what lies behind.
// Keys the UI acts on are consumed (Input::ConsumeKey) before any Update sees them.
//
// An engine service: engine.Service<UiInputRouter>() creates it (Canvas does so on Awake).
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiFocusNavigator.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPointerHandler.h"

namespace lumen {

class Button;
class GameObject;
class Scene;

class UiInputRouter {
public:
    explicit UiInputRouter(Engine& engine);
    ~UiInputRouter();
    UiInputRouter(const UiInputRouter&) = delete;
    UiInputRouter& operator=(const UiInputRouter&) = delete;

    /// Press movement, in canvas units, beyond which a press becomes a drag.
    float dragThreshold = 12;
    /// Asked on Return/Enter when no button is selected; may return nullptr.
    std::function<Button*()> defaultSubmitTarget;
    /// Canvas units the content moves per wheel notch.
    float wheelStep = 160;

    /// Routes this step's records if that has not happened yet (idempotent within a step).
    void Route();
    /// This step's pointer events the UI did not take, in arrival order.
    const std::vector<PointerEvent>& UnclaimedPointerEvents();
    /// Whether pointer `id` is currently held by the UI (went down on it).
    bool IsCaptured(int64_t id) const;
    /// Whether a raycast target lies under `screenPoint` right now.
    bool IsOverUi(Vec2 screenPoint);

    /// The selected element (its Button shows the selected look); nullptr clears it.
    void SetSelected(GameObject* go);
    GameObject* Selected() const { return selected_.Get(); }
    /// The element that wears the focus ring now: the selected one, once keys moved the focus
    /// and until a pointer goes down. nullptr when no ring is shown.
    GameObject* FocusRingTarget() const;

    /// Hit-tests `screenPoint` against a fresh view of the canvases.
    Graphic* Raycast(Vec2 screenPoint);

private:
    struct PointerState {
        bool down = false;
        bool captured = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> press, drag, hover;
        Canvas* canvas = nullptr;
        Vec2 pressPosition, lastPosition;
    };

    void Handle(const PointerEvent& e);
    void HandleKeys();
    void HandleWheel(const WheelEvent& e);
    void Focus(const UiFocusTarget& target);
    void UpdateHover(PointerState& s, const PointerEvent& e, GameObject* over);
    UiPointerEventData MakeData(const PointerState& s, const PointerEvent& e) const;
    const UiFrame& Frame();

    Engine& engine_;
    HookId hook_ = 0;
    UiFrame frame_;
    bool frameDirty_ = true;
    uint64_t routedFrame_ = ~0ull;
    std::unordered_map<int64_t, PointerState> pointers_;
    std::vector<PointerEvent> unclaimed_;
    Ref<GameObject> selected_;
    Ref<GameObject> beforeModal_;  ///< the focus to give back when a modal that took it closes
    bool focusVisible_ = false;
    const Scene* focusScene_ = nullptr;  ///< the scene the focus ring was shown in
};

}  // namespace lumen
