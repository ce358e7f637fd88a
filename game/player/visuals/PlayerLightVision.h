#pragma once
// The light that goes with the player in dark levels: it follows the player's body, is scaled
// by the level's playerLightScaleRate, plays its opening sequence when set up or re-themed and
// its closing sequence when the player dies or hides (then it stays where it is). Its trigger,
// tagged "Player Vision" on the light template, is what reveals the enemies.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class Transform;
struct LevelDataModel;

class PlayerLightVision : public Component {
public:
    /// The player's object while it is followed; empty once it died or hid.
    Ref<GameObject> target;
    /// Played on set-up and on every re-theme. When its first step is a float step, that step's
    /// value at curve level zero becomes −scale (a grow-in from nothing to the full scale).
    FeedbackSequence* onStart = nullptr;
    FeedbackSequence* onDestroy = nullptr;         ///< played when the player dies or hides
    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change

    /// The light's uniform scale for `level`: its playerLightScaleRate when above 0, else 1
    /// (also without a level).
    static float ScaleFor(const LevelDataModel* level);
    /// Scale for the current level, then the opening sequence.
    void ApplyLevelTheme();
    /// The followed transform, or null.
    Transform* Target() const;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StopFollowing();
};

}  // namespace lumen
