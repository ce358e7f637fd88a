/*
 * Subscribes listeners that log what they receive, publishes records and compares the log with the
 * expected order. Delivery runs inside Publish from newest listener to oldest, and the tests
 * change the listener list or publish again while it is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventBus.h"

namespace lumen {
namespace {

struct Ping {
    int value = 0;
};
struct Pong {};

TEST(EventBus, DeliversToMostRecentListenerFirst) {
    EventBus bus;
    std::vector<std::string> order;
    bus.Subscribe<Ping>([&](const Ping&) { order.push_back("first"); });
    bus.Subscribe<Ping>([&](const Ping&) { order.push_back("second"); });
    bus.Subscribe<Ping>([&](const Ping&) { order.push_back("third"); });
    bus.Publish(Ping{1});
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
}

TEST(EventBus, ListenerThatUnsubscribesItselfDoesNotStopEarlierListeners) {
    EventBus bus;
    std::vector<int> got;
    bus.Subscribe<Ping>([&](const Ping& p) { got.push_back(p.value * 10); });
    // Declared before Subscribe because the listener captures it by reference and needs the id
    // that Subscribe returns.
    ListenerId self = 0;
    self = bus.Subscribe<Ping>([&](const Ping& p) {
        got.push_back(p.value);
        bus.Unsubscribe<Ping>(self);
    });
    bus.Publish(Ping{1});
    bus.Publish(Ping{2});
    // Ping 1 logs 1 and then 10 from the older listener; ping 2 finds only the older one and logs
    // 20.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(bus.ListenerCount<Ping>(), 1u);
}

TEST(EventBus, ListenerRemovedDuringDeliveryIsSkippedAndAddedOneWaits) {
    EventBus bus;
    std::vector<std::string> got;
    ListenerId victim = bus.Subscribe<Ping>([&](const Ping&) { got.push_back("victim"); });
    bus.Subscribe<Ping>([&](const Ping&) {
        got.push_back("remover");
        bus.Unsubscribe<Ping>(victim);
        bus.Subscribe<Ping>([&](const Ping&) { got.push_back("late"); });
    });
    bus.Publish(Ping{});
    EXPECT_EQ(got, (std::vector<std::string>{"remover"}));
    got.clear();
    bus.Publish(Ping{});
    // The newest listener, added by the first publish, goes first. The remover then unsubscribes
    // an id that is already gone, which must do no harm, and adds one more listener that waits in
    // turn.
    EXPECT_EQ(got, (std::vector<std::string>{"late", "remover"}));
}

TEST(EventBus, RecordsAreCopiedAndTypesAreSeparate) {
    EventBus bus;
    int pings = 0, pongs = 0;
    bus.Subscribe<Ping>([&](const Ping& p) { pings += p.value; });
    bus.Subscribe<Pong>([&](const Pong&) { pongs++; });
    Ping p{5};
    bus.Publish(p);
    p.value = 100;
    bus.Publish(Pong{});
    EXPECT_EQ(pings, 5);
    EXPECT_EQ(pongs, 1);
}

TEST(EventBus, NestedPublishOfTheSameTypeReachesEveryone) {
    EventBus bus;
    std::vector<int> got;
    bus.Subscribe<Ping>([&](const Ping& p) { got.push_back(p.value); });
    bus.Subscribe<Ping>([&](const Ping& p) {
        if (p.value == 1) bus.Publish(Ping{2});
    });
    bus.Publish(Ping{1});
    // The newer listener gets 1 first and publishes 2 from inside, so the older one sees 2 before
    // the outer delivery brings it 1.
    EXPECT_EQ(got, (std::vector<int>{2, 1}));
}

TEST(EventBus, NamedEvents) {
    EventBus bus;
    int saves = 0;
    ListenerId id = bus.SubscribeNamed("Save", [&](const std::string& name) { saves += name == "Save"; });
    bus.PublishNamed("Save");
    bus.PublishNamed("Other");
    bus.UnsubscribeNamed("Save", id);
    bus.PublishNamed("Save");
    // Only the first publish counts: the second has another name and the third comes after the
    // listener left.
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace lumen
