#pragma once
// No window and no OS events: simulation runs, scenario tests and the bot. Input comes from
// whatever the caller queues; the frame is not drawn (null render device).
#include <functional>
#include <vector>

#include "engine/platform/Platform.h"

namespace lumen {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(int width = 1920, int height = 1080) : width_(width), height_(height) {}

    /// Runs `feed` on the input at the next PollEvents (scripted touches, keys, quit).
    void Queue(std::function<void(Input&)> feed) { queued_.push_back(std::move(feed)); }

    void PollEvents(Input& input, ScreenInfo& screen) override;
    void Present() override { ++presented_; }
    double Now() const override;
    void Sleep(double seconds) override;
    std::unique_ptr<RenderDevice> CreateRenderDevice() override;
    bool HasWindow() const override { return false; }
    long Presented() const { return presented_; }

private:
    int width_, height_;
    std::vector<std::function<void(Input&)>> queued_;
    long presented_ = 0;
};

}  // namespace lumen
