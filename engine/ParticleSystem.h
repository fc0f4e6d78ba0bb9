#pragma once
// Procedural particles in world space (bursts of sparks, coin glitter, confetti). Particles are
// born at the object's position (within `radius`), fly in a cone around `direction`, slow by
// `drag`, fall by `gravity`, and fade from startColor to endColor while their size goes from
// the start size to endSizeFactor of it. To show particles over UI panels give the system a
// sorting order above ui::Canvas::kUiSortingOrder.
//
// Timing: Update advances the simulation by the frame's deltaTime. Playing runs for `duration`
// seconds (emitting bursts at their times and rateOverTime continuously), then stops emitting,
// or starts over when `loop` is set; live particles finish their lives either way. With
// destroyWhenDone the object is destroyed once it has stopped and the last particle has died.
// The system draws from its own random stream (seeded by `seed`), so effects never disturb the
// game's seeded randomness.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    struct Burst {
        float time;
        int count;
    };
    enum class Look { Circle, Square, Spark, Star };

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool destroyWhenDone = false;
    Vector2 startLifetime{0.6f, 1.0f};  // seconds, min..max
    Vector2 startSpeed{1, 3};           // units per second, min..max
    Vector2 startSize{0.05f, 0.12f};    // diameter in world units, min..max
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0);
    float endSizeFactor = 0.5f;
    float gravity = 0;  // units/s² towards -y
    float drag = 0;     // 1/s
    float rateOverTime = 0;
    std::vector<Burst> bursts{{0, 30}};
    float radius = 0;
    float direction = 90;  // degrees
    float spread = 360;    // cone width in degrees
    Look look = Look::Circle;
    int maxParticles = 1000;
    uint32_t seed = 1;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing or with particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by dt seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    void Awake() override;
    void Update() override;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return sortingOrder_; }
    void Draw(Renderer& renderer) override;

  private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, spin;
    };
    float Range(Vector2 minMax);

    std::vector<Particle> particles_;
    std::minstd_rand rng_{1};
    bool seeded_ = false;
    bool playing_ = false;
    float time_ = 0;  // into the current cycle
    size_t nextBurst_ = 0;
    float rateCarry_ = 0;
    int sortingOrder_ = 0;
};

// A fading ribbon behind a moving object (the striker's trail). While emitting, the object's
// position is recorded each frame (LateUpdate) when it has moved at least minVertexDistance;
// points older than `time` seconds drop off. Width and colour go from start (newest) to end
// (oldest).
class TrailRenderer : public Component {
  public:
    float time = 0.3f;
    float startWidth = 0.2f, endWidth = 0;
    Color startColor = Color::white(), endColor = Color::white().WithAlpha(0);
    float minVertexDistance = 0.02f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void LateUpdate() override;
    void OnDisable() override { Clear(); }
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return sortingOrder_; }
    void Draw(Renderer& renderer) override;

  private:
    struct Point {
        Vector2 position;
        double born;
    };
    std::vector<Point> points_;
    int sortingOrder_ = 0;
};

}  // namespace engine
