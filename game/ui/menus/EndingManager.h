#pragma once
// The ending ("Ending", the settings screen's about page): reveals the scene, shows it for
// SHOW_SECONDS of game time and returns to the main menu with the transition. Escape leaves
// at once.
#include "engine/core/Component.h"

namespace lumen {

class FeedbackSequence;
class SceneTransition;
class SoundManager;

class EndingManager : public Component {
public:
    static constexpr float SHOW_SECONDS = 12;

    SceneTransition* sceneTransition = nullptr;
    /// The scene's own show sequence; it plays itself.
    FeedbackSequence* showFeedback = nullptr;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;

private:
    Routine ReturnAfter(float seconds);
    void Leave();

    SoundManager* sound_ = nullptr;
    bool leaving_ = false;
};

}  // namespace lumen
