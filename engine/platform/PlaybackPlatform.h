#pragma once
// A platform whose input comes from a replay: it draws, presents and keeps time through the
// platform it wraps, but of that platform's events it passes on only a quit request, so a
// stray touch or key cannot change the run being played back.
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"

namespace lumen {

class PlaybackPlatform : public Platform {
public:
    explicit PlaybackPlatform(Platform& inner) : inner_(inner) {}

    void PollEvents(Input& input, ScreenInfo& screen) override;
    void Present() override { inner_.Present(); }
    double Now() const override { return inner_.Now(); }
    void Sleep(double seconds) override { inner_.Sleep(seconds); }
    std::unique_ptr<RenderDevice> CreateRenderDevice() override { return inner_.CreateRenderDevice(); }
    bool HasWindow() const override { return inner_.HasWindow(); }

private:
    Platform& inner_;
    Input ignored_;
    ScreenInfo window_;
};

}  // namespace lumen
