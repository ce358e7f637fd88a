#pragma once
// Pointer callbacks of UI components. A component that wants pointers also derives from this
// interface and says which kinds it takes; the router hands each kind to the nearest object,
// from the hit graphic's object up through its ancestors, that has a live handler taking it,
// and calls every such handler on that object.
#include <cstdint>

#include "engine/core/Math.h"

namespace lumen {

class Canvas;

struct UiPointerEventData {
    int64_t pointerId = 0;       ///< 0 = mouse, touches = finger id + 1
    Vec2 position;               ///< window pixels, top-left origin, y down
    Vec2 pressPosition;          ///< where the pointer went down (window pixels)
    Vec2 delta;                  ///< window pixels moved since the previous event of this pointer
    bool dragging = false;
    Canvas* canvas = nullptr;    ///< canvas of the element that was pressed or hovered

    /// Position in canvas units of `canvas` (window pixels when it has none).
    Vec2 CanvasPosition() const;
};

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;

    virtual bool TakesPress() const { return false; }  ///< down, up, click
    virtual bool TakesHover() const { return false; }  ///< enter, exit
    virtual bool TakesDrag() const { return false; }   ///< potential drag, begin, drag, end

    virtual void OnPointerDown(const UiPointerEventData& e) {}
    /// The press ended: released, cancelled, or taken over by a drag (then no click follows).
    virtual void OnPointerUp(const UiPointerEventData& e) {}
    /// Released over the same element it went down on, without having turned into a drag.
    virtual void OnPointerClick(const UiPointerEventData& e) {}
    virtual void OnPointerEnter(const UiPointerEventData& e) {}
    virtual void OnPointerExit(const UiPointerEventData& e) {}
    /// A pointer went down on or below this drag handler (a scroll view stops its inertia).
    virtual void OnInitializePotentialDrag(const UiPointerEventData& e) {}
    virtual void OnBeginDrag(const UiPointerEventData& e) {}
    virtual void OnDrag(const UiPointerEventData& e) {}
    virtual void OnEndDrag(const UiPointerEventData& e) {}
};

}  // namespace lumen
