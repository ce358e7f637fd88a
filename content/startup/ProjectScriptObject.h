#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/loader/ContentBundle.h"
#include "engine/core/Component.h"

namespace lumen {

class Engine;
struct DisplaySettings;
struct AchievementDefinition;

/// The project installer: runs once at start-up, before the first scene's installers. It
/// settles the display, the build type, the app-wide sound controller, the save data, the
/// menu palette and the campaign, and schedules the skin and achievement list loads.
class ProjectScriptObject {
public:
    explicit ProjectScriptObject(std::shared_ptr<const ContentBundle> content) : content_(std::move(content)) {}

    /// The binding step. `dataFolder` holds the save file. Services the app owns (sound
    /// manager, haptics, analytics, achievements) must already be bound in the project
    /// container.
    void InstallBindings(Engine& engine, const std::string& dataFolder, DisplaySettings& display);

    const ContentBundle& content() const { return *content_; }

private:
    std::shared_ptr<const ContentBundle> content_;
};

/// Runs the installer's delayed loads on the persistent scene (so they survive scene loads).
class ProjectDelayedLoads : public Component {
public:
    std::vector<std::shared_ptr<SkinItemModel>> skins;
    void Start() override;

private:
    Routine Run();
};

}  // namespace lumen
