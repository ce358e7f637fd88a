#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace lumen {

/// Creates authored objects a set time after the scene starts, through the scene's container
/// so their fields are injected. Objects still waiting when this component goes are not made.
class AutoCreateNeededObject : public Component {
public:
    std::vector<std::pair<Prefab, float>> prefabs;  ///< template and delay in seconds of game time
    Container* diContainer = nullptr;

    void Inject(Container& container) override { diContainer = &container; }
    void Start() override;

private:
    Routine CreateAfter(Prefab prefab, float delay);
};

}  // namespace lumen
