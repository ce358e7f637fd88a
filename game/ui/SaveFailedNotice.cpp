/*
 * Computes the notice's alpha on each update from the real time since shownAt_, where a negative
 * value means idle. Show only records the start.
 */
#include "game/ui/SaveFailedNotice.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameSaver.h"

namespace lumen {

void SaveFailedNotice::Awake() {
    if (CanvasGroup* g = group.Get()) g->alpha = 0;
    Listen<SaveFailedEvent>([this](const SaveFailedEvent&) { Show(); });
}

void SaveFailedNotice::Show() {
    if (TextLabel* l = label.Get()) l->SetText(Message);
    shownAt_ = engine().time().realtime;
}

void SaveFailedNotice::Update() {
    CanvasGroup* g = group.Get();
    if (!g || shownAt_ < 0) return;
    const double t = engine().time().realtime - shownAt_;
    const double total = 2 * FadeSeconds + ShownSeconds;
    if (t >= total) {
        g->alpha = 0;
        shownAt_ = -1;
        return;
    }
    // The smaller ramp wins and the clamp holds the middle at 1: of 4.8 s in total, t = 0.2 and t
    // = 4.6 both give 0.5.
    const double in = t / FadeSeconds, out = (total - t) / FadeSeconds;
    g->alpha = static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
}

}  // namespace lumen
