/*
 * Connects the setting widgets to the saved settings in both directions. UpdateUI copies the saved
 * record into the widgets, and each widget's change handler writes its new state back through
 * GameSaver. The controller switch also announces its side on the bus.
 */
#include "game/ui/ingame/SettingsTab.h"

#include "engine/events/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/ui/ingame/CheckBox.h"
#include "game/ui/ingame/ToggleIndicator.h"

namespace lumen {
namespace {

// Adds a change handler and puts its removal into the bag. An unset widget is skipped, so the
// handlers can use their widget without a check.
template <class Widget>
void OnChange(const Ref<Widget>& widget, std::function<void()> fn, DisposableBag& bag) {
    Widget* w = widget.Get();
    if (!w) return;
    const uint64_t id = w->onChange.Add(std::move(fn));
    bag.Add(Disposable([widget, id] {
        // The widget may be destroyed before the tab, so it is looked up again and there is then
        // nothing to remove.
        if (Widget* target = widget.Get()) target->onChange.Remove(id);
    }));
}

}  // namespace

void SettingsTab::Start() {
    OnChange(sound, [this] { GameSaver::EnableSound(sound->IsOn()); }, disposables);
    OnChange(music, [this] { GameSaver::EnableMusic(music->IsOn()); }, disposables);
    OnChange(vibration, [this] {
        GameSaver::EnableVibration(vibration->IsOn());
        HapticHelper::PlayPreset(HapticPreset::LightImpact);
    }, disposables);
    OnChange(controller, [this] { OnControllerChanged(); }, disposables);
    UpdateUI();
}

void SettingsTab::UpdateUI() {
    const SettingData setting = GameSaver::Load().setting;
    if (CheckBox* c = sound.Get()) c->SetState(setting.sound);
    if (CheckBox* c = music.Get()) c->SetState(setting.music);
    if (CheckBox* c = vibration.Get()) c->SetState(setting.vibration);
    // Only a saved value of 1 shows as on; any other value shows as off.
    if (ToggleIndicator* t = controller.Get()) t->SetState(setting.controller == 1, false);
}

void SettingsTab::OnControllerChanged() {
    // Sides are stored as 1 for on and 2 for off, matching the test in UpdateUI. The value is
    // saved before the event goes out, so listeners that read the settings find the new side.
    const int value = controller->IsOn() ? 1 : 2;
    GameSaver::UpdateController(value);
    bus().Publish(SwitchControllerUISideEvent{value});
}

}  // namespace lumen
