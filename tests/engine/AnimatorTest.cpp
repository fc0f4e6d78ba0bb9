// Animator: triggers and bools start clips, tweens advance per frame, events fire on time.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine::ui;

// The panel has one clip, a half-second fade from 1 to 0 with an event halfway and one at the end.
// The listeners note frame numbers instead of counting, so a test can check the exact frame an
// event fired on.
class AnimatorTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = &CreateCanvas();
        panel_ = &CreateUIObject("Panel", *canvas_);
        anim_ = &panel_->AddComponent<Animator>();
        AnimationClip fade;
        fade.tweens.push_back(Tween::Alpha(1, 0, 0.5f, 0, Ease::Linear));
        fade.events.push_back({0.25f, "half"});
        fade.endEvent = "fadeEnd";
        anim_->AddClip("Fade", fade);
        anim_->MapTrigger("fade", "Fade");
        anim_->AddEventListener("half", [this] { halfAt_.push_back(engine::Time::frameCount()); });
        anim_->AddEventListener("fadeEnd", [this] { endAt_.push_back(engine::Time::frameCount()); });
    }
    // Call it only once the fade has been triggered: the CanvasGroup is not added in SetUp, and
    // the pointer is not checked.
    float alpha() { return panel_->GetComponent<CanvasGroup>()->alpha; }
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    Animator* anim_ = nullptr;
    std::vector<long> halfAt_, endAt_;
};

TEST_F(AnimatorTest, TriggerRunsTheTweenAndRaisesEventsOnTime) {
    Frames(1);
    long start = engine::Time::frameCount();
    anim_->SetTrigger("fade");
    EXPECT_EQ(anim_->currentClip(), "Fade");
    EXPECT_FLOAT_EQ(alpha(), 1);  // first pose at once
    Frames(15);                   // 0.25 s at 60 frames a second
    EXPECT_NEAR(alpha(), 0.5f, 1e-3f);
    ASSERT_EQ(halfAt_.size(), 1u);
    EXPECT_EQ(halfAt_[0], start + 15);
    // 29 frames in all, one short of the 30 that half a second takes, so the end event must still
    // be waiting.
    Frames(14);
    EXPECT_TRUE(endAt_.empty());
    EXPECT_TRUE(anim_->isPlaying());
    Frames(1);
    ASSERT_EQ(endAt_.size(), 1u);
    EXPECT_EQ(endAt_[0], start + 30);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(anim_->isPlaying());
    // Another full clip length shows that a finished clip neither loops nor raises its events
    // again.
    Frames(30);
    EXPECT_EQ(endAt_.size(), 1u);
    EXPECT_EQ(halfAt_.size(), 1u);
}

TEST_F(AnimatorTest, RetriggerRestartsAndDropsPendingEvents) {
    anim_->SetTrigger("fade");
    // Past the halfway event at frame 15, but short of the end at 30.
    Frames(20);
    anim_->SetTrigger("fade");
    EXPECT_FLOAT_EQ(alpha(), 1);
    // The first run would have ended 10 frames after the second trigger. An empty end list here
    // proves that its pending event was dropped, while the halfway event has now fired once per
    // run.
    Frames(29);
    EXPECT_TRUE(endAt_.empty());
    EXPECT_EQ(halfAt_.size(), 2u);
    Frames(1);
    EXPECT_EQ(endAt_.size(), 1u);
}

TEST_F(AnimatorTest, UnknownTriggerIsIgnored) {
    anim_->SetTrigger("nothing");
    EXPECT_FALSE(anim_->isPlaying());
    // The name is remembered even though no clip is mapped to it.
    EXPECT_EQ(anim_->lastTrigger(), "nothing");
}

TEST_F(AnimatorTest, BoolPlaysOnChangeAndCanHideThePanel) {
    AnimationClip show;
    show.tweens.push_back(Tween::Scale(0, 1, 0.2f, 0, Ease::OutBack));
    show.tweens.push_back(Tween::Move({0, -100}, {0, 0}, 0.2f));
    show.activateOnStart = true;
    AnimationClip hide;
    hide.tweens.push_back(Tween::Scale(1, 0, 0.1f, 0, Ease::Linear));
    hide.deactivateOnEnd = true;
    hide.endEvent = "hidden";
    anim_->AddClip("Popup", show);
    anim_->AddClip("Inactive", hide);
    anim_->MapBool("show", true, "Popup");
    anim_->MapBool("show", false, "Inactive");
    int hidden = 0;
    anim_->AddEventListener("hidden", [&] { ++hidden; });
    auto* rt = panel_->GetComponent<RectTransform>();
    // A rest position away from zero shows that Move is an offset from it: the start of -100 puts
    // y at 20 - 100 = -80, and x is left at 10.
    rt->anchoredPosition = {10, 20};

    panel_->SetActive(false);
    // The clip wakes the inactive panel and applies its first pose within this call, before a
    // frame has run.
    anim_->SetBool("show", true);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_FLOAT_EQ(panel_->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -80);
    // 0.2 s at 60 frames a second, the length of both tweens.
    Frames(12);
    EXPECT_FLOAT_EQ(panel_->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 20);  // back at rest
    anim_->SetBool("show", true);                 // no change: nothing restarts
    EXPECT_FALSE(anim_->isPlaying());

    anim_->SetBool("show", false);
    // 0.1 s is 6 frames. The end event is still raised, although the same clip switches the panel
    // off when it ends.
    Frames(6);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(anim_->GetBool("show"));
}

// With a SpriteRenderer on the object, the same alpha tween drives the sprite's colour.
TEST_F(AnimatorTest, AlphaOnAWorldSpriteFadesItsTint) {
    auto& obj = scene().CreateObject("Foul");
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    auto& a = obj.AddComponent<Animator>();
    AnimationClip foul;
    foul.tweens.push_back(Tween::Alpha(0, 1, 0.1f, 0, Ease::Linear));
    a.AddClip("Foul", foul);
    a.MapTrigger("foul", "Foul");
    a.SetTrigger("foul");
    EXPECT_FLOAT_EQ(sr.color().a, 0);
    Frames(6);
    EXPECT_FLOAT_EQ(sr.color().a, 1);
    // No CanvasGroup was added on the way, so the fade went through the sprite alone.
    EXPECT_EQ(obj.GetComponent<CanvasGroup>(), nullptr);
}

}  // namespace
