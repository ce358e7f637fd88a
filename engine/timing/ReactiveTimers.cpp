#include "engine/timing/ReactiveTimers.h"

#include <algorithm>

namespace lumen {

ReactiveTimers::ReactiveTimers(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(StepPhase::Routines, [this] { Tick(); });
}

ReactiveTimers::~ReactiveTimers() { engine_.RemoveHook(hook_); }

Disposable ReactiveTimers::Schedule(std::function<void()> poll) {
    auto e = std::make_shared<Entry>();
    e->poll = std::move(poll);
    e->startFrame = engine_.time().frameCount;
    entries_.push_back(e);
    // Only marks the entry: the poll may be running right now, so it is freed at a later prune.
    return Disposable([weak = std::weak_ptr<Entry>(e)] {
        if (auto s = weak.lock()) s->removed = true;
    });
}

double ReactiveTimers::Now(TimeBase base) const {
    return base == TimeBase::Real ? engine_.time().realtime : engine_.time().time;
}

size_t ReactiveTimers::ActiveCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const std::shared_ptr<Entry>& e) { return !e->removed; }));
}

void ReactiveTimers::Prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

void ReactiveTimers::Tick() {
    Prune();
    const uint64_t frame = engine_.time().frameCount;
    // Entries added while polling wait for the next step; the local copy keeps a poll alive
    // while it runs even if it disposes itself.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (e->removed || e->startFrame >= frame) continue;
        e->poll();
    }
    Prune();
}

}  // namespace lumen
