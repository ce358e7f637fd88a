#pragma once
// The energy bar of an energy level: adds up the time the player spends inside safe zones in
// LevelStates::questValueTaken, shows it as a percentage bar and announces COMPLETE_FILL_UP
// when it is full.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class Image;
class LevelStates;
class TextLabel;
class TranslucentPanel;
struct LevelDataModel;

class SafeZoneProgress : public Component {
public:
    using Callbacks = std::vector<std::function<void()>>;

    TranslucentPanel* background = nullptr;
    Image* progress = nullptr;  ///< horizontally filled: the energy
    TextLabel* progressText = nullptr;
    Image* indicator = nullptr;  ///< slides along the bar; its parent's width is the bar's
    Image* triangleIndicator = nullptr;
    float maxTime = 10;  ///< seconds of stay for a full bar
    Color backgroundColor, progressColor, progressTextColor, indicatorColor;
    Color darkModeBackgroundColor, darkModeProgressColor, darkModeProgressTextColor, darkModeIndicatorColor;
    Callbacks OnComplete, OnShow, OnHide, OnStay, OnLeave;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    bool isStayOnSafeZone = false;
    bool isComplete = false;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Show();
    void Hide() { Invoke(OnHide); }
    bool Displayable() const;
    void UpdateProgress();
    void ApplyLevelTheme();

private:
    static void Invoke(const Callbacks& callbacks);
};

}  // namespace lumen
