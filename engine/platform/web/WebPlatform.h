#pragma once
// Browser platform on Emscripten's html5 API: a WebGL2 context on a canvas that fills the page
// and follows its CSS size times the device pixel ratio; every touch as finger id + 1 (the
// browser's mouse copies of touches are suppressed), the mouse as pointer 0, keys under the
// same names as the desktop ("Escape", "Return", "Left", "W", "Space", ...). Losing focus or
// the page being hidden is the desktop's focus loss; `onHidden` runs inside the browser's
// event, because once a page is hidden no animation frame arrives to deliver it later.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace lumen {

class WebPlatform : public Platform {
public:
    /// Takes the canvas `selector` ("#canvas"); null with `error` set when WebGL2 is unavailable.
    static std::unique_ptr<WebPlatform> Create(const std::string& selector, std::string* error = nullptr);
    ~WebPlatform() override;

    void PollEvents(Input& input, ScreenInfo& screen) override;
    void Present() override {}
    double Now() const override;
    void Sleep(double seconds) override {}
    std::unique_ptr<RenderDevice> CreateRenderDevice() override;
    bool HasWindow() const override { return true; }

    /// Most canvas pixels drawn (those of 1280 x 720, the size the drawing budget holds at);
    /// larger pages are drawn at that count and stretched.
    static constexpr double MaxPixels = 1280.0 * 720.0;
    /// Canvas pixels (what PollEvents reports) to CSS pixels of the page.
    Vec2 ToCss(Vec2 pixels) const;

    /// Called inside the browser event that hid the page (tab switch, app switch, lock screen).
    std::function<void()> onHidden;
    bool PageHidden() const;

    struct State;

private:
    explicit WebPlatform(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace lumen
