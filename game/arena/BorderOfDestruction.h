#pragma once
// The rectangle around the arena (32 × 25 with a unit box) that removes enemies leaving the
// play field: an enemy is destroyed at once when it stops touching the border line.
#include "engine/core/Component.h"

namespace lumen {

class EdgeCollider2D;

class BorderOfDestruction : public Component {
public:
    EdgeCollider2D* edgeCollider2D = nullptr;  ///< the outline built on the first frame
    bool isReady = false;

    void Start() override;
    void OnDestroy() override { isReady = false; }
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lumen
