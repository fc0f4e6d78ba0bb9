#pragma once

#include <string>
#include <vector>

namespace game {

// A synthesised sound: mono samples in -1..1 at `sampleRate`. The audio back end plays it as is.
struct PcmClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace game
