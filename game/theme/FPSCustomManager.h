#pragma once
// The frame-rate label of the levels: shown only when the developer setting
// (GameGlobalState::showFps, "--show-fps") asks for it, black on light levels and white on
// dark ones, and updated twice a second with the frames per real second.
#include <memory>

#include "engine/core/Component.h"

namespace lumen {

struct LevelDataModel;

class FPSCustomManager : public Component {
public:
    static constexpr float REFRESH_SECONDS = 0.5f;

    std::shared_ptr<LevelDataModel> levelDataModel;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

private:
    float elapsed_ = 0;
    int frames_ = 0;
};

}  // namespace lumen
