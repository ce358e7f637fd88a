#pragma once
// Blurs the world and adds a little bloom while a Slow_Time powerup runs, less blur on levels
// that look dark; both go back to zero when it ends.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class PostProcessing;
struct LevelDataModel;

class PostProcessingEventHandler : public Component {
public:
    static constexpr float DARK_BLUR = 0.18f;
    static constexpr float LIGHT_BLUR = 0.28f;
    static constexpr float BLOOM = 0.08f;

    /// The main camera's post-processing, taken at creation when not set.
    Ref<PostProcessing> postProcessing;
    std::shared_ptr<LevelDataModel> levelDataModel;

    /// The reference colour (arena colour on dark levels, camera colour otherwise) has a
    /// luminance of 0.5 or less.
    static bool LooksDark(const LevelDataModel& level);

    void Inject(Container& container) override;
    void Awake() override;
};

}  // namespace lumen
