#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;

enum class LoadSceneMode { Single, Additive };

/// Every scene change goes through this component: an optional fade (or flash) over the
/// scene, then the load. The three sequences are authored with the scene.
class SceneTransition : public Component {
public:
    Ref<FeedbackSequence> fadeIn;   ///< covers the screen
    Ref<FeedbackSequence> fadeOut;  ///< reveals it
    Ref<FeedbackSequence> flash;    ///< a short flash

    /// With `anim`: plays fadeIn, waits its total duration in game time, then loads; without:
    /// loads at once. A failure is logged and the current scene stays.
    void LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single, bool anim = true);
    /// Plays the flash (not waited for) and reloads the active scene at once.
    void ReloadScence();
    /// Plays the flash and loads `sceneName` at once.
    void FlashLoadScene(const std::string& sceneName);

    /// Play one sequence; return its total duration in seconds (0 when it is missing).
    float FadeIn();
    float FadeOut();
    float Flash();

    /// Makes the child "Canvas" the topmost overlay (order 100); logs an error without one.
    void SetUpCanvas();

    void Awake() override { SetUpCanvas(); }

private:
    Routine LoadAfter(std::string sceneName, float seconds);
    void LoadNow(const std::string& sceneName, LoadSceneMode mode);
};

}  // namespace lumen
