#pragma once
// Lines up the active children of its object in one centred row (the level card's mode
// badges, of which only some show), each keeping its own width. Runs every LateUpdate so a
// badge switched on or off closes the gap at once.
#include "engine/core/Component.h"

namespace lumen {

class BadgeRow : public Component {
public:
    float spacing = 16;  ///< canvas units between neighbours

    /// Places the active children now.
    void Arrange();

    void LateUpdate() override { Arrange(); }
};

}  // namespace lumen
