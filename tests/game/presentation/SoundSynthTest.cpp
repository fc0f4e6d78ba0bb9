/*
 * Checks the clips that SoundSynth::Make builds from a sound name, without an engine or any
 * playback. The names come from AudioManager, so a sound added to its full list falls under the
 * general checks on level, length, edges and likeness by itself. Peak and Likeness each reduce
 * samples to one number, which the tests hold against fixed limits. The streak tests tie the order
 * of rewards to sound names and to growing clip lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/core/StreakReward.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundSynth.h"

namespace game {
namespace {

// Largest distance from zero in either direction; a clip without samples gives 0.
float Peak(const PcmClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::fabs(s));
    return p;
}

// Normalised correlation of the overlapping start of two clips: near 1 means they sound alike.
double Likeness(const PcmClip& a, const PcmClip& b) {
    // The longer clip's tail is ignored, so a clip that merely continues a shorter one scores 1 in
    // spite of its extra length.
    const size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += a.samples[i] * b.samples[i];
        aa += a.samples[i] * a.samples[i];
        bb += b.samples[i] * b.samples[i];
    }
    // Loudness cancels out: if b is a at half volume, ab is 0.5 aa and bb is 0.25 aa, which gives
    // 0.5 / 0.5 = 1. The absolute value makes an inverted copy count as alike too, and a silent
    // clip scores 0 instead of dividing by zero.
    return aa > 0 && bb > 0 ? std::fabs(ab) / std::sqrt(aa * bb) : 0;
}

TEST(SoundSynth, EveryNameHasAShortCleanClip) {
    for (std::string_view name : AudioManager::AllSoundNames()) {
        const PcmClip clip = SoundSynth::Make(name);
        SCOPED_TRACE(std::string(name));
        // Must stop the test on failure, since front() and back() below are undefined on an empty
        // vector.
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.sampleRate, SoundSynth::kSampleRate);
        const float peak = Peak(clip);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.75f) << "headroom, no clipping";
        // Starts and ends at silence: no click when it starts, stops or loops.
        EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
        // The music loop is meant to be longer and has its own length check in the next test.
        if (name != AudioManager::PLAY_BG) {
            EXPECT_LE(clip.length(), 2.0f);
            EXPECT_GE(clip.length(), 0.03f);
        }
    }
}

TEST(SoundSynth, BackgroundMusicIsAQuietLoop) {
    const PcmClip bg = SoundSynth::Make(AudioManager::PLAY_BG);
    EXPECT_GE(bg.length(), 4.0f);
    EXPECT_LE(Peak(bg), 0.35f);
    double energy = 0;
    // Sums squares for the root mean square, because a single loud sample would satisfy a peak
    // check in an otherwise silent clip.
    for (float s : bg.samples) energy += s * s;
    EXPECT_GT(std::sqrt(energy / bg.samples.size()), 0.02) << "audible, not silence";
}

TEST(SoundSynth, NoTwoSoundsAreAlike) {
    std::vector<PcmClip> clips;
    for (std::string_view name : AudioManager::AllSoundNames()) clips.push_back(SoundSynth::Make(name));
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(Likeness(clips[i], clips[j]), 0.9) << clips[i].name << " ~ " << clips[j].name;
}

TEST(SoundSynth, SameNameSameSamplesAndUnknownNameIsEmpty) {
    // Exact equality, so a clip may not depend on earlier calls or on randomness that differs from
    // call to call.
    EXPECT_EQ(SoundSynth::Make("foul").samples, SoundSynth::Make("foul").samples);
    EXPECT_TRUE(SoundSynth::Make("nothing").samples.empty());
}

TEST(SoundSynth, StreakFanfaresRiseWithTheStreak) {
    const std::string_view ladder[] = {
        AudioManager::PLAY_Score_cool1,     AudioManager::PLAY_Score_Amazing,
        AudioManager::PLAY_Score_onFire,    AudioManager::PLAY_Score_Unstoppable,
        AudioManager::PLAY_Score_Legendary, AudioManager::PLAY_Score_CarromMaster,
    };
    float previous = 0;
    for (std::string_view name : ladder) {
        const float length = SoundSynth::Make(name).length();
        // Strictly longer each time: two steps of equal length fail.
        EXPECT_GT(length, previous) << name;
        previous = length;
    }
}

TEST(SoundNames, StreakRewardsNameRealSounds) {
    const std::string_view expected[] = {
        AudioManager::PLAY_Score_cool1,     AudioManager::PLAY_Score_Amazing,
        AudioManager::PLAY_Score_onFire,    AudioManager::PLAY_Score_Unstoppable,
        AudioManager::PLAY_Score_Legendary, AudioManager::PLAY_Score_CarromMaster,
    };
    for (int count = 2; count <= 7; ++count) {
        auto reward = StreakReward::For(count);
        ASSERT_TRUE(reward);
        // Streaks start at 2, so a count of 2 reads entry 0 and a count of 7 reads entry 5, the
        // last.
        EXPECT_EQ(reward->soundName, expected[count - 2]);
    }
    const auto& names = AudioManager::AllSoundNames();
    // The set drops repeats, so the sizes match only when no name occurs twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size())
        << "names are unique";
}

}  // namespace
}  // namespace game
