/*
 * Checks when the engine calls a component's hooks and when objects, scenes and references come
 * and go. Recorder components append "id:Hook" entries to one shared list, the tests advance the
 * engine with Frames, and the list is then compared whole, so both a wrong order and an extra call
 * fail. Creation hooks run inside AddComponent, while destruction and scene loads wait for the end
 * of a frame, which is why most checks come in pairs, before and after a Frames call. Tests that
 * care about later events clear the list first.
 */
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {
// Lives outside the components, so that entries written by OnDisable and OnDestroy can still be
// read after their Recorder is gone.
std::vector<std::string> events;

class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { events.push_back(id + ":Awake"); }
    void OnEnable() override { events.push_back(id + ":OnEnable"); }
    void Start() override { events.push_back(id + ":Start"); }
    void Update() override {
        // Logs the first Update alone, while the counter goes on. Otherwise the expected lists
        // would grow with the number of frames run.
        if (updates++ == 0) events.push_back(id + ":Update");
    }
    void OnDisable() override { events.push_back(id + ":OnDisable"); }
    void OnDestroy() override { events.push_back(id + ":OnDestroy"); }
    int updates = 0;
};

// Creates another object from its Update, as spawners do.
class Spawner : public Component {
public:
    void Update() override {
        // Without this guard each frame would add another "late" child and its events.
        if (!done) {
            done = true;
            GameObject::Create("child").AddComponent<Recorder>("late");
        }
    }
    bool done = false;
};
}  // namespace

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base creates the engine that scene() and Frames use, so it must run first.
        EngineFixture::SetUp();
        events.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    scene().CreateObject("a").AddComponent<Recorder>("a");
    // No frame has run yet: both hooks were called from within AddComponent.
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    scene().CreateObject("spawner").AddComponent<Spawner>();
    // Update of the spawner creates the child in the middle of this frame. The child wakes there
    // and then, but its Start and first Update belong to the next frame.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& o = scene().CreateObject("o");
    // Must come before AddComponent, since on an active object the Recorder would wake as soon as
    // it is added.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>("o");
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(r.updates, 0);
    o.SetActive(true);
    Frames(1);
    // Awake was put off, not lost: it runs at the first activation, ahead of OnEnable.
    EXPECT_EQ(events, (std::vector<std::string>{"o:Awake", "o:OnEnable", "o:Start", "o:Update"}));
    o.SetActive(false);
    EXPECT_EQ(events.back(), "o:OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
    auto& parent = scene().CreateObject("parent");
    auto& child = scene().CreateObject("kid", &parent);
    // The recorder sits on the child while the parent is the one destroyed, so its events show
    // that destruction reaches down the hierarchy.
    child.AddComponent<Recorder>("kid");
    Frames(1);
    events.clear();
    GameObject::Destroy(&parent);
    EXPECT_EQ(scene().Find("kid"), nullptr);  // no longer found at once
    EXPECT_TRUE(events.empty());              // but still alive until the frame ends
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"kid:OnDisable", "kid:OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsSeconds) {
    auto& o = scene().CreateObject("o");
    o.AddComponent<Recorder>("o");
    GameObject::Destroy(&o, 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_NE(scene().Find("o"), nullptr);
    // 31 frames make 0.517 s. Frame 30 falls right on 0.5 s, where rounding would decide, so it is
    // stepped over.
    Frames(2);
    EXPECT_EQ(scene().Find("o"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsButKeepsPersistentOnes) {
    Scene::Register("first", [](Scene& s) { s.CreateObject("level").AddComponent<Recorder>("level"); });
    Scene::Register("second", [](Scene& s) { s.CreateObject("other").AddComponent<Recorder>("other"); });
    scene().LoadScene("first");
    // The load happens at the end of this frame. Objects created before it would belong to the
    // scene being replaced.
    Frames(1);
    auto& keeper = scene().CreateObject("keeper");
    keeper.AddComponent<Recorder>("keeper");
    // The child is not marked persistent itself and must survive through its parent.
    scene().CreateObject("keeperChild", &keeper);
    GameObject::DontDestroyOnLoad(&keeper);
    Frames(1);
    events.clear();
    scene().LoadScene("second");
    EXPECT_NE(scene().Find("level"), nullptr);  // takes effect at the end of the frame
    Frames(1);
    EXPECT_EQ(scene().Find("level"), nullptr);
    EXPECT_NE(scene().Find("keeper"), nullptr);
    EXPECT_NE(scene().Find("keeperChild"), nullptr);
    EXPECT_EQ(scene().name(), "second");
    std::vector<std::string> expected{"level:OnDisable", "level:OnDestroy", "other:Awake", "other:OnEnable"};
    // Takes the first four entries, so at least four must exist. Their order shows that the old
    // scene is torn down completely before the new one is built.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), expected);
}

TEST_F(LifecycleTest, AsyncLoadWaitsForActivation) {
    Scene::Register("target", [](Scene& s) { s.CreateObject("loaded"); });
    auto op = scene().LoadSceneAsync("target");
    // Set before any frame runs, so that the load has no chance to activate.
    op->allowSceneActivation = false;
    Frames(10);
    // A held load stops at 0.9 however many frames pass; the last tenth stands for the activation.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scene().Find("loaded"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(scene().Find("loaded"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedNotFatal) {
    // In place before the load is requested, so the message is caught whether it is logged by the
    // call or at the end of the frame.
    LogCapture log;
    scene().LoadScene("nowhere");
    Frames(1);
    EXPECT_TRUE(log.Contains("nowhere"));
}

TEST_F(LifecycleTest, FindByTagAndHierarchyLookups) {
    auto& board = scene().CreateObject("board");
    auto& pocket = scene().CreateObject("pocket", &board);
    scene().CreateObject("center", &pocket);
    pocket.tag = "Hole";
    EXPECT_EQ(GameObject::FindWithTag("Hole"), &pocket);
    // The path starts below the object searched, so "board" is not part of it.
    EXPECT_EQ(board.FindChild("pocket/center")->name, "center");
    EXPECT_EQ(board.GetChild(0), &pocket);
    EXPECT_EQ(board.GetChild(1), nullptr);
    board.transform().SetPosition({1, 2, 0});
    pocket.transform().SetLocalPosition({0.5f, 0, 0});
    board.transform().SetEulerZ(90);
    // The quarter turn takes the local offset (0.5, 0) to (0, 0.5), and the board's position (1,
    // 2) is added: (1, 2.5).
    Vector3 p = pocket.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 2.5f, 1e-5);
}

// A Ref reads its target until the destruction that takes it has run, then null, whoever destroyed
// it: the object itself, its parent, one of its components alone, or a scene load. Refs held by
// components destroyed in the same batch already read null in their OnDestroy.
TEST_F(LifecycleTest, ARefReadsNullOnceItsTargetIsDestroyed) {
    Scene::Register("level", [](Scene& s) { s.CreateObject("piece").AddComponent<Recorder>("piece"); });
    Scene::Register("next", [](Scene&) {});
    scene().LoadScene("level");
    Frames(1);
    GameObject* piece = scene().Find("piece");
    ASSERT_NE(piece, nullptr);
    auto& parent = scene().CreateObject("parent");
    auto& child = scene().CreateObject("child", &parent);
    auto& keeper = scene().CreateObject("keeper");
    // A raw pointer is kept so that this component can be destroyed alone, without its object.
    auto* ownRecorder = &keeper.AddComponent<Recorder>("own");
    GameObject::DontDestroyOnLoad(&keeper);

    Ref<GameObject> toParent = &parent, toChild = &child, toPiece = piece, toKeeper = &keeper, none;
    Ref<Recorder> toRecorder = ownRecorder, toPieceRecorder = piece->GetComponent<Recorder>();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(toChild.get(), &child);

    GameObject::Destroy(&parent);
    EXPECT_EQ(toChild, &child);  // still there until the end of the frame
    GameObject::Destroy(ownRecorder);
    Frames(1);
    EXPECT_EQ(toParent, nullptr);
    EXPECT_EQ(toChild, nullptr);
    EXPECT_EQ(toRecorder, nullptr);
    EXPECT_EQ(toKeeper, &keeper);  // its object stays

    scene().LoadScene("next");
    Frames(1);
    EXPECT_EQ(toPiece, nullptr);
    EXPECT_EQ(toPieceRecorder, nullptr);
    EXPECT_EQ(toKeeper, &keeper);  // persistent
    toPiece = &keeper;             // a Ref may be aimed again
    EXPECT_EQ(toPiece, &keeper);
}

// A timed Destroy whose target was destroyed sooner leaves alone the objects made afterwards, even one
// that the allocator gave the old object's address.
TEST_F(LifecycleTest, ATimedDestroyOfAnObjectAlreadyGoneSparesItsSuccessors) {
    Scene::Register("level", [](Scene&) {});
    scene().LoadScene("level");
    Frames(1);
    auto* first = &scene().CreateObject("first");
    GameObject::Destroy(first, 0.5f);
    // Two requests now exist for one object. This one is carried out at the end of the next frame
    // and leaves the timed one without a target.
    GameObject::Destroy(first);
    Frames(1);
    std::vector<GameObject*> successors;
    // Eight objects of the same type make it likely that one of them gets the freed address.
    for (int i = 0; i < 8; ++i) successors.push_back(&scene().CreateObject("successor" + std::to_string(i)));
    // One second, well past the 0.5 s of the timed request.
    Frames(60);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(scene().Find("successor" + std::to_string(i)), successors[i]);
}
