// The scene graph: lifecycle hooks in order, activation, cloning, deferred destruction, handles
// and scene loads, all driven through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneMemory.h"

using namespace Engine;

namespace {

// Records every hook it receives into a shared log, as "name:Hook".
struct Recorder : Component {
    // Not owned: the log must outlive the component, including the hooks that run at runtime
    // shutdown. A clone copies the pointer and writes to the same log.
    std::vector<std::string>* log = nullptr;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Put(const char* hook) { log->push_back(name + ":" + hook); }
    void OnCreate() override { Put("Create"); }
    void OnEnable() override { Put("Enable"); }
    void Start() override { Put("Start"); }
    void FixedUpdate() override { Put("Fixed"); }
    void Update() override { Put("Update"); }
    void LateUpdate() override { Put("Late"); }
    void OnDisable() override { Put("Disable"); }
    void OnDestroy() override { Put("Destroy"); }
};

struct SceneTest : ::testing::Test {
    std::vector<std::string> log;  // before the runtime: its shutdown still writes here
    Runtime rt;
    // Empties the log as it returns it, so each expectation sees only the hooks that ran since the
    // previous call. Calling it without using the result discards the noise of the setup.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, HooksRunInTheFrameOrder) {
    GameObject& go = GameObject::Create("a");
    // Create and Enable run inside this call; Start waits for the object's first frame.
    go.AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(Take(), (Log{"a:Create", "a:Enable"}));

    // 1/50 s frames: exactly one fixed step per frame.
    rt.Tick(0.02f);
    EXPECT_EQ(Take(), (Log{"a:Start", "a:Fixed", "a:Update", "a:Late"}));
    rt.Tick(0.02f);
    EXPECT_EQ(Take(), (Log{"a:Fixed", "a:Update", "a:Late"}));

    Destroy(go);
    EXPECT_TRUE(go.IsDestroyed());
    EXPECT_TRUE(Take().empty()) << "hooks of a destroyed object run at the end of the frame";
    rt.Tick(0.02f);
    // The tick still runs a whole frame, yet no Fixed, Update or Late appears: a destroyed object
    // is left out of the passes and gets only its two closing hooks.
    EXPECT_EQ(Take(), (Log{"a:Disable", "a:Destroy"}));
    EXPECT_EQ(rt.Scenes().ObjectCount(), 0u);
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    int steps = 0;
    struct Counter : Component {
        int* steps;
        explicit Counter(int* s) : steps(s) {}
        void FixedUpdate() override { ++*steps; }
    };
    GameObject::Create().AddComponent<Counter>(&steps);
    rt.RunFrames(60);  // one second at 1/60 s
    // Sixty frames last 1 s, which is 50 steps of 0.02 s. At half scale the same frames hold 0.5 s
    // of scaled time and therefore 25 steps.
    EXPECT_EQ(steps, 50);
    Time::SetTimeScale(0.5f);
    steps = 0;
    rt.RunFrames(60);
    EXPECT_EQ(steps, 25);
    Time::SetTimeScale(0);
    steps = 0;
    rt.RunFrames(10);
    EXPECT_EQ(steps, 0);
    // With the scale at zero, scaled time stands still while the unscaled delta goes on reporting
    // the real frame length.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
}

TEST_F(SceneTest, DeltaTimeIsCapped) {
    rt.Tick(5.0f);
    // Only the scaled delta is capped, at a third of a second; the unscaled one reports the full 5
    // s.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
}

TEST_F(SceneTest, InactiveObjectsStartWhenFirstActivated) {
    GameObject& parent = GameObject::Create("parent");
    // Switched off before the child exists, so the child is born under an inactive parent and
    // never sees an active moment during its creation.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>(&log, "c");
    EXPECT_EQ(Take(), (Log{"c:Create"})) << "created even while inactive";
    // The child's own switch is on, but an inactive parent is enough to make it inactive in the
    // hierarchy.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    rt.RunFrames(2);
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    // Enable runs inside the SetActive call, while Start still waits for a frame.
    EXPECT_EQ(Take(), (Log{"c:Enable"}));
    rt.Tick(1.0f / 60);
    // Only the first entry is compared, because a frame of 1/60 s need not contain a fixed step of
    // 1/50 s.
    EXPECT_EQ(Take().front(), "c:Start");

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Log{"c:Disable"}));
    parent.SetActive(true);
    // Three frames of 1/60 s make 0.05 s: two fixed steps with 0.01 s left over. Adding 0.02 s
    // gives 0.03 s, so exactly one step runs here.
    rt.Tick(0.02f);
    EXPECT_EQ(Take(), (Log{"c:Enable", "c:Fixed", "c:Update", "c:Late"})) << "Start runs only once";
}

