#pragma once
// The components one step phase of a scene calls, in the order the phase would reach them by
// walking every object (creation order) and every component of it (attach order). Entries are
// kept sorted by (object's place in the scene, component instance id), so a component added
// anywhere during a walk lands where that walk would have found it. Entries that leave during
// a walk are blanked, and the list is compacted once no walk is running.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumen {

class Component;

class ComponentPhaseList {
public:
    struct Key {
        uint64_t object;  ///< the owner's place in the scene's object order
        int component;    ///< the component's instance id (attach order within the object)
        bool operator<(const Key& o) const { return object != o.object ? object < o.object : component < o.component; }
        bool operator==(const Key& o) const { return object == o.object && component == o.component; }
    };

    /// Adds `c` under `key` unless it is there already.
    void Add(Key key, Component& c);
    /// Blanks the entry of `key`, if any.
    void Remove(Key key);
    bool Contains(Key key) const;
    void Clear() { entries_.clear(); blanks_ = 0; }
    size_t Size() const { return entries_.size() - blanks_; }

    /// Walks the entries of objects placed before `objectLimit` in order. `fn(Component&)`
    /// returns false to drop the entry. Entries added during the walk are reached when they
    /// sort after the entry being called; components attached to an object after the walk
    /// reached that object are left for the next walk (as are objects placed since the start).
    /// `nextId()` tells the instance id the next component attached anywhere will get.
    template <class NextId, class Fn>
    void Walk(uint64_t objectLimit, NextId&& nextId, Fn&& fn) {
        WalkWaking(objectLimit, nextId, [](double) { return true; }, [&](Component& c, double&) { return fn(c); });
    }
    /// Walk for a phase whose entries can sleep: `fn(Component&, double& asleepUntil)` may set
    /// a point on the caller's clock, and the walk then passes over the entry without reading
    /// its component until `awake(asleepUntil)` holds. A crowd waiting out timers costs a walk
    /// over this list alone. Adding the component again wakes its entry.
    template <class NextId, class Awake, class Fn>
    void WalkWaking(uint64_t objectLimit, NextId&& nextId, Awake&& awake, Fn&& fn);

private:
    static constexpr size_t PrefetchAhead = 8;
    /// Ask the cache for what a walk reads first in a crowd too big for it: the component's
    /// header (vtable, owner, flags), then its object's transform (no-ops for a blank entry).
    static void PrefetchComponent(const Component* c);
    static void PrefetchOwner(const Component* c);

    struct Entry {
        Key key;
        Component* component;  ///< nullptr once removed
        double asleepUntil = -INFINITY;
    };
    size_t LowerBound(Key key) const;
    void Compact();

    std::vector<Entry> entries_;
    size_t blanks_ = 0;
    uint64_t inserts_ = 0;  ///< bumped by every insertion, so a walk knows to find its place again
    int walking_ = 0;
};


template <class NextId, class Awake, class Fn>
void ComponentPhaseList::WalkWaking(uint64_t objectLimit, NextId&& nextId, Awake&& awake, Fn&& fn) {
    ++walking_;
    uint64_t currentObject = UINT64_MAX;
    int firstLater = 0;
    auto ahead = [&](size_t at) -> const Component* {
        return at < entries_.size() && awake(entries_[at].asleepUntil) ? entries_[at].component : nullptr;
    };
    for (size_t i = 0; i < entries_.size();) {
        // In two stages: the component first, then (once it is in) its object.
        PrefetchComponent(ahead(i + 2 * PrefetchAhead));
        PrefetchOwner(ahead(i + PrefetchAhead));
        const Entry e = entries_[i];
        if (e.key.object >= objectLimit) break;
        if (!e.component || !awake(e.asleepUntil)) { ++i; continue; }
        if (e.key.object != currentObject) {
            // The walk reaches this object now: what is attached to it later waits.
            currentObject = e.key.object;
            firstLater = nextId();
        }
        if (e.key.component >= firstLater) { ++i; continue; }
        const uint64_t insertsBefore = inserts_;
        double asleepUntil = -INFINITY;
        const bool keep = fn(*e.component, asleepUntil);
        if (inserts_ != insertsBefore) i = LowerBound(e.key);
        if (i < entries_.size() && entries_[i].key == e.key && entries_[i].component) {
            if (keep) {
                entries_[i].asleepUntil = asleepUntil;
            } else {
                entries_[i].component = nullptr;
                ++blanks_;
            }
        }
        ++i;
    }
    --walking_;
    Compact();
}

}  // namespace lumen
