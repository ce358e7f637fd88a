#pragma once
#include "engine/core/Component.h"

namespace lumen {

class SoundManager;
class Haptics;
struct GameSettingChangeEvent;

/// Lives across scenes and applies the music, sound and vibration settings whenever one
/// changes (and at start-up, when the saved settings are refreshed).
class GameSoundController : public Component {
public:
    SoundManager* sound = nullptr;
    Haptics* haptics = nullptr;

    void Inject(Container& container) override;
    void Awake() override;
    void Apply(const GameSettingChangeEvent& e);
};

}  // namespace lumen
