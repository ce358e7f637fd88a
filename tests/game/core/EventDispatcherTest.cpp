/*
 * Checks that the event dispatcher turns a loss of focus into a pause request while the game is
 * being played, and that it passes event codes on to the bus. The fixture creates the dispatcher
 * from a prefab, with a container that supplies the level state. Bus events are recorded as text
 * in one list, so a single comparison covers both which events came and in what order. A focus
 * change is followed by an engine step before that list is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    Engine engine;
    Container container;
    std::shared_ptr<LevelStates> states = std::make_shared<LevelStates>();
    std::vector<std::string> published;
    EventDispatcher* dispatcher = nullptr;

    void SetUp() override {
        // The state must be bound before the prefab is instantiated, because the container is what
        // provides it to the new component.
        container.Bind(states);
        Prefab prefab{"GO_EventDispatcher", [](GameObject& root) { root.AddComponent<EventDispatcher>(); }};
        GameObject& go = engine.scenes().PersistentScene().Instantiate(prefab, nullptr, &container);
        dispatcher = go.GetComponent<EventDispatcher>();
        engine.bus().Subscribe<MyGameEvent>([this](const MyGameEvent& e) { published.push_back(ToString(e.type)); });
        engine.bus().Subscribe<ShowPopupEvent>([this](const ShowPopupEvent& e) { published.push_back("popup " + e.code); });
        engine.Step();
    }

    void LoseFocus() {
        engine.input().SetFocus(false);
        engine.Step();
    }
};

TEST_F(EventDispatcherTest, InjectsTheScenesLevelState) { EXPECT_EQ(dispatcher->levelStates, states.get()); }

TEST_F(EventDispatcherTest, FocusLossPausesOnlyWhilePlaying) {
    const std::pair<GameState, bool> cases[] = {
        {GameState::Playing, true}, {GameState::Pausing, false}, {GameState::Win, false}, {GameState::Fail, false}};
    for (auto [state, pauses] : cases) {
        // The list is emptied for each case, so events of an earlier state cannot count for this
        // one.
        published.clear();
        states->ChangeGameState(state);
        LoseFocus();
        if (pauses)
            EXPECT_EQ(published, (std::vector<std::string>{"PAUSE_GAME", "popup Options"}));
        else
            EXPECT_TRUE(published.empty()) << ToString(state);
        // Focus has to come back before the next case, since only the change from focused to
        // unfocused counts as a loss.
        engine.input().SetFocus(true);
        engine.Step();
    }
}

TEST_F(EventDispatcherTest, RegainingFocusAndStayingUnfocusedDoNothing) {
    LoseFocus();
    // What the loss itself published is not the subject here, so it is dropped before the further
    // steps.
    published.clear();
    engine.StepFrames(3);
    EXPECT_TRUE(published.empty()) << "focus loss counts once, not every step while unfocused";
    engine.input().SetFocus(true);
    engine.Step();
    EXPECT_TRUE(published.empty());
}

TEST_F(EventDispatcherTest, DispatchEventPublishesAnyCode) {
    // The state is not Playing, which shows that DispatchEvent, unlike the focus loss, does not
    // depend on it. Even NONE is passed on.
    states->ChangeGameState(GameState::Win);
    dispatcher->DispatchEvent(GameEventType::NEXT_LEVEL);
    dispatcher->DispatchEvent(GameEventType::NONE);
    EXPECT_EQ(published, (std::vector<std::string>{"NEXT_LEVEL", "NONE"}));
}

TEST(EventDispatcherAlone, WithoutALevelStateNothingIsPublished) {
    Engine engine;
    int count = 0;
    engine.bus().Subscribe<MyGameEvent>([&](const MyGameEvent&) { ++count; });
    // The object is created without a container, so the component gets no level state, and Pause
    // must then leave the bus untouched.
    GameObject& go = engine.scenes().PersistentScene().CreateObject("GO_EventDispatcher");
    auto& d = go.AddComponent<EventDispatcher>();
    d.Pause();
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace lumen
