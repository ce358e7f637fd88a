#pragma once
// The built-in clips by name: "pickup", "hit", "explosion", "button", "countdown_tick",
// "unlock", "music_menu", "music_level".
#include <array>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace lumen {

class SynthClips {
public:
    /// Every built-in name, effects first.
    static constexpr std::array<std::string_view, 8> Names() {
        return {"pickup", "hit", "explosion", "button", "countdown_tick", "unlock", "music_menu", "music_level"};
    }
    /// Synthesizes the named clip; nullptr for a name that is not built in.
    static AudioClipPtr Make(std::string_view name);
};

}  // namespace lumen
