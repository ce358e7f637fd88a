/*
 * Stores prefabs by path and assets by type, then path, so one path can hold an asset of each
 * type. Adding under a path already in use replaces the entry. Assets are kept type-erased, and
 * the type they are filed under is what makes the cast back valid.
 */
#pragma once
// Resources by path: template objects (prefabs) and typed loaded assets. A "folder" query
// returns every entry whose path starts with "folder/", in path order.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Prefab.h"

namespace lumen {

class Resources {
public:
    void AddPrefab(const std::string& path, Prefab prefab);
    const Prefab* GetPrefab(const std::string& path) const;
    std::vector<const Prefab*> PrefabsIn(const std::string& folder) const;
    bool HasPrefab(const std::string& path) const { return prefabs_.count(path) > 0; }
    std::vector<std::string> PrefabPaths() const;

    template <class T>
    void AddAsset(const std::string& path, std::shared_ptr<T> asset) {
        // Filed under the exact T of the call: an asset added as a derived type is not found by
        // asking for its base.
        assets_[std::type_index(typeid(T))][path] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& path) const {
        auto t = assets_.find(std::type_index(typeid(T)));
        if (t == assets_.end()) return nullptr;
        auto it = t->second.find(path);
        return it == t->second.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> AssetsIn(const std::string& folder) const {
        std::vector<std::shared_ptr<T>> out;
        auto t = assets_.find(std::type_index(typeid(T)));
        if (t == assets_.end()) return out;
        const std::string prefix = folder.empty() ? "" : folder + "/";
        for (auto& [path, asset] : t->second)
            if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(std::static_pointer_cast<T>(asset));
        return out;
    }
    // Drops only the store's own references to assets; shared pointers held elsewhere keep theirs
    // alive.
    void Clear();

private:
    std::map<std::string, Prefab> prefabs_;
    // A shared_ptr<void> made from a typed one keeps the original deleter.
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> assets_;
};

}  // namespace lumen
