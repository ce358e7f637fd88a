/*
 * Gives the in-game screens helpers that accept unset references and do nothing for them. Most
 * resolve the reference once, at the call. Wire and SetSubmitTarget store it inside a callback and
 * resolve it again whenever that callback runs, so they tolerate a button destroyed in between.
 */
#include "game/ui/ingame/InGameUi.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/feedback/PauseStep.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiInputRouter.h"

namespace lumen {

void InGameUi::Play(const Ref<FeedbackSequence>& sequence) {
    if (FeedbackSequence* s = sequence.Get()) s->Play();
}

void InGameUi::Stop(const Ref<FeedbackSequence>& sequence) {
    if (FeedbackSequence* s = sequence.Get(); s && s->IsPlaying()) s->Stop();
}

// Only changes the step's settings; starting the sequence is left to the caller.
CountToStep* InGameUi::SetCountTo(const Ref<FeedbackSequence>& sequence, double from, double to,
                                  const std::string& format) {
    FeedbackSequence* s = sequence.Get();
    CountToStep* step = s ? s->FindStep<CountToStep>() : nullptr;
    if (!step) return nullptr;
    step->from = from;
    step->to = to;
    step->format = format;
    return step;
}

void InGameUi::SetFirstPause(const Ref<FeedbackSequence>& sequence, float seconds) {
    FeedbackSequence* s = sequence.Get();
    if (PauseStep* pause = s ? s->FindStep<PauseStep>() : nullptr) pause->duration = seconds;
}

bool InGameUi::Wire(const Ref<Button>& button, std::function<void()> onClick, DisposableBag& bag) {
    Button* b = button.Get();
    if (!b) return false;
    const uint64_t id = b->onClick.Add(std::move(onClick));
    // The id limits removal to this one handler, leaving others on the button in place. The Ref is
    // captured instead of the raw pointer because the button may be gone before the bag is
    // disposed.
    bag.Add(Disposable([button, id] {
        if (Button* target = button.Get()) target->onClick.Remove(id);
    }));
    return true;
}

void InGameUi::SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get()) l->SetText(text);
}

void InGameUi::SetButtonActive(const Ref<Button>& button, bool active) {
    if (Button* b = button.Get()) b->gameObject().SetActive(active);
}

void InGameUi::SetSubmitTarget(Engine& engine, const Ref<Button>& button) {
    // The conditions are tested whenever the target is asked for, so a disabled button drops out
    // without a further call. There is a single target, and a later call replaces it.
    engine.Service<UiInputRouter>().defaultSubmitTarget = [button]() -> Button* {
        Button* b = button.Get();
        return b && b->isActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
    };
}

// Clears whichever target is current, even one set by another screen.
void InGameUi::ClearSubmitTarget(Engine& engine) { engine.Service<UiInputRouter>().defaultSubmitTarget = nullptr; }

std::string InGameUi::LevelTitle(int levelNumber) { return "Level " + NumberFormat::Format(levelNumber, "D3"); }

}  // namespace lumen
