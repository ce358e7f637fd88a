#pragma once
// A 64-bit fingerprint of the world's state: the clocks, the random generator and every scene
// object (name, active flag, local position, rotation and scale, in hierarchy order) of the
// persistent and the active scene. Two runs that print the same hash ended in the same state;
// replays and determinism checks compare it.
#include <cstdint>
#include <string>

namespace lumen {

class Engine;

uint64_t WorldHash(Engine& engine);
/// The hash as 16 lower-case hex digits.
std::string WorldHashText(Engine& engine);

}  // namespace lumen
