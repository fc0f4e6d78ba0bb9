// Particle bursts, emission rate, lifetime, and trails behind moving objects.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace {

using engine::ParticleSystem;
using engine::TrailRenderer;

class ParticlesTest : public EngineFixture {};

TEST_F(ParticlesTest, BurstLivesItsLifetimeThenTheSystemCanRemoveItself) {
    auto& obj = scene().CreateObject("Sparks");
    auto& ps = obj.AddComponent<ParticleSystem>();  // plays on awake: 30 at time 0
    ps.startLifetime = {0.5f, 0.5f};
    ps.destroyWhenDone = true;
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_TRUE(ps.isPlaying());
    Frames(28);  // 29 frames: still short of 0.5 s of age
    EXPECT_EQ(ps.particleCount(), 30);
    Frames(3);
    EXPECT_EQ(ps.particleCount(), 0);
    Frames(40);  // past the one-second duration: stopped, empty, destroyed
    EXPECT_EQ(scene().Find("Sparks"), nullptr);
}

TEST_F(ParticlesTest, RateEmitsContinuouslyAndLoopsRepeatBursts) {
    auto& ps = scene().CreateObject("Rain").AddComponent<ParticleSystem>();
    ps.Stop(true);
    ps.bursts = {{0.5f, 5}};
    ps.rateOverTime = 20;
    ps.loop = true;
    ps.startLifetime = {100, 100};
    ps.maxParticles = 10000;
    ps.Play();
    for (int i = 0; i < 200; ++i) ps.Simulate(0.01f);  // two one-second cycles
    EXPECT_NEAR(ps.particleCount(), 2 * (20 + 5), 1);
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop();
    ps.Simulate(1);
    EXPECT_NEAR(ps.particleCount(), 50, 1);  // no new ones, the old live on
}

TEST_F(ParticlesTest, EffectsDoNotTouchTheGameRandomStream) {
    engine::Random::InitState(42);
    float a = engine::Random::Range(0.0f, 1.0f);
    engine::Random::InitState(42);
    auto& ps = scene().CreateObject("Confetti").AddComponent<ParticleSystem>();
    ps.Emit(100);
    ps.Simulate(0.1f);
    EXPECT_FLOAT_EQ(engine::Random::Range(0.0f, 1.0f), a);
}

TEST_F(ParticlesTest, TrailFollowsMovementAndFadesAway) {
    auto& obj = scene().CreateObject("Striker");
    auto& trail = obj.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    Frames(10);  // standing still: one point
    EXPECT_EQ(trail.positionCount(), 1);
    for (int i = 0; i < 60; ++i) {
        obj.transform().SetPosition({i * 0.05f, 0, 0});
        Frames(1);
    }
    // About 0.3 s of history at 60 frames a second.
    EXPECT_GE(trail.positionCount(), 17);
    EXPECT_LE(trail.positionCount(), 20);
    trail.emitting = false;
    Frames(20);
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
