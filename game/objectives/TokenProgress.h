#pragma once
// The token counter of a token level: "<taken>" then "/<required>". It only displays; the
// pick-up handler counts the tokens and the level controller decides the win.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class FeedbackSequence;
class LevelStates;
class TextLabel;
struct LevelDataModel;

class TokenProgress : public Component {
public:
    using Callbacks = std::vector<std::function<void()>>;

    TextLabel* progressText = nullptr;
    TextLabel* totalText = nullptr;
    Color progressTextColor = Color::White();
    Color darkModeProgressTextColor = Color::White();
    Callbacks OnComplete, OnShow, OnHide;
    FeedbackSequence* OnTakenFB = nullptr;  ///< its first step counts progressText up
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    bool isComplete = false;
    int currentTokenTaken = 0;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    void Show();
    void Hide() { Invoke(OnHide); }
    bool Displayable() const;
    void InitProgress();
    void ApplyLevelTheme();

private:
    static void Invoke(const Callbacks& callbacks);
    void OnTokenTaken();
};

}  // namespace lumen
