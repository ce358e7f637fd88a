/*
 * Picks the synthesizer for a built-in name and passes that name on for the clip. Nothing is
 * cached here, so callers keep the result. A name listed in Names() needs a branch here, or
 * preloading stores a null clip.
 */
#include "engine/audio/SynthClips.h"

#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/MusicSynth.h"

namespace lumen {

AudioClipPtr SynthClips::Make(std::string_view name) {
    std::string n(name);
    if (name == "pickup") return ClipSynth::Pickup(n);
    if (name == "hit") return ClipSynth::Hit(n);
    if (name == "explosion") return ClipSynth::Explosion(n);
    if (name == "button") return ClipSynth::Button(n);
    if (name == "countdown_tick") return ClipSynth::CountdownTick(n);
    if (name == "unlock") return ClipSynth::Unlock(n);
    if (name == "music_menu") return MusicSynth::MenuLoop(n);
    if (name == "music_level") return MusicSynth::LevelLoop(n);
    return nullptr;
}

}  // namespace lumen
