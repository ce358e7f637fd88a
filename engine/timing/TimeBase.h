#pragma once
// Which clock a timer, tween or sequence measures: game time (scaled by the time scale, frozen
// at 0) or real time (keeps running while the game is paused).
namespace lumen {

enum class TimeBase { Game, Real };

}  // namespace lumen
