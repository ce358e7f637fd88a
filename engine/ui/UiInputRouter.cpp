/*
 * Routes each step's pointer, wheel and key input to the UI and keeps the pointer events the UI
 * didn't take. Route runs once per frame number, whether the input hook or UnclaimedPointerEvents
 * asks first, and handles pointers, then wheels, then keys. Each pointer id has a state that
 * records what it hovers, presses and drags, and a press decides for the whole gesture whether the
 * UI or the unclaimed list gets it. Hits are tested against a cached UiFrame; code that may have
 * changed the UI sets frameDirty_, and the next Frame call rebuilds it.
 */
#include "engine/ui/UiInputRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiModal.h"

namespace lumen {
namespace {

enum class Kind { Press, Hover, Drag };

bool Takes(const UiPointerHandler& h, Kind k) {
    switch (k) {
        case Kind::Press: return h.TakesPress();
        case Kind::Hover: return h.TakesHover();
        case Kind::Drag: return h.TakesDrag();
    }
    return false;
}

// Calls `fn` for every active handler of this kind on one object. The copied shared pointers keep
// the components alive until the loop ends, even if a handler removes them.
template <class Fn>
void ForHandlers(GameObject* go, Kind kind, Fn&& fn) {
    if (!go || go->IsDestroyed()) return;
    // Copy first: a handler may add or remove components while it runs.
    std::vector<std::shared_ptr<Component>> comps = go->Components();
    for (auto& c : comps) {
        auto* h = dynamic_cast<UiPointerHandler*>(c.get());
        if (h && c->isActiveAndEnabled() && Takes(*h, kind)) fn(*h);
    }
}

// Climbs from the hit object to the nearest one at or above it with a handler for `kind`, so a
// label inside a button leads to the button. ForHandlers serves here only as a test; no event is
// sent.
GameObject* FindTaker(GameObject* from, Kind kind) {
    for (GameObject* go = from; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        bool found = false;
        ForHandlers(go, kind, [&](UiPointerHandler&) { found = true; });
        if (found) return go;
    }
    return nullptr;
}

}  // namespace

Vec2 UiPointerEventData::CanvasPosition() const { return canvas ? canvas->ScreenToCanvas(position) : position; }

UiInputRouter::UiInputRouter(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(StepPhase::Input, [this] { Route(); }, 100);
}

// The hook's lambda holds `this`, so it must not outlast the router.
UiInputRouter::~UiInputRouter() { engine_.RemoveHook(hook_); }

const UiFrame& UiInputRouter::Frame() {
    if (frameDirty_) {
        frame_.Build(engine_);
        frameDirty_ = false;
    }
    return frame_;
}

// Always rebuilds the frame, so the answer fits the scene as it is now, at the price of a full
// walk per call.
Graphic* UiInputRouter::Raycast(Vec2 screenPoint) {
    frameDirty_ = true;
    return Frame().Raycast(screenPoint);
}

bool UiInputRouter::IsOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

// True only between a Down that landed on UI and its Up or Cancel.
bool UiInputRouter::IsCaptured(int64_t id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down && it->second.captured;
}

void UiInputRouter::SetSelected(GameObject* go) { selected_ = go ? go->ref() : Ref<GameObject>(); }

// Routes first if this step hasn't been routed yet, so callers don't depend on running after the
// input hook.
const std::vector<PointerEvent>& UiInputRouter::UnclaimedPointerEvents() {
    Route();
    return unclaimed_;
}

void UiInputRouter::Route() {
    const uint64_t frame = engine_.time().frameCount;
    if (routedFrame_ == frame) return;
    // Set before any handler runs, so a handler that asks for the unclaimed events doesn't start
    // routing again.
    routedFrame_ = frame;
    unclaimed_.clear();
    frameDirty_ = true;
    for (const PointerEvent& e : engine_.input().PointerEvents()) Handle(e);
    for (const WheelEvent& e : engine_.input().WheelEvents()) HandleWheel(e);
    HandleKeys();
}

UiPointerEventData UiInputRouter::MakeData(const PointerState& s, const PointerEvent& e) const {
    UiPointerEventData d;
    d.pointerId = e.id;
    d.position = e.position;
    d.pressPosition = s.pressPosition;
    // Measured from the pointer's previous event, so lastPosition may only be updated after the
    // data is made.
    d.delta = e.position - s.lastPosition;
    d.dragging = s.dragging;
    d.canvas = s.canvas;
    return d;
}

// Moves the hover to the nearest hover taker at or above `over`. The old target gets its exit
// before the new one gets its enter, and moving between children of the same taker sends nothing.
void UiInputRouter::UpdateHover(PointerState& s, const PointerEvent& e, GameObject* over) {
    GameObject* target = FindTaker(over, Kind::Hover);
    GameObject* current = s.hover.Get();
    if (target == current) return;
    UiPointerEventData d = MakeData(s, e);
    if (current) ForHandlers(current, Kind::Hover, [&](UiPointerHandler& h) { h.OnPointerExit(d); });
    s.hover = target ? target->ref() : Ref<GameObject>();
    if (target) ForHandlers(target, Kind::Hover, [&](UiPointerHandler& h) { h.OnPointerEnter(d); });
    frameDirty_ = true;
}

void UiInputRouter::Handle(const PointerEvent& e) {
    PointerState& s = pointers_[e.id];
    int nodeIndex = -1;
    Graphic* hit = Frame().Raycast(e.position, &nodeIndex);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    // While the pointer is down its canvas stays the one it was pressed on, so the drag scale
    // doesn't change when it crosses another canvas.
    if (nodeIndex >= 0 && !s.down) s.canvas = Frame().Nodes()[nodeIndex].canvas;
    const bool isMouse = e.id == 0;

    switch (e.phase) {
        case PointerPhase::Down: {
            focusVisible_ = false;
            // Without carrying the hover over the reset, the same target would get a second enter,
            // or a former one would never get its exit.
            const Ref<GameObject> hovered = s.hover;  // a mouse may already hover what it presses
            s = PointerState{};
            s.hover = hovered;
            s.down = true;
            // Any raycast hit captures the pointer, even when no handler takes the press, so a
            // plain panel also keeps presses from the unclaimed list.
            s.captured = over != nullptr;
            s.pressPosition = s.lastPosition = e.position;
            if (nodeIndex >= 0) s.canvas = Frame().Nodes()[nodeIndex].canvas;
            if (!s.captured) { unclaimed_.push_back(e); return; }
            UpdateHover(s, e, over);
            // Press and drag are looked up separately and may end on different objects, such as a
            // button and the scroll view around it.
            GameObject* press = FindTaker(over, Kind::Press);
            GameObject* drag = FindTaker(over, Kind::Drag);
            s.press = press ? press->ref() : Ref<GameObject>();
            s.drag = drag ? drag->ref() : Ref<GameObject>();
            s.eligibleForClick = press != nullptr;
            UiPointerEventData d = MakeData(s, e);
            if (drag) ForHandlers(drag, Kind::Drag, [&](UiPointerHandler& h) { h.OnInitializePotentialDrag(d); });
            if (press) ForHandlers(press, Kind::Press, [&](UiPointerHandler& h) { h.OnPointerDown(d); });
            frameDirty_ = true;
            return;
        }
        case PointerPhase::Move: {
            if (!s.down) {
                if (!over) unclaimed_.push_back(e);
                // Only the mouse, id 0, can hover without being pressed.
                if (isMouse) UpdateHover(s, e, over);
                s.lastPosition = e.position;
                return;
            }
            // A gesture that began outside the UI stays unclaimed even while it passes over UI,
            // and changes no hover.
            if (!s.captured) { unclaimed_.push_back(e); s.lastPosition = e.position; return; }
            UpdateHover(s, e, over);
            GameObject* drag = s.drag.Get();
            if (!s.dragging && drag) {
                const float scale = s.canvas ? s.canvas->ScaleFactor() : 1;
                // The distance is converted to canvas units: at a scale of 2, a move of 30 pixels
                // counts as 15.
                if (Vec2::Distance(e.position, s.pressPosition) / scale > dragThreshold) {
                    s.dragging = true;
                    UiPointerEventData d = MakeData(s, e);
                    // Once a different object takes over the drag, the pressed one is released
                    // without a click, so scrolling a list by one of its buttons doesn't trigger
                    // the button. An object that takes both keeps its press.
                    if (GameObject* press = s.press.Get(); press && press != drag) {
                        ForHandlers(press, Kind::Press, [&](UiPointerHandler& h) { h.OnPointerUp(d); });
                        s.press.Reset();
                        s.eligibleForClick = false;
                    }
                    ForHandlers(drag, Kind::Drag, [&](UiPointerHandler& h) { h.OnBeginDrag(d); });
                    frameDirty_ = true;
                }
            }
            // Also runs for the event that started the drag, so OnBeginDrag is followed at once by
            // a first OnDrag.
            if (s.dragging && drag) {
                UiPointerEventData d = MakeData(s, e);
                ForHandlers(drag, Kind::Drag, [&](UiPointerHandler& h) { h.OnDrag(d); });
                frameDirty_ = true;
            }
            s.lastPosition = e.position;
            return;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            if (!s.down) {
                if (!over) unclaimed_.push_back(e);
                // Touch states are dropped at the end of a contact, while the mouse keeps its
                // entry and thereby its hover.
                if (!isMouse) pointers_.erase(e.id);
                return;
            }
            if (!s.captured) {
                unclaimed_.push_back(e);
                s.down = false;
                if (!isMouse) pointers_.erase(e.id);
                return;
            }
            // Built before the flags are cleared, so handlers still see whether the pointer was
            // dragging.
            UiPointerEventData d = MakeData(s, e);
            if (GameObject* press = s.press.Get()) {
                ForHandlers(press, Kind::Press, [&](UiPointerHandler& h) { h.OnPointerUp(d); });
                // A click needs the release to lead to the same press taker as the Down; any child
                // of it will do. Cancel sends the up but never the click.
                const bool overPress = FindTaker(over, Kind::Press) == press;
                if (e.phase == PointerPhase::Up && s.eligibleForClick && overPress)
                    ForHandlers(press, Kind::Press, [&](UiPointerHandler& h) { h.OnPointerClick(d); });
            }
            if (s.dragging)
                if (GameObject* drag = s.drag.Get()) ForHandlers(drag, Kind::Drag, [&](UiPointerHandler& h) { h.OnEndDrag(d); });
            frameDirty_ = true;
            s.down = false;
            s.captured = false;
            s.dragging = false;
            s.press.Reset();
            s.drag.Reset();
            if (isMouse) {
                // The handlers above may have opened, closed or moved UI, so the mouse is tested
                // again on a rebuilt frame.
                Graphic* now = Frame().Raycast(e.position);
                UpdateHover(s, e, now ? &now->gameObject() : nullptr);
            } else {
                UpdateHover(s, e, nullptr);  // a lifted finger hovers nothing
                // Destroys the state that `s` refers to, so nothing may use `s` after it.
                pointers_.erase(e.id);
            }
            return;
        }
    }
}

// Null while the ring is hidden, and also when the selected object is gone or inactive.
GameObject* UiInputRouter::FocusRingTarget() const {
    GameObject* go = selected_.Get();
    return focusVisible_ && go && go->activeInHierarchy() ? go : nullptr;
}

// Scrolls the nearest active ScrollView at or above the hit graphic; with none there, the event
// has no effect here.
void UiInputRouter::HandleWheel(const WheelEvent& e) {
    Graphic* hit = Frame().Raycast(e.position);
    for (GameObject* go = hit ? &hit->gameObject() : nullptr; go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        if (auto* scroll = go->GetComponent<ScrollView>(); scroll && scroll->isActiveAndEnabled()) {
            scroll->ScrollBy(e.delta * -wheelStep);  // content moves against the wheel
            frameDirty_ = true;
            return;
        }
    }
}

// Selects the button and has its scroll view bring it into sight. That can move nodes, so the
// frame is marked for rebuilding.
void UiInputRouter::Focus(const UiFocusTarget& target) {
    SetSelected(&target.button->gameObject());
    if (target.scroll)
        if (auto* rect = target.button->GetComponent<RectTransform>()) target.scroll->Reveal(*rect);
    frameDirty_ = true;
}

// Handles focus in a fixed order: follow a modal that opened or closed, apply the moves, then
// Escape, then submit. All node and target indices below belong to the one frame fetched here.
void UiInputRouter::HandleKeys() {
    Input& in = engine_.input();
    // A new scene starts without a ring: the keys show it again when they are used.
    if (const Scene* now = engine_.ActiveScene(); now != focusScene_) {
        focusScene_ = now;
        // Only the ring is hidden; the selection itself is left as it is.
        focusVisible_ = false;
    }
    // Most steps carry none of these keys: then only a modal opening under a visible focus
    // needs a look, and play pays nothing for the focus.
    bool anyKey = false;
    for (const char* key : {"Left", "Right", "Up", "Down", "Tab", "Return", "KP_Enter", "Keypad Enter", "Escape"})
        anyKey = anyKey || in.KeyPressed(key);
    if (!anyKey && !focusVisible_) return;
    const UiFrame& frame = Frame();
    const int modalNode = UiFocusNavigator::TopModal(frame);
    UiModal* modal = modalNode >= 0 ? frame.Nodes()[modalNode].object->GetComponent<UiModal>() : nullptr;
    const std::vector<UiFocusTarget> targets = UiFocusNavigator::Targets(frame);
    auto indexOf = [&targets](const GameObject* go) {
        for (size_t i = 0; i < targets.size(); ++i)
            if (go && &targets[i].button->gameObject() == go) return static_cast<int>(i);
        return -1;
    };
    int current = indexOf(selected_.Get());

    // A modal that opens while the keys are in use takes the focus, and gives it back on closing.
    if (!modal && current >= 0) beforeModal_.Reset();
    if (focusVisible_ && current < 0 && !targets.empty()) {
        int start = -1;
        if (modal) {
            // Stored only when empty, so a second modal over the first doesn't replace the button
            // to return to.
            if (!beforeModal_) beforeModal_ = selected_;
            start = indexOf(modal->submitButton ? &modal->submitButton->gameObject() : nullptr);
        } else if (GameObject* back = beforeModal_.Get()) {
            start = indexOf(back);
            // Cleared even when the remembered button is no longer a target, so the return is
            // tried just once.
            beforeModal_.Reset();
        }
        if (start >= 0) {
            Focus(targets[start]);
            current = start;
        }
    }

    const bool shift = in.KeyHeld("Left Shift") || in.KeyHeld("Right Shift");
    const std::pair<const char*, FocusMove> moves[] = {{"Left", FocusMove::Left},
                                                       {"Right", FocusMove::Right},
                                                       {"Up", FocusMove::Up},
                                                       {"Down", FocusMove::Down},
                                                       {"Tab", shift ? FocusMove::Previous : FocusMove::Next}};
    for (auto [key, move] : moves) {
        // With no targets the key isn't consumed and stays available to others.
        if (!in.KeyPressed(key) || targets.empty()) continue;
        in.ConsumeKey(key);
        int next = current;
        if (current < 0) {
            // The first move shows where the focus is; it lands on the main button when there is one.
            next = indexOf(selected_.Get());
            if (next < 0 && modal && modal->submitButton) next = indexOf(&modal->submitButton->gameObject());
            if (next < 0) next = 0;
        } else {
            // A selection that is already a target moves on at once, even if the ring was hidden
            // until now.
            next = UiFocusNavigator::Step(targets, current, move);
        }
        focusVisible_ = true;
        Focus(targets[next]);
        // Two move keys in the same step are applied one after the other, the second from where
        // the first landed.
        current = next;
    }

    // Without a modal the selected button answers even while a scene's fade still covers it;
    // with one, only a button inside the modal does.
    Button* submit = nullptr;
    if (GameObject* sel = selected_.Get(); sel && sel->activeInHierarchy()) {
        const int node = frame.IndexOf(*sel);
        // With a modal open, a selection outside its subtree or absent from the frame is passed
        // over, and the modal's submit button is used below.
        if (modalNode < 0 || (node >= 0 && UiFocusNavigator::InSubtree(frame, node, modalNode)))
            submit = sel->GetComponent<Button>();
    }
    if (modal) {
        if (!submit) submit = modal->submitButton.Get();
        if (in.KeyPressed("Escape")) {
            // Consumed whenever a modal is open, even if it has no active cancel button.
            in.ConsumeKey("Escape");
            if (Button* cancel = modal->cancelButton.Get(); cancel && cancel->isActiveAndEnabled()) cancel->Submit();
        }
    }
    for (const char* key : {"Return", "KP_Enter", "Keypad Enter"}) {
        if (!in.KeyPressed(key)) continue;
        if (!modal && !submit && defaultSubmitTarget) submit = defaultSubmitTarget();
        // A modal swallows the key even with nothing to submit, so it doesn't act on what lies
        // behind.
        if (modal || submit) in.ConsumeKey(key);
        if (submit && submit->isActiveAndEnabled()) submit->Submit();
        // The first pressed key of the three ends the loop, so one step submits at most once here.
        break;
    }
}

}  // namespace lumen
