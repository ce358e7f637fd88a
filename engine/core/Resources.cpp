/*
 * Keeps prefabs in an ordered map and answers exact and folder lookups; returned pointers aim into
 * that map, so adding other paths leaves them valid but Clear does not.
 */
#include "engine/core/Resources.h"

namespace lumen {

void Resources::AddPrefab(const std::string& path, Prefab prefab) { prefabs_[path] = std::move(prefab); }

const Prefab* Resources::GetPrefab(const std::string& path) const {
    auto it = prefabs_.find(path);
    return it == prefabs_.end() ? nullptr : &it->second;
}

std::vector<const Prefab*> Resources::PrefabsIn(const std::string& folder) const {
    std::vector<const Prefab*> out;
    // The slash keeps folder "ui" from matching "uikit/a".
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto& [path, p] : prefabs_)
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(&p);
    return out;
}

std::vector<std::string> Resources::PrefabPaths() const {
    std::vector<std::string> out;
    for (auto& [path, p] : prefabs_) out.push_back(path);
    return out;
}

void Resources::Clear() {
    prefabs_.clear();
    assets_.clear();
}

}  // namespace lumen
