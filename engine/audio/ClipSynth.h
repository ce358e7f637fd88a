#pragma once
// The game's built-in sound effects, synthesized (no sample files ship). Each call makes the
// same clip every time; each takes well under a millisecond.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace lumen {

class ClipSynth {
public:
    /// A bright two-note chime going up.
    static AudioClipPtr Pickup(std::string name = "pickup");
    /// A short low thud with a scuff of noise.
    static AudioClipPtr Hit(std::string name = "hit");
    /// Falling low rumble and darkening noise, about a second.
    static AudioClipPtr Explosion(std::string name = "explosion");
    /// A soft, short blip for interface taps.
    static AudioClipPtr Button(std::string name = "button");
    /// A dry woodblock tick for countdowns.
    static AudioClipPtr CountdownTick(std::string name = "countdown_tick");
    /// A rising major arpeggio of bells with a little echo.
    static AudioClipPtr Unlock(std::string name = "unlock");
};

}  // namespace lumen
