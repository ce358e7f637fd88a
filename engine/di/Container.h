#pragma once
// Dependency container: objects bound by type (and optionally by string id), resolved by type.
// A scene's container has the project container as parent; lookups fall back to the parent.
// Bindings are shared_ptr so a binding keeps its object alive for the container's lifetime.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace lumen {

class Container {
public:
    explicit Container(Container* parent = nullptr) : parent_(parent) {}

    template <class T>
    void Bind(std::shared_ptr<T> value) { Store(Key<T>(""), std::move(value)); }
    /// Binds an object the caller keeps alive longer than the container.
    template <class T>
    void BindRef(T& value) { Store(Key<T>(""), std::shared_ptr<T>(std::shared_ptr<T>{}, &value)); }
    template <class T>
    void BindId(const std::string& id, std::shared_ptr<T> value) { Store(Key<T>(id), std::move(value)); }

    /// The bound object or nullptr, searching parents.
    template <class T>
    T* Resolve() const { return static_cast<T*>(Lookup(Key<T>(""))); }
    template <class T>
    T* ResolveId(const std::string& id) const { return static_cast<T*>(Lookup(Key<T>(id))); }
    template <class T>
    std::shared_ptr<T> ResolveShared(const std::string& id = "") const {
        return std::static_pointer_cast<T>(LookupShared(Key<T>(id)));
    }

    template <class T>
    bool HasBinding(const std::string& id = "") const { return Lookup(Key<T>(id)) != nullptr; }
    template <class T>
    void Unbind(const std::string& id = "") { bindings_.erase(Key<T>(id)); }

    Container* Parent() const { return parent_; }
    void SetParent(Container* parent) { parent_ = parent; }
    void Clear() { bindings_.clear(); }

private:
    struct BindingKey {
        std::type_index type;
        std::string id;
        bool operator==(const BindingKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const BindingKey& k) const { return k.type.hash_code() ^ (std::hash<std::string>{}(k.id) << 1); }
    };
    template <class T>
    static BindingKey Key(const std::string& id) { return {std::type_index(typeid(T)), id}; }

    void Store(BindingKey key, std::shared_ptr<void> value) { bindings_[std::move(key)] = std::move(value); }
    void* Lookup(const BindingKey& key) const {
        auto sp = LookupShared(key);
        return sp.get();
    }
    std::shared_ptr<void> LookupShared(const BindingKey& key) const {
        for (const Container* c = this; c; c = c->parent_) {
            auto it = c->bindings_.find(key);
            if (it != c->bindings_.end()) return it->second;
        }
        return nullptr;
    }

    Container* parent_;
    std::unordered_map<BindingKey, std::shared_ptr<void>, KeyHash> bindings_;
};

}  // namespace lumen
