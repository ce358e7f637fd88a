/*
 * Sets blur and bloom while a slow-time powerup applies and clears them when it ends. Awake finds
 * the post-processing and registers the listeners; the level listener only stores the model, which
 * the next powerup start reads to choose the blur strength. Other powerups are ignored.
 */
#include "game/theme/PostProcessingEventHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/PowerupModel.h"

namespace lumen {
namespace {

// A null powerup counts as not slow time.
bool IsSlowTime(const std::shared_ptr<PowerupModel>& p) { return p && p->code == PowerupType::Slow_Time; }

}  // namespace

bool PostProcessingEventHandler::LooksDark(const LevelDataModel& level) {
    const Color c = level.isDarkMode() ? level.arenaColor : level.cameraColor;
    // A grey level exactly at the threshold counts as dark, in step with ContrastColor, which
    // picks its light colour there.
    return c.Grayscale() <= GameConstants::cameraColorGrayScaleThreshold;
}

void PostProcessingEventHandler::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void PostProcessingEventHandler::Awake() {
    // A reference that is already set is kept; otherwise the first main camera that has
    // post-processing supplies it.
    if (!postProcessing) {
        for (Camera* camera : scene().FindObjectsOfType<Camera>(true))
            if (camera->isMain)
                if (auto* post = camera->GetComponent<PostProcessing>()) {
                    postProcessing = post->SelfRef<PostProcessing>();
                    break;
                }
    }
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    Listen<StartPowerupApplyEvent>([this](const StartPowerupApplyEvent& e) {
        PostProcessing* post = postProcessing.Get();
        if (!post || !IsSlowTime(e.powerup)) return;
        // Without a level the light blur is used.
        post->blurAmount = levelDataModel && LooksDark(*levelDataModel) ? DARK_BLUR : LIGHT_BLUR;
        post->bloomAmount = BLOOM;
    });
    Listen<EndPowerupApplyEvent>([this](const EndPowerupApplyEvent& e) {
        PostProcessing* post = postProcessing.Get();
        if (!post || !IsSlowTime(e.powerup)) return;
        // Both amounts go to zero, not back to the values they had before the powerup.
        post->blurAmount = 0;
        post->bloomAmount = 0;
    });
}

}  // namespace lumen
