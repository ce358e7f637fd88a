#pragma once
// Mixer tracks. Every voice plays on Music, Sfx or Ui; Master scales and mutes all of them.
#include <string_view>

namespace lumen {

enum class AudioTrack { Master = 0, Music = 1, Sfx = 2, Ui = 3 };
inline constexpr int AudioTrackCount = 4;

/// The track's name as written here ("Music").
constexpr std::string_view AudioTrackName(AudioTrack track) {
    switch (track) {
        case AudioTrack::Master: return "Master";
        case AudioTrack::Music: return "Music";
        case AudioTrack::Sfx: return "Sfx";
        case AudioTrack::Ui: return "Ui";
    }
    return "?";
}

}  // namespace lumen