TEST_F(SceneTest, DisabledComponentGetsNoUpdates) {
    GameObject& go = GameObject::Create();
    auto& r = go.AddComponent<Recorder>(&log, "r");
    r.SetEnabled(false);
    // Drops the Create, Enable and Disable of the setup, so what follows shows only the frames.
    Take();
    rt.RunFrames(3);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    // Start is absent although three frames have passed: the component was disabled before its
    // first one, and enabling alone does not run Start.
    EXPECT_EQ(Take(), (Log{"r:Enable"}));
}

TEST_F(SceneTest, DestroyIsDeferredChildrenFirstAndHandlesEmptyAtOnce) {
    GameObject& root = GameObject::Create("root");
    GameObject& kid = GameObject::Create("kid", &root.GetTransform());
    root.AddComponent<Recorder>(&log, "root");
    kid.AddComponent<Recorder>(&log, "kid");
    // Taken while everything is alive, on the root, its child and the child's component, to show
    // that one Destroy on the root empties all three.
    Handle<GameObject> rootHandle(root), kidHandle(kid);
    Handle<Recorder> recHandle(kid.GetComponent<Recorder>());
    rt.Tick(1.0f / 60);
    Take();

    bool subscriptionEnded = false;
    // The action runs when the subscription is ended, which makes the moment visible without a
    // subject.
    root.Disposables().Add(Rx::Subscription([&] { subscriptionEnded = true; }));
    Destroy(root);
    Destroy(root);  // twice is harmless
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(kidHandle) << "descendants read as destroyed at once";
    EXPECT_FALSE(recHandle);
    EXPECT_TRUE(subscriptionEnded) << "subscriptions end at once";
    EXPECT_EQ(root.GetTransform().ChildCount(), 1u) << "the tree stays until the end of the frame";

    rt.Tick(1.0f / 60);
    // The child finishes both of its closing hooks before the root begins, so the root is still
    // whole while its descendants are torn down.
    EXPECT_EQ(Take(), (Log{"kid:Disable", "kid:Destroy", "root:Disable", "root:Destroy"}));
    EXPECT_EQ(rt.Scenes().ObjectCount(), 0u);
}

TEST_F(SceneTest, HandlesAndTokensTakenLateStillSeeTheDestruction) {
    // The life flag is made on the first ask: a handle or token taken at any point reads the same.
    GameObject& first = GameObject::Create("first");
    auto& rec = first.AddComponent<Recorder>(&log, "rec");
    const CancellationToken early = rec.GetCancellationTokenOnDestroy();
    // Cloned after the original's token was taken, so the original already has a life flag. The
    // clone must not share it, or destroying the original would empty the clone's handles too.
    GameObject& copy = Instantiate(first);
    Destroy(first);
    const Handle<GameObject> late(first);
    const Handle<Recorder> lateRec(rec);
    EXPECT_FALSE(late) << "a handle taken after Destroy, before the object is freed";
    EXPECT_FALSE(lateRec);
    EXPECT_TRUE(early.IsCancellationRequested());
    EXPECT_TRUE(rec.GetCancellationTokenOnDestroy().IsCancellationRequested());
    // Compares the flags themselves, not just their state: the object and a handle taken after
    // Destroy must refer to the same one.
    EXPECT_EQ(first.LifeFlag(), late.LifeFlag()) << "one flag per object, once made";

    const Handle<Recorder> copyRec(copy.GetComponent<Recorder>());
    EXPECT_TRUE(Handle<GameObject>(copy)) << "a clone has a life of its own";
    EXPECT_TRUE(copyRec);
    // The original is freed at the end of this frame, so its references must not be used below
    // this line. The handle to the clone's component has to stay valid.
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(copyRec);
    Destroy(copy);
    EXPECT_FALSE(copyRec);
}

