/*
 * Plays the authored sequences and hands scene changes to the engine. An animated single load runs
 * as a routine that waits out the fade; the other paths load at once. All of them end in LoadNow,
 * which logs standard exceptions so they do not reach the caller.
 */
#include "game/core/SceneTransition.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/Canvas.h"

namespace lumen {
namespace {

float PlayAndMeasure(const Ref<FeedbackSequence>& seq) {
    FeedbackSequence* s = seq.Get();
    // With the sequence gone the duration is 0, so LoadAfter waits zero seconds and still loads.
    if (!s) return 0;
    s->Play();
    return s->TotalDuration();
}

}  // namespace

float SceneTransition::FadeIn() { return PlayAndMeasure(fadeIn); }
float SceneTransition::FadeOut() { return PlayAndMeasure(fadeOut); }
float SceneTransition::Flash() { return PlayAndMeasure(flash); }

void SceneTransition::LoadNow(const std::string& sceneName, LoadSceneMode mode) {
    try {
        if (mode == LoadSceneMode::Additive) {
            Log::Error("Scene '" + sceneName + "' cannot be loaded additively; only single loads are supported");
            return;
        }
        engine().scenes().LoadScene(sceneName);  // logs the error itself for an unknown scene
    } catch (const std::exception& e) {
        Log::Error(std::string("Loading scene '") + sceneName + "' failed: " + e.what());
    }
}

void SceneTransition::LoadScene(const std::string& sceneName, LoadSceneMode mode, bool anim) {
    if (!anim) {
        LoadNow(sceneName, mode);
        return;
    }
    // LoadNow refuses additive loads, so this case leaves before FadeIn covers the screen for a
    // load that never comes.
    if (mode == LoadSceneMode::Additive) {
        LoadNow(sceneName, mode);
        return;
    }
    StartRoutine(LoadAfter(sceneName, FadeIn()));
}

// Takes the name by value because the routine outlives the call that started it; a reference could
// dangle once the wait ends.
Routine SceneTransition::LoadAfter(std::string sceneName, float seconds) {
    co_await Wait(seconds);
    LoadNow(sceneName, LoadSceneMode::Single);
}

void SceneTransition::ReloadScence() {
    Flash();
    if (Scene* active = engine().ActiveScene()) LoadNow(active->name(), LoadSceneMode::Single);
}

void SceneTransition::FlashLoadScene(const std::string& sceneName) {
    Flash();
    LoadNow(sceneName, LoadSceneMode::Single);
}

void SceneTransition::SetUpCanvas() {
    try {
        GameObject* child = gameObject().Find("Canvas");
        if (!child) {
            Log::Error("SceneTransition: no child named \"Canvas\"");
            return;
        }
        Canvas* canvas = child->GetComponent<Canvas>();
        // Reuses a Canvas already on the child, whose mode and order are then overwritten.
        if (!canvas) canvas = &child->AddComponent<Canvas>();
        canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = 100;  // over every other canvas: the "Scene Transition" layer
    } catch (const std::exception& e) {
        Log::Error(std::string("SceneTransition canvas set-up failed: ") + e.what());
    }
}

}  // namespace lumen
