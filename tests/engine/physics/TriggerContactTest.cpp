/*
 * Pins down when a trigger contact starts and ends, in what order both sides hear of it, and what
 * happens when objects change between steps or inside a callback. The usual course is to place
 * overlapping circles, step once, empty the journal with Take(), make one change and compare the
 * lines that follow. Contacts start during a step. They end in a step that finds the pair no
 * longer valid, at once when a collider is disabled or its object deactivated, or in the step that
 * carries out a destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsFixture.h"

namespace lumen::test {
namespace {

using Lines = std::vector<std::string>;

class TriggerContactTest : public PhysicsFixture {};

// ---- passing through ------------------------------------------------------------------------

struct PassCase {
    const char* name;
    bool moverIsBox;
    bool wallIsBox;
};

class PassThroughTest : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThroughTest, EntersOnceStaysQuietAndExitsOnce) {
    const PassCase& pc = GetParam();
    // Radius 0.5 circles or unit boxes: the shapes overlap while |x| <= 1.
    GameObject& mover = pc.moverIsBox ? Box("mover", {-3, 0}, {1, 1}, 0, true) : Circle("mover", {-3, 0}, 0.5f, true);
    // One trigger in the pair is enough: the mover is one and the wall is not, yet both sides
    // report.
    pc.wallIsBox ? Box("wall", {0, 0}, {1, 1}, 0, false) : Circle("wall", {0, 0}, 0.5f, false);

    std::vector<std::pair<float, std::string>> events;
    for (int i = 0; i <= 60; ++i) {
        // The extra 0.05 keeps the positions off the exact limits at x = +-1: the first one inside
        // is -0.95 (i = 21) and the first one past the wall 1.05 (i = 41).
        const float x = -3.05f + 0.1f * i;
        mover.transform().localPosition = {x, 0};
        engine.Step();
        for (const std::string& line : journal.Take()) events.emplace_back(x, line);
    }
    // Four lines in all also prove that nothing is sent while the shapes stay overlapped, and the
    // indexes below need them.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].second, "mover enter wall");
    EXPECT_EQ(events[1].second, "wall enter mover");
    EXPECT_EQ(events[2].second, "mover exit wall");
    EXPECT_EQ(events[3].second, "wall exit mover");
    EXPECT_NEAR(events[0].first, -0.95f, 0.01f);
    EXPECT_NEAR(events[1].first, -0.95f, 0.01f);
    EXPECT_NEAR(events[2].first, 1.05f, 0.01f);
    EXPECT_NEAR(events[3].first, 1.05f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PassThroughTest,
                         ::testing::Values(PassCase{"CircleThroughCircle", false, false},
                                           PassCase{"BoxThroughCircle", true, false},
                                           PassCase{"CircleThroughBox", false, true},
                                           PassCase{"BoxThroughBox", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContactTest, TwoPlainCollidersNeverReport) {
    Circle("a", {0, 0}, 1, false);
    Circle("b", {0.5f, 0}, 1, false);
    engine.StepFrames(3);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TriggerContactTest, ChangesMadeBetweenStepsTakeEffectAtTheNextStep) {
    GameObject& zone = Circle("zone", {0, 0}, 1, true);
    // Its near side is at x = 1.3, so it clears the zone of radius 1 by 0.3 and overlaps it by 0.2
    // once the radius is 1.5.
    GameObject& player = Circle("player", {1.8f, 0}, 0.5f, false);
    engine.Step();
    EXPECT_TRUE(journal.Take().empty());

    zone.GetComponent<CircleCollider2D>()->radius = 1.5f;  // a zone grown by its theme
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));

    zone.GetComponent<CircleCollider2D>()->isTrigger = false;  // no trigger left in the pair
    engine.Step();
    // The shapes still overlap here; the contact ends because both colliders are plain now.
    EXPECT_EQ(journal.Take(), (Lines{"zone exit player", "player exit zone"}));
    (void)player;
}

// ---- leaving: disable, deactivate, destroy --------------------------------------------------

enum class Removal { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject, DestroyCollider };

struct RemovalCase {
    const char* name;
    Removal removal;
    bool onZone;  ///< remove the zone's side (else the player's)
};

// Starts from a standing contact between zone and player, then takes one side away in the way the
// parameter says. ComeBackTest reuses the set-up and the helpers.
class RemovalTest : public PhysicsFixture, public ::testing::WithParamInterface<RemovalCase> {
protected:
    GameObject* root = nullptr;
    GameObject* zone = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        root = &Object("root", {0, 0});
        zone = &Circle("zone", {0, 0}, 1, true, root);
        player = &Circle("player", {0.5f, 0}, 0.5f, false);
        engine.Step();
        ASSERT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));
    }
    GameObject& Target() { return GetParam().onZone ? *zone : *player; }
    void Remove() {
        GameObject& t = Target();
        switch (GetParam().removal) {
            case Removal::DisableCollider: t.GetComponent<Collider>()->SetEnabled(false); break;
            case Removal::DeactivateObject: t.SetActive(false); break;
            case Removal::DeactivateParent:
                // The player has no parent, so on its side this case would deactivate the player
                // itself.
                if (&t == zone) root->SetActive(false);
                else t.SetActive(false);
                break;
            case Removal::DestroyObject: scene->Destroy(t); break;
            case Removal::DestroyCollider: scene->Destroy(*t.GetComponent<Collider>()); break;
        }
    }
    void Restore() {
        GameObject& t = Target();
        // Undoes the reversible removals. The parent case must reactivate the root, because
        // Remove() did not switch off the zone itself.
        if (GetParam().removal == Removal::DisableCollider) t.GetComponent<Collider>()->SetEnabled(true);
        else if (GetParam().removal == Removal::DeactivateParent && &t == zone) root->SetActive(true);
        else t.SetActive(true);
    }
    bool Destroys() const {
        return GetParam().removal == Removal::DestroyObject || GetParam().removal == Removal::DestroyCollider;
    }
};

TEST_P(RemovalTest, SendsTheExitsOfBothSides) {
    // Copied now, because after a destruction and a step the object can no longer be asked for its
    // name.
    const std::string removed = Target().name;
    Remove();
    // Disabling and deactivating send the exits inside Remove(), so those cases are checked
    // without a step.
    if (Destroys()) {
        EXPECT_TRUE(journal.lines.empty()) << "destruction is deferred to the step";
        engine.Step();
    }
    const Lines lines = journal.Take();
    // The removed side's own components hear the exit too, before they are torn down.
    ASSERT_GE(lines.size(), 2u);
    // The zone's line comes first whichever side was removed; it is the older object.
    EXPECT_EQ(lines[0], "zone exit player");
    EXPECT_EQ(lines[1], "player exit zone");
    // Destroying the collider alone leaves the object and its probe alive, so no destroyed line
    // follows.
    if (GetParam().removal == Removal::DestroyObject) EXPECT_EQ(lines, (Lines{"zone exit player", "player exit zone", removed + " destroyed"}));
    else EXPECT_EQ(lines.size(), 2u);

    engine.StepFrames(2);
    EXPECT_TRUE(journal.Take().empty()) << "no exit twice, no enter while removed";
}

class ComeBackTest : public RemovalTest {};

TEST_P(ComeBackTest, InsideTheOverlapEntersAgain) {
    Remove();
    journal.Take();
    Restore();
    EXPECT_TRUE(journal.lines.empty()) << "contacts are found by the step";
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RemovalTest,
    ::testing::Values(RemovalCase{"DisableZoneCollider", Removal::DisableCollider, true},
                      RemovalCase{"DisablePlayerCollider", Removal::DisableCollider, false},
                      RemovalCase{"DeactivateZone", Removal::DeactivateObject, true},
                      RemovalCase{"DeactivatePlayer", Removal::DeactivateObject, false},
                      RemovalCase{"DeactivateZoneParent", Removal::DeactivateParent, true},
                      RemovalCase{"DestroyZone", Removal::DestroyObject, true},
                      RemovalCase{"DestroyPlayer", Removal::DestroyObject, false},
                      RemovalCase{"DestroyZoneCollider", Removal::DestroyCollider, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Destruction is left out because Restore() cannot bring anything back. The parent way is listed
// for the zone, the side that has a parent.
INSTANTIATE_TEST_SUITE_P(
    Ways, ComeBackTest,
    ::testing::Values(RemovalCase{"EnableZoneCollider", Removal::DisableCollider, true},
                      RemovalCase{"EnablePlayerCollider", Removal::DisableCollider, false},
                      RemovalCase{"ActivateZone", Removal::DeactivateObject, true},
                      RemovalCase{"ActivatePlayer", Removal::DeactivateObject, false},
                      RemovalCase{"ActivateZoneParent", Removal::DeactivateParent, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// Destroys its object from LateUpdate, after the physics phase of the step.
class LateDestroyer : public Component {
public:
    bool armed = false;
    void LateUpdate() override {
        if (armed) scene().Destroy(gameObject());
    }
};

TEST_F(TriggerContactTest, DestroyAfterThePhysicsPhaseStillSendsExitsBeforeTeardown) {
    GameObject& zone = Circle("zone", {0, 0}, 1, true);
    auto& destroyer = zone.AddComponent<LateDestroyer>();
    Circle("player", {0.5f, 0}, 0.5f, false);
    engine.Step();
    journal.Take();

    // In this step physics runs with the contact still standing, and the destruction follows in
    // LateUpdate. The exits must still come out in the same step, while the zone's probe is alive
    // to hear its own.
    destroyer.armed = true;
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone exit player", "player exit zone", "zone destroyed"}));
}

TEST_F(TriggerContactTest, UnloadingTheSceneSendsNothing) {
    Circle("zone", {0, 0}, 1, true);
    Circle("player", {0.5f, 0}, 0.5f, false);
    engine.Step();
    journal.Take();
    engine.scenes().LoadSceneNow("Arena");
    // Counts the exits instead of asking for an empty journal, because the probes may still write
    // their destroyed lines during the unload.
    EXPECT_EQ(journal.Count("zone exit player") + journal.Count("player exit zone"), 0);
}

// ---- order ----------------------------------------------------------------------------------

Lines RunCrowd() {
    // The function has its own engine, so that one test can run the scene twice from scratch. The
    // journal is declared before the engine and so outlives it, as in the fixture.
    Journal journal;
    Engine engine;
    engine.scenes().Register("Arena", [](Scene&) {});
    engine.scenes().LoadSceneNow("Arena");
    Scene& scene = *engine.ActiveScene();
    // Zones are created right to left, so creation order differs from position order.
    std::vector<GameObject*> zones;
    for (int i = 0; i < 6; ++i) {
        GameObject& z = scene.CreateObject("z" + std::to_string(i));
        // Gives x = 5, 3, 1, -1, -3, -5, with every second zone raised by 0.3. Neighbours are at
        // least 2 apart, so zones of radius 0.5 do not touch each other.
        z.transform().localPosition = {5.0f - 2.0f * i, (i % 2) * 0.3f};
        auto& c = z.AddComponent<CircleCollider2D>();
        c.radius = 0.5f;
        c.isTrigger = true;
        zones.push_back(&z);
    }
    GameObject& player = scene.CreateObject("player");
    player.AddComponent<CircleCollider2D>().radius = 7;
    auto& probe = player.AddComponent<TriggerProbe>();
    probe.journal = &journal;
    engine.Step();
    // Now leave the left half and stay with the right half, in one step.
    player.GetComponent<CircleCollider2D>()->radius = 2;
    // From x = 4 the player reaches 2 + 0.5 = 2.5: z0 and z1, about 1 away, stay in contact and
    // send nothing, while z2, 3 away, and those beyond it exit.
    player.transform().localPosition = {4, 0};
    engine.Step();
    return journal.Take();
}

TEST(TriggerOrderTest, CallbacksFollowCreationOrderAndExitsComeBeforeEnters) {
    const Lines lines = RunCrowd();
    const Lines expected{"player enter z0", "player enter z1", "player enter z2", "player enter z3",
                         "player enter z4", "player enter z5", "player exit z2",  "player exit z3",
                         "player exit z4",  "player exit z5"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(RunCrowd(), lines) << "a second world gives the same sequence";
}

TEST_F(TriggerContactTest, ExitsComeBeforeEntersInOneStep) {
    Circle("left", {-2, 0}, 0.5f, true);
    Circle("right", {2, 0}, 0.5f, true);
    GameObject& player = Circle("player", {-2, 0}, 0.5f, false);
    engine.Step();
    journal.Take();
    player.transform().localPosition = {2, 0};
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"left exit player", "player exit left", "right enter player", "player enter right"}));
}

// ---- callbacks that change the world ---------------------------------------------------------

TEST_F(TriggerContactTest, DestroyingTheOtherObjectDuringEnterIsSafeAndBalanced) {
    // The player touches three zones at once; the first zone to hear of it destroys the player.
    for (int i = 0; i < 3; ++i) {
        // Centres lie at x = -0.7, 0 and 0.7. The outer zones are 0.7 from the player, under 0.5 +
        // 0.3, so all three touch it, but zones of radius 0.3 at that spacing miss each other.
        auto& probe = *Circle("zone" + std::to_string(i), {0.7f * (i - 1), 0}, 0.3f, true).GetComponent<TriggerProbe>();
        // Runs in the middle of the dispatch. The player counts as destroyed from here on, so its
        // pairs with zone1 and zone2 send nothing.
        probe.onEnter = [this](TriggerProbe&, Collider& other) { scene->Destroy(other.gameObject()); };
    }
    Circle("player", {0, 0}, 0.5f, false);
    engine.Step();
    const Lines lines = journal.Take();
    // The player, marked destroyed, hears no enter and so no exit; the zone gets its exit.
    EXPECT_EQ(lines, (Lines{"zone0 enter player", "zone0 exit player", "player destroyed"}));
    EXPECT_EQ(world().ContactCount(), 0u);
    engine.StepFrames(2);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TriggerContactTest, DisablingItselfDuringEnterStopsItsPendingCallbacks) {
    GameObject& zone = Circle("zone", {0, 0}, 1, true);
    // Switching the collider off here ends the contact with a before a's own enter is sent, so a
    // hears neither enter nor exit.
    zone.GetComponent<TriggerProbe>()->onEnter = [](TriggerProbe& self, Collider&) {
        self.GetComponent<Collider>()->SetEnabled(false);
    };
    Circle("a", {0.5f, 0}, 0.3f, false);
    Circle("b", {-0.5f, 0}, 0.3f, false);
    engine.Step();
    // The zone's first enter switches it off: that contact ends at once on both sides, and the
    // pair with "b" never starts.
    EXPECT_EQ(journal.Take(), (Lines{"zone enter a", "zone exit a"}));
    EXPECT_EQ(world().ContactCount(), 0u);
}

TEST_F(TriggerContactTest, CreatingCollidersDuringDispatchJoinsAtTheNextStep) {
    GameObject& zone = Circle("zone", {0, 0}, 1, true);
    zone.GetComponent<TriggerProbe>()->onEnter = [this](TriggerProbe&, Collider& other) {
        // The name check stops the spawned circle's own enter from spawning another. That circle
        // also overlaps the player, 0.54 away with radii adding up to 0.6, but both are plain and
        // send nothing.
        if (other.gameObject().name == "player") Circle("spawned", {0, 0.2f}, 0.3f, false);
    };
    Circle("player", {0.5f, 0}, 0.3f, false);
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter spawned", "spawned enter zone"}));
}

TEST_F(TriggerContactTest, AThrowingCallbackIsLoggedAndTheOthersStillHearIt) {
    LogCapture log;
    GameObject& zone = Circle("zone", {0, 0}, 1, true);
    // The probe writes its line before it calls the hook, so the throwing listener still appears
    // in the journal.
    zone.GetComponent<TriggerProbe>()->onEnter = [](TriggerProbe&, Collider&) { throw std::runtime_error("boom"); };
    Probe(zone);  // a second listener on the same object
    Circle("player", {0.5f, 0}, 0.3f, false);
    engine.Step();
    // Two zone lines, one per probe, and the player's line after them: the exception stops neither
    // the next component nor the other side.
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "zone enter player", "player enter zone"}));
    EXPECT_TRUE(log.ContainsText("OnTriggerEnter failed on 'zone': boom"));
}

TEST_F(TriggerContactTest, ABrokenTransformTouchesNothing) {
    Circle("zone", {0, 0}, 1, true);
    // Created between the two good circles. Comparisons with NaN are false, so a test that looks
    // for a gap would not find one and could take this for an overlap.
    Circle("lost", {NAN, 0}, 0.5f, false);
    Circle("player", {0.5f, 0}, 0.3f, false);
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));
}

// ---- scenes ---------------------------------------------------------------------------------

TEST_F(TriggerContactTest, PersistentSceneObjectsAreSteppedToo) {
    // The fixture's helpers build in the Arena scene, so these objects are made by hand and both
    // stay at the default position.
    Scene& persistent = engine.scenes().PersistentScene();
    GameObject& zone = persistent.CreateObject("zone");
    zone.AddComponent<CircleCollider2D>().isTrigger = true;
    Probe(zone);
    GameObject& player = persistent.CreateObject("player");
    player.AddComponent<CircleCollider2D>();
    engine.Step();
    // The player has no probe here, so the contact shows up as one line.
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player"}));
    EXPECT_EQ(persistent.Service<PhysicsWorld>().ContactCount(), 1u);
    EXPECT_EQ(world().ContactCount(), 0u) << "scenes keep separate worlds";
}

TEST_F(TriggerContactTest, AnObjectKeptAcrossALoadKeepsTouching) {
    Scene& persistent = engine.scenes().PersistentScene();
    GameObject& zone = persistent.CreateObject("zone");
    zone.AddComponent<CircleCollider2D>().isTrigger = true;
    Probe(zone);
    GameObject& player = Circle("player", {5, 0}, 0.5f, false);
    engine.Step();
    // Kept and the scene reloaded in the same step, before its world steps again.
    engine.scenes().DontDestroyOnLoad(player);
    engine.scenes().LoadSceneNow("Arena");
    // Moved onto the zone after the load. The object and its probe are the same as before, and the
    // contact starts in this step, with the zone from the persistent scene.
    player.transform().localPosition = {0, 0};
    engine.Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter player", "player enter zone"}));
}

}  // namespace
}  // namespace lumen::test
