#pragma once

namespace lumen {

/// Something the wave timeline can start: the level timeline, a wave, or one spawner.
class ISpawner {
public:
    virtual ~ISpawner() = default;
    /// Starts spawning now.
    virtual void StartSpawn() = 0;
    /// Seconds this spawner needs once started (0 when it does not know or does not end).
    virtual float TotalDuration() const = 0;
};

}  // namespace lumen
