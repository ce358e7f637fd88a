/*
 * Keeps builders by scene name, one active scene, and one persistent scene that outlives loads. A
 * load request only records a name in pending_; ApplyPending later destroys the active scene,
 * builds its replacement and then calls onSceneLoaded. LoadSceneNow does both halves in one call.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lumen {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", &engine.projectContainer())) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    active_.reset();
    persistent_.reset();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, b] : builders_) out.push_back(name);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    pending_ = name;
    return true;
}

void SceneManager::ReloadActive() {
    if (active_) pending_ = active_->name();
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    ApplyPending();
    return true;
}

void SceneManager::DontDestroyOnLoad(GameObject& go) {
    if (&go.scene() == persistent_.get()) return;
    go.scene().Internal_MoveTo(go, *persistent_);
}

void SceneManager::ApplyPending() {
    if (pending_.empty()) return;
    // Taken out of pending_ before building, so a load requested by the builder or by
    // onSceneLoaded is kept for the next call.
    const std::string name = std::move(pending_);
    pending_.clear();
    active_.reset();  // tears the old scene down before the new one is built
    active_ = std::make_unique<Scene>(engine_, name, &engine_.projectContainer());
    // The name passed HasScene or belongs to a scene built here, so the lookup finds a registered
    // builder.
    active_->Build(builders_[name]);
    if (onSceneLoaded) onSceneLoaded(*active_);
}

}  // namespace lumen
