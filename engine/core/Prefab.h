#pragma once
// A template object: a name and a builder that fills a fresh root object with components and
// children. Instantiating runs the builder; nothing is deep-copied.
#include <functional>
#include <string>

namespace lumen {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace lumen
