/*
 * Renders short sound clips from code. A sound name picks a recipe from a table; the recipe adds
 * tones, bells and noise into a Builder's sample buffer, and Finish scales the mix and hands it
 * over as a clip. Times are in seconds and are turned into sample positions at kRate. Layers are
 * summed where they overlap, so the amplitudes inside a recipe set only the balance between its
 * layers, while the `peak` given to Finish sets the loudness. Finish empties the Builder, so it
 * has to be the last call on it.
 */
#include "game/presentation/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

namespace game {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = SoundSynth::kSampleRate;

// Note number to hertz: 69 is 440 Hz and 12 more doubles it, so 81 gives 880. Fractions are valid
// and detune the note.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

enum class Wave { Sine, Triangle, Square, Saw };

// Band-limited by construction: a few harmonics only, so nothing aliases or sounds harsh.
double WaveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle: {
            double v = 0;
            // Odd harmonics 1, 3, 5 and 7 with alternating signs and a weight of 1/n², so their
            // crests line up at a quarter of the cycle.
            for (int k = 0; k < 4; ++k) {
                const int n = 2 * k + 1;
                v += ((k % 2) ? -1.0 : 1.0) * std::sin(n * phase) / (n * n);
            }
            // kTau * kTau / 4 is pi squared, so the factor is about 0.81. The four crests add up
            // to about 1.17, which brings the peak to roughly 0.95.
            return v * 8.0 / (kTau * kTau / 4.0);
        }
        case Wave::Square: {
            double v = 0;
            // Odd harmonics up to 7, each at 1/n of the first one's strength.
            for (int n = 1; n <= 7; n += 2) v += std::sin(n * phase) / n;
            return v * 0.8;
        }
        case Wave::Saw: {
            double v = 0;
            for (int n = 1; n <= 5; ++n) v += ((n % 2) ? 1.0 : -1.0) * std::sin(n * phase) / n;
            return v * 0.6;
        }
    }
    // Reached only by a value outside the enum; it gives silence.
    return 0;
}

// Attack, then exponential decay with time constant `decay` (0: hold), then a short release to
// silence at the end of the note so no note ends in a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double release = 0.01;

    // Level at `t` seconds into a note. With attack 0.001, decay 0.008, release 0.005 and a
    // duration of 0.03, t = 0.009 is one time constant past the attack and gives about 0.37.
    double At(double t, double duration) const {
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // Decay is counted from the end of the attack, so the curve carries on from 1 without a
        // jump.
        if (decay > 0 && t > attack) a *= std::exp(-(t - attack) / decay);
        const double tail = duration - t;
        // The release multiplies whatever level is left instead of replacing it; with 0.002 s to
        // go of a 0.005 s release the level is cut to 0.4 of its value.
        if (release > 0 && tail < release) a *= std::max(0.0, tail / release);
        return a;
    }
};

class Builder {
  public:
    // `seconds` is the starting length, filled with silence. Time no layer reaches stays as a
    // silent tail, and a layer that runs past the end lengthens the buffer.
    explicit Builder(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0f) {}

