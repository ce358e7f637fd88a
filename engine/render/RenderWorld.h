#pragma once
// The renderable parts of one scene, kept up to date by the components themselves
// (register in OnEnable, unregister in OnDisable). A per-scene service:
//   scene.Service<RenderWorld>()
#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace lumen {

class Scene;
class SpriteRenderer;
class SpriteMask;
class Camera;
class RenderSource;

class RenderWorld {
public:
    explicit RenderWorld(Scene& scene) : scene_(scene) {}

    void AddSprite(SpriteRenderer* sprite);
    void RemoveSprite(SpriteRenderer* sprite);
    void AddMask(SpriteMask* mask);
    void RemoveMask(SpriteMask* mask);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    /// Sources submit in registration order.
    void AddSource(RenderSource* source);
    void RemoveSource(RenderSource* source);

    /// The first camera flagged isMain, else the first camera, else null.
    Camera* MainCamera() const;
    size_t SpriteCount() const { return sprites_.size(); }
    /// From this many sprites a world builds its items on the frame's workers, if it has any:
    /// below it, waking the threads costs more than building the items one by one.
    static constexpr size_t ConcurrentFrom = 8000;

    /// Adds every registered sprite, mask and source's items to `frame`.
    void Collect(RenderFrame& frame);

private:
    void CollectSprites(RenderFrame& frame);
    /// The same on the frame's worker threads, for a crowd; false (nothing added) when some
    /// sprite draws an outline, which only the one-by-one collect places.
    bool CollectSpritesConcurrently(RenderFrame& frame);

    Scene& scene_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteMask*> masks_;
    std::vector<Camera*> cameras_;
    std::vector<RenderSource*> sources_;
    std::vector<std::vector<uint32_t>> pending_;  ///< per piece of a concurrent collect: sprites left to the caller
};

}  // namespace lumen
