#include "engine/events/EventBus.h"

#include <algorithm>

namespace lumen {
namespace {

// Removed listeners are swept once they make up half the channel, so tearing down many
// listeners one by one stays linear.
template <class Ch>
void Compact(Ch& ch) {
    if (ch.delivering == 0 && ch.removed > 0 && ch.removed * 2 >= ch.listeners.size()) {
        std::erase_if(ch.listeners, [](const auto& l) { return l.removed; });
        ch.removed = 0;
    }
}

}  // namespace

ListenerId EventBus::Add(std::shared_ptr<Channel>& ch, Fn fn) {
    if (!ch) ch = std::make_shared<Channel>();
    ListenerId id = nextId_++;
    ch->listeners.push_back({id, std::make_shared<const Fn>(std::move(fn))});
    return id;
}

void EventBus::Remove(const std::shared_ptr<Channel>& ch, ListenerId id) {
    if (!ch) return;
    auto it = std::lower_bound(ch->listeners.begin(), ch->listeners.end(), id,
                               [](const Listener& l, ListenerId want) { return l.id < want; });
    if (it == ch->listeners.end() || it->id != id || it->removed) return;
    it->removed = true;
    it->fn.reset();  // let the handler and what it holds go now, as before
    ch->removed++;
    Compact(*ch);
}

void EventBus::Send(const std::shared_ptr<Channel>& keep, const void* record) {
    if (!keep) return;
    Channel& ch = *keep;  // `keep` holds the channel alive even if the bus is cleared meanwhile
    // Listeners appended during delivery sit beyond `count` and are not reached.
    const size_t count = ch.listeners.size();
    ch.delivering++;
    for (size_t i = count; i-- > 0;) {
        if (i >= ch.listeners.size() || ch.listeners[i].removed) continue;
        // Hold the handler: the vector may grow, or the listener go, while it runs.
        std::shared_ptr<const Fn> fn = ch.listeners[i].fn;
        (*fn)(record);
    }
    ch.delivering--;
    Compact(ch);
}

size_t EventBus::Count(const std::shared_ptr<Channel>& ch) {
    if (!ch) return 0;
    return ch->listeners.size() - ch->removed;
}

ListenerId EventBus::SubscribeNamed(const std::string& name, std::function<void(const std::string&)> handler) {
    return Add(named_[name], [h = std::move(handler)](const void* rec) { h(*static_cast<const std::string*>(rec)); });
}

void EventBus::UnsubscribeNamed(const std::string& name, ListenerId id) { Remove(Find(named_, name), id); }

void EventBus::PublishNamed(const std::string& name) {
    const std::string copy = name;
    Send(Find(named_, name), &copy);
}

size_t EventBus::NamedListenerCount(const std::string& name) const { return Count(Find(named_, name)); }

void EventBus::Clear() {
    typed_.clear();
    named_.clear();
}

}  // namespace lumen
