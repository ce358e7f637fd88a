#pragma once
// The settings page of the pause menu: sound, music and vibration check boxes and the
// controller-side switch, shown from the saved settings and saved on every change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class CheckBox;
class ToggleIndicator;

class SettingsTab : public Component {
public:
    Ref<CheckBox> sound, music, vibration;
    Ref<ToggleIndicator> controller;  ///< on = controller side 1
    DisposableBag disposables;

    /// Reloads the saved record and shows its settings (no change events).
    void UpdateUI();

    void Start() override;
    void OnDestroy() override { disposables.Dispose(); }

private:
    void OnControllerChanged();
};

}  // namespace lumen
