#pragma once
// Puts dialogs, tips and loading modals on the scene's canvas. Callers find it by type
// (DialogManager::Find). Every request creates a fresh object from its template, in front of
// everything created before it on the canvas; the object's hide sequence removes it.
//
// Templates left unset are taken from the resources at the paths below when the manager
// awakes; a request whose template is missing logs a warning and shows nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace lumen {

class Canvas;
class GameObject;
class LoadingModal;
class Scene;

class DialogManager : public Component {
public:
    static constexpr const char* Dialog2ChoosePath = "Dialogs/GO_Dialog2Choose";
    static constexpr const char* Dialog1ChoosePath = "Dialogs/GO_Dialog1Choose";
    static constexpr const char* TipsMessagePath = "Dialogs/GO_TipsMessage";
    static constexpr const char* LoadingModalPath = "Dialogs/GO_LoadingModal";

    /// Parent of everything created; unset: the canvas of the scene object named "Canvas".
    Ref<Canvas> targetCanvas;
    Prefab dialog2ChoosePrefab;
    Prefab dialog1ChoosePrefab;
    Prefab tipsMessagePrefab;
    Prefab loadingModalPrefab;

    /// A two-button dialog; "" texts fall back to "Missing title", "Missing message", "Yes",
    /// "No"; either callback may be empty. The dialog is named "Dialog_<title, _ for spaces>".
    void ShowDialog2Choose(const std::string& title, const std::string& content, const std::string& positiveTxt,
                           const std::string& negativeTxt, std::function<void()> positive,
                           std::function<void()> negative);
    /// A one-button dialog; "" texts fall back to "Missing title", "Missing message", "Ok".
    void ShowDialog1Choose(const std::string& title, const std::string& content, const std::string& positiveTxt,
                           std::function<void()> positive);
    /// A tip named after `message`, hidden after `duration` seconds of game time. It takes the
    /// first height on the screen where it covers no button.
    void ShowTipsMessage(const std::string& message, float duration);
    /// A modal over the whole canvas ("" gives "Loading..."); the caller hides it with Hide().
    /// The handle is empty when the template is missing and goes empty once the modal is gone.
    Ref<LoadingModal> ShowLoadingModal(const std::string& title);

    /// The scene's first active manager, or nullptr.
    static DialogManager* Find(Scene& scene);
    /// "Dialog_Quit_game?" for "Quit game?".
    static std::string DialogName(const std::string& prefix, const std::string& title);

    void Awake() override;

private:
    GameObject* Place(const Prefab& prefab, const char* what, const std::string& name);
    void AvoidButtons(GameObject& tip);
};

}  // namespace lumen
