#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace lumen {

class LevelStates;
class EdgeCollider2D;

/// On its first frame, takes the arena radius from the circle collider beside it.
class EdgeColliderFromCollider : public Component {
public:
    EdgeCollider2D* edgeCollider2D = nullptr;  ///< authored reference, not used by code
    std::shared_ptr<LevelStates> levelStates;

    void Inject(Container& container) override;
    void Start() override;
};

}  // namespace lumen
