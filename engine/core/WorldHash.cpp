/*
 * Folds scene state into one running 64-bit value that depends on the order of the bytes fed to
 * it. WorldHash feeds the clock, the generator and the persistent scene before the active one, and
 * HashScene walks each hierarchy from its roots. Reordering, adding or dropping a field changes
 * every result.
 */
#include "engine/core/WorldHash.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lumen {
namespace {

class Fnv64 {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ULL;
    }
    // Hashes the raw bytes of `v`, so 0.0f and -0.0f count as different. Pass only types without
    // padding or pointers.
    template <class T>
    void Value(T v) {
        Bytes(&v, sizeof v);
    }
    // The length goes first so neighbouring texts can't run together: "ab" then "c" differs from
    // "a" then "bc".
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t hash() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ULL;
};

void HashScene(Scene& scene, Fnv64& h) {
    h.Text(scene.name());
    for (GameObject* root : scene.RootObjects()) {
        root->Visit(
            [&](GameObject& go) {
                const Transform& t = go.transform();
                h.Text(go.name);
                h.Value(go.activeSelf());
                h.Value(t.localPosition.x), h.Value(t.localPosition.y);
                h.Value(t.localRotation);
                h.Value(t.localScale.x), h.Value(t.localScale.y);
                // The child count separates trees that list the same objects in the same order but
                // nest them differently.
                h.Value(t.childCount());
                return true;
            },
            /*includeInactive=*/true);
    }
}

}  // namespace

uint64_t WorldHash(Engine& engine) {
    Fnv64 h;
    const Time& time = engine.time();
    h.Value(time.frameCount);
    h.Value(time.time);
    h.Value(time.timeScale);
    Random next = engine.random();  // a copy: what the generator would draw next, left undrawn
    h.Value(next.Next());
    HashScene(engine.scenes().PersistentScene(), h);
    if (Scene* active = engine.ActiveScene()) HashScene(*active, h);
    return h.hash();
}

std::string WorldHashText(Engine& engine) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(WorldHash(engine)));
    return buf;
}

}  // namespace lumen