    // A note whose frequency glides exponentially from `from` to `to`.
    void Tone(double start, double duration, double from, double to, Wave wave, double amp, Envelope env) {
        // Phase is summed sample by sample rather than computed as frequency times time, so the
        // wave stays continuous while the pitch glides.
        double phase = 0;
        const size_t first = Index(start);
        const size_t count = static_cast<size_t>(duration * kRate);
        Grow(first + count);
        for (size_t i = 0; i < count; ++i) {
            const double t = i / kRate;
            // Equal ratios in equal times: 500 to 1000 Hz passes about 707 Hz halfway. Both
            // frequencies must be above zero for a glide.
            const double f = from == to ? from : from * std::pow(to / from, t / duration);
            phase += kTau * f / kRate;
            samples_[first + i] += static_cast<float>(amp * env.At(t, duration) * WaveAt(wave, phase));
        }
    }
    void Note(double start, double duration, double midi, Wave wave, double amp, Envelope env) {
        Tone(start, duration, Midi(midi), Midi(midi), wave, amp, env);
    }
    // Struck metal: a few inharmonic partials that die away at different speeds.
    void Bell(double start, double duration, double freq, double amp) {
        // The ratios are not all whole multiples, which makes the tone metallic: 1400 Hz also
        // sounds at 2800, 3864 and 7560.
        const double ratios[] = {1.0, 2.0, 2.76, 5.4};
        const double levels[] = {1.0, 0.5, 0.3, 0.12};
        // Higher partials die sooner: the time constants are the duration divided by 2, 4, 6 and
        // 8, so 0.3, 0.15, 0.1 and 0.075 s for a 0.6 s bell.
        for (int k = 0; k < 4; ++k)
            Tone(start, duration, freq * ratios[k], freq * ratios[k], Wave::Sine, amp * levels[k],
                 {0.002, duration / (2.0 + 2.0 * k), 0.02});
    }
    // Filtered noise (one-pole low-pass), seeded so every run gives the same clip.
    void Noise(double start, double duration, double lowpassHz, double amp, Envelope env) {
        const size_t first = Index(start);
        const size_t count = static_cast<size_t>(duration * kRate);
        Grow(first + count);
        // Share of the distance to the new sample that the filter covers per step. A 3000 Hz
        // cutoff gives about 0.35; a lower cutoff gives a smaller share and a duller noise.
        const double alpha = 1.0 - std::exp(-kTau * lowpassHz / kRate);
        double y = 0;
        for (size_t i = 0; i < count; ++i) {
            // Unsigned arithmetic wraps, which the generator relies on. The seed carries over
            // between calls on one Builder, so repeated bursts in a clip differ while the whole
            // clip stays repeatable.
            seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
            const double white =
                static_cast<double>(seed_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
            // The top 53 bits fit a double exactly and were mapped to the range from -1 up to, but
            // not including, 1.
            y += alpha * (white - y);
            samples_[first + i] += static_cast<float>(amp * env.At(i / kRate, duration) * y * 3.0);
        }
    }
    // Scales to `peak` and fades the very ends, so every clip starts and stops at silence.
    PcmClip Finish(std::string_view name, double peak) {
        float top = 0;
        for (float s : samples_) top = std::max(top, std::fabs(s));
        // A silent buffer keeps gain 0 instead of dividing by zero.
        const float gain = top > 0 ? static_cast<float>(peak / top) : 0.0f;
        // 0.003 s is 132 samples. The limit of half the clip keeps the two fades from overlapping
        // in a very short one.
        const size_t fade = std::min<size_t>(samples_.size() / 2, static_cast<size_t>(0.003 * kRate));
        for (size_t i = 0; i < samples_.size(); ++i) {
            float g = gain;
            if (i < fade) g *= static_cast<float>(i) / fade;
            // Distance from the last sample, so that sample is scaled to exactly 0, as the first
            // one is above.
            if (samples_.size() - 1 - i < fade) g *= static_cast<float>(samples_.size() - 1 - i) / fade;
            samples_[i] *= g;
        }
        return PcmClip{std::string(name), SoundSynth::kSampleRate, std::move(samples_)};
    }

  private:
    static size_t Index(double t) { return static_cast<size_t>(t * kRate); }
    // Only ever lengthens: a short layer added after a long one must not cut it off.
    void Grow(size_t n) {
        if (samples_.size() < n) samples_.resize(n, 0.0f);
    }
    std::vector<float> samples_;
    uint64_t seed_ = 0x5eedc0ffeeULL;
};

using Recipe = std::function<PcmClip(std::string_view)>;

// A falling blip of 0.03 s with a still shorter burst of noise on its front edge.
PcmClip Click(std::string_view n) {
    Builder b(0.04);
    b.Tone(0, 0.03, 2000, 1200, Wave::Sine, 0.6, {0.001, 0.008, 0.005});
    b.Noise(0, 0.015, 6000, 0.3, {0.0005, 0.004, 0.004});
    return b.Finish(n, 0.7);
}

// `period` > 0 pads the clip to that length so a looping tick keeps time.
PcmClip Tick(std::string_view n, double freq, int count, double period) {
    // For "tick" the period of 1.0 wins over 0.14, leaving silence up to a full second; "tickend"
    // passes 0 and gets 0.05 + 0.18 = 0.23 s.
    Builder b(std::max(period, 0.05 + 0.09 * count));
    for (int i = 0; i < count; ++i) {
        b.Tone(i * 0.09, 0.045, freq, freq, Wave::Sine, 0.6, {0.001, 0.01, 0.01});
        b.Tone(i * 0.09, 0.02, freq * 2, freq * 2, Wave::Sine, 0.2, {0.001, 0.005, 0.005});
    }
    return b.Finish(n, 0.6);
}

// Card sounds: paper flicks of different brightness and count.
PcmClip Flick(std::string_view n, double lowpass, double body, int count) {
    // Each flick starts 0.05 s after the one before and lasts 0.09 s, so they overlap. Three end
    // at 0.19 s, inside the 0.25 s buffer.
    Builder b(0.1 + 0.05 * count);
    for (int i = 0; i < count; ++i) {
        b.Noise(i * 0.05, 0.09, lowpass, 0.5, {0.002, 0.03, 0.02});
        b.Tone(i * 0.05, 0.06, body, body * 0.8, Wave::Sine, 0.3, {0.002, 0.02, 0.02});
    }
    return b.Finish(n, 0.6);
}

PcmClip Arpeggio(std::string_view n, std::initializer_list<double> notes, double step, double hold, Wave wave,
                 double peak) {
    // `notes` must not be empty, since size() - 1 would wrap round. Four notes with step 0.12 and
    // hold 0.6 give 0.36 + 0.6 + 0.05 = 1.01 s.
    const double total = step * (notes.size() - 1) + hold + 0.05;
    Builder b(total);
    size_t i = 0;
    for (double note : notes) {
        const bool last = ++i == notes.size();
        const double start = step * (i - 1);
        // Notes before the last run 0.6 of a step into the next one, so the line sounds joined;
        // the last rings for `hold`.
        const double length = last ? hold : step * 1.6;
        b.Note(start, length, note, wave, 0.5, {0.008, last ? hold / 2.5 : step, 0.03});
        // A quiet sine an octave up brightens the note and fades at the pace of the step, even
        // under the long last note.
        b.Note(start, length, note + 12, Wave::Sine, 0.12, {0.004, step, 0.03});
    }
    return b.Finish(n, peak);
}

// Bells start `step` apart and each rings for `ring`, so they normally overlap. The order of the
// notes sets the direction: 79, 84 rises for a player who joins and 84, 79 falls for one who
// leaves. The list must hold at least one note.
PcmClip Chime(std::string_view n, std::initializer_list<double> notes, double step, double ring) {
    Builder b(step * (notes.size() - 1) + ring + 0.02);
    double t = 0;
    for (double note : notes) {
        b.Bell(t, ring, Midi(note), 0.5);
        t += step;
    }
    return b.Finish(n, 0.65);
}

PcmClip Pop(std::string_view n) {
    Builder b(0.17);
    b.Tone(0, 0.07, 500, 1000, Wave::Sine, 0.6, {0.003, 0.03, 0.02});
    b.Tone(0.08, 0.08, 700, 1300, Wave::Sine, 0.5, {0.003, 0.03, 0.02});
    return b.Finish(n, 0.6);
}

PcmClip CoinJingle(std::string_view n) {
    Builder b(0.45);
    b.Bell(0, 0.3, Midi(95), 0.5);
    b.Bell(0.07, 0.35, Midi(100), 0.45);
    b.Bell(0.14, 0.3, Midi(103), 0.3);
    b.Noise(0, 0.02, 8000, 0.1, {0.0005, 0.006, 0.005});
    return b.Finish(n, 0.6);
}

// Two slightly detuned low squares beat against each other: unmistakable, but not shrill.
PcmClip FoulBuzz(std::string_view n) {
    Builder b(0.5);
    // This square and the next differ by 6 Hz at the start and 5 Hz at the end, which is the rate
    // of the beating.
    b.Tone(0, 0.45, 98, 92, Wave::Square, 0.5, {0.01, 0.4, 0.06});
    b.Tone(0, 0.45, 104, 97, Wave::Square, 0.5, {0.01, 0.4, 0.06});
    return b.Finish(n, 0.55);
}

PcmClip Swish(std::string_view n, double seconds, double lowpass, double from, double to) {
    Builder b(seconds + 0.02);
    // Attack and release are shares of the length and decay is 0, so the sound swells and fades
    // whatever its length: 0.25 s rises for 0.1 s and falls for the last 0.125 s.
    b.Noise(0, seconds, lowpass, 0.5, {seconds * 0.4, 0, seconds * 0.5});
    b.Tone(0, seconds, from, to, Wave::Sine, 0.25, {seconds * 0.3, 0, seconds * 0.5});
    return b.Finish(n, 0.5);
}

PcmClip Sweep(std::string_view n) {
    Builder b(0.65);
    b.Tone(0, 0.6, 300, 900, Wave::Sine, 0.5, {0.05, 0, 0.15});
    // Glides by the same factor of three as the layer above, so it stays an octave over it
    // throughout.
    b.Tone(0, 0.6, 600, 1800, Wave::Triangle, 0.15, {0.1, 0, 0.15});
    return b.Finish(n, 0.55);
}

PcmClip Chord(std::string_view n, std::initializer_list<double> notes, double seconds) {
    Builder b(seconds + 0.02);
    for (double note : notes) b.Note(0, seconds, note, Wave::Triangle, 0.35, {0.01, seconds / 2.5, 0.1});
    // The bell sits an octave over the last note in the list, so the top note belongs at the end
    // and the list must not be empty.
    b.Bell(0, seconds, Midi(*(notes.end() - 1) + 12), 0.25);
    return b.Finish(n, 0.6);
}

PcmClip Ring(std::string_view n) {
    Builder b(0.6);
    b.Noise(0, 0.03, 7000, 0.4, {0.0005, 0.01, 0.01});
    b.Bell(0.005, 0.55, 1400, 0.5);
    // 12 Hz away from the other bell, so the pair shimmers as it rings.
    b.Bell(0.005, 0.55, 1412, 0.3);
    return b.Finish(n, 0.55);
}

PcmClip Zap(std::string_view n) {
    Builder b(0.3);
    // Five chirps back to back, each falling and each starting lower: 1200 to 900 Hz first, 480 to
    // 300 Hz last.
    for (int i = 0; i < 5; ++i)
        b.Tone(i * 0.05, 0.05, 1200 - i * 180, 900 - i * 150, Wave::Square, 0.35, {0.002, 0.02, 0.01});
    b.Noise(0, 0.28, 5000, 0.15, {0.005, 0.1, 0.05});
    return b.Finish(n, 0.5);
}

PcmClip Knock(std::string_view n, double from, double to, double lowpass, double decay) {
    // After five time constants under one percent of the level is left, so the knock can end
    // there. A decay of 0.06 gives a clip of 0.32 s.
    Builder b(decay * 5 + 0.02);
    b.Tone(0, decay * 5, from, to, Wave::Sine, 0.7, {0.001, decay, 0.01});
    b.Noise(0, 0.025, lowpass, 0.3, {0.0005, 0.006, 0.01});
    return b.Finish(n, 0.65);
}

// Two notes, the second `interval` semitones from the first; a negative interval falls. The second
// starts at `step` and lasts 0.16 s, so a step above 0.16 would outgrow the starting buffer.
PcmClip Emoji(std::string_view n, double base, double interval, double step) {
    Builder b(0.32);
    b.Note(0, 0.12, base, Wave::Triangle, 0.5, {0.004, 0.05, 0.02});
    b.Note(step, 0.16, base + interval, Wave::Triangle, 0.5, {0.004, 0.07, 0.03});
    b.Tone(step, 0.06, Midi(base + interval + 12), Midi(base + interval + 19), Wave::Sine, 0.15,
           {0.002, 0.02, 0.02});
    return b.Finish(n, 0.55);
}

// The streak fanfares climb with the streak: more notes, higher start, longer last note.
PcmClip Fanfare(std::string_view n, int level) {
    // Semitones of a major chord climbing over two octaves. There are seven entries, and the cap
    // of 7 on `count` keeps the index inside them.
    static const double steps[] = {0, 4, 7, 12, 16, 19, 24};
    // Integer division adds a note every second level: levels 0 and 1 play three notes, level 5
    // plays five, level 8 plays seven.
    const int count = std::min(7, 3 + level / 2);
    const double base = 62 + level;
    const double step = 0.085;
    const double hold = 0.35 + 0.05 * level;
    Builder b(step * (count - 1) + hold + 0.05);
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        const double length = last ? hold : step * 1.5;
        b.Note(i * step, length, base + steps[i], Wave::Saw, 0.4, {0.01, last ? hold / 2 : step, 0.04});
        b.Note(i * step, length, base + steps[i] + 7, Wave::Triangle, 0.12, {0.01, step, 0.04});
    }
    // From level 5 up a bell joins the last note, an octave above it.
    if (level >= 5) b.Bell((count - 1) * step, hold, Midi(base + steps[count - 1] + 12), 0.2);
    return b.Finish(n, 0.6);
}

