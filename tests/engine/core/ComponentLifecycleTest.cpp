/*
 * Drives small scenes through the engine and checks callback order, scene loading, transforms and
 * service teardown. In the fixture-based tests a prefab's build function adds a component and
 * points it at a shared journal, the test steps the engine, and the journal is compared with the
 * expected lines. Awake and OnEnable run as objects are created or activated, Start and the
 * updates run inside Step, and destruction is carried out at the end of a Step. A test that looks
 * past a destruction must therefore step first and hold a Ref, not a plain reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lumen {
namespace {

// Several recorders write to one journal, so its lines give the order of callbacks across
// components as well as within one. A line reads "a.Awake": the recorder's id, a dot, the
// callback.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const std::string& what) { lines.push_back(who + "." + what); }
};

struct Signal {
    int value = 0;
};

// The callbacks use the journal pointer without a null check, so it must be set before the first
// of them runs. Prefab build functions do this right after AddComponent, ahead of Inject and
// Awake.
class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string id = "r";
    int authored = 0;
    // Starts at -1, which differs from the default of authored, so an Awake that never ran cannot
    // pass for one that read an unset field.
    int seenInAwake = -1;
    int signals = 0;

    void Inject(Container& c) override { journal->Add(id, "Inject"); }
    void Awake() override {
        seenInAwake = authored;
        journal->Add(id, "Awake");
        // Called once, in Awake, yet the listener follows the component's enabled state from then
        // on. Values are summed, so a test that publishes distinct powers of ten can read from the
        // total which signals arrived.
        Listen<Signal>([this](const Signal& s) { signals += s.value; });
    }
    void OnEnable() override { journal->Add(id, "OnEnable"); }
    void Start() override { journal->Add(id, "Start"); }
    void Update() override { journal->Add(id, "Update"); }
    void LateUpdate() override { journal->Add(id, "LateUpdate"); }
    void OnDisable() override { journal->Add(id, "OnDisable"); }
    void OnDestroy() override { journal->Add(id, "OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: teardown still writes to it
    // Members are destroyed in reverse order of declaration, so this must stay below the journal.
    Engine engine;
    Scene& persistent() { return engine.scenes().PersistentScene(); }

    // The build function takes id and authored by value but reaches the journal through the
    // fixture, so the prefab may outlive the call that made it but not the fixture.
    Prefab RecorderPrefab(const std::string& id, int authored = 7) {
        return Prefab{"GO_" + id, [this, id, authored](GameObject& root) {
                          auto& r = root.AddComponent<Recorder>();
                          r.journal = &journal;
                          r.id = id;
                          r.authored = authored;
                      }};
    }
};

TEST_F(LifecycleTest, CallbacksRunInOrderAndAwakeSeesAuthoredFields) {
    Container container;
    // Handing over a container is what brings the Inject line. Tests that instantiate without one
    // see their journals begin at Awake.
    GameObject& go = persistent().Instantiate(RecorderPrefab("a", 42), nullptr, &container);
    auto* r = go.GetComponent<Recorder>();
    EXPECT_EQ(r->seenInAwake, 42);
    engine.Step();
    // The first step has written Start, Update and LateUpdate. After this mark the second step
    // adds only OnDisable and OnDestroy, which is why each update appears once in the expected
    // list.
    persistent().Destroy(go);
    engine.Step();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.Inject", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                        "a.OnDisable", "a.OnDestroy"}))
        << "an object marked for destruction no longer updates";
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheStep) {
    GameObject& go = persistent().Instantiate(RecorderPrefab("a"));
    // Taken while the object is alive, since the plain reference may not be used after the step
    // that destroys it.
    Ref<GameObject> ref = go.ref();
    persistent().Destroy(go);
    EXPECT_TRUE(go.IsDestroyed());
    ASSERT_NE(ref.Get(), nullptr) << "the object lives until the end of the step";
    // The two answers differ on purpose: the object reports its mark at once, while the handle
    // reports destruction only when the object is really gone.
    EXPECT_FALSE(ref.IsDestroyed());
    engine.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref.IsDestroyed());
    EXPECT_FALSE(Ref<GameObject>().IsDestroyed()) << "a handle never set is not 'destroyed'";
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "a.Update"), 0)
        << "an object destroyed before its first step never updates";
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    GameObject& parent = persistent().Instantiate(RecorderPrefab("p"));
    GameObject& child = persistent().Instantiate(RecorderPrefab("c"), &parent);
    Ref<GameObject> childRef = child.ref();
    engine.Step();
    // Only the parent is passed to Destroy. The child's cleared handle and its OnDestroy line show
    // that the whole subtree is torn down, with callbacks, in the same step.
    persistent().Destroy(parent);
    engine.Step();
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "c.OnDestroy"), journal.lines.end());
}

TEST_F(LifecycleTest, AComponentAndItsObjectDestroyedInOneStepBothTearDown) {
    // One component removed on its own and then its whole object (or its parent) in the same
    // step: every component still gets its OnDisable and OnDestroy, and none keeps listening.
    struct Case {
        const char* name;
        bool destroyParent;
    } cases[] = {{"the object itself", false}, {"its parent", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.lines.clear();
        GameObject& parent = persistent().Instantiate(RecorderPrefab("p"));
        // Two recorders share one object, so one can be removed alone while the other goes down
        // with the object.
        Prefab twoRecorders{"GO_ab", [this](GameObject& root) {
                                for (const char* id : {"a", "b"}) {
                                    auto& r = root.AddComponent<Recorder>();
                                    r.journal = &journal;
                                    r.id = id;
                                }
                            }};
        GameObject& go = persistent().Instantiate(twoRecorders, &parent);
        engine.Step();
        // It does not matter which of the two recorders GetComponent returns, because the checks
        // below ask the same of "a" and "b".
        persistent().Destroy(*go.GetComponent<Recorder>());
        persistent().Destroy(c.destroyParent ? parent : go);
        engine.Step();
        for (const char* line : {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "p.OnDestroy"}) {
            const bool parentOnly = std::string(line) == "p.OnDestroy";
            // The conditional covers the whole && expression: 0 is expected only for "p.OnDestroy"
            // when the parent was spared, and 1 otherwise. Counting, rather than searching, also
            // catches a component torn down twice by the two overlapping requests.
            EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), line), parentOnly && !c.destroyParent ? 0 : 1)
                << line;
        }
        engine.bus().Publish(Signal{1});  // a torn-down listener would be called on freed memory
        // In the first case the parent is still alive, so it is removed here and the next case
        // starts without it.
        if (!c.destroyParent) persistent().Destroy(parent);
        engine.Step();
    }
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
    Prefab p{"GO_hidden", [this](GameObject& root) {
                 auto& r = root.AddComponent<Recorder>();
                 r.journal = &journal;
                 r.id = "h";
                 // Switched off while still being built, before Awake would have run. That
                 // postpones Awake itself, not just OnEnable, as the empty journal after a full
                 // step shows.
                 root.SetActive(false);
             }};
    GameObject& go = persistent().Instantiate(p);
    engine.Step();
    EXPECT_TRUE(journal.lines.empty());
    go.SetActive(true);
    engine.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate"}));
}

// Callbacks follow the effective state, which needs the object and all its ancestors to be active.
// Changes that leave that state alone, such as switching off mid under an inactive root, write
// nothing.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryParentThroughMovesAndNesting) {
    Scene& s = persistent();
    GameObject& root = s.CreateObject("root");
    GameObject& mid = s.CreateObject("mid", &root);
    GameObject& leaf = s.Instantiate(RecorderPrefab("leaf"), &mid);
    GameObject& other = s.CreateObject("other");

    root.SetActive(false);  // two levels up
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    mid.SetActive(false);
    root.SetActive(true);  // the nearer parent still holds it off
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    other.SetActive(false);
    mid.transform().SetParent(&other.transform());  // moved under an inactive object with its child
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // With no parent left, only the leaf's own flag counts, and that was never cleared.
    leaf.transform().SetParent(nullptr);  // out on its own again
    EXPECT_TRUE(leaf.activeInHierarchy());
    // After Awake and OnEnable from Instantiate, the pairs come from root going off, mid coming
    // back on, the move under other, and the move out. No step has run yet, so Start and the
    // updates are absent, and Awake is not repeated.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"leaf.Awake", "leaf.OnEnable", "leaf.OnDisable", "leaf.OnEnable",
                                                       "leaf.OnDisable", "leaf.OnEnable"}));
    engine.Step();
    EXPECT_EQ(journal.lines.back(), "leaf.LateUpdate") << "a reactivated object steps again";
}

TEST_F(LifecycleTest, ListenersAreRegisteredOnlyWhileEnabled) {
    GameObject& go = persistent().Instantiate(RecorderPrefab("a"));
    auto* r = go.GetComponent<Recorder>();
    engine.bus().Publish(Signal{1});
    r->SetEnabled(false);
    engine.bus().Publish(Signal{10});
    r->SetEnabled(true);
    engine.bus().Publish(Signal{100});
    go.SetActive(false);
    engine.bus().Publish(Signal{1000});
    // 1 + 100: the 10 was published while the component was disabled and the 1000 while its object
    // was inactive.
    EXPECT_EQ(r->signals, 101);
    persistent().Destroy(go);
    engine.Step();
    // Destruction must remove the registration itself, not merely silence it, or the bus would
    // keep a callback holding a dead component's pointer.
    EXPECT_EQ(engine.bus().ListenerCount<Signal>(), 0u);
}

// Disabling before the first step must not use up Start. The first step writes nothing, and Start
// comes in the second, still ahead of Update.
TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsStartPending) {
    GameObject& go = persistent().Instantiate(RecorderPrefab("a"));
    go.GetComponent<Recorder>()->SetEnabled(false);
    engine.Step();
    go.GetComponent<Recorder>()->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                                       "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextStep) {
    class Spawner : public Component {
    public:
        Prefab prefab;
        bool done = false;
        void Update() override {
            // Instantiates in the middle of the engine's own update walk, so the set of components
            // changes while it is being stepped.
            if (!done) scene().Instantiate(prefab);
            done = true;
        }
    };
    auto& s = persistent().CreateObject("spawner").AddComponent<Spawner>();
    s.prefab = RecorderPrefab("n");
    engine.Step();
    // The new object wakes inside the step that created it, but gets no Start or update until the
    // next one, even though the creating step was still running.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    journal.lines.clear();
    engine.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInAwakeIsLoggedAndTheGameGoesOn) {
    class Broken : public Component {
        void Awake() override { throw std::runtime_error("bad set-up"); }
    };
    // Capturing starts before the component is added, because Awake can run within AddComponent.
    // The exception must escape neither that call nor Step, or the test fails.
    LogCapture log;
    GameObject& go = persistent().CreateObject("broken");
    go.AddComponent<Broken>();
    engine.Step();
    EXPECT_TRUE(log.ContainsText("bad set-up"));
}

TEST(SceneManagerTest, LoadHappensAtEndOfStepAndPersistentObjectsSurvive) {
    Engine engine;
    // Counts runs of A's build function only, so the last check can tell a reload of B from a
    // return to A.
    int built = 0;
    engine.scenes().Register("A", [&](Scene& s) {
        built++;
        s.CreateObject("inA");
    });
    engine.scenes().Register("B", [&](Scene& s) { s.CreateObject("inB"); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("A"));
    GameObject& keeper = engine.ActiveScene()->CreateObject("keeper");
    engine.scenes().DontDestroyOnLoad(keeper);
    // A handle to an object that stays in A, in contrast to keeper, which is moved out and must
    // outlive the switch.
    Ref<GameObject> inA = engine.ActiveScene()->Find("inA")->ref();

    EXPECT_TRUE(engine.scenes().LoadScene("B"));
    EXPECT_EQ(engine.ActiveScene()->name(), "A") << "nothing changes before the end of the step";
    engine.Step();
    EXPECT_EQ(engine.ActiveScene()->name(), "B");
    EXPECT_EQ(inA.Get(), nullptr);
    EXPECT_NE(engine.scenes().PersistentScene().Find("keeper"), nullptr);

    LogCapture log;
    // An unregistered name is refused at the call: it returns false, logs one error, and leaves no
    // pending load for the next step to act on.
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    engine.Step();
    EXPECT_EQ(engine.ActiveScene()->name(), "B");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    engine.scenes().ReloadActive();
    engine.Step();
    EXPECT_EQ(engine.ActiveScene()->name(), "B");
    EXPECT_EQ(built, 1);
}

TEST(TransformTest, WorldAndLocalSpaces) {
    Engine engine;
    Scene& s = engine.scenes().PersistentScene();
    GameObject& parent = s.CreateObject("parent");
    parent.transform().localPosition = {10, 0};
    parent.transform().localRotation = 90;
    parent.transform().localScale = {2, 2};
    GameObject& child = s.CreateObject("child", &parent);
    // Scale is applied first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2), and moves by (10, 0) to (10, 2).
    child.transform().localPosition = {1, 0};
    Vec2 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);

    // With true as second argument the world placement is kept, so the former world values (10, 2)
    // and scale 2 become the local ones.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().localPosition.x, 10, 1e-5);
    EXPECT_NEAR(child.transform().localPosition.y, 2, 1e-5);
    EXPECT_NEAR(child.transform().localScale.x, 2, 1e-5);
    EXPECT_EQ(parent.transform().childCount(), 0);

    GameObject& a = s.CreateObject("a", &parent);
    GameObject& b = s.CreateObject("b", &parent);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
    EXPECT_EQ(parent.Find("a"), &a);
    LogCapture log;
    // a is a child of parent, so accepting this would close a loop. The refused call leaves parent
    // at the root, as it was.
    parent.transform().SetParent(&a.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr) << "a cycle is refused";
}

// The transform keeps the rotation and scale part of its matrix between changes; whatever
// changes, and in whatever order, the matrix must stay the one made afresh, to the bit (a
// signed zero included: results are compared to the bit from run to run).
TEST(TransformTest, TheLocalMatrixFollowsEveryChangeBitForBit) {
    struct State {
        const char* name;
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    // The rows are applied in turn to one transform, so each tests the change from the row above
    // it. Reordering or removing rows changes which transitions are covered.
    const State states[] = {
        {"as created", {0, 0}, 0, {1, 1}},
        {"moved", {3, -2}, 0, {1, 1}},
        {"turned", {3, -2}, 30, {1, 1}},
        {"moved while turned", {4, 1}, 30, {1, 1}},
        {"turned back to minus zero", {4, 1}, -0.0f, {1, 1}},
        {"plus zero again", {4, 1}, 0, {1, 1}},
        {"scaled on one axis", {4, 1}, 0, {2, 1}},
        {"mirrored and turned", {4, 1}, 30, {2, -1}},
        {"scale back, turn kept", {4, 1}, 30, {1, 1}},
        {"a full turn", {4, 1}, 360, {1, 1}},
        {"not a number", {4, 1}, std::nanf(""), {1, 1}},
        {"as created again", {0, 0}, 0, {1, 1}},
    };
    Engine engine;
    Transform& t = engine.scenes().PersistentScene().CreateObject("turned").transform();
    for (const State& s : states) {
        t.localPosition = s.position;
        t.localRotation = s.rotation;
        t.localScale = s.scale;
        for (int read = 0; read < 2; ++read) {  // made, then kept
            const Affine2 got = t.LocalMatrix();
            const Affine2 want = Affine2::TRS(s.position, s.rotation, s.scale);
            // Comparing bytes tells -0 from +0, which == would treat as equal, and lets identical
            // NaN results match, which == would never do.
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << s.name;
        }
    }
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

// A service made from another must be able to reach it while it is torn down.
struct TeardownLog {
    // A function-local static is shared for the life of the process, so the test clears it before
    // use.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};
struct BaseService {
    explicit BaseService(Engine&) {}
    ~BaseService() { TeardownLog::Lines().push_back("base"); }
};
struct DependentService {
    // Asking for the base service here makes the engine finish building it before this service is
    // complete. The test requests only the dependent one and still gets both.
    explicit DependentService(Engine& e) : base(e.Service<BaseService>()) {}
    ~DependentService() { TeardownLog::Lines().push_back("dependent"); }
    BaseService& base;
};

TEST(EngineServices, AreDestroyedNewestFirst) {
    TeardownLog::Lines().clear();
    auto engine = std::make_unique<Engine>();
    engine->Service<DependentService>();
    // Destroys the engine inside the test so that the order can be read afterwards. The base must
    // go last, as the dependent still holds a reference to it.
    engine.reset();
    EXPECT_EQ(TeardownLog::Lines(), (std::vector<std::string>{"dependent", "base"}));
}

}  // namespace
}  // namespace lumen
