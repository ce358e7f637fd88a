#pragma once
// The renderable parts of one scene, kept up to date by the components themselves
// (register in OnEnable, unregister in OnDisable). A per-scene service:
//   scene.Service<RenderWorld>()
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

    /// Adds every registered sprite, mask and source's items to `frame`.
    void Collect(RenderFrame& frame);

private:
    Scene& scene_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteMask*> masks_;
    std::vector<Camera*> cameras_;
    std::vector<RenderSource*> sources_;
};

}  // namespace lumen
