// Audio sources on the silent sink (game-clock timing) and the recorder; one pass through
// SDL_mixer on SDL's dummy device.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// A 440 Hz sine at half amplitude, well clear of clipping. The sample count is the length times
// the clip frequency, cut to a whole number: 0.5 s at 44100 gives 22050 samples.
AudioClipPtr Tone(const std::string& name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kFrequency));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2 * kPi * 440.0f * i / AudioClip::kFrequency);
    return AudioClip::FromFloat(name, s);
}

class AudioTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // True selects the silent sink, where sounds end by the game clock, so stepping frames is
        // enough to play them out. The recorder is static and would otherwise carry entries over
        // from an earlier test.
        Audio::Init(true);
        AudioRecorder::Clear();
    }
    AudioSource& Source(const std::string& object = "speaker") {
        return scene().CreateObject(object).AddComponent<AudioSource>();
    }
    // Frames until the game clock reaches t.
    void RunTo(double t) {
        while (Time::time() + 1e-9 < t) engine_->Step();
    }
};

// The expected end is the length divided by the pitch: 0.3 s at pitch 0.5 lasts 0.6 s.
struct LengthCase {
    float seconds, pitch, expectedEnd;
};

class AudioLengthTest : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioLengthTest, PlaysForItsLengthOverPitch) {
    const LengthCase& k = GetParam();
    AudioSource& src = Source();
    src.clip = Tone("tone", k.seconds);
    src.pitch = k.pitch;
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    // The 0.02 s margin on either side is a little more than one frame at 60 a second, since a
    // sound can only be seen to end on a frame.
    RunTo(k.expectedEnd - 0.02);
    EXPECT_TRUE(src.isPlaying()) << "at " << Time::time();
    RunTo(k.expectedEnd + 0.02);
    EXPECT_FALSE(src.isPlaying()) << "at " << Time::time();
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioLengthTest,
                         ::testing::Values(LengthCase{0.5f, 1, 0.5f}, LengthCase{0.5f, 2, 0.25f},
                                           LengthCase{0.3f, 0.5f, 0.6f}));

TEST_F(AudioTest, LoopPlaysUntilStopped) {
    AudioSource& src = Source();
    src.clip = Tone("bg", 0.2f);
    src.loop = true;
    src.Play();
    // Ten times the clip's length. The count of 1 below shows that the repeats of a loop are not
    // recorded as new plays.
    RunTo(2);
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    src.Stop();  // stopping what does not play is harmless
    EXPECT_EQ(AudioRecorder::Count("bg"), 1);
    EXPECT_TRUE(AudioRecorder::Last("bg")->loop);
}

TEST_F(AudioTest, PlayingAgainRestartsFromTheStart) {
    AudioSource& src = Source();
    src.clip = Tone("tick", 0.5f);
    src.Play();
    RunTo(0.4);
    src.Play();
    // The first start would have ended at 0.5 s, the second ends at 0.4 + 0.5 = 0.9 s. Checking at
    // 0.8 and 0.95 tells the two apart.
    RunTo(0.8);
    EXPECT_TRUE(src.isPlaying()) << "the second start runs its full length";
    RunTo(0.95);
    EXPECT_FALSE(src.isPlaying());
    ASSERT_EQ(AudioRecorder::Count("tick"), 2);
    EXPECT_NEAR(AudioRecorder::Played()[1].time, 0.4, 0.02);
}

TEST_F(AudioTest, RecorderKeepsWhatWasHeard) {
    AudioSource& edge = Source("BoardEdge");
    auto hit = Tone("hit", 0.1f);
    edge.clip = hit;
    edge.volume = 50;  // clamped to full volume
    edge.Play();
    // The first entry must keep its volume of 1, as the recorder stores what applied when the
    // sound started. The one-shot gets source volume times its own scale, 0.3 * 0.5 = 0.15.
    edge.volume = 0.3f;
    edge.PlayOneShot(Tone("pocket", 0.1f), 0.5f);
    edge.mute = true;
    edge.Play();
    EXPECT_TRUE(edge.isPlaying()) << "a muted source still plays, silently";
    edge.clip = nullptr;
    edge.Play();  // nothing to play
    EXPECT_FALSE(edge.isPlaying());

    const auto& played = AudioRecorder::Played();
    // Two plays and a one-shot. The Play without a clip leaves no entry.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "hit");
    EXPECT_EQ(played[0].volume, 1.0f);
    EXPECT_EQ(played[0].object, "BoardEdge");
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_EQ(played[1].clip, "pocket");
    EXPECT_FLOAT_EQ(played[1].volume, 0.15f);
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_EQ(played[2].volume, 0.0f);
    EXPECT_EQ(AudioRecorder::Last()->clip, "hit");
    EXPECT_EQ(AudioRecorder::Last("zzz"), nullptr);
}