PcmClip RematchTimer(std::string_view n) {
    // Two ticks half a second apart, the second lower, then silence up to one full second, so
    // repeats keep the same beat.
    Builder b(1.0);
    b.Tone(0, 0.05, 1000, 1000, Wave::Sine, 0.5, {0.001, 0.012, 0.01});
    b.Tone(0.5, 0.05, 780, 780, Wave::Sine, 0.5, {0.001, 0.012, 0.01});
    return b.Finish(n, 0.5);
}

// Four soft chords of two seconds, each swelling from and back to silence, so the loop point is silent.
PcmClip Background(std::string_view n) {
    const double chords[4][4] = {{48, 55, 64, 71}, {45, 52, 60, 67}, {41, 48, 57, 64}, {43, 50, 59, 62}};
    Builder b(8.0);
    for (int c = 0; c < 4; ++c) {
        for (double note : chords[c]) {
            b.Note(c * 2.0, 2.0, note, Wave::Sine, 0.25, {0.6, 0, 0.9});
            // The extra 0.03 of a semitone puts this layer slightly off a true octave.
            b.Note(c * 2.0, 2.0, note + 12.03, Wave::Sine, 0.05, {0.8, 0, 0.9});
        }
        // A single soft note an octave over the chord's top one, starting a second into the chord
        // and over 0.1 s before the next.
        b.Note(c * 2.0 + 1.0, 0.9, chords[c][3] + 12, Wave::Triangle, 0.08, {0.05, 0.3, 0.3});
    }
    return b.Finish(n, 0.3);
}

