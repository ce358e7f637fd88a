/*
 * Turns the object's box collider into a closed trigger outline on the first frame, then destroys
 * enemies that stop touching it.
 */
#include "game/arena/BorderOfDestruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"

namespace lumen {

void BorderOfDestruction::Start() {
    transform().SetPosition({0, 0});
    transform().localScale = {32, 25};
    gameObject().tag = "Border Destruction";
    gameObject().name = "GO_Border_Destruction";
    isReady = true;

    auto* box = GetComponent<BoxCollider2D>();
    // Without a box there is nothing to trace, so no outline is built.
    if (!box) return;
    const Vec2 o = box->offset;
    const Vec2 h = box->size * 0.5f;
    edgeCollider2D = &gameObject().AddComponent<EdgeCollider2D>();
    edgeCollider2D->isTrigger = true;
    // Five points make four sides, the last repeating the first to close the loop. A centred unit
    // box has corners at 0.5, which the scale carries to 16 and 12.5.
    edgeCollider2D->points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y},
                              {o.x - h.x, o.y + h.y}, {o.x - h.x, o.y - h.y}};
    box->SetEnabled(false);
}

void BorderOfDestruction::OnTriggerExit(Collider& other) {
    if (!isReady || IsDestroyed()) return;
    GameObject& go = other.gameObject();
    // The destroyed check avoids a second Destroy on an enemy already being removed.
    if (go.tag == "Enemy" && !go.IsDestroyed()) scene().Destroy(go);
}

}  // namespace lumen
