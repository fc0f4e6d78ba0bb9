// The desktop build's vibration: there is no motor, so a request is only logged.
#include <string>

#include "engine/Log.h"
#include "platform/device/Vibration.h"

namespace platform {
namespace {
class DesktopVibration : public Vibration {
  public:
    void Vibrate(int milliseconds) override {
        if (milliseconds <= 0) return;
        engine::Log::Info("Vibrate " + std::to_string(milliseconds) + " ms (no vibration motor on this device)");
    }
};
}  // namespace

std::unique_ptr<Vibration> Vibration::ForThisBuild() { return std::make_unique<DesktopVibration>(); }

}  // namespace platform
