/*
 * Moves, emits and draws short-lived particles, and draws a ribbon through an object's recent
 * positions. Update runs Simulate, which ages the living particles, removes the expired ones and
 * then calls Emit for due bursts and the continuous rate; Draw derives color and size from each
 * particle's age. Play resets the cycle but leaves living particles alone. The trail works in the
 * same two halves: LateUpdate maintains the points and Draw turns their ages into widths and
 * colors.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

// Each call advances the random stream, even when min equals max, so adding or reordering calls
// changes what a given seed produces.
float ParticleSystem::Range(Vector2 mm) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return mm.x + (mm.y - mm.x) * d(rng_);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Seeding happens once per system, here or in Emit, so a second Play continues the stream and
    // does not repeat the first effect.
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    playing_ = true;
    time_ = 0;
    nextBurst_ = 0;
    rateCarry_ = 0;
    // Simulate walks the bursts with a single index and stops at the first that is not due, so
    // they must be in time order.
    std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    Vector3 origin3 = transform().position();
    Vector2 origin{origin3.x, origin3.y};
    float base = direction + transform().eulerZ();
    // Births beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Centers the cone on base: with base 90 and spread 60 the angles run from 60 to 120
        // degrees.
        float angle = (base + (Range({0, 1}) - 0.5f) * spread) * kDeg2Rad;
        Vector2 dir{std::cos(angle), std::sin(angle)};
        // The square root spreads births evenly over the disc's area. Half the radius encloses a
        // quarter of the area and so receives about a quarter of the particles; a plain random
        // radius would crowd the center.
        float r = radius * std::sqrt(Range({0, 1}));
        float a2 = Range({0, 2 * kPi});
        Particle p;
        p.position = origin + Vector2{std::cos(a2), std::sin(a2)} * r;
        p.velocity = dir * Range(startSpeed);
        p.age = 0;
        // The floor keeps the lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(0.01f, Range(startLifetime));
        p.size = Range(startSize);
        p.spin = Range({0, 360});
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living first, so a particle born this step starts at its origin.
    float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // The exponential factor makes drag independent of the step size: two half steps multiply
        // to the same factor as one whole step.
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    // Expired particles leave before anything is emitted, which frees their places under
    // maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        float end = time_ + dt;
        // The last step may run past duration, so the limit is clamped; a burst timed later than
        // duration does not fire.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(end, duration))
            Emit(bursts[nextBurst_++].count);
        if (rateOverTime > 0) {
            // The fraction is carried between steps. At a rate of 30 and a dt of 1/60, each step
            // adds 0.5, so a particle appears every second step.
            rateCarry_ += rateOverTime * (std::min(end, duration) - time_);
            int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        time_ = end;
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot so that cycles do not drift: with duration 1, a time of 1.02
                // becomes 0.02. The lower bound avoids a zero divisor.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (destroyWhenDone && !isAlive()) GameObject::Destroy(&gameObject());
}

void ParticleSystem::Draw(Renderer& r) {
    if (particles_.empty()) return;
    Renderer::TransformScope space(r, r.WorldSpace());
    for (auto& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        Color c = Color::Lerp(startColor, endColor, t);
        if (c.a <= 0.004f) continue;
        // Interpolates the scale from 1 to endSizeFactor; a factor of 0.5 at half the lifetime
        // gives 0.75 of the birth size.
        float size = p.size * (1 + (endSizeFactor - 1) * t);
        float half = size * 0.5f;
        switch (look) {
            case Look::Circle:
                r.FillCircle(p.position, half, c);
                break;
            case Look::Square: {
                Renderer::TransformScope local(r, r.transform() * Affine2::TRS(p.position, p.spin, {1, 1}));
                r.FillRect(Rect::FromCenter({0, 0}, {size, size}), c);
                break;
            }
            case Look::Spark: {
                // The streak covers 0.05 seconds of travel, so a speed of 2 draws 0.1 units behind
                // the particle.
                Vector2 tail = p.velocity * 0.05f;
                r.DrawLine(p.position - tail, p.position, std::max(half * 0.5f, 0.005f), c, true);
                break;
            }
            case Look::Star: {
                std::vector<Vector2> pts;
                // Ten corners, 36 degrees apart, alternate between the outer and inner radius to
                // form five points.
                for (int k = 0; k < 10; ++k) {
                    float a = (p.spin + k * 36.0f) * kDeg2Rad;
                    float rr = k % 2 == 0 ? half : half * 0.45f;
                    pts.push_back(p.position + Vector2{std::cos(a), std::sin(a)} * rr);
                }
                r.FillPolygon(pts, c);
                break;
            }
        }
    }
}

// ---- TrailRenderer ----

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    // Runs before the emitting check so that an existing trail still fades after emission stops.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    Vector3 p3 = transform().position();
    Vector2 p{p3.x, p3.y};
    if (points_.empty() || Vector2::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Draw(Renderer& r) {
    // A strip needs two points, and the age below is divided by time.
    if (points_.size() < 2 || time <= 0) return;
    double now = Time::time();
    std::vector<Vector2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Points are stored oldest first, so the strip starts at the tail.
    for (auto& p : points_) {
        float t = Clamp01(static_cast<float>((now - p.born) / time));  // 0 newest .. 1 oldest
        pts.push_back(p.position);
        widths.push_back(startWidth + (endWidth - startWidth) * t);
        colors.push_back(Color::Lerp(startColor, endColor, t));
    }
    Renderer::TransformScope space(r, r.WorldSpace());
    r.DrawStrip(pts, widths, colors);
}

}  // namespace engine
