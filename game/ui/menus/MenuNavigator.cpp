/*
 * Holds the steps the menu screens share: music on entering and leaving, feedback by object name,
 * the delayed scene load and button wiring. EnterMenu and LeaveForPlay work as a pair on one kept
 * sound, and LastSceneGroup tells EnterMenu whether that sound has to be resumed. Wire ties each
 * click handler to the caller's bag, so disposing the bag ends the subscription.
 */
#include "game/ui/menus/MenuNavigator.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/timing/Disposable.h"
#include "engine/timing/DisposableBag.h"
#include "engine/ui/Button.h"
#include "game/core/GameConstants.h"
#include "game/core/GameGlobalState.h"
#include "game/core/SceneTransition.h"

namespace lumen {

void MenuNavigator::EnterMenu(SoundManager* sound) {
    if (!sound) return;
    // A negative volume is taken to mean that the sound is not registered yet, which keeps a
    // second entry from adding it again.
    const int id = GameConstants::SOUND_MAIN_ID;
    // The menu music is a kept sound: registered once, stopped for play, resumed from the top.
    if (sound->SoundVolume(id) < 0) {
        SoundParams params;
        params.id = id;
        params.track = AudioTrack::Music;
        params.loop = true;
        params.keep = true;
        sound->AddSound(MENU_MUSIC_CLIP, params);
    }
    // A muted track is left alone, since fading it up would override the mute.
    if (!sound->IsMuted(AudioTrack::Music)) sound->FadeTrack(AudioTrack::Music, 1.0f, 0.5f, Ease::OutCubic);
    sound->FadeSound(id, 1.0f, 3.0f, Ease::InElastic);
    // Between two menu scenes the music is still playing, so it is resumed only when arriving from
    // elsewhere.
    if (GameGlobalState::LastSceneGroup != SceneGroup::MENU) {
        // A level's playlist would otherwise go on under the menu music.
        sound->StopPlaylist(GameConstants::SOUND_LEVEL_ID, 0.5f);
        sound->Resume(id);
    }
}

void MenuNavigator::LeaveForPlay(SoundManager* sound) {
    if (!sound) return;
    sound->FadeTrack(AudioTrack::Music, 0.2f, 1.5f, Ease::InCubic);
    sound->Stop(GameConstants::SOUND_MAIN_ID);
}

bool MenuNavigator::IsPlayScene(const std::string& sceneName) {
    return sceneName == "Level" || sceneName == "Survival";
}

void MenuNavigator::PlayFeedback(Scene& scene, const std::string& objectName) {
    GameObject* go = scene.Find(objectName);
    if (!go) return;
    if (auto* seq = go->GetComponent<FeedbackSequence>()) seq->Play();
}

namespace {

// Holds the transition as a Ref because it may be destroyed during the wait; the load then falls
// back to the engine's scene manager.
Routine LoadAfterDelay(Engine* engine, Ref<SceneTransition> transition, std::string sceneName) {
    co_await Wait(MenuNavigator::NAVIGATE_DELAY);
    GameGlobalState::LastSceneGroup = SceneGroup::MENU;
    if (SceneTransition* t = transition.Get())
        t->LoadScene(sceneName, LoadSceneMode::Single, false);
    else
        engine->scenes().LoadScene(sceneName);
}

}  // namespace

void MenuNavigator::DelayToNavigate(Component& owner, SceneTransition* transition, const std::string& sceneName,
                                    const std::string& feedbackName) {
    PlayFeedback(owner.scene(), feedbackName);
    // A null transition becomes an empty Ref, which leads to the same fallback.
    Ref<SceneTransition> ref = transition ? transition->SelfRef<SceneTransition>() : Ref<SceneTransition>();
    owner.StartRoutine(LoadAfterDelay(&owner.engine(), ref, sceneName), "navigate");
}

Ref<Button> MenuNavigator::Wire(Scene& scene, const std::string& objectName, std::function<void()> onClick,
                                DisposableBag& bag) {
    GameObject* go = scene.Find(objectName);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    // A missing object and an object without a Button end the same way; callers get an empty Ref
    // and nothing enters the bag.
    if (!button) {
        Log::Warning("Menu button " + objectName + " is missing");
        return {};
    }
    Ref<Button> ref = button->SelfRef<Button>();
    const uint64_t id = button->onClick.Add(std::move(onClick));
    // The id removes just this handler and leaves others on the button. The Ref is checked because
    // the button may be destroyed before the bag is disposed.
    bag.Add(Disposable([ref, id] {
        if (Button* b = ref.Get()) b->onClick.Remove(id);
    }));
    return ref;
}

}  // namespace lumen