// Built once, on the first call. The keys are views of string literals, which live as long as the
// program. Lookup is by exact spelling and case, so a key has to match the name callers pass,
// letter for letter.
const std::map<std::string_view, Recipe>& Recipes() {
    static const std::map<std::string_view, Recipe> recipes = {
        {"place_card", [](auto n) { return Flick(n, 3000, 180, 1); }},
        {"hit", [](auto n) { return Flick(n, 1500, 120, 1); }},
        {"add_cards", [](auto n) { return Flick(n, 2500, 160, 3); }},
        {"win",
         [](auto n) {
             return Arpeggio(n, {72, 76, 79, 84}, 0.12, 0.6, Wave::Triangle, 0.6);
         }},
        {"lost",
         [](auto n) {
             return Arpeggio(n, {67, 63, 60}, 0.18, 0.7, Wave::Triangle, 0.5);
         }},
        {"click", Click},
        {"player_joined",
         [](auto n) {
             return Chime(n, {79, 84}, 0.12, 0.6);
         }},
        {"player_turn",
         [](auto n) {
             return Chime(n, {81, 88}, 0.05, 0.8);
         }},
        {"tick", [](auto n) { return Tick(n, 1200, 1, 1.0); }},
        {"chat", Pop},
        {"coin_collect", CoinJingle},
        {"player_left",
         [](auto n) {
             return Chime(n, {84, 79}, 0.14, 0.6);
         }},
        {"gameover",
         [](auto n) {
             // Falls one semitone at a time, with a long last note.
             return Arpeggio(n, {72, 71, 70, 69}, 0.25, 0.9, Wave::Square, 0.45);
         }},
        {"point_scored", [](auto n) { return Chime(n, {88}, 0.0, 0.45); }},
        {"foul", FoulBuzz},
        {"striker_drag", [](auto n) { return Swish(n, 0.25, 800, 90, 110); }},
        {"gem_aquired",
         [](auto n) {
             return Chime(n, {88, 91, 95, 100}, 0.05, 0.4);
         }},
        {"game_lodar_start", Sweep},
        {"game_lodar_end",
         [](auto n) {
             return Chord(n, {72, 76, 79}, 0.7);
         }},
        {"Serch_PucnchFast", [](auto n) { return Swish(n, 0.3, 4000, 200, 600); }},
        {"Serch_PucnchSwordStart", Ring},
        {"Serch_PucnchElectrik", Zap},
        {"Emoji01", [](auto n) { return Emoji(n, 72, 5, 0.1); }},
        {"Emoji02", [](auto n) { return Emoji(n, 74, 7, 0.12); }},
        {"Emoji03", [](auto n) { return Emoji(n, 76, -3, 0.1); }},
        {"Emoji04", [](auto n) { return Emoji(n, 79, 4, 0.08); }},
        {"Emoji05", [](auto n) { return Emoji(n, 81, -5, 0.14); }},
        {"Emoji06", [](auto n) { return Emoji(n, 84, 12, 0.1); }},
        {"RedPot",
         [](auto n) {
             return Arpeggio(n, {67, 72, 76, 79}, 0.08, 0.7, Wave::Saw, 0.6);
         }},
        {"puckHit", [](auto n) { return Knock(n, 420, 380, 2500, 0.02); }},
        {"holkHit", [](auto n) { return Knock(n, 140, 90, 600, 0.06); }},
        {"tickend", [](auto n) { return Tick(n, 1600, 2, 0.0); }},
        {"bg", Background},
        {"cool1", [](auto n) { return Fanfare(n, 0); }},
        {"Amazing", [](auto n) { return Fanfare(n, 1); }},
        {"onFire", [](auto n) { return Fanfare(n, 2); }},
        {"Unstoppable", [](auto n) { return Fanfare(n, 3); }},
        {"Legendary", [](auto n) { return Fanfare(n, 4); }},
        {"CarromMaster", [](auto n) { return Fanfare(n, 5); }},
        {"CarromKing", [](auto n) { return Fanfare(n, 6); }},
        {"Invincible", [](auto n) { return Fanfare(n, 7); }},
        {"DevineShot", [](auto n) { return Fanfare(n, 8); }},
        {"RematchTimer", RematchTimer},
    };
    return recipes;
}

}  // namespace

// Renders the clip anew at each call and keeps no copy, so a caller that plays a sound often
// should hold on to the result.
PcmClip SoundSynth::Make(std::string_view soundName) {
    const auto& recipes = Recipes();
    auto it = recipes.find(soundName);
    if (it == recipes.end()) return PcmClip{std::string(soundName), kSampleRate, {}};
    return it->second(soundName);
}

}  // namespace game
