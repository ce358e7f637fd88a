/*
 * Drives the game one frame at a time: measure the time, poll input, run the world steps that are
 * due, draw, present, then sleep off any spare time. RunLoop repeats RunFrame until a quit request
 * or a frame or world time limit ends it.
 */
#include "engine/platform/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace lumen {

FrameLoop::FrameLoop(Platform& platform, Engine& engine, Renderer* renderer, LoopOptions options)
    : platform_(platform),
      engine_(engine),
      renderer_(renderer),
      options_(std::move(options)),
      clock_(Time::FixedStep, options_.maxStepsPerFrame) {}

bool FrameLoop::Finished() const {
    if (engine_.input().QuitRequested()) return true;
    if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) return true;
    // A negative limit means none. The small tolerance keeps rounding in the product from costing
    // an extra step.
    return options_.maxWorldSeconds >= 0 && steps_ * Time::FixedStep >= options_.maxWorldSeconds - 1e-9;
}

bool FrameLoop::RunFrame() {
    Input& input = engine_.input();
    if (Finished()) return false;

    double now = platform_.Now();
    // A negative last_ means no earlier reading, so the frame counts as one fixed step long.
    double elapsed = last_ < 0 ? Time::FixedStep : now - last_;
    last_ = now;
    int due = options_.fixedFrames ? 1 : clock_.Advance(elapsed);

    platform_.PollEvents(input, engine_.screen());
    // Zero steps may be due, and the frame is still drawn. A quit request raised during a step
    // stops the remaining ones.
    for (int i = 0; i < due && !input.QuitRequested(); ++i) {
        engine_.Step(Time::FixedStep);
        ++steps_;
        // Checked after each step so that a frame with several due cannot run past the limit.
        if (options_.maxWorldSeconds >= 0 && steps_ * Time::FixedStep >= options_.maxWorldSeconds - 1e-9) break;
    }

    if (renderer_) renderer_->Render(engine_.screen().width, engine_.screen().height);
    if (options_.onFrameDrawn) options_.onFrameDrawn(frames_);
    platform_.Present();
    if (options_.onFramePresented) options_.onFramePresented(frames_);
    ++frames_;

    if (options_.frameCap > 0) {
        // With a cap of 50, a frame that took 0.012 s sleeps for 0.008 s.
        double spare = 1.0 / options_.frameCap - (platform_.Now() - now);
        if (spare > 0) platform_.Sleep(spare);
    }
    return !Finished();
}

long RunLoop(Platform& platform, Engine& engine, Renderer* renderer, LoopOptions options) {
    FrameLoop loop(platform, engine, renderer, std::move(options));
    while (loop.RunFrame()) {}
    return loop.Frames();
}

}  // namespace lumen
