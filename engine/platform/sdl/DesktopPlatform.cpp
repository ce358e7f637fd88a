/*
 * Runs an SDL window with a GL context and turns SDL's event queue into pointer, wheel, key, focus
 * and quit input. Create does the setup that can fail and passes a finished State to the
 * constructor, so the methods use window and context without checking them. PollEvents drains the
 * queue, scales positions to drawable pixels and folds gamepad buttons and the left stick into key
 * names. Apart from InjectResize, the Inject methods push events onto that same queue, so they
 * take effect at the next PollEvents and pass through the same filters as real ones.
 */
#include "engine/platform/sdl/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace lumen {

// Holds the SDL handles as raw pointers and frees nothing itself; that is left to the destructor
// of DesktopPlatform. `pad` and `padId` change together: null and -1 while no gamepad is open.
struct DesktopPlatform::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* pad = nullptr;
    SDL_JoystickID padId = -1;
    bool stick[4] = {};  ///< left, right, up, down held by the left stick
    int windowedWidth = 0, windowedHeight = 0;  ///< last size in window units while not fullscreen
    uint64_t start = 0;
    double frequency = 1;
};

namespace {

// Gives a button the name SDL gives the matching keyboard key, so the d-pad's left and the left
// arrow both arrive as "Left". Other buttons keep SDL's own name behind a prefix, such as "Gamepad
// leftshoulder".
std::string PadKey(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_A: return "Return";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: return "Escape";  // back in menus, pause in play
        default: {
            // Null for a value outside SDL's button range, which then reads "Gamepad ?".
            const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
            return std::string("Gamepad ") + (n ? n : "?");
        }
    }
}

}  // namespace

std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const DesktopOptions& options, std::string* error) {
    auto fail = [error](const std::string& what) -> std::unique_ptr<DesktopPlatform> {
        std::string text = what + ": " + SDL_GetError();
        if (error) *error = text;
        Log::Error("SDL: " + text);
        return nullptr;
    };
    // Touches arrive as touches; SDL's mouse copies of them are dropped in PollEvents.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The opposite direction is off too, or a click would arrive both as a mouse press and as a
    // finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start video");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no gamepads is fine

    auto state = std::make_unique<State>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Makes window and context as a pair: on failure both are null again and the next attempt
    // starts afresh. The attributes influence how the window is created, so they are set before
    // it.
    auto tryContext = [&](bool core) {
        // Clears the core profile and version asked for by a failed first attempt; the second
        // leaves them at SDL's defaults.
        SDL_GL_ResetAttributes();
        if (core) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags);
        if (!state->window) return false;
        state->context = SDL_GL_CreateContext(state->window);
        if (state->context) return true;
        SDL_DestroyWindow(state->window);
        state->window = nullptr;
        return false;
    };
    if (!tryContext(true) && !tryContext(false)) {
        // The message is built before the subsystems quit, while SDL's error text still belongs to
        // the failed attempt.
        auto r = fail("cannot create a GL 3.3 window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return r;
    }
    // The swap interval applies to the current context, so this comes first.
    SDL_GL_MakeCurrent(state->window, state->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The requested size stands until a size change outside fullscreen, so a window that opens
    // fullscreen still has a windowed size to report.
    state->windowedWidth = options.width;
    state->windowedHeight = options.height;
    state->start = SDL_GetPerformanceCounter();
    state->frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(std::move(state)));
}

DesktopPlatform::DesktopPlatform(std::unique_ptr<State> state) : s_(std::move(state)) {}

// Releases in reverse order of creation: the context before its window, and both before the video
// subsystem.
DesktopPlatform::~DesktopPlatform() {
    if (s_->pad) SDL_GameControllerClose(s_->pad);
    if (s_->context) SDL_GL_DeleteContext(s_->context);
    if (s_->window) SDL_DestroyWindow(s_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Drawable pixels, not window units: a window 800 units wide on a display scaled by two gives
// 1600.
int DesktopPlatform::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return w;
}

int DesktopPlatform::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return h;
}

std::string DesktopPlatform::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

