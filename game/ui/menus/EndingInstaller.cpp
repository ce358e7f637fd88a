/*
 * Puts the ending scene's transition and optional show sequence into the scene's container, from
 * which EndingManager::Inject resolves them.
 */
#include "game/ui/menus/EndingInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "game/core/SceneTransition.h"

namespace lumen {

bool EndingInstaller::InstallBindings(Scene& scene) {
    if (showFeedback) scene.container().BindRef<FeedbackSequence>(*showFeedback);
    // A transition set by the caller wins over the search. The sequence above is bound even when
    // the search fails and the result is false.
    if (!sceneTransition) sceneTransition = scene.FindObjectOfType<SceneTransition>(true);
    if (!sceneTransition) {
        Log::Warning("The ending scene has no SceneTransition");
        return false;
    }
    scene.container().BindRef<SceneTransition>(*sceneTransition);
    return true;
}

}  // namespace lumen
