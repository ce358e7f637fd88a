#pragma once
// Desktop platform on SDL2: a window with a GL 3.3 core context (vsync off by default),
// mouse as pointer 0, touches as finger id + 1 (SDL's mouse events synthesized from touches
// are dropped), keys by SDL's key names ("Escape", "Return", "Left", "W", "Space", ...),
// gamepads as keys (d-pad and left stick → "Left"/"Right"/"Up"/"Down", A → "Return",
// B, Back and Start → "Escape"; other buttons "Gamepad <name>") with rumble; the wheel as
// WheelEvents at the mouse position.
// With SDL_VIDEODRIVER=offscreen the same code renders without a display.
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace lumen {

struct DesktopOptions {
    std::string title = "Lumen";
    int width = 1280;
    int height = 720;
    bool vsync = false;
    bool hidden = false;     ///< no visible window (screenshots, tests)
    bool resizable = true;
    bool fullscreen = false;
};

class DesktopPlatform : public Platform {
public:
    /// Opens the window and GL context; null with `error` set when that fails.
    static std::unique_ptr<DesktopPlatform> Create(const DesktopOptions& options, std::string* error = nullptr);
    ~DesktopPlatform() override;

    void PollEvents(Input& input, ScreenInfo& screen) override;
    void Present() override;
    double Now() const override;
    void Sleep(double seconds) override;
    /// A GlRenderDevice on this window's context (a null device if GL fails, with an error logged).
    std::unique_ptr<RenderDevice> CreateRenderDevice() override;
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;
    bool HasWindow() const override { return true; }

    /// Drawable size in pixels.
    int Width() const;
    int Height() const;
    /// F11 and Alt+Enter toggle this; the window stays resizable in either state.
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    /// Whether Present waits for the display's refresh.
    void SetVsync(bool on);
    /// The window's size in window units when not fullscreen (what a next start should reopen).
    void WindowSize(int& width, int& height) const;
    /// Name of the video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;

    // ---- synthetic OS events (tests): queued as real SDL events, read by the next PollEvents.
    // Positions are drawable pixels; a touch gives 0..1 of the window like SDL does.
    void InjectMouseButton(bool down, float x, float y, bool synthesizedFromTouch = false);
    void InjectMouseMotion(float x, float y, bool synthesizedFromTouch = false);
    void InjectTouch(long long fingerId, int phase /*0 down, 1 move, 2 up*/, float x01, float y01);
    void InjectKey(const std::string& keyName, bool down, bool repeat = false);
    /// A first-gamepad button by SDL's name ("a", "b", "start", "dpleft", ...).
    void InjectGamepadButton(const std::string& button, bool down);
    /// The first gamepad's left stick at x, y in -1..1 (y down, as SDL reports it).
    void InjectGamepadStick(float x, float y);
    void InjectFocus(bool gained);
    void InjectResize(int width, int height);
    void InjectQuit();

private:
    struct State;
    explicit DesktopPlatform(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace lumen
