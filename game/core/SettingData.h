#pragma once
// The player's settings, part of the saved record (member order is the saved order).

namespace lumen {

struct SettingData {
    bool music = true;
    bool sound = true;
    bool vibration = true;
    /// Joystick side: 1 or 2.
    int controller = 2;
};

}  // namespace lumen
