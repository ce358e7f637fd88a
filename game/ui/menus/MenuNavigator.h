#pragma once
// What every menu screen does the same way: the menu music on entry, the music hand-over to a
// play scene, the leave sequences and the buttons looked up by name.
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace lumen {

class Button;
class Component;
class DisposableBag;
class SceneTransition;
class Scene;
class SoundManager;

class MenuNavigator {
public:
    /// Seconds of game time between a menu button's leave sequence and the scene load.
    static constexpr float NAVIGATE_DELAY = 0.4f;
    /// Clip of the menu music, kept under GameConstants::SOUND_MAIN_ID.
    static constexpr const char* MENU_MUSIC_CLIP = "music_menu";

    /// On entering a menu scene: fades the menu music to 1 over 3 s (in-elastic); when the last
    /// scene was not a menu also resumes it and stops the level music. Brings the music track
    /// back to full volume, since a level leaves it at 0.2. A null `sound` does nothing.
    static void EnterMenu(SoundManager* sound);
    /// Before a play scene: the music track to 0.2 over 1.5 s (in-cubic), the menu music stopped.
    static void LeaveForPlay(SoundManager* sound);
    /// "Level" and "Survival" are play scenes; every other scene is a menu.
    static bool IsPlayScene(const std::string& sceneName);
    /// Plays the feedback sequence of the scene object `objectName`; a missing one is skipped.
    static void PlayFeedback(Scene& scene, const std::string& objectName);
    /// The button of the scene object `objectName`, with `onClick` added until `bag` is disposed;
    /// empty (and a warning) when there is no such button.
    /// The menu leave: plays `feedbackName`, waits NAVIGATE_DELAY of game time (a routine of
    /// `owner`, so it ends with it), then loads `sceneName` at once through `transition` (the
    /// engine's scene manager when null). Sets GameGlobalState::LastSceneGroup to MENU.
    static void DelayToNavigate(Component& owner, SceneTransition* transition, const std::string& sceneName,
                                const std::string& feedbackName);
    static Ref<Button> Wire(Scene& scene, const std::string& objectName, std::function<void()> onClick,
                            DisposableBag& bag);
};

}  // namespace lumen
