#pragma once
// Small shared pieces of the in-game screens: playing optional sequences, re-targeting their
// count-to and pause steps, wiring buttons into a disposable bag, the Enter-key target and the
// level title.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Button;
class CountToStep;
class Engine;
class FeedbackSequence;
class GameObject;
class TextLabel;

class InGameUi {
public:
    /// Plays `sequence` when it is set and alive.
    static void Play(const Ref<FeedbackSequence>& sequence);
    /// Stops `sequence` when it is set, alive and playing.
    static void Stop(const Ref<FeedbackSequence>& sequence);
    /// Sets the first count-to step of `sequence` (when both exist) to count `from` → `to`.
    /// Returns the step, or nullptr.
    static CountToStep* SetCountTo(const Ref<FeedbackSequence>& sequence, double from, double to,
                                   const std::string& format);
    /// Sets the duration of the first pause step of `sequence` (when both exist).
    static void SetFirstPause(const Ref<FeedbackSequence>& sequence, float seconds);
    /// Calls `onClick` on every click of `button` until the bag is disposed; an unset button
    /// is skipped (returns false).
    static bool Wire(const Ref<Button>& button, std::function<void()> onClick, DisposableBag& bag);
    /// Sets the text of `label` when it is set and alive.
    static void SetText(const Ref<TextLabel>& label, const std::string& text);
    /// Activates or deactivates the object of `button` when it is set and alive.
    static void SetButtonActive(const Ref<Button>& button, bool active);
    /// Makes Return/Enter press `button` while it is alive, active and interactable (when no
    /// other button is selected).
    static void SetSubmitTarget(Engine& engine, const Ref<Button>& button);
    /// No button for Return/Enter any more.
    static void ClearSubmitTarget(Engine& engine);
    /// "Level 007" for level 7 (at least three digits, 000 for a level outside the campaign).
    static std::string LevelTitle(int levelNumber);
};

}  // namespace lumen
