#pragma once
// The frame loop shared by desktop, web and offscreen runs. One frame: read the clock, poll
// events, run the fixed 60 Hz world steps that are due (at most four; a stall is dropped),
// render, run the frame hook, present, run the presented hook. Input is polled right before
// the steps that read it.
//   FrameLoop loop(platform, engine, &renderer, options);
//   while (loop.RunFrame()) {}          // or RunLoop(...); the web calls RunFrame per callback
#include <functional>

#include "engine/platform/FixedStepClock.h"

namespace lumen {

class Engine;
class Platform;
class Renderer;

struct LoopOptions {
    int maxStepsPerFrame = 4;
    long maxFrames = -1;        ///< stop after this many drawn frames (< 0: no limit)
    double maxWorldSeconds = -1; ///< stop after this much world (unscaled) time (< 0: no limit)
    double frameCap = 0;         ///< most frames per second (0: as fast as presenting allows)
    bool fixedFrames = false;    ///< exactly one step per frame, whatever the clock (scripted runs)
    /// Called after the frame is drawn and before it is presented (screenshots read it here).
    std::function<void(long frame)> onFrameDrawn;
    /// Called right after the frame is presented, before any wait for the frame cap.
    std::function<void(long frame)> onFramePresented;
};

class FrameLoop {
public:
    /// `renderer` may be null (simulation only).
    FrameLoop(Platform& platform, Engine& engine, Renderer* renderer, LoopOptions options = {});

    /// Runs one frame; false once quit was requested or a limit was reached (then it does nothing).
    bool RunFrame();
    bool Finished() const;
    long Frames() const { return frames_; }
    long Steps() const { return steps_; }
    const FixedStepClock& clock() const { return clock_; }

private:
    Platform& platform_;
    Engine& engine_;
    Renderer* renderer_;
    LoopOptions options_;
    FixedStepClock clock_;
    double last_ = -1;
    long frames_ = 0;
    long steps_ = 0;
};

/// Runs frames until quit or a limit; returns the frames drawn.
long RunLoop(Platform& platform, Engine& engine, Renderer* renderer, LoopOptions options = {});

}  // namespace lumen
