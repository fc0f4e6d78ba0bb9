#pragma once
// The device's vibration motor. One implementation per build, chosen by platform/CMakeLists.txt:
// VibrationDesktop.cpp (a desktop has no motor: each request is logged and nothing else happens)
// and, in the browser build, VibrationWeb.cpp (the browser's vibration). Tests put a
// VibrationRecorder in its place and read what was asked for.
//
// Vibrate never blocks and never fails: a device without a motor simply does nothing. The
// player's "vibrate" setting is the game's business (game/presentation/Haptics.h), not this one's.
#include <memory>
#include <vector>

namespace platform {

class Vibration {
  public:
    virtual ~Vibration() = default;
    // Vibrates for `milliseconds` (a request of 0 or less is ignored).
    virtual void Vibrate(int milliseconds) = 0;

    // The vibration in use: the build's own unless another was put in its place.
    static Vibration& Device();
    // Puts `vibration` in use; nullptr goes back to the build's own.
    static void Use(std::unique_ptr<Vibration> vibration);
    // The build's own implementation (defined once per build, see above).
    static std::unique_ptr<Vibration> ForThisBuild();
};

// Keeps every request instead of vibrating: what headless tests read.
class VibrationRecorder : public Vibration {
  public:
    void Vibrate(int milliseconds) override;
    const std::vector<int>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }

    // Puts a fresh recorder in use and returns it (valid until the next Use or Install).
    static VibrationRecorder& Install();

  private:
    std::vector<int> requests_;
};

}  // namespace platform
