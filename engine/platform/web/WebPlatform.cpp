/*
 * Runs the engine on a browser canvas. Create makes the WebGL2 context, sizes the canvas and
 * registers callbacks that carry a raw pointer to State. Those callbacks only queue pointer, key
 * and focus events there, apart from the page-hidden hook, which runs at once. PollEvents refits
 * the canvas, drains the queues into Input and reports the size. The destructor unregisters the
 * callbacks before State is released.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DomKeyNames.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace lumen {

struct WebPlatform::State {
    std::string selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int width = 0, height = 0;  ///< canvas size in device pixels
    // Starts at 1 rather than 0 so ToPixels can divide by it before the canvas has been laid out.
    double cssWidth = 1, cssHeight = 1;
    // Browser events arrive between frames; they reach Input at the next PollEvents, right
    // before the steps that read them, as on the desktop.
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    std::vector<bool> focus;
    std::function<void()>* onHidden = nullptr;
};

namespace {

using State = WebPlatform::State;

// Keeps the canvas backing store at its CSS size times the device pixel ratio, so the game
// draws one pixel per device pixel at any zoom, rotation or window size, up to a pixel count
// past which the glow and blur passes cost a phone more than the extra sharpness is worth.
void FitCanvas(State& s) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(s.selector.c_str(), &cssW, &cssH);
    if (cssW < 1 || cssH < 1) return;  // not laid out yet: keep the last size
    double ratio = emscripten_get_device_pixel_ratio();
    // A 1920 x 1080 page at ratio 1 has 2073600 pixels against a limit of 921600, so the ratio
    // becomes sqrt(0.444) = 0.667 and the canvas 1280 x 720. The root is needed because the ratio
    // scales both sides.
    if (cssW * cssH * ratio * ratio > WebPlatform::MaxPixels) ratio = std::sqrt(WebPlatform::MaxPixels / (cssW * cssH));
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    s.cssWidth = cssW;
    s.cssHeight = cssH;
    // Setting a canvas size clears its contents even when the size is the same, so it is done only
    // on a change.
    if (w != s.width || h != s.height) {
        emscripten_set_canvas_element_size(s.selector.c_str(), w, h);
        s.width = w;
        s.height = h;
    }
}

// Scales by the real canvas-to-CSS quotient, which includes the pixel cap: with 1280 canvas pixels
// across 1920 CSS pixels, x = 960 becomes 640.
Vec2 ToPixels(const State& s, double cssX, double cssY) {
    return {static_cast<float>(cssX * s.width / s.cssWidth), static_cast<float>(cssY * s.height / s.cssHeight)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& s = *static_cast<State*>(user);
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                               : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PointerPhase::Up
                                                                    : PointerPhase::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely resting on the screen; without this check
        // they would get a false Down or Up whenever another finger changes.
        if (!t.isChanged) continue;
        // Browser identifiers can start at 0, which is the mouse's pointer id here, hence the
        // shift by one.
        s.pointers.push_back({static_cast<int64_t>(t.identifier) + 1, phase, ToPixels(s, t.targetX, t.targetY)});
    }
    return EM_TRUE;  // no scrolling, no zoom, and no mouse events copied from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& s = *static_cast<State*>(user);
    // Only the left button counts for presses and releases. Moves skip the test because their
    // button field says nothing about which button is held.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                                  : PointerPhase::Move;
    s.pointers.push_back({0, phase, ToPixels(s, e->targetX, e->targetY)});
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& s = *static_cast<State*>(user);
    const std::string name = DomKeyName(e->key);
    if (name.empty()) return EM_FALSE;  // leave the browser's own shortcuts alone
    // Repeats are not queued, yet the event is still consumed below, so a held arrow key does not
    // scroll the page.
    if (!e->repeat) s.keys.push_back({name, type == EMSCRIPTEN_EVENT_KEYDOWN});
    return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    // Queued as a list rather than a single flag, so a blur and a focus between two frames both
    // reach Input in order.
    static_cast<State*>(user)->focus.push_back(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& s = *static_cast<State*>(user);
    s.focus.push_back(!e->hidden);
    // The pointer is null until Create has built the platform, and the function itself is empty
    // until the game assigns one.
    if (e->hidden && s.onHidden && *s.onHidden) (*s.onHidden)();
    return EM_FALSE;
}

void* GetGlProc(const char* name) { return emscripten_webgl_get_proc_address(name); }

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(const std::string& selector, std::string* error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The drawing buffer's contents are not kept once the browser has shown them, so each frame
    // has to be drawn in full.
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (context <= 0) {
        if (error) *error = "this browser cannot create a WebGL2 context";
        Log::Error("Web: no WebGL2 context on " + selector);
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    auto state = std::make_unique<State>();
    state->selector = selector;
    state->context = context;
    FitCanvas(*state);
    // Stays valid after the unique_ptr is moved into the platform below, since the move leaves
    // State at the same address.
    State* s = state.get();
    const char* canvas = s->selector.c_str();
    emscripten_set_touchstart_callback(canvas, s, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, s, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, s, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, s, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(canvas, s, EM_FALSE, OnMouse);
    // Listened for on the window, so a drag released outside the canvas still ends with an Up.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(canvas, s, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(s, EM_FALSE, OnVisibility);
    auto platform = std::unique_ptr<WebPlatform>(new WebPlatform(std::move(state)));
    // Points at the platform's own member, so a handler assigned after Create is picked up without
    // registering again.
    platform->s_->onHidden = &platform->onHidden;
    return platform;
}

WebPlatform::WebPlatform(std::unique_ptr<State> state) : s_(std::move(state)) {}

// A null callback removes the handler, and the target has to match the one used in Create. An
// event arriving after State is gone would otherwise follow a dangling pointer.
WebPlatform::~WebPlatform() {
    const char* canvas = s_->selector.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (s_->context > 0) emscripten_webgl_destroy_context(s_->context);
}

// Asks the browser directly instead of reading the queued focus changes, so the answer is current
// between polls; a failed query counts as visible.
bool WebPlatform::PageHidden() const {
    EmscriptenVisibilityChangeEvent v{};
    return emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS && v.hidden;
}

// Order is kept within each queue but not between them: focus changes go first, then pointers,
// then keys. Fitting the canvas first makes the reported screen size match what this frame draws
// to.
void WebPlatform::PollEvents(Input& input, ScreenInfo& screen) {
    FitCanvas(*s_);
    for (bool focused : s_->focus) input.SetFocus(focused);
    s_->focus.clear();
    for (auto& p : s_->pointers) input.PushPointer(p);
    s_->pointers.clear();
    for (auto& k : s_->keys) input.PushKey(std::move(k));
    s_->keys.clear();
    screen.width = s_->width;
    screen.height = s_->height;
}

// The inverse of ToPixels, for placing page elements over something drawn; the lower bound of 1
// avoids dividing by zero while the canvas has no size.
Vec2 WebPlatform::ToCss(Vec2 pixels) const {
    return {static_cast<float>(pixels.x * s_->cssWidth / std::max(s_->width, 1)),
            static_cast<float>(pixels.y * s_->cssHeight / std::max(s_->height, 1))};
}

// Emscripten's clock counts milliseconds; the engine works in seconds.
double WebPlatform::Now() const { return emscripten_get_now() / 1000.0; }

std::unique_ptr<RenderDevice> WebPlatform::CreateRenderDevice() {
    emscripten_webgl_make_context_current(s_->context);
    auto device = std::make_unique<GlRenderDevice>(&GetGlProc, true);
    if (!device->Ok()) {
        Log::Error("WebGL device: " + device->Error());
        // The caller gets a usable object even when GL setup fails, so it need not check for null.
        return std::make_unique<NullRenderDevice>();
    }
    return device;
}

}  // namespace lumen