TEST_F(SceneTest, SurvivorsKeepUpdatingInOrderWhetherFewOrManyGoInAFrame) {
    // A few destroyed components are searched out of the lists, many at once are swept out: either
    // way the rest keep their passes, in creation order, and the gone ones get no further hook.
    constexpr int Count = 40;
    // The same steps run once with a single loss and once with 30 of 40, to cover both ways of
    // removal.
    for (const int destroyed : {1, 30}) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < Count; ++i) {
            objects.push_back(&GameObject::Create());
            objects.back()->AddComponent<Recorder>(&log, std::to_string(i));
        }
        rt.Tick(1.0f / 60);
        std::vector<bool> gone(Count, false);
        // Spreads the losses over the list: for 30 the indices run 0, 1, 2, 4, 5, 6, 8 and so on,
        // leaving every fourth object, 3, 7, 11. For one loss it is index 0.
        for (int i = 0; i < destroyed; ++i) gone[static_cast<std::size_t>(i * Count / destroyed)] = true;
        for (int i = 0; i < Count; ++i)
            if (gone[static_cast<std::size_t>(i)]) Destroy(*objects[static_cast<std::size_t>(i)]);
        rt.Tick(1.0f / 60);
        // The frame that removes the objects also logs updates and closing hooks; they are thrown
        // away so that the next frame is measured alone.
        Take();
        rt.Tick(1.0f / 60);
        Log updates, expected;
        // Only Update entries are compared, since the number of fixed steps differs from one frame
        // of 1/60 s to another.
        for (const std::string& entry : Take())
            if (entry.ends_with(":Update")) updates.push_back(entry);
        for (int i = 0; i < Count; ++i)
            if (!gone[static_cast<std::size_t>(i)]) expected.push_back(std::to_string(i) + ":Update");
        EXPECT_EQ(updates, expected) << destroyed << " destroyed";
        EXPECT_EQ(rt.Scenes().ObjectCount(), static_cast<std::size_t>(Count - destroyed));
        // Clears the survivors too, so the second round starts from an object count of zero and
        // its own count of 10 holds.
        for (int i = 0; i < Count; ++i)
            if (!gone[static_cast<std::size_t>(i)]) Destroy(*objects[static_cast<std::size_t>(i)]);
        rt.Tick(1.0f / 60);
        Take();
    }
}

TEST_F(SceneTest, SwitchedOffObjectsComeBackInCreationOrderWhetherFewOrManyWentOff) {
    // Like a pool: some objects are switched off for a few frames (a few stay listed and skipped,
    // many are swept out), one of them back on within the same frame; then all come back. Only the
    // active ones update, always in creation order.
    constexpr int Count = 24;
    std::vector<GameObject*> objects;
    for (int i = 0; i < Count; ++i) {
        objects.push_back(&GameObject::Create());
        objects.back()->AddComponent<Recorder>(&log, std::to_string(i));
    }
    rt.Tick(1.0f / 60);
    // Takes the whole log and keeps only the updates, so each call covers the time since the
    // previous one.
    auto updates = [this] {
        Log out;
        for (const std::string& entry : Take())
            if (entry.ends_with(":Update")) out.push_back(entry);
        return out;
    };
    for (const int off : {2, 20}) {
        std::vector<bool> isOff(Count, false);
        // For 2 this marks indices 0 and 12; for 20 it marks all but 5, 11, 17 and 23. Index 0 is
        // marked in both rounds, which the switch back on below relies on.
        for (int i = 0; i < off; ++i) isOff[static_cast<std::size_t>(i * Count / off)] = true;
        for (int i = 0; i < Count; ++i)
            if (isOff[static_cast<std::size_t>(i)]) objects[static_cast<std::size_t>(i)]->SetActive(false);
        // Off and on again between two frames: the object must update exactly once per frame,
        // neither lost from the list nor entered twice.
        objects[0]->SetActive(true);  // back at once
        isOff[0] = false;
        Take();
        // The second frame checks that the order still holds after whatever the first one did to
        // the lists.
        for (int frame = 0; frame < 2; ++frame) {
            rt.Tick(1.0f / 60);
            Log expected;
            for (int i = 0; i < Count; ++i)
                if (!isOff[static_cast<std::size_t>(i)]) expected.push_back(std::to_string(i) + ":Update");
            EXPECT_EQ(updates(), expected) << off << " switched off, frame " << frame;
        }
        // Also called on objects that are already active, which must not give them a second
        // update. The returning ones go back to their places by creation, not to the end.
        for (GameObject* o : objects) o->SetActive(true);
        rt.Tick(1.0f / 60);
        Log all;
        for (int i = 0; i < Count; ++i) all.push_back(std::to_string(i) + ":Update");
        EXPECT_EQ(updates(), all) << off << " switched back on";
    }
}

