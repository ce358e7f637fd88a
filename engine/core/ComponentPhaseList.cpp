/*
 * Keeps a phase's components in a vector sorted by key and finds them by binary search. Removal
 * only blanks an entry; Compact erases the blanks once no walk is running, so removing components
 * never shifts entries under a walk. Insertions can shift them, and are counted so that the walk
 * can notice.
 */
#include "engine/core/ComponentPhaseList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"


namespace lumen {

void ComponentPhaseList::PrefetchComponent(const Component* c) {
    if (c) PrefetchBytes(c, sizeof(Component));
}

void ComponentPhaseList::PrefetchOwner(const Component* c) {
    if (!c) return;
    const GameObject& go = c->gameObject();
    PrefetchBytes(&go.transform(), sizeof(Transform));
}

size_t ComponentPhaseList::LowerBound(Key key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
    return static_cast<size_t>(it - entries_.begin());
}

void ComponentPhaseList::Add(Key key, Component& c) {
    // Most additions come from the newest object, so they belong at the end.
    const size_t at = entries_.empty() || entries_.back().key < key ? entries_.size() : LowerBound(key);
    // A key already present, blanked or not, reuses its entry. Nothing moves, so inserts_ stays as
    // it is, and a sleeping entry is woken.
    if (at < entries_.size() && entries_[at].key == key) {
        if (!entries_[at].component) --blanks_;
        entries_[at].component = &c;
        entries_[at].asleepUntil = -INFINITY;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{key, &c});
    ++inserts_;
}

void ComponentPhaseList::Remove(Key key) {
    const size_t at = LowerBound(key);
    if (at == entries_.size() || !(entries_[at].key == key) || !entries_[at].component) return;
    entries_[at].component = nullptr;
    ++blanks_;
    Compact();
}

bool ComponentPhaseList::Contains(Key key) const {
    const size_t at = LowerBound(key);
    return at < entries_.size() && entries_[at].key == key && entries_[at].component;
}

void ComponentPhaseList::Compact() {
    // Blanks are cheap to step over; sweep them once they are a good share of the list.
    if (walking_ > 0 || blanks_ == 0 || blanks_ * 4 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
    blanks_ = 0;
}

}  // namespace lumen
