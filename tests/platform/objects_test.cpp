// Objects, components and scenes: hierarchy, transforms, destruction, templates, scene loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/log.h"

namespace Fennick::Platform {
namespace {

// Checks how objects live in scenes: transforms, lookup, waking and starting, destruction,
// copying, moving between scenes and loading. The tests register a builder under a name, load it,
// and then change the hierarchy and step frames. Marker counts its lifecycle calls and carries a
// label and a partner pointer, so a test can tell which object it found, how often it was woken
// and where a copied reference points. Some effects show at once and others only after a step, so
// the checks placed before and after a step are not interchangeable.
struct Marker : Cloneable<Marker> {
    std::string label;
    int awakes = 0;
    int starts = 0;
    int destroys = 0;
    Marker* partner = nullptr;  // a reference inside the same template
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void OnDestroy() override { ++destroys; }
    // A plain copy would leave partner pointing into the template. The map exchanges it for the
    // matching component in the new tree.
    void RemapReferences(const CloneMap& map) override { partner = map.Remap(partner); }
};

struct Other : Cloneable<Other> {};

// A hand-held counterpart to a gtest fixture for plain TEST cases. Load registers the builder and
// runs it at once, so the returned scene is already built and its active objects are awake.
struct Fixture {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    Scene& Load(const std::string& name, SceneManager::Builder builder) {
        engine.Scenes().Register(name, std::move(builder));
        return engine.Scenes().LoadNow(name);
    }
};

TEST(Objects, WorldPositionFollowsParentTranslationRotationAndScale) {
    Fixture f;
    Scene& s = f.Load("S", [](Scene& scene) {
        GameObject& root = scene.CreateRoot("Root");
        root.SetLocalPosition({10, 0, 0});
        root.SetLocalRotation(90);
        root.SetLocalScale({2, 2, 1});
        root.CreateChild("Child").SetLocalPosition({1, 0, 0});
    });
    GameObject& child = s.Root(0).Child(0);
    // The child's offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // the root to (10, 2).
    const Vec3 w = child.WorldPosition();
    EXPECT_NEAR(w.x, 10.0f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);

    // The way back undoes those steps in reverse: (12, 0) less (10, 0) is (2, 0), turned back by
    // 90 degrees is (0, -2), and divided by the scale of 2 is (0, -1).
    child.SetWorldPosition({12, 0, 0});
    EXPECT_NEAR(child.LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.LocalPosition().y, -1.0f, 1e-5f);
}

TEST(Objects, DestroyedObjectsLeaveQueriesAtOnceAndTheirHandlesReadEmpty) {
    Fixture f;
    Scene& s = f.Load("S", [](Scene& scene) {
        scene.CreateRoot("A").AddComponent<Marker>().label = "a";
        scene.CreateRoot("B").CreateChild("Inner").AddComponent<Marker>().label = "b";
    });
    Marker* a = f.engine.Scenes().FindFirst<Marker>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "a");
    // Weak handles are taken to both the component and its object, because destroying the object
    // has to empty both.
    Weak<Marker> weakA(a);
    Weak<GameObject> weakObject(&a->Owner());

    GameObject::Destroy(a->Owner());
    EXPECT_FALSE(weakA);
    EXPECT_FALSE(weakObject);
    // Reading through the raw pointer is valid only until the next step. After that neither this
    // pointer nor the object may be touched.
    EXPECT_EQ(a->destroys, 1);  // memory lives until the frame ends
    // The next match sits on a child rather than a root, so the search has to go down the tree as
    // well as skip the destroyed object.
    Marker* next = f.engine.Scenes().FindFirst<Marker>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->label, "b");
    EXPECT_EQ(s.RootCount(), 1u);
    f.app.Step();

    // Here the component itself is handed to Destroy, not its object, and it too must vanish from
    // lookups without waiting for a step.
    GameObject::Destroy(*next);
    EXPECT_EQ(f.engine.Scenes().FindFirst<Marker>(), nullptr);
}

TEST(Objects, FindFirstSkipsHiddenObjectsUnlessAskedAndSearchesScenesInLoadOrder) {
    Fixture f;
    f.Load("First", [](Scene& scene) {
        GameObject& hidden = scene.CreateRoot("Hidden");
        hidden.AddComponent<Marker>().label = "hidden";
        hidden.SetActive(false);
    });
    f.Load("Second", [](Scene& scene) { scene.CreateRoot("Shown").AddComponent<Marker>().label = "shown"; });
    // The default search passes over the hidden object although its scene was loaded first. With
    // true the hidden one counts, and the earlier scene then wins.
    EXPECT_EQ(f.engine.Scenes().FindFirst<Marker>()->label, "shown");
    EXPECT_EQ(f.engine.Scenes().FindFirst<Marker>(true)->label, "hidden");
    EXPECT_EQ(f.engine.Scenes().FindAll<Marker>(true).size(), 2u);
    EXPECT_EQ(f.engine.Scenes().FindAll<Marker>(false).size(), 1u);
}

