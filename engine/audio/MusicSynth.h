#pragma once
// The game's two music loops, synthesized: four bars of a chord progression with a bass
// line, a pad and an arpeggio, made to loop without a seam. Deterministic.
#include <string>

#include "engine/audio/AudioClip.h"

namespace lumen {

class MusicSynth {
public:
    /// Calm menu loop: 100 BPM, D major (Dmaj7 - Bm7 - Gmaj7 - A6), soft pad, slow arpeggio
    /// with an echo, about 9.6 s.
    static AudioClipPtr MenuLoop(std::string name = "music_menu");
    /// Driving level loop: 128 BPM, A minor (Am - F - C - G), kick, hats, pumping pad,
    /// eighth-note bass and sixteenth arpeggio, 7.5 s.
    static AudioClipPtr LevelLoop(std::string name = "music_level");
};

}  // namespace lumen
