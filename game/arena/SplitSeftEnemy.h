#pragma once
// After `splitAfterDuration` seconds it spins up (onPrepareSplit) and one second later splits
// (onSplit, which the template connects to Split) into four segments flying off at right
// angles: along its up, right, down and left vectors.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class FeedbackSequence;

class SplitSeftEnemy : public Component {
public:
    float splitAfterDuration = 2;  ///< seconds of game time before the spin-up
    float segmentSpeed = 5;        ///< speed of each segment, units per second
    float rotationAdd = 0;         ///< degrees added to the three turns of the spin-up
    Prefab segmentPrefab;          ///< one segment: an enemy with a BaseEnemy
    FeedbackSequence* onPrepareSplitFB = nullptr;
    std::vector<std::function<void()>> onPrepareSplit;
    std::vector<std::function<void()>> onSplit;
    /// Particle burst of the split: called with the start rotation in radians. Optional.
    std::function<void(float)> onSplitParticle;
    Container* diContainer = nullptr;
    bool spilited = false;
    DisposableBag _disposable;

    static constexpr float SpinUpDuration = 1.0f;
    static constexpr int SegmentCount = 4;

    void Inject(Container& container) override { diContainer = &container; }
    void Awake() override { _disposable.BindTo(*this); }
    void OnDestroy() override { spilited = true; }

    /// Starts the countdown to the spin-up and the split (once the enemy is launched).
    void StartSpilitDelay();
    /// Releases the four segments, once.
    void Split();

private:
    Routine SplitAfterDelay();
};

}  // namespace lumen
