/*
 * Runs queued callbacks as input, under a fixed screen size and the steady clock.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <chrono>
#include <thread>

#include "engine/render/NullRenderDevice.h"

namespace lumen {

void HeadlessPlatform::PollEvents(Input& input, ScreenInfo& screen) {
    screen.width = width_;
    screen.height = height_;
    // Taking the queue out first lets a callback queue another without disturbing the loop; that
    // one runs at the next poll.
    auto feeds = std::move(queued_);
    queued_.clear();
    for (auto& f : feeds) f(input);
}

double HeadlessPlatform::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HeadlessPlatform::Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::unique_ptr<RenderDevice> HeadlessPlatform::CreateRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace lumen