TEST_F(SceneTest, HooksDeclaredByABetweenClassStillRun) {
    // A component whose Update comes from a class between it and Component, cloned or not.
    struct Base : Component {
        int* updates;
        explicit Base(int* u) : updates(u) {}
        void Update() override { ++*updates; }
    };
    // Declares no Update of its own; the override is inherited, so looking only at the most
    // derived class would miss it.
    struct Derived : Base {
        using Base::Base;
    };
    int updates = 0;
    GameObject& go = GameObject::Create();
    go.AddComponent<Derived>(&updates);
    // The clone copies the pointer, so both objects count into the same integer: two objects over
    // two frames give 4.
    Instantiate(go);
    rt.RunFrames(2);
    EXPECT_EQ(updates, 4);
}

TEST_F(SceneTest, ATornDownSubtreeLeavesTheSurvivingParentsChildList) {
    GameObject& keep = GameObject::Create("keep");
    GameObject& first = GameObject::Create("first", &keep.GetTransform());
    // The middle child, with a child of its own, so that its removal has to close a gap between
    // two survivors.
    GameObject& gone = GameObject::Create("gone", &keep.GetTransform());
    GameObject::Create("under", &gone.GetTransform());
    GameObject& last = GameObject::Create("last", &keep.GetTransform());
    Destroy(gone);
    rt.Tick(1.0f / 60);
    ASSERT_EQ(keep.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(&keep.GetTransform().GetChild(0), &first.GetTransform());
    EXPECT_EQ(&keep.GetTransform().GetChild(1), &last.GetTransform());
    // The parent and two children remain; the destroyed child and the one beneath it are both
    // gone.
    EXPECT_EQ(rt.Scenes().ObjectCount(), 3u);
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& go = GameObject::Create();
    auto& r = go.AddComponent<Recorder>(&log, "r");
    Destroy(r);
    // The lookup stops finding the component at once, although it leaves the object's component
    // list only at the end of the frame.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    rt.Tick(1.0f / 60);
    // Start is missing because the component was destroyed before its first frame, yet it still
    // gets both closing hooks.
    EXPECT_EQ(Take(), (Log{"r:Create", "r:Enable", "r:Disable", "r:Destroy"}));
    EXPECT_TRUE(go.Components().empty());
    EXPECT_FALSE(go.IsDestroyed());
}

TEST_F(SceneTest, ComponentsAddedDuringAFrameStartInTheNext) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        void Update() override {
            // Spawns during the second frame's update pass, when that frame's Start phase is
            // already over.
            if (Time::FrameCount() == 2) GameObject::Create("late").AddComponent<Recorder>(log, "late");
        }
    };
    GameObject::Create().AddComponent<Spawner>(&log);
    rt.RunFrames(2);
    // Creation hooks run inside the spawning call, but the new component gets nothing more in that
    // frame, not even the LateUpdate that comes after the update pass.
    EXPECT_EQ(Take(), (Log{"late:Create", "late:Enable"}));
    rt.Tick(1.0f / 60);
    EXPECT_EQ(Take()[0], "late:Start");
}

