#pragma once
// Singletons by type, made on first use from their owner (the engine or a scene) and torn
// down newest first, so a service can still reach the ones it was made from.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lumen {

template <class Owner>
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { Clear(); }

    /// The T of this owner, constructed as T(owner) on first use.
    template <class T>
    T& Get(Owner& owner) {
        auto& slot = services_[std::type_index(typeid(T))];  // node references survive rehashing
        if (!slot) {
            auto made = std::make_shared<T>(owner);
            slot = made;
            order_.push_back(std::move(made));
        }
        return *static_cast<T*>(slot.get());
    }
    /// The T if it has been made, else nullptr.
    template <class T>
    T* Find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void Clear() {
        services_.clear();  // the order list still holds them
        while (!order_.empty()) order_.pop_back();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> order_;
};

}  // namespace lumen
