#pragma once
// Gives its text, image or sprite the colour that contrasts with the level: the arena colour
// decides on dark levels, the camera colour on light ones. On the first frame and on every
// level change.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

struct LevelDataModel;

class ColorDependOnLevelColors : public Component {
public:
    Color darkColor{0, 0, 0, 1};
    Color lightColor{1, 1, 1, 1};
    std::shared_ptr<LevelDataModel> levelDataModel;

    void Apply();

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override { Apply(); }
};

}  // namespace lumen