TEST_F(SceneTest, AnUpdateThatSwitchesOthersOnAndOffKeepsCreationOrder) {
    // An update that, in one frame, switches on a component made before it and one made after it,
    // switches off one before and one after, and destroys one after. Those after it follow the
    // switch in the same pass; those before it, from the next frame; creation order throughout.
    struct Switcher : Component {
        std::vector<std::string>* log;
        std::vector<GameObject*> on, off, gone;
        explicit Switcher(std::vector<std::string>* l) : log(l) {}
        void Update() override {
            log->push_back("S:Update");
            // Acts in one frame only, so the frame after it shows the settled result.
            if (Time::FrameCount() != 2) return;
            for (GameObject* o : on) o->SetActive(true);
            for (GameObject* o : off) o->SetActive(false);
            for (GameObject* o : gone) Destroy(*o);
        }
    };
    auto made = [this](const char* name) {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<Recorder>(&log, name);
        return &o;
    };
    // The creation order is the whole setup: Z and A come before the switcher, B, C, D and E after
    // it.
    GameObject* z = made("Z");
    GameObject* a = made("A");
    auto& s = GameObject::Create("S").AddComponent<Switcher>(&log);
    GameObject* b = made("B");
    GameObject* c = made("C");
    GameObject* d = made("D");
    made("E");
    s.on = {z, c};
    s.off = {a, b};
    s.gone = {d};
    rt.RunFrames(1);  // all started
    // Switched off between frames, so that the switcher has one object on each side to bring back.
    z->SetActive(false);
    c->SetActive(false);
    auto updates = [this] {
        Log out;
        for (const std::string& line : Take())
            if (line.ends_with(":Update")) out.push_back(line);
        return out;
    };
    Take();
    rt.RunFrames(1);
    // A has updated before it is switched off. Z comes back too late, since its place in the pass
    // is behind. B and D drop out ahead of their turn, C joins, and E is untouched.
    EXPECT_EQ(updates(), (Log{"A:Update", "S:Update", "C:Update", "E:Update"}));
    rt.RunFrames(1);
    // Z now updates first, in its place by creation, and A is out.
    EXPECT_EQ(updates(), (Log{"Z:Update", "S:Update", "C:Update", "E:Update"}));
}

