#pragma once
// Scenes by name. A load is requested at any time and happens at the end of the step: the
// active scene is torn down (objects marked to survive loads move to the persistent scene
// first) and the new scene is built by its registered builder.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace lumen {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> SceneNames() const;

    /// Requests `name` for the end of this step. Returns false (and logs an error) for an
    /// unknown scene; the current scene then stays.
    bool LoadScene(const std::string& name);
    /// Reloads the active scene at the end of this step.
    void ReloadActive();
    /// Builds `name` right now (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    bool LoadPending() const { return !pending_.empty(); }
    const std::string& PendingScene() const { return pending_; }

    Scene* ActiveScene() const { return active_.get(); }
    Scene& PersistentScene() { return *persistent_; }
    /// Moves a root object (and its subtree) to the persistent scene.
    void DontDestroyOnLoad(GameObject& go);

    /// Called after each scene is built.
    std::function<void(Scene&)> onSceneLoaded;

    /// The end-of-step point: performs a pending load.
    void ApplyPending();
    void UnloadAll();

private:
    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
};

}  // namespace lumen
