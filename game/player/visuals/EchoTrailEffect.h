#pragma once
// Leaves fading copies ("echo dots") of the player's sprite behind it while the level is
// playing: one every intervalSpawn seconds of real time, each drawn half a second after its
// tick and shrinking and fading over timeRemove seconds of real time. Put it on an object of
// its own under the player: when the player dies or hides it stops and destroys that object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/timing/DisposableBag.h"
#include "engine/timing/Easing.h"

namespace lumen {

class GameObject;
class LevelStates;
class SpriteRenderer;
struct LevelDataModel;

class EchoTrailEffect : public Component {
public:
    static constexpr const char* ECHO_EFFECT_NAME = "ECF_Player_Echo_Effect_Dot";
    /// Seconds after its tick that an accepted tick draws its dot.
    static constexpr float DrawDelay = 0.5f;
    /// Seconds of game time between a level change and the dots' new colour.
    static constexpr float ReThemeDelay = 0.3f;

    bool enable = true;                   ///< dots are produced
    SpriteRenderer* targetSprite = nullptr;  ///< the player's sprite each dot copies
    float timeRemove = 0.18f;             ///< seconds of real time a dot takes to vanish
    float intervalSpawn = 0.05f;          ///< seconds of real time between dots
    Ease ease = Ease::InBack;             ///< curve of the vanishing
    float defaultScale = 1;               ///< a dot's starting uniform scale
    std::shared_ptr<LevelStates> levelStates;        ///< injected
    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change
    Color echoColorDefault{1, 1, 1, 0.6f};           ///< colour of new dots
    DisposableBag _disposables;                      ///< ends with this component

    /// On a DARK level new dots are white at alpha 0.8, else the target sprite's colour at 0.6.
    void ApplyLevelTheme();
    /// Creates one dot at the target sprite now; returns it (null when it could not be drawn).
    GameObject* DrawEcho();
    /// Stops the dots for good: enable is cleared and this component's object is destroyed.
    void Release();

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    bool AcceptsTick() const;
    GameObject* BuildDot();
};

}  // namespace lumen
