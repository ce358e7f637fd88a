/*
 * Connects the settings buttons to GameSaver and keeps the widgets in step with it. Inject gathers
 * the services, Start wires the buttons, then BindStatus copies the saved values to the widgets;
 * after that a tap flips the widget first and hands its new state to GameSaver. Leaving goes
 * through DelayToNavigate, whose navigating_ latch also keeps the reset dialog from opening once
 * the screen is on its way out. Widgets are found by object name on each use, so renaming a scene
 * object breaks its link here.
 */
#include "game/ui/menus/SettingsManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/services/AchievementsService.h"
#include "engine/services/UrlOpener.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/SceneTransition.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/ItemControllerSetting.h"
#include "game/ui/menus/ItemSetting.h"
#include "game/ui/menus/MenuNavigator.h"

namespace lumen {
namespace {

template <class Widget>
Widget* WidgetOn(Scene& scene, const char* name) {
    // Gives null both for a missing object and for one without the widget, so callers skip a
    // control that a scene leaves out.
    GameObject* go = scene.Find(name);
    return go ? go->GetComponent<Widget>() : nullptr;
}

}  // namespace

void SettingsManager::Inject(Container& container) {
    // A transition or privacy link set beforehand wins over the container's; the other services
    // are taken from the container regardless.
    if (!sceneTransition) sceneTransition = container.Resolve<SceneTransition>();
    sound_ = container.Resolve<SoundManager>();
    achievements_ = container.Resolve<AchievementsService>();
    urls_ = container.Resolve<UrlOpener>();
    if (privacyPolicyUrl.empty())
        if (std::string* url = container.ResolveId<std::string>("PRIVACY_POLICY_URL")) privacyPolicyUrl = *url;
}

void SettingsManager::Start() {
    Scene& s = scene();
    dialogManager = DialogManager::Find(s);
    GameSaver::Load();
    Ref<SettingsManager> self = SelfRef<SettingsManager>();
    // Actions are plain function pointers, so the lambdas below cannot capture; they get the
    // manager as an argument, after the Ref has shown that it still exists.
    auto on = [&](const char* name, void (*action)(SettingsManager&)) {
        MenuNavigator::Wire(
            s, name,
            [self, action] {
                if (SettingsManager* m = self.Get()) action(*m);
            },
            disposable);
    };
    on("BTN_Back", [](SettingsManager& m) { m.DelayToNavigate("Main"); });
    on("BTN_Reset", [](SettingsManager& m) { m.AskReset(); });
    on("BTN_About", [](SettingsManager& m) { m.DelayToNavigate("Ending"); });
    on("BTN_Privacy", [](SettingsManager& m) { m.OpenPrivacyPolicy(); });
    on("BTN_Sound", [](SettingsManager& m) {
        if (auto* w = WidgetOn<ItemSetting>(m.scene(), "BTN_Sound")) GameSaver::EnableSound(w->Toggle());
    });
    on("BTN_Music", [](SettingsManager& m) {
        if (auto* w = WidgetOn<ItemSetting>(m.scene(), "BTN_Music")) GameSaver::EnableMusic(w->Toggle());
    });
    on("BTN_Vibration", [](SettingsManager& m) {
        if (auto* w = WidgetOn<ItemSetting>(m.scene(), "BTN_Vibration")) GameSaver::EnableVibration(w->Toggle());
        // After the change: with vibration now off this is felt as nothing.
        HapticHelper::PlayPreset(HapticPreset::LightImpact);
    });
    on("BTN_Controller", [](SettingsManager& m) {
        // The joystick side is stored as a number: toggled on saves 2, off saves 1, and BindStatus
        // turns it back with controller == 2.
        if (auto* w = WidgetOn<ItemControllerSetting>(m.scene(), "BTN_Controller"))
            GameSaver::UpdateController(w->Toggle() ? 2 : 1);
    });
    BindStatus();
    MenuNavigator::EnterMenu(sound_);
}

void SettingsManager::Update() {
    // Escape closes an open dialog itself; only leave when none is asking.
    if (engine().input().KeyPressed("Escape") && !scene().Find(DialogManager::DialogName("Dialog_", RESET_TITLE)))
        DelayToNavigate("Main");
}

void SettingsManager::OnDestroy() { disposable.Dispose(); }

void SettingsManager::BindStatus() {
    const SettingData setting = GameSaver::Load().setting;
    Scene& s = scene();
    if (auto* w = WidgetOn<ItemSetting>(s, "BTN_Sound")) w->SetState(setting.sound);
    if (auto* w = WidgetOn<ItemSetting>(s, "BTN_Music")) w->SetState(setting.music);
    if (auto* w = WidgetOn<ItemSetting>(s, "BTN_Vibration")) w->SetState(setting.vibration);
    if (auto* w = WidgetOn<ItemControllerSetting>(s, "BTN_Controller")) w->SetState(setting.controller == 2);
}

void SettingsManager::AskReset() {
    DialogManager* dialogs = DialogManager::Find(scene());
    if (!dialogs || navigating_) return;
    // The dialog is recognised by a name built from RESET_TITLE, here and in Update, so both must
    // use the same prefix and title.
    if (scene().Find(DialogManager::DialogName("Dialog_", RESET_TITLE))) return;  // already asking
    Ref<SettingsManager> self = SelfRef<SettingsManager>();
    dialogs->ShowDialog2Choose(RESET_TITLE, RESET_MESSAGE, "Reset", "Cancel",
                               [self] {
                                   if (SettingsManager* m = self.Get()) m->ResetProgress();
                               },
                               {});
}

void SettingsManager::ResetProgress() {
    // Reset comes first because RefreshSetting and BindStatus pass on the fresh values; run
    // earlier, they would spread the old ones.
    GameSaver::Reset();
    if (achievements_) achievements_->ResetAll();
    // What the screen and the next scenes show must be what plays: tell the sound controller
    // and the haptics the defaults now, not at the next start.
    GameSaver::RefreshSetting();
    BindStatus();
    DelayToNavigate("Main");
}

void SettingsManager::OpenPrivacyPolicy() {
    if (privacyPolicyUrl.empty()) {
        Log::Warning("No privacy-policy link is set for this build");
        return;
    }
    if (urls_) urls_->Open(privacyPolicyUrl);
}

void SettingsManager::DelayToNavigate(const std::string& sceneName) {
    // The first request wins: Escape pressed again, or Back tapped during the delay, starts no
    // second transition. Nothing here clears the flag, so a manager navigates once.
    if (navigating_) return;
    navigating_ = true;
    MenuNavigator::DelayToNavigate(*this, sceneTransition, sceneName, "FB_Hide");
}

}  // namespace lumen
