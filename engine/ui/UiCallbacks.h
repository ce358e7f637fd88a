#pragma once
// An ordered list of callbacks with ids, safe to change while it is being invoked: callbacks
// removed during Invoke are skipped, callbacks added during Invoke wait for the next one.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lumen {

template <class... Args>
class UiCallbacks {
public:
    using Fn = std::function<void(Args...)>;

    /// Appends `fn`; returns an id for Remove.
    uint64_t Add(Fn fn) {
        entries_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void Remove(uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        Prune();
    }
    void Clear() {
        for (auto& e : entries_) e.fn = nullptr;
        Prune();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        depth_++;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i)
            if (entries_[i].fn) {
                auto fn = entries_[i].fn;  // the entry may be removed by its own call
                fn(args...);
            }
        depth_--;
        Prune();
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    void Prune() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    uint64_t next_ = 1;
    int depth_ = 0;
};

}  // namespace lumen
