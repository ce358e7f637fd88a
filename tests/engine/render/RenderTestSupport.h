#pragma once
// An offscreen window with a real GL device for render tests, and pixel helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/render/Renderer.h"

namespace lumen::test {

struct Pixel {
    uint8_t r, g, b, a;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Pixel At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels in [x0, x1) × [y0, y1) for which `pred` holds.
    template <class Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
};

inline bool IsRed(Pixel p) { return p.r > 128 && p.g < 100 && p.b < 100; }
inline bool IsBlue(Pixel p) { return p.b > 128 && p.r < 100 && p.g < 100; }
inline bool IsDark(Pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; }
inline bool IsLit(Pixel p) { return p.r > 128 || p.g > 128 || p.b > 128; }

/// Opens a hidden offscreen window and attaches its GL device to the engine's renderer. A
/// machine without GL fails the test with the reason, never passes it.
class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.resizable = false;
        std::string error;
        platform = DesktopPlatform::Create(o, &error);
        ASSERT_NE(platform, nullptr) << "No GL window could be opened (run with SDL_VIDEODRIVER=offscreen): " << error;
        renderer = &engine.Service<Renderer>();
        renderer->AttachDevice(platform->CreateRenderDevice());
        ASSERT_TRUE(renderer->HasGpu()) << "A window opened but no GL 3.3 device could be created on it";
    }
    void TearDown() override {
        if (renderer) renderer->DetachDevice();
        platform.reset();
    }

    Image Draw(DrawList& world, DrawList& screen, const CameraView& view) {
        renderer->DrawFrame(world, screen, view, platform->Width(), platform->Height());
        return Read();
    }
    Image Read() {
        Image img;
        EXPECT_TRUE(renderer->ReadPixels(img.rgba, img.width, img.height));
        return img;
    }
    /// A camera over the world square [-5, 5] in height, black background.
    CameraView View(float size = 5) const {
        CameraView v;
        v.orthographicSize = size;
        v.aspect = static_cast<float>(platform->Width()) / platform->Height();
        v.clearColor = Color::Black();
        return v;
    }

    int width = 200, height = 200;
    Engine engine;
    std::unique_ptr<DesktopPlatform> platform;
    Renderer* renderer = nullptr;
};

}  // namespace lumen::test
