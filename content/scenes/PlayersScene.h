#pragma once

namespace lumen {

class Scene;

/// "Players": the player-style (skin) screen.
void BuildPlayersScene(Scene& scene);

}  // namespace lumen