TEST(Objects, AwakeRunsOnceWhenActiveAndStartBeforeTheFirstUpdate) {
    Fixture f;
    Scene& s = f.Load("S", [](Scene& scene) {
        GameObject& holder = scene.CreateRoot("Templates");
        // The holder is switched off before the child is added, so the child is never active while
        // the scene is built and must not wake.
        holder.SetActive(false);
        holder.CreateChild("Sleeping").AddComponent<Marker>();
        scene.CreateRoot("Awake").AddComponent<Marker>();
    });
    GameObject& templates = s.Root(0);
    Marker& sleeping = *templates.Child(0).GetComponent<Marker>();
    Marker& awake = *s.Root(1).GetComponent<Marker>();
    // Loading wakes active objects but does not start them; Start waits for the first step.
    EXPECT_EQ(awake.awakes, 1);
    EXPECT_EQ(awake.starts, 0);
    EXPECT_EQ(sleeping.awakes, 0);
    f.app.Step();
    EXPECT_EQ(awake.starts, 1);
    EXPECT_EQ(sleeping.starts, 0);
    templates.SetActive(true);
    EXPECT_EQ(sleeping.awakes, 1);
    // Switching off and on again must not wake the object a second time.
    templates.SetActive(false);
    templates.SetActive(true);
    EXPECT_EQ(sleeping.awakes, 1);
    // Two steps are taken so that a Start repeated on the second frame would be counted.
    f.app.Step();
    f.app.Step();
    EXPECT_EQ(sleeping.starts, 1);
    EXPECT_EQ(awake.starts, 1);
}

TEST(Objects, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
    Fixture f;
    Scene& s = f.Load("S", [](Scene& scene) {
        GameObject& holder = scene.CreateRoot("Templates");
        // An inactive holder keeps the template asleep, which the check that its awakes stay 0
        // relies on.
        holder.SetActive(false);
        GameObject& tmpl = holder.CreateChild("Plant");
        tmpl.SetLocalScale({2, 2, 1});
        Marker& outer = tmpl.AddComponent<Marker>();
        Marker& inner = tmpl.CreateChild("Sprite").AddComponent<Marker>();
        // The reference leads from the template's root to its child, so both ends lie inside the
        // copied tree and the copy has to get a partner of its own.
        outer.partner = &inner;
        outer.label = "outer";
        scene.CreateRoot("Objects");
    });
    GameObject& tmpl = s.Root(0).Child(0);
    GameObject& parent = s.Root(1);
    GameObject& copy = GameObject::Instantiate(tmpl, parent, {3.5f, -1.5f, 0});
    Marker* outer = copy.GetComponent<Marker>();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->label, "outer");
    EXPECT_EQ(outer->partner, copy.Child(0).GetComponent<Marker>());
    // Guards against sharing: a copy still tied to the template's child would pass the label check
    // but act on the wrong object.
    EXPECT_NE(outer->partner, tmpl.Child(0).GetComponent<Marker>());
    EXPECT_EQ(outer->awakes, 1);  // the copy is active under an active parent
    EXPECT_EQ(tmpl.GetComponent<Marker>()->awakes, 0);
    EXPECT_EQ(copy.WorldPosition(), (Vec3{3.5f, -1.5f, 0}));
    EXPECT_EQ(copy.LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(&copy.GetScene(), &s);
}

TEST(Objects, AnObjectMovedUnderAnotherSceneBelongsToItAndSurvivesItsOldScene) {
    Fixture f;
    Scene& base = f.Load("Base", [](Scene& scene) { scene.CreateRoot("UIRoot"); });
    Scene& menu = f.Load("Menu", [](Scene& scene) { scene.CreateRoot("MenuUI").AddComponent<Marker>(); });
    GameObject& ui = menu.Root(0);
    Marker* marker = ui.GetComponent<Marker>();
    // Reparenting under a root of another scene changes the owning scene for the object and
    // removes it from the old scene's roots at once.
    ui.SetParent(base.Root(0));
    EXPECT_EQ(&ui.GetScene(), &base);
    EXPECT_EQ(menu.RootCount(), 0u);
    f.engine.Scenes().UnloadNow(menu);
    // The step lets the unload finish releasing memory. Comparing with the earlier pointer shows
    // that the marker was neither destroyed nor replaced.
    f.app.Step();
    EXPECT_EQ(f.engine.Scenes().FindFirst<Marker>(), marker);
}

