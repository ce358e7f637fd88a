#pragma once
// What the game asks of the display; the platform applies it when it opens its window.
namespace lumen {

enum class ScreenOrientation { AutoRotateLandscape, LandscapeLeft, LandscapeRight };

struct DisplaySettings {
    bool vsync = false;
    int targetFrameRate = 60;
    bool keepScreenOn = true;  ///< the screen never dims or sleeps while the game runs
    ScreenOrientation orientation = ScreenOrientation::AutoRotateLandscape;
};

}  // namespace lumen
