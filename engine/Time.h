#pragma once
// Game time, advanced by the engine loop. deltaTime is the current frame's step (or the fixed
// step while FixedUpdate and physics run); time is seconds since the engine started.

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // physics step

    static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static long frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class Engine;
    friend class Scene;
    static inline float deltaTime_ = 0;
    static inline double time_ = 0;
    static inline double levelLoadTime_ = 0;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