// The sizes are read before the loop to scale this batch of events, and the drawable size again
// after it, so a resize or fullscreen switch handled in the loop can already show in `screen`.
// With a window 800 units wide and 1600 pixels to draw, sx is 2 and a click at x 100 is reported
// at 200.
void DesktopPlatform::PollEvents(Input& input, ScreenInfo& screen) {
    int winW = 0, winH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(s_->window, &winW, &winH);
    SDL_GL_GetDrawableSize(s_->window, &drawW, &drawH);
    // Mouse positions come in window units; the game works in drawable pixels (HiDPI).
    float sx = winW > 0 ? static_cast<float>(drawW) / winW : 1.0f;
    // A window of zero height falls back to 1 instead of dividing by zero.
    float sy = winH > 0 ? static_cast<float>(drawH) / winH : 1.0f;
    auto key = [&input](std::string name, bool down) { input.PushKey({std::move(name), down}); };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.SetFocus(false);
                // Sizes reached in fullscreen are skipped, which keeps the windowed size for
                // later. The two values are in window units.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !IsFullscreen()) {
                    s_->windowedWidth = e.window.data1;
                    s_->windowedHeight = e.window.data2;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The mouse acts as pointer 0 through its left button alone; other buttons are
                // dropped here.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.SetGamepadInUse(false);
                input.PushPointer({0, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                   {e.button.x * sx, e.button.y * sy}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are passed on with or without a button held. Unlike a click, they leave
                // the gamepad flag alone, so nudging the mouse does not end gamepad use.
                input.PushPointer({0, PointerPhase::Move, {e.motion.x * sx, e.motion.y * sy}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.type == SDL_FINGERDOWN) input.SetGamepadInUse(false);
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                // Finger ids move up by one because 0 is the mouse: finger 0 becomes pointer 1.
                // SDL gives finger positions as fractions of the window, so 0.5 across 1600 pixels
                // is 800.
                input.PushPointer({static_cast<int64_t>(e.tfinger.fingerId) + 1, phase,
                                   {e.tfinger.x * drawW, e.tfinger.y * drawH}});
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With flipped ("natural") scrolling SDL reports the opposite sign; this turns it
                // back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                int mx = 0, my = 0;
                // The position is the mouse's at the time of polling, in window units like the
                // other mouse positions.
                SDL_GetMouseState(&mx, &my);
                input.PushWheel({{mx * sx, my * sy}, {e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode sym = e.key.keysym.sym;
                const bool toggle = sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) &&
                                                        (e.key.keysym.mod & KMOD_ALT));
                // The window's own keys: they never reach the game (Alt+Enter presses no button).
                if (toggle) {
                    // Acts on the first key-down, so holding F11 switches once; repeats and the
                    // release are swallowed by the break below.
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!IsFullscreen());
                    break;
                }
                // Auto-repeat is dropped: a held key gives one down and one up.
                if (e.key.repeat) break;
                key(SDL_GetKeyName(sym), e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // One gamepad is used at a time; others plugged in while it is open are ignored.
                if (!s_->pad) {
                    // Here `which` is a device index, but in the removal event it is an instance
                    // id, hence the id stored next.
                    s_->pad = SDL_GameControllerOpen(e.cdevice.which);
                    if (s_->pad) s_->padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s_->pad));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (s_->pad && e.cdevice.which == s_->padId) {
                    SDL_GameControllerClose(s_->pad);
                    s_->pad = nullptr;
                    s_->padId = -1;
                    // An unplugged stick sends no more motion, so the directions it held are
                    // released here, before their flags are cleared; otherwise they would stay
                    // pressed.
                    for (int i = 0; i < 4; ++i)
                        if (s_->stick[i]) key(i == 0 ? "Left" : i == 1 ? "Right" : i == 2 ? "Up" : "Down", false);
                    for (bool& b : s_->stick) b = false;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                input.SetGamepadInUse(true);
                key(PadKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
                float v = e.caxis.value / 32767.0f;
                bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                int neg = horizontal ? 0 : 2, pos = horizontal ? 1 : 3;  // SDL's y axis points down
                const char* names[4] = {"Left", "Right", "Up", "Down"};
                // Hysteresis so a stick resting near the threshold does not chatter.
                auto update = [&](int i, float amount) {
                    // At 0.4 a direction already held stays held, while a released one stays
                    // released.
                    bool held = s_->stick[i] ? amount > 0.3f : amount > 0.5f;
                    // A stick at rest sends small motions too; these do not count as using the
                    // gamepad.
                    if (held) input.SetGamepadInUse(true);
                    if (held != s_->stick[i]) {
                        s_->stick[i] = held;
                        key(names[i], held);
                    }
                };
                // Both directions of the axis are updated from one event, the negative one first.
                // A flick from -0.8 to 0.8 thus releases "Left" before it presses "Right".
                update(neg, -v);
                update(pos, v);
                break;
            }
            default: break;
        }
    }
    SDL_GL_GetDrawableSize(s_->window, &drawW, &drawH);
    screen.width = drawW;
    screen.height = drawH;
}

bool DesktopPlatform::IsFullscreen() const {
    return (SDL_GetWindowFlags(s_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void DesktopPlatform::SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
    if (SDL_SetWindowFullscreen(s_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("SDL: cannot change fullscreen: ") + SDL_GetError());
}

void DesktopPlatform::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

// Reports window units, unlike Width and Height, which report drawable pixels.
void DesktopPlatform::WindowSize(int& width, int& height) const {
    // The windowed size, so that leaving fullscreen (or the next start) restores it.
    width = s_->windowedWidth;
    height = s_->windowedHeight;
}

void DesktopPlatform::Present() { SDL_GL_SwapWindow(s_->window); }

double DesktopPlatform::Now() const {
    // The ticks are subtracted as integers before the conversion, so a large counter value costs
    // no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - s_->start) / s_->frequency;
}

void DesktopPlatform::Sleep(double seconds) {
    // Whole milliseconds, with the fraction cut off: 0.0045 s waits 4 ms. The test keeps negative
    // values out of the unsigned conversion.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

std::unique_ptr<RenderDevice> DesktopPlatform::CreateRenderDevice() {
    // The device loads and calls GL functions, which need this context current on the calling
    // thread.
    SDL_GL_MakeCurrent(s_->window, s_->context);
    auto device = std::make_unique<GlRenderDevice>(reinterpret_cast<GlLoader>(&SDL_GL_GetProcAddress), false);
    // On failure the caller still gets a device, one that draws nothing; the reason goes to the
    // log.
    if (!device->Ok()) {
        Log::Error("GL device: " + device->Error());
        return std::make_unique<NullRenderDevice>();
    }
    return device;
}

bool DesktopPlatform::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (!s_->pad) return false;
    // Clamps to 0..1, then spreads over 16 bits: 0.5 gives 32768. fmax returns the other operand
    // for a NaN, so a NaN becomes 0.
    auto level = [](float v) { return static_cast<Uint16>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 65535.0f)); };
    return SDL_GameControllerRumble(s_->pad, level(lowFrequency), level(highFrequency),
                                    static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}

// ---- synthetic events ----------------------------------------------------------------------

void DesktopPlatform::InjectMouseButton(bool down, float x, float y, bool synthesizedFromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(s_->window);
    // The touch id marks the event as SDL's mouse copy of a touch, which PollEvents drops.
    e.button.which = synthesizedFromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(s_->window, &winW, &winH);
    // Undoes the scaling of PollEvents: with 1600 pixels over 800 units, x 200 is sent as 100 and
    // read back as 200. Units are whole numbers, so 201 also comes back as 200. The lower bound of
    // 1 avoids dividing by zero.
    e.button.x = static_cast<int>(x * winW / std::max(Width(), 1));
    e.button.y = static_cast<int>(y * winH / std::max(Height(), 1));
    SDL_PushEvent(&e);
}

// Takes drawable pixels and converts them as InjectMouseButton does.
void DesktopPlatform::InjectMouseMotion(float x, float y, bool synthesizedFromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(s_->window);
    e.motion.which = synthesizedFromTouch ? SDL_TOUCH_MOUSEID : 0;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(s_->window, &winW, &winH);
    e.motion.x = static_cast<int>(x * winW / std::max(Width(), 1));
    e.motion.y = static_cast<int>(y * winH / std::max(Height(), 1));
    SDL_PushEvent(&e);
}

// Phase 0 is down, 2 is up, and other values count as a move. The position is a fraction of the
// window, so it needs no conversion here.
void DesktopPlatform::InjectTouch(long long fingerId, int phase, float x01, float y01) {
    SDL_Event e{};
    e.type = phase == 0 ? SDL_FINGERDOWN : phase == 2 ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x01;
    e.tfinger.y = y01;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

// Takes SDL's key names, the form PollEvents passes on. The modifier state stays zero, so an
// injected "Return" is not taken for Alt+Enter, whereas "F11" does switch fullscreen. With
// `repeat` set, PollEvents drops the event.
void DesktopPlatform::InjectKey(const std::string& keyName, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(s_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = SDL_GetKeyFromName(keyName.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void DesktopPlatform::InjectGamepadButton(const std::string& button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // Takes SDL's button names: "dpleft" ends up as the key "Left". An unknown name gives -1,
    // stored as 255, and ends up as "Gamepad ?".
    e.cbutton.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(button.c_str()));
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Sends both axes each time, so (0, 0) releases whatever directions were held. Positive y is down.
// An x of 0.6 is sent as 19660, read back as just under 0.6, and presses "Right".
void DesktopPlatform::InjectGamepadStick(float x, float y) {
    for (auto [axis, v] : {std::pair{SDL_CONTROLLER_AXIS_LEFTX, x}, std::pair{SDL_CONTROLLER_AXIS_LEFTY, y}}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        SDL_PushEvent(&e);
    }
}

void DesktopPlatform::InjectFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(s_->window);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// Sizes are in window units. SDL raises its own size event, so none is pushed here.
void DesktopPlatform::InjectResize(int width, int height) { SDL_SetWindowSize(s_->window, width, height); }

void DesktopPlatform::InjectQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace lumen
