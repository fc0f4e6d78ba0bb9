/*
 * Builds a wood texture on the CPU, pixel by pixel, from repeatable noise. WoodImage bends evenly
 * spaced rings with Fbm, adds short streaks from ValueNoise and blends two tones by the result.
 * Nothing is stored between calls, so equal sizes and tones give equal pixels.
 */
#include "game/scenes/WoodGrain.h"

#include <algorithm>
#include <cmath>

namespace game::look {

namespace {
// Unsigned arithmetic wraps by definition, so negative lattice coordinates are fine too. Keeping
// 24 bits and dividing by 2^24 gives a value from 0 up to but not including 1.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0x1000000);
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Blends the hashes of the four surrounding lattice points. Using floor rather than a plain cast
// keeps the fraction in 0..1 for negative coordinates.
float ValueNoise(float x, float y, uint32_t seed) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = Smooth(x - xi), fy = Smooth(y - yi);
    float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Four octaves weigh 0.5, 0.25, 0.125 and 0.0625, so the sum stays below 0.9375.
float Fbm(float x, float y, uint32_t seed) {
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 17u);
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

engine::Image WoodImage(int w, int h, const WoodTone& tone) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float u = static_cast<float>(px) / static_cast<float>(w);  // along the grain
            float v = static_cast<float>(py) / static_cast<float>(h);  // across it
            float bend = Fbm(u * 2.2f, v * 3.5f, tone.seed);
            float t = v * tone.rings + bend * tone.figure;
            float ring = 0.5f + 0.5f * std::sin(t * 2 * engine::kPi);
            // The power narrows the dark bands: 0.5 drops to about 0.03, while a peak of 1 stays
            // 1.
            ring = std::pow(ring, 5.0f);  // thin dark late-wood lines on light early wood
            float streak = ValueNoise(u * 60.0f, v * 500.0f, tone.seed + 101u);  // fine pores along the grain
            float k =
                std::clamp(tone.lines * ring + 0.25f * streak + 0.3f * (bend - 0.5f) + 0.1f, 0.0f, 1.0f);
            engine::Color c = engine::Color::Lerp(tone.light, tone.dark, k);
            size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
            img.rgba[i] = Byte(c.r);
            img.rgba[i + 1] = Byte(c.g);
            img.rgba[i + 2] = Byte(c.b);
            img.rgba[i + 3] = 255;
        }
    return img;
}

}  // namespace game::look