TEST_F(SceneTest, InstantiateClonesTheTreeAndRemapsReferences) {
    struct Link : Component {
        Handle<GameObject> target;
        int value = 0;
        int created = 0;
        void OnCreate() override { ++created; }
        // Runs on the copy, whose target still points into the original tree; the map turns it
        // into the matching object of the clone.
        void RemapReferences(const CloneMap& map) override { target = map.Map(target.Get()); }
    };
    GameObject& tmpl = GameObject::Create("unit");
    GameObject& wing = GameObject::Create("wing", &tmpl.GetTransform());
    // An inactive child with a moved position shows that the copy takes state from the whole tree,
    // not just from its root.
    wing.SetActive(false);
    wing.GetTransform().SetLocalPosition({1, 2, 3});
    tmpl.SetTag("Player");
    tmpl.SetLayer(8);
    auto& link = tmpl.AddComponent<Link>();
    link.target = wing;
    link.value = 7;

    GameObject& holder = GameObject::Create("holder");
    // Cloned under a parent, the copy keeps the plain name; the clone made without a parent
    // further down gets the suffix.
    GameObject& clone = Instantiate(tmpl, &holder.GetTransform());
    EXPECT_EQ(clone.Name(), "unit");
    EXPECT_EQ(clone.Tag(), "Player");
    EXPECT_EQ(clone.Layer(), 8);
    ASSERT_EQ(clone.GetTransform().ChildCount(), 1u);
    GameObject& cloneWing = clone.GetTransform().GetChild(0).GetGameObject();
    EXPECT_FALSE(cloneWing.ActiveSelf());
    EXPECT_EQ(cloneWing.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    auto* cl = clone.GetComponent<Link>();
    ASSERT_NE(cl, &link);
    EXPECT_EQ(cl->value, 7);
    // The counter is copied with the other fields as 1, and the clone's own creation hook raises
    // it to 2.
    EXPECT_EQ(cl->created, link.created + 1) << "the copy is created afresh";
    EXPECT_EQ(cl->target.Get(), &cloneWing) << "references inside the tree point into the clone";
    EXPECT_EQ(Instantiate(tmpl).Name(), "unit(Clone)");

    GameObject& second = Instantiate(clone);
    auto* sl = second.GetComponent<Link>();
    ASSERT_NE(sl, nullptr) << "a clone of a clone keeps its components";
    EXPECT_EQ(sl->value, 7);
    // The reference must move on once more: left unmapped, it would point to the first clone's
    // wing.
    EXPECT_EQ(sl->target.Get(), &second.GetTransform().GetChild(0).GetGameObject());
}

TEST_F(SceneTest, SceneLoadReplacesEverythingButSurvivorsAtEndOfFrame) {
    int built = 0;
    // Objects made inside the builder belong to the scene being built, so the active scene can be
    // asked for this root afterwards.
    rt.Scenes().RegisterScene("Loading", [&](Scene&) { GameObject::Create("loading-ui"); });
    rt.Scenes().RegisterScene("Main", [&](Scene& s) {
        ++built;
        EXPECT_EQ(s.Name(), "Main");
        GameObject::Create("course").AddComponent<Recorder>(&log, "course");
    });
    // Accepts the request only; the scene is built at the end of the following frame.
    ASSERT_TRUE(rt.Scenes().LoadScene("Loading"));
    rt.Tick(1.0f / 60);

    GameObject& keeper = GameObject::Create("keeper");
    GameObject& keeperChild = GameObject::Create("keeper-child", &keeper.GetTransform());
    DontDestroyOnLoad(keeperChild);  // keeps its root, and so itself
    Handle<GameObject> loadingUi(rt.Scenes().ActiveScene().FindRoot("loading-ui"));
    ASSERT_TRUE(loadingUi);

    // An unknown name is refused and leaves the current scene in place.
    EXPECT_FALSE(rt.Scenes().LoadScene("Nowhere"));
    ASSERT_TRUE(rt.Scenes().LoadScene("Main"));
    EXPECT_TRUE(loadingUi) << "the old scene stays until the end of the frame";
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(loadingUi);
    EXPECT_FALSE(keeper.IsDestroyed());
    EXPECT_FALSE(keeperChild.IsDestroyed());
    EXPECT_EQ(rt.Scenes().ActiveScene().Name(), "Main");
    // The index follows the order of registration: Loading is 0, Main is 1.
    EXPECT_EQ(rt.Scenes().ActiveScene().BuildIndex(), 1);
    // The course is built after the frame's passes, so it has its creation hooks but no Start yet.
    EXPECT_EQ(Take(), (Log{"course:Create", "course:Enable"}));

    // Reload by build index: the course is torn down and built again.
    ASSERT_TRUE(rt.Scenes().LoadScene(rt.Scenes().ActiveScene().BuildIndex()));
    rt.Tick(0.02f);
    // The old course still runs its full frame after the reload is requested. Its closing hooks
    // come before the new one's creation, so the two do not exist side by side.
    EXPECT_EQ(Take(), (Log{"course:Start", "course:Fixed", "course:Update", "course:Late", "course:Disable", "course:Destroy",
                           "course:Create", "course:Enable"}));
    EXPECT_EQ(built, 2);
    // Only indices 0 and 1 are registered, so 7 is refused.
    EXPECT_FALSE(rt.Scenes().LoadScene(7));
}

TEST(SceneShutdown, RuntimeEndRunsDestroyHooksOfEveryScene) {
    // Declared outside the block so that it is still there when the runtime ends at the closing
    // brace and the last hooks write to it.
    std::vector<std::string> log;
    {
        Runtime rt;
        GameObject::Create("a").AddComponent<Recorder>(&log, "a");
        // Has no recorder, so the closing hook of the other object is the last entry whatever the
        // order of the scenes.
        DontDestroyOnLoad(GameObject::Create("b"));
        rt.Tick(1.0f / 60);
    }
    EXPECT_EQ(log.back(), "a:Destroy");
}

TEST(TransformTest, WorldPlacementAndReparenting) {
    Runtime rt;
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    // The child stands 4 units along +Z from the parent, which faces +X and doubles sizes.
    c.SetPosition({10, 0, 4});

    c.SetParent(&p);  // world placement kept
    EXPECT_NEAR(glm::distance(c.Position(), Vector3(10, 0, 4)), 0, 1e-5);
    // Undoing the yaw of 90 turns the offset (0, 0, 4) into (-4, 0, 0), and dividing by the scale
    // of 2 gives (-2, 0, 0).
    EXPECT_NEAR(glm::distance(c.LocalPosition(), Vector3(-2, 0, 0)), 0, 1e-5);
    // The world scale stays 1, so the local scale has become one half.
    EXPECT_NEAR(glm::distance(c.LossyScale(), Vector3(1, 1, 1)), 0, 1e-5);

    c.SetParent(nullptr, false);  // local values kept
    // Without a parent the local position is read directly as the world position.
    EXPECT_NEAR(glm::distance(c.Position(), Vector3(-2, 0, 0)), 0, 1e-5);

    c.SetParent(&p, false);
    EXPECT_NEAR(glm::distance(c.Position(), Vector3(10, 0, 4)), 0, 1e-5);
    // The point is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's position of
    // 10. The forward direction below keeps length 1 despite the scale.
    EXPECT_NEAR(glm::distance(p.TransformPoint({0, 0, 1}), Vector3(12, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(p.Forward(), Vector3(1, 0, 0)), 0, 1e-5);
}

// World values are kept between reads: every move up the chain, and every re-parenting, must
// reach the objects below, whichever of their values were read last.
TEST(TransformTest, KeptWorldValuesFollowMovesAboveThem) {
    Runtime rt;
    Transform& a = GameObject::Create("a").GetTransform();
    Transform& b = GameObject::Create("b", &a).GetTransform();
    Transform& c = GameObject::Create("c", &b).GetTransform();
    Transform& other = GameObject::Create("other").GetTransform();
    b.SetLocalPosition({1, 0, 0});
    c.SetLocalPosition({0, 0, 2});
    // Rebuilds the world placement from local values alone, walking up the parents, and compares
    // it with what the transform reports. A kept value that missed a change shows up as a
    // difference.
    auto expectFresh = [&](const char* when) {
        SCOPED_TRACE(when);
        Matrix4 world = c.LocalMatrix();
        Quaternion rotation = c.LocalRotation();
        for (const Transform* t = c.Parent(); t; t = t->Parent()) {
            // The parent goes on the left because its placement applies after the child's own; the
            // rotation follows the same order.
            world = t->LocalMatrix() * world;
            rotation = glm::normalize(t->LocalRotation() * rotation);
        }
        EXPECT_NEAR(glm::distance(c.Position(), Vector3(world[3])), 0, 1e-5);
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared, not its sign.
        EXPECT_NEAR(glm::abs(glm::dot(c.Rotation(), rotation)), 1, 1e-5);
        // The inverse is checked separately: the object's own world position must map back to its
        // local origin.
        EXPECT_NEAR(glm::distance(c.InverseTransformPoint(Vector3(world[3])), Vector3(0)), 0, 1e-5);
    };
    expectFresh("first read");
    a.SetLocalPosition({5, 0, 0});
    expectFresh("the root moved");
    (void)b.Rotation();  // only the middle one's rotation is kept now
    a.SetLocalEulerAngles({0, 90, 0});
    expectFresh("the root turned");
    // Changes positions below but no rotation, so both kinds of kept value must come out right
    // after a change that affects only one.
    b.SetLocalScale({2, 2, 2});
    expectFresh("the middle one grew");
    other.SetPosition({0, 7, 0});
    (void)other.LocalToWorldMatrix();
    // Local values are kept, so the world placement jumps to the new root, whose own world matrix
    // has just been read.
    b.SetParent(&other, false);
    expectFresh("the middle one moved under another root");
    other.SetRotation(Math::Euler({90, 0, 0}));
    expectFresh("the new root turned");
    // Setting a world position has to go back through two turned or scaled ancestors to a local
    // one, hence the wider tolerance.
    c.SetPosition({3, 3, 3});
    EXPECT_NEAR(glm::distance(c.Position(), Vector3(3, 3, 3)), 0, 1e-4);
}

TEST(TransformTest, SiblingOrder) {
    Runtime rt;
    GameObject& p = GameObject::Create("p");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &p.GetTransform());
    auto names = [&] {
        std::string s;
        for (Transform* t : p.GetTransform().Children()) s += t->GetGameObject().Name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    // Moves c in front and shifts the others back without changing their order.
    p.GetTransform().GetChild(2).SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // An index past the end counts as the last place, so c returns behind b.
    p.GetTransform().GetChild(0).SetSiblingIndex(99);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(p.GetTransform().Find("b")->GetSiblingIndex(), 1u);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // The cases include angles that wrap: 350 is the same turn as -10, and 360 must come back as a
    // value below 360.
    const Vector3 cases[] = {{10, 20, 30}, {0, 0, 0}, {350, 45, 270}, {80, 190, 5}, {0, 360, 0}};
    for (const Vector3& e : cases) {
        const Vector3 back = Math::EulerAngles(Math::Euler(e));
        const Quaternion a = Math::Euler(e), b = Math::Euler(back);
        // Compares rotations, not angles, because different angle triples can describe the same
        // rotation, such as yaw 360 and yaw 0.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    EXPECT_NEAR(glm::distance(Math::EulerAngles(Math::Euler({10, 20, 30})), Vector3(10, 20, 30)), 0, 1e-3);
    // Yaw 90 turns forward (+Z) to +X; roll is applied before pitch and yaw.
    EXPECT_NEAR(glm::distance(Math::Euler({0, 90, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0)), 0, 1e-5);
}

// Scene memory: blocks of live objects never share bytes, and a scene loaded again takes the
// blocks the old one gave back instead of new ones (in AddressSanitizer builds nothing is kept,
// and the count stays at zero).
TEST(SceneMemoryTest, LiveBlocksStayApartAndFreedOnesAreTakenAgain) {
    struct Block {
        unsigned char* at;
        std::size_t size;
    };
    std::vector<Block> live;
    // Neighbouring sizes on both sides of 16 and 1024 are included, along with a single byte and a
    // size well above the rest.
    const std::size_t sizes[] = {1, 8, 16, 17, 31, 100, 250, 1023, 1024, 1025, 4000};
    // Twenty rounds of 11 sizes give 220 blocks, fewer than 256, so each block can be filled with
    // its own byte value.
    for (int round = 0; round < 20; ++round)
        for (std::size_t size : sizes) {
            auto* at = static_cast<unsigned char*>(SceneMemory::Allocate(size));
            std::fill(at, at + size, static_cast<unsigned char>(live.size()));
            live.push_back({at, size});
        }
    // Every other block goes back, and as many are taken again: no new blocks.
    const std::size_t made = SceneMemory::BlocksMade();
    // The size is handed back with the address, so it must be the one asked for. The next loop
    // requests the same sizes in the same order, and each can be met from a returned block.
    for (std::size_t i = 0; i < live.size(); i += 2) SceneMemory::Release(live[i].at, live[i].size);
    for (std::size_t i = 0; i < live.size(); i += 2) {
        live[i].at = static_cast<unsigned char*>(SceneMemory::Allocate(live[i].size));
        std::fill(live[i].at, live[i].at + live[i].size, static_cast<unsigned char>(i));
    }
    EXPECT_EQ(SceneMemory::BlocksMade(), made);
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Block& b = live[i];
        // A block that shared bytes with another would hold some of the other's fill value, and
        // the count would fall short of its size.
        EXPECT_EQ(std::count(b.at, b.at + b.size, static_cast<unsigned char>(i)), static_cast<long>(b.size))
            << "block " << i << " of " << b.size << " bytes was written over";
        // Even a block of one byte starts on a 16-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % 16, 0u);
    }
    for (const Block& b : live) SceneMemory::Release(b.at, b.size);

    // A scene built again in place of itself is made from the blocks its teardown gave back.
    struct Quiet : Component {};
    Runtime rt;
    rt.Scenes().RegisterScene("Level", [](Scene&) {
        // Each pass makes two objects, so the scene holds 400 objects and 200 components, enough
        // for a missing reuse to raise the count.
        for (int i = 0; i < 200; ++i) {
            GameObject& o = GameObject::Create("part");
            GameObject::Create("child", &o.GetTransform()).AddComponent<Quiet>();
        }
    });
    ASSERT_TRUE(rt.Scenes().LoadScene("Level"));
    rt.Tick(1.0f / 60);
    // Measured after the first build, which may need new blocks; only the reload has to manage
    // without them.
    const std::size_t afterFirst = SceneMemory::BlocksMade();
    ASSERT_TRUE(rt.Scenes().LoadScene("Level"));
    rt.Tick(1.0f / 60);
    EXPECT_EQ(SceneMemory::BlocksMade(), afterFirst);
}
