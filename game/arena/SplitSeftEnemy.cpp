/*
 * Runs an enemy's timed split: StartSpilitDelay starts a routine that waits, fires onPrepareSplit,
 * waits again and fires onSplit, through which Split is reached. The flag `spilited` ties them
 * together: once it is set, by a split or by OnDestroy, later calls to StartSpilitDelay and Split
 * do nothing.
 */
#include "game/arena/SplitSeftEnemy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "game/arena/BaseEnemy.h"

namespace lumen {

void SplitSeftEnemy::StartSpilitDelay() {
    if (spilited) return;
    StartRoutine(SplitAfterDelay());
}

Routine SplitSeftEnemy::SplitAfterDelay() {
    co_await Wait(splitAfterDuration);
    // Three full turns plus the wave's extra rotation.
    if (onPrepareSplitFB)
        for (FeedbackStep* s : onPrepareSplitFB->FindSteps("Rotation"))
            if (auto* rotation = dynamic_cast<FloatPropertyStep*>(s)) rotation->remapOne = rotationAdd + 1080.0f;
    // The listeners run after the rotation steps got their new remapOne, so a sequence started
    // from here already uses it: with rotationAdd 90 it is 1170.
    for (auto& fn : onPrepareSplit)
        if (fn) fn();
    co_await Wait(SpinUpDuration);
    for (auto& fn : onSplit)
        if (fn) fn();
    if (onPrepareSplitFB) onPrepareSplitFB->Play();
}

void SplitSeftEnemy::Split() {
    if (spilited) return;
    const Transform& t = transform();
    const float angle = WrapDegrees(t.rotation());
    // The burst gets the angle negated and in radians: 90 degrees arrives as about -1.57.
    if (onSplitParticle) onSplitParticle(-angle * Deg2Rad);
    // Set before the template check, so a missing segmentPrefab still uses up the one split.
    spilited = true;
    if (!segmentPrefab) {
        Log::Warning("SplitSeftEnemy: no segment template on '" + gameObject().name + "'");
        return;
    }
    const Vec2 up = t.up();
    const Vec2 right = t.right();
    const Vec2 directions[SegmentCount] = {up, right, -up, -right};
    const Vec2 position = t.position();
    for (int i = 0; i < SegmentCount; ++i) {
        GameObject& go = scene().Instantiate(segmentPrefab, nullptr, diContainer);
        go.transform().SetPosition(position);
        // Segments start unrotated; only their direction of flight carries the parent's rotation.
        go.transform().SetRotation(0);
        go.name = "Segment " + std::to_string(i + 1);
        BaseEnemy* segment = go.GetComponent<BaseEnemy>();
        if (!segment) {
            Log::Warning("SplitSeftEnemy: segment template has no BaseEnemy");
            continue;
        }
        if (const BaseEnemy* parent = GetComponent<BaseEnemy>(); parent && parent->levelDataModel)
            segment->levelDataModel = parent->levelDataModel;
        segment->speed = segmentSpeed;
        segment->StartMoving(directions[i]);
    }
}

}  // namespace lumen