TEST_F(AudioTest, OneShotLeavesTheMainSoundAlone) {
    AudioSource& src = Source();
    src.PlayOneShot(Tone("chat", 0.2f));
    // A one-shot does not make the source count as playing; only its main clip does.
    EXPECT_FALSE(src.isPlaying());
    src.clip = Tone("bg", 1);
    src.Play();
    src.PlayOneShot(Tone("chat", 0.2f));
    // Long enough for the 0.2 s one-shot to run out, which must not end the main clip or replace
    // it.
    RunTo(0.5);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.clip->name(), "bg");
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsIt) {
    AudioSource& a = Source("a");
    a.clip = Tone("x", 5);
    a.Play();
    // Disabling the component is one way to silence a source; switching off its whole object, as
    // for b below, is the other.
    a.SetEnabled(false);
    EXPECT_FALSE(a.isPlaying());

    AudioSource& b = Source("b");
    b.clip = Tone("x", 5);
    b.loop = true;
    b.Play();
    b.gameObject().SetActive(false);
    EXPECT_FALSE(b.isPlaying());
    GameObject::Destroy(&b.gameObject());
    // Lets the destruction go through while the looping source's object is gone from use; b must
    // not be touched after this.
    Frames(2);

    LogCapture log;
    AudioRecorder::Clear();
    a.Play();
    a.PlayOneShot(a.clip);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(AudioRecorder::Played().empty()) << "a disabled source plays nothing";
    // Play and PlayOneShot each log the refusal once, with the object's name.
    EXPECT_EQ(log.Count("Can not play a disabled audio source on a"), 2);
}

TEST_F(AudioTest, ClipsAreMonoAt44100) {
    auto clamped = AudioClip::FromFloat("c", {2.0f, -2.0f, 0.5f});
    // Input outside -1 to 1 is clamped and scaled by 32767, so the lowest value is -32767. 0.5
    // gives 16383.5, rounded up to 16384.
    EXPECT_EQ(clamped->samples(), (std::vector<int16_t>{32767, -32767, 16384}));
    // One second at half the clip rate: resampling must keep the length and, for a constant
    // signal, the value.
    auto slow = AudioClip::FromInt16("s", std::vector<int16_t>(22050, 100), 22050);
    EXPECT_NEAR(slow->length(), 1.0f, 1e-3f);
    EXPECT_EQ(slow->samples()[1000], 100);
}

TEST_F(AudioTest, RecorderDropsTheOldestPastItsCapacity) {
    AudioSource& src = Source();
    src.clip = Tone("t", 0.01f);
    for (size_t i = 0; i < AudioRecorder::kCapacity + 10; ++i) src.Play();
    EXPECT_EQ(AudioRecorder::Played().size(), AudioRecorder::kCapacity);
}

TEST_F(AudioTest, MixerDevicePlaysAndStops) {
    // SDL reads this variable when its audio starts, so it has to be set before Init. The dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Init(false);
    if (!Audio::deviceOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
    AudioSource& src = Source();
    src.clip = Tone("tone", 2);
    src.loop = true;
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    src.volume = 0.2f;
    Frames(1);
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    src.pitch = 1.5f;
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(AudioRecorder::Count("tone"), 2) << "the device path records too";
    AudioSource& other = Source("other");
    other.clip = Tone("other", 2);
    other.Play();
    // Stopping a source that has already been stopped or replayed must halt only its own channel,
    // not the one the other source uses.
    src.Stop();
    EXPECT_TRUE(other.isPlaying()) << "each sound has its own channel";
    EXPECT_FALSE(src.isPlaying());
    Audio::Shutdown();
    EXPECT_FALSE(Audio::deviceOpen());
    EXPECT_FALSE(src.isPlaying());
}

}  // namespace
