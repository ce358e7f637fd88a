#include "engine/platform/DomKeyNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace lumen {
namespace {

// A key pressed in the browser must reach the game under the name the desktop gives it, or a
// binding works on one platform only.
TEST(DomKeyNamesTest, BrowserKeysGetTheDesktopNames) {
    const std::pair<const char*, SDL_Keycode> same[] = {
        {"ArrowLeft", SDLK_LEFT}, {"ArrowRight", SDLK_RIGHT}, {"ArrowUp", SDLK_UP},     {"ArrowDown", SDLK_DOWN},
        {"Enter", SDLK_RETURN},   {"Escape", SDLK_ESCAPE},    {" ", SDLK_SPACE},        {"Tab", SDLK_TAB},
        {"Backspace", SDLK_BACKSPACE}, {"Delete", SDLK_DELETE}, {"Home", SDLK_HOME},    {"End", SDLK_END},
        {"PageUp", SDLK_PAGEUP},  {"PageDown", SDLK_PAGEDOWN}, {"w", SDLK_w},           {"W", SDLK_w},
        {"l", SDLK_l},            {"7", SDLK_7},
    };
    for (const auto& [dom, sdl] : same) EXPECT_EQ(DomKeyName(dom), SDL_GetKeyName(sdl)) << '"' << dom << '"';
    EXPECT_EQ(DomKeyName("Esc"), "Escape");  // older browsers' spellings
    EXPECT_EQ(DomKeyName("Spacebar"), "Space");
}

TEST(DomKeyNamesTest, KeysTheGameDoesNotUseStayWithTheBrowser) {
    for (const char* dom : {"Shift", "F5", "Control", "Unidentified", "", "ArrowLeftX", "\xC3\xA9", "?"})
        EXPECT_EQ(DomKeyName(dom), "") << '"' << dom << '"';
}

}  // namespace
}  // namespace lumen