// Runs as a task and notes the frame at which each wait ends. The coroutine keeps only pointers,
// so the scene manager, log and clock must outlive it. The last load names an unregistered scene
// and ends the task with an error.
Task<void> LoadAndNote(SceneManager* scenes, std::vector<std::string>* log, const Clock* clock) {
    co_await scenes->LoadAsync("Level");
    log->push_back("loaded at frame " + std::to_string(clock->FrameCount()));
    co_await scenes->UnloadAsync("Level");
    log->push_back("unloaded at frame " + std::to_string(clock->FrameCount()));
    co_await scenes->LoadAsync("Missing");
}

TEST(Objects, ScenesLoadAndUnloadAsynchronouslyAndAMissingSceneIsAnError) {
    Fixture f;
    LogCapture capture;
    std::vector<std::string> log;
    int awakes = 0;
    // The counter goes up once per run of the builder, so it shows that the scene was built, not
    // that a component woke.
    f.engine.Scenes().Register("Level", [&awakes](Scene& scene) {
        ++awakes;
        scene.CreateRoot("Root").AddComponent<Marker>();
    });
    f.engine.Tasks().Start(LoadAndNote(&f.engine.Scenes(), &log, &f.engine.GetClock()));
    EXPECT_EQ(awakes, 1);                                       // built at once
    ASSERT_NE(f.engine.Scenes().FindFirst<Marker>(), nullptr);  // and awoken
    EXPECT_TRUE(log.empty());                                   // completes later
    // The load completes in frame 1 and the unload in frame 2, so three frames are enough for the
    // failing load to be logged too.
    f.app.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded at frame 1", "unloaded at frame 2"}));
    EXPECT_EQ(f.engine.Scenes().Find("Level"), nullptr);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"task: scene: no scene named 'Missing' is registered"}));
}

TEST(Objects, CopyingAComponentWithoutCloneSupportNamesTheFix) {
    // Derives from Component directly instead of through Cloneable, so it has no way to copy
    // itself.
    struct Plain : Component {};
    Fixture f;
    Scene& s = f.Load("S", [](Scene& scene) {
        scene.CreateRoot("T").AddComponent<Plain>();
        scene.CreateRoot("P");
    });
    try {
        GameObject::Instantiate(s.Root(0), s.Root(1));
        // Reached only if the copy is made without an exception, which must fail the test instead
        // of passing silently.
        FAIL() << "expected a refusal";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cloneable"), std::string::npos);
    }
}

}  // namespace
}  // namespace Fennick::Platform

namespace Fennick::Platform {
namespace {

// Hands its object to the first scene's root when it wakes, as a scene's interface root does.
struct HandOver : Component {
    GameObject* target = nullptr;
    // Reparents its owner in the middle of the scene's waking pass. The target is dereferenced
    // here, so it must be set before the object wakes.
    void Awake() override { Owner().SetParent(*target, false); }
};

TEST(Objects, ARootThatMovesAwayWhileWakingDoesNotKeepItsSiblingsAsleep) {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    engine.Scenes().Register("Base", [](Scene& s) { s.CreateRoot("UIRoot"); });
    Scene& base = engine.Scenes().LoadNow("Base");
    GameObject* uiRoot = &base.Root(0);
    engine.Scenes().Register("Menu", [uiRoot](Scene& s) {
        GameObject& ui = s.CreateRoot("MenuUI");
        // The target is assigned after AddComponent returns. That works because waking waits until
        // the builder is done.
        ui.AddComponent<HandOver>().target = uiRoot;
        ui.CreateChild("Button").AddComponent<Marker>();
        s.CreateRoot("Controller").AddComponent<Marker>().label = "controller";
    });
    Scene& menu = engine.Scenes().LoadNow("Menu");
    // When MenuUI leaves, Controller moves from root index 1 to 0. A waking pass that simply
    // counted on to index 1 would step over it.
    EXPECT_EQ(menu.RootCount(), 1u);
    EXPECT_EQ(menu.Root(0).GetComponent<Marker>()->awakes, 1);
    // The button left with its parent during the pass and must still wake exactly once, neither
    // missed nor woken again in its new scene.
    EXPECT_EQ(uiRoot->Child(0).Child(0).GetComponent<Marker>()->awakes, 1);
}

}  // namespace
}  // namespace Fennick::Platform
