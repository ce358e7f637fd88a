#pragma once
// Authoring aid: numbers the children of its object, `prefix` followed by a three-digit
// number counted from `startAt` ("Item_" and 1 give Item_001, Item_002, ...).
#include <string>

#include "engine/core/Component.h"

namespace lumen {

class RenameChildren : public Component {
public:
    std::string prefix;
    int startAt = 0;

    void Rename();
};

}  // namespace lumen
