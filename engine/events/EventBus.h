#pragma once
// Synchronous event bus for typed value records and named events.
// Delivery: every listener registered when Publish starts receives the record, the most
// recently registered first. A listener may unsubscribe itself or others during delivery;
// removed listeners are skipped and listeners added during delivery wait for the next record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lumen {

using ListenerId = uint64_t;

class EventBus {
public:
    template <class T>
    ListenerId Subscribe(std::function<void(const T&)> handler) {
        return AddListener(Key<T>(), [h = std::move(handler)](const void* rec) { h(*static_cast<const T*>(rec)); });
    }
    template <class T>
    void Unsubscribe(ListenerId id) { RemoveListener(Key<T>(), id); }

    /// Delivers a copy of `record` to the listeners of T before returning.
    template <class T>
    void Publish(const T& record) {
        const T copy = record;
        Deliver(Key<T>(), &copy);
    }

    /// Named events ("Save"): listeners receive the name.
    ListenerId SubscribeNamed(const std::string& name, std::function<void(const std::string&)> handler);
    void UnsubscribeNamed(const std::string& name, ListenerId id);
    void PublishNamed(const std::string& name);

    template <class T>
    size_t ListenerCount() const { return CountFor(Key<T>()); }
    size_t NamedListenerCount(const std::string& name) const;

    /// Removes every listener (used between test cases and on engine shutdown).
    void Clear();

private:
    using Fn = std::function<void(const void*)>;
    struct Listener {
        ListenerId id;
        std::shared_ptr<const Fn> fn;  // shared, so a delivery holds it without copying the handler
        bool removed = false;
    };
    struct Channel {
        std::vector<Listener> listeners;  // registration order (so by id); delivered back to front
        int delivering = 0;
        size_t removed = 0;  // marked entries still in `listeners`
    };

    template <class T>
    static std::type_index Key() { return std::type_index(typeid(T)); }

    ListenerId AddListener(std::type_index key, Fn fn) { return Add(typed_[key], std::move(fn)); }
    void RemoveListener(std::type_index key, ListenerId id) { Remove(Find(typed_, key), id); }
    void Deliver(std::type_index key, const void* record) { Send(Find(typed_, key), record); }
    size_t CountFor(std::type_index key) const { return Count(Find(typed_, key)); }

    template <class Map, class K>
    static std::shared_ptr<Channel> Find(const Map& map, const K& key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    }
    ListenerId Add(std::shared_ptr<Channel>& ch, Fn fn);
    static void Remove(const std::shared_ptr<Channel>& ch, ListenerId id);
    static void Send(const std::shared_ptr<Channel>& ch, const void* record);
    static size_t Count(const std::shared_ptr<Channel>& ch);

    std::unordered_map<std::type_index, std::shared_ptr<Channel>> typed_;
    std::unordered_map<std::string, std::shared_ptr<Channel>> named_;
    ListenerId nextId_ = 1;
};

}  // namespace lumen
