#pragma once

namespace lumen {

class FeedbackSequence;
class Scene;
class SceneTransition;

/// Binds the ending's SceneTransition and its show sequence for EndingManager.
class EndingInstaller {
public:
    /// When null, the scene's own SceneTransition is used.
    SceneTransition* sceneTransition = nullptr;
    FeedbackSequence* showFeedback = nullptr;

    /// False (and a warning) when the scene has no SceneTransition.
    bool InstallBindings(Scene& scene);
};

}  // namespace lumen
