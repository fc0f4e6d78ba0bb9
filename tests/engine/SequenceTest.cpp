/*
 * Checks coroutine sequences and delayed calls by counting frames. The sequences of Timed wait for
 * time, frames, a flag or a child, and append to marks after a wait; a test starts them, steps the
 * engine with Frames(n) and reads marks. Sixty frames make one second, so a wait of 0.5 s ends at
 * frame 30 and the tests look at the frame before it as well.
 */
#include <vector>

#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {
class Timed : public Component {
public:
    std::vector<double> marks;
    bool flag = false;

    // The second wait counts from the frame that ended the first: 1.0 and 0.25 give marks at 1.0
    // and 1.25, 15 frames apart.
    Sequence WaitTwice(double a, double b) {
        co_await WaitForSeconds(a);
        marks.push_back(Time::time());
        co_await WaitForSeconds(b);
        marks.push_back(Time::time());
    }
    Sequence Frames() {
        long start = Time::frameCount();
        co_await NextFrame();
        marks.push_back(static_cast<double>(Time::frameCount() - start));
        co_await EndOfFrame();
        marks.push_back(-1);
    }
    Sequence UntilFlag() {
        // The predicate reads flag through this, so it sees a value set after the sequence has
        // started.
        co_await WaitUntil([this] { return flag; });
        marks.push_back(Time::time());
    }
    Sequence Child() {
        co_await WaitForSeconds(0.5);
        marks.push_back(1);
    }
    Sequence Parent() {
        co_await Child();
        marks.push_back(2);
    }
};
}  // namespace

using SequenceTest = EngineFixture;

TEST_F(SequenceTest, WaitForSecondsResumesAtTheFirstFrameReachingTheTime) {
    auto& t = scene().CreateObject("t").AddComponent<Timed>();
    t.StartCoroutine(t.WaitTwice(1.0, 0.25));
    Frames(59);
    EXPECT_TRUE(t.marks.empty());
    Frames(1);  // frame 60 reaches 1.0 s
    ASSERT_EQ(t.marks.size(), 1u);
    EXPECT_NEAR(t.marks[0], 1.0, 1e-6);
    Frames(15);
    ASSERT_EQ(t.marks.size(), 2u);
    EXPECT_NEAR(t.marks[1], 1.25, 1e-6);
}

TEST_F(SequenceTest, NextFrameEndOfFrameAndPredicate) {
    auto& t = scene().CreateObject("t").AddComponent<Timed>();
    t.StartCoroutine(t.Frames());
    Frames(1);
    // A single step ends both waits, and the order shows that EndOfFrame resumes after NextFrame
    // within it.
    EXPECT_EQ(t.marks, (std::vector<double>{1, -1}));

    t.marks.clear();
    t.StartCoroutine(t.UntilFlag());
    Frames(5);
    EXPECT_TRUE(t.marks.empty());
    t.flag = true;
    Frames(1);
    EXPECT_EQ(t.marks.size(), 1u);
}

TEST_F(SequenceTest, ChildSequenceRunsToItsEndBeforeTheParentGoesOn) {
    auto& t = scene().CreateObject("t").AddComponent<Timed>();
    t.StartCoroutine(t.Parent());
    Frames(29);
    EXPECT_TRUE(t.marks.empty());
    Frames(1);
    // The parent goes on in the same frame in which the child ends, with no extra frame between.
    EXPECT_EQ(t.marks, (std::vector<double>{1, 2}));
}

TEST_F(SequenceTest, SequencesStopWithTheirComponentObjectOrOnRequest) {
    auto& a = scene().CreateObject("a").AddComponent<Timed>();
    auto& b = scene().CreateObject("b").AddComponent<Timed>();
    auto& c = scene().CreateObject("c").AddComponent<Timed>();
    a.StartCoroutine(a.WaitTwice(0.1, 0.1));
    b.StartCoroutine(b.WaitTwice(0.1, 0.1));
    auto id = c.StartCoroutine(c.WaitTwice(0.1, 0.1));
    GameObject::Destroy(&a.gameObject());
    b.gameObject().SetActive(false);
    c.StopCoroutine(id);
    // Both waits would be over after 12 frames, so 30 leave ample room for a mark. Only b and c
    // are read afterwards, as the object of a is destroyed.
    Frames(30);
    EXPECT_TRUE(b.marks.empty());
    EXPECT_TRUE(c.marks.empty());
    b.gameObject().SetActive(true);
    Frames(30);
    EXPECT_TRUE(b.marks.empty());  // deactivation ended it for good
}

TEST_F(SequenceTest, InvokeAndInvokeRepeatingFireOnTime) {
    auto& t = scene().CreateObject("t").AddComponent<Timed>();
    int once = 0, repeated = 0;
    t.Invoke([&] { ++once; }, 0.5f);
    t.InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
    Frames(29);
    EXPECT_EQ(once, 0);
    Frames(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);  // 0.1, 0.3, 0.5
    // The single call has already fired, so the repeating one alone keeps this true.
    EXPECT_TRUE(t.IsInvoking());
    t.CancelInvoke();
    // Another second would bring about five more repeats if the cancel had missed them.
    Frames(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(t.IsInvoking());
}

TEST_F(SequenceTest, InvokeDiesWithItsComponent) {
    auto& t = scene().CreateObject("t").AddComponent<Timed>();
    int fired = 0;
    t.Invoke([&] { ++fired; }, 0.2f);
    GameObject::Destroy(&t.gameObject());
    // The call was due at frame 12, well within these 30.
    Frames(30);
    EXPECT_EQ(fired, 0);
}
