#pragma once
// Per-step input records. The platform layer fills them before a step; the step reads them.
// Positions are window pixels with the origin at the top-left corner.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

enum class PointerPhase { Down, Move, Up, Cancel };

/// Mouse is pointer id 0; touches use their finger id + 1.
struct PointerEvent {
    int64_t id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

/// Keys are named ("Escape", "Return", "Left", "A", "Space", ...).
struct KeyEvent {
    std::string key;
    bool down = true;
};

/// A mouse wheel turn at a pointer position: +y scrolls up (away from the user), +x right.
struct WheelEvent {
    Vec2 position;
    Vec2 delta;
};

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
};

class Input {
public:
    /// Called by the platform layer.
    void PushPointer(PointerEvent e);
    void PushKey(KeyEvent e);
    void PushWheel(WheelEvent e) { wheelEvents_.push_back(e); }
    /// Whether the player is playing with a gamepad now: set by its buttons and stick, cleared
    /// by a touch or the mouse (the on-screen joystick hides meanwhile).
    void SetGamepadInUse(bool inUse) { gamepadInUse_ = inUse; }
    bool GamepadInUse() const { return gamepadInUse_; }
    void SetFocus(bool focused);
    void RequestQuit() { quitRequested_ = true; }

    /// Called by the loop after a step has consumed the records.
    void EndStep();

    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
    const std::unordered_map<int64_t, Vec2>& PointersDown() const { return pointersDown_; }
    bool KeyHeld(const std::string& key) const { return held_.count(key) > 0; }
    bool KeyPressed(const std::string& key) const { return pressed_.count(key) > 0; }
    const std::vector<KeyEvent>& KeyEvents() const { return keyEvents_; }
    /// Takes the press of `key` for this step: KeyPressed answers false for it afterwards, so
    /// whoever handled a key first (the UI, before any Update) is the only one to act on it.
    void ConsumeKey(const std::string& key) { pressed_.erase(key); }
    const std::vector<WheelEvent>& WheelEvents() const { return wheelEvents_; }
    bool QuitRequested() const { return quitRequested_; }
    /// Focus changes since the last step: +1 gained, -1 lost, 0 none.
    int FocusChange() const { return focusChange_; }
    bool HasFocus() const { return focused_; }

private:
    std::vector<PointerEvent> pointerEvents_;
    std::unordered_map<int64_t, Vec2> pointersDown_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<WheelEvent> wheelEvents_;
    std::unordered_set<std::string> held_, pressed_;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool gamepadInUse_ = false;
    int focusChange_ = 0;
};

}  // namespace lumen
