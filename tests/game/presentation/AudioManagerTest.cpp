/*
 * Checks how the sound manager turns play and stop requests into calls on its players. Most tests
 * swap in fake players that write to a journal, so an expected list of lines pins down which entry
 * was used, at what volume and in what order. The last two tests leave the real engine sources in
 * place and read the engine's recorder instead. Players come into being in the first frame after
 * the manager is added, so a test sets the list before running that frame. Stored preferences act
 * as the on/off switches and are wiped around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "game/presentation/AudioManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using platform::PlayerPrefs;

// Every player the manager makes writes what happens to it into one shared journal.
struct Journal {
    std::vector<std::string> lines;
};

// Stands in for a real player. It never finishes by itself: once played it counts as playing until
// Stop, so journal tests don't depend on clip length.
class JournalSource : public SoundSource {
  public:
    JournalSource(Journal& journal, std::string label, float volume)
        : journal_(journal), label_(std::move(label)), volume_(volume) {}
    void Play() override {
        playing_ = true;
        // The label keeps the configured volume while the last number is the volume at the moment
        // of playing: "play bg@60 6" is the entry configured at 0.6, played at 0.06.
        journal_.lines.push_back("play " + label_ + " " + std::to_string(static_cast<int>(volume_ * 100)));
    }
    void Stop() override {
        playing_ = false;
        // Written even if nothing was playing, so a needless Stop from the manager would show up
        // as an extra line.
        journal_.lines.push_back("stop " + label_);
    }
    bool isPlaying() const override { return playing_; }
    // Leaves no line of its own; a change is seen only in the number of the next "play" line.
    void SetVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }

  private:
    Journal& journal_;
    std::string label_;
    float volume_;
    bool playing_ = false;
};

class AudioManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::DeleteAll();
        // The factory is static and captures this fixture, so it has to be in place before the
        // first frame makes the players and taken out again in TearDown.
        AudioManager::SetSourceFactory([this](const AudioManager::Sound& s, engine::GameObject&) {
            // Entries are told apart by name and their configured volume ("click@40").
            const std::string label = s.name + "@" + std::to_string(static_cast<int>(s.volume * 100));
            made.push_back(label);
            return std::make_unique<JournalSource>(journal, label, s.volume);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Left set, the factory would point at a dead fixture and the engine tests below would get
        // fake players.
        AudioManager::SetSourceFactory(nullptr);
        PlayerPrefs::DeleteAll();
    }
    static AudioManager::Sound Entry(std::string name, float volume, bool loop = false) {
        AudioManager::Sound s;
        s.name = std::move(name);
        s.volume = volume;
        s.loop = loop;
        return s;
    }
    // A manager with a small list of its own, started.
    AudioManager& Start(std::vector<AudioManager::Sound> list) {
        // The list is replaced before the frame runs, because that frame builds one player per
        // entry. Clearing the journal afterwards drops the line for the music's own start, so
        // tests see only what they ask for; the made list is kept.
        auto& m = scene().CreateObject("AudioManager").AddComponent<AudioManager>();
        m.sounds = std::move(list);
        Frames(1);
        journal.lines.clear();
        return m;
    }
    // The music is configured at 0.6 so that its start at full volume can be told from its own
    // setting, and the two "click" entries differ only in volume so that their labels show which
    // one was picked.
    std::vector<AudioManager::Sound> SmallList() {
        std::vector<AudioManager::Sound> list;
        list.push_back(Entry("bg", 0.6f, true));
        list.push_back(Entry("click", 0.4f));
        list.push_back(Entry("click", 0.9f));
        list.push_back(Entry("foul", 1.0f));
        return list;
    }
    // Each fake player holds a reference to this, so it must outlive any use of them.
    Journal journal;
    std::vector<std::string> made;
};

TEST_F(AudioManagerTest, StartMakesOnePlayerPerEntryInOrderAndStartsTheMusicAtFullVolume) {
    auto& m = scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    m.sounds = SmallList();
    Frames(1);
    EXPECT_EQ(made, (std::vector<std::string>{"bg@60", "click@40", "click@90", "foul@100"}));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"play bg@60 100"});
}

// No frame is run here, so the entries are listed but have no players yet.
TEST_F(AudioManagerTest, RequestsBeforeThePlayersExistAreIgnored) {
    auto& m = scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    m.sounds = SmallList();
    m.PlaySound(AudioManager::PLAY_CLICK);
    m.PlaySoundBG(AudioManager::PLAY_BG, 1);
    m.StopSound(AudioManager::PLAY_BG);
    EXPECT_TRUE(journal.lines.empty());
}

// With neither switch stored, both count as on: the music plays while "audio" is 0, though
// "audioBG" was never set.
TEST_F(AudioManagerTest, SwitchesAreReadAtEveryRequest) {
    auto& m = Start(SmallList());
    PlayerPrefs::SetInt("audio", 0);
    m.PlaySound(AudioManager::PLAY_FOUL);
    m.PlaySoundBG(AudioManager::PLAY_BG, 0.06f);  // music is its own switch
    PlayerPrefs::SetInt("audio", 1);
    PlayerPrefs::SetInt("audioBG", 0);
    m.PlaySound(AudioManager::PLAY_FOUL);
    m.PlaySoundBG(AudioManager::PLAY_BG, 0.5f);
    PlayerPrefs::SetInt("audio", 2);  // only 1 means on
    m.PlaySound(AudioManager::PLAY_FOUL);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"play bg@60 6", "play foul@100 100"}));
}

TEST_F(AudioManagerTest, OnlyTheFirstOfTwoSameNamedEntriesIsPlayedOrStopped) {
    auto& m = Start(SmallList());
    m.PlaySound(AudioManager::PLAY_CLICK);
    m.PlaySound(AudioManager::PLAY_CLICK);
    m.StopSound(AudioManager::PLAY_CLICK);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"play click@40 40", "play click@40 40", "stop click@40"}));
}

// 50 is cut to 1 and logged as 100, -3 is raised to 0. Music at volume 0 still counts as playing,
// so the first stop is logged and the next two are not.
TEST_F(AudioManagerTest, MusicVolumeIsClampedAndStoppingASilentSoundDoesNothing) {
    auto& m = Start(SmallList());
    m.PlaySoundBG(AudioManager::PLAY_BG, 50);
    m.PlaySoundBG(AudioManager::PLAY_BG, -3);
    m.StopSound(AudioManager::PLAY_FOUL);  // never played
    m.StopSound("no such sound");
    m.PlaySound("no such sound");
    m.StopSound(AudioManager::PLAY_BG);
    m.StopSound(AudioManager::PLAY_BG);  // already stopped
    m.StopSound(AudioManager::PLAY_BG);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"play bg@60 100", "play bg@60 0", "stop bg@60"}));
}

TEST_F(AudioManagerTest, StoppingIgnoresTheSwitches) {
    auto& m = Start(SmallList());
    m.PlaySound(AudioManager::PLAY_FOUL);
    PlayerPrefs::SetInt("audio", 0);
    m.StopSound(AudioManager::PLAY_FOUL);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"play foul@100 100", "stop foul@100"}));
}

// Start has already cleared the first manager's music line, so an empty journal means the second
// one played nothing.
TEST_F(AudioManagerTest, SecondManagerDestroysItselfAndTheFirstKeepsPlaying) {
    engine::LogCapture log;
    auto& first = Start(SmallList());
    auto& secondObject = scene().CreateObject("AudioManager (2)");
    secondObject.AddComponent<AudioManager>();
    Frames(2);
    EXPECT_EQ(AudioManager::getInstance(), &first);
    EXPECT_EQ(scene().FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_TRUE(log.Contains("Duplicate AudioManager instance found. Destroying this instance."));
    EXPECT_TRUE(journal.lines.empty()) << "the copy made no players and started no music";
}

TEST_F(AudioManagerTest, StandardListHasEveryNameWithItsOwnClipAndLoopsTheMusic) {
    const auto list = AudioManager::StandardSounds();
    ASSERT_EQ(list.size(), AudioManager::AllSoundNames().size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, AudioManager::AllSoundNames()[i]);
        ASSERT_TRUE(list[i].clip);
        EXPECT_FALSE(list[i].clip->samples().empty()) << list[i].name;
        EXPECT_EQ(list[i].pitch, 1.0f);
    }
    // The engine tests below reach the music by this index, so moving the entry in the standard
    // list breaks them too.
    EXPECT_TRUE(list[32].loop);
    EXPECT_EQ(list[32].name, "bg");
}

// The real chain: entries played through engine audio sources, heard by the engine's recorder.
class AudioManagerOnEngineTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::DeleteAll();
        // The recorder is shared by the whole process; without this, plays from an earlier test
        // would add to the counts.
        engine::AudioRecorder::Clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::DeleteAll();
    }
};

// No list is assigned, so the manager fills in the standard one itself.
TEST_F(AudioManagerOnEngineTest, StandardTablePlaysThroughEngineSources) {
    auto& m = scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    Frames(1);
    const engine::PlayedSound* music = engine::AudioRecorder::Last("bg");
    ASSERT_NE(music, nullptr) << "the music starts with the manager";
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->object, "AudioManager");

    m.PlaySound(AudioManager::PLAY_FOUL);
    PlayerPrefs::SetInt("audio", 0);
    m.PlaySound(AudioManager::PLAY_CLICK);
    EXPECT_EQ(engine::AudioRecorder::Count("foul"), 1);
    EXPECT_EQ(engine::AudioRecorder::Count("click"), 0);

    m.StopSound(AudioManager::PLAY_BG);
    Frames(1);
    EXPECT_FALSE(m.sounds[32].source->isPlaying());
    m.PlaySoundBG(AudioManager::PLAY_BG, 0.06f);
    EXPECT_FLOAT_EQ(engine::AudioRecorder::Last("bg")->volume, 0.06f);
}

TEST_F(AudioManagerOnEngineTest, OneShotEffectEndsWhenItsClipHasPlayed) {
    auto& m = scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    Frames(1);
    m.PlaySound(AudioManager::PLAY_CLICK);
    // The index depends on the standard list's order, hence the name check before the player is
    // used.
    AudioManager::Sound& click = m.sounds[5];
    ASSERT_EQ(click.name, "click");
    EXPECT_TRUE(click.source->isPlaying());
    Frames(30);  // half a second; the click is a few hundredths
    EXPECT_FALSE(click.source->isPlaying());
    m.StopSound(AudioManager::PLAY_CLICK);  // not playing: nothing to stop
}

}  // namespace
}  // namespace game
