/*
 * Keeps the vibration in use in one owning slot, which Device() fills with the build's own when it
 * finds it empty, at first use or after Use(nullptr).
 */
#include "platform/device/Vibration.h"

namespace platform {
namespace {
std::unique_ptr<Vibration>& Slot() {
    static std::unique_ptr<Vibration> current;
    return current;
}
}  // namespace

Vibration& Vibration::Device() {
    if (!Slot()) Slot() = ForThisBuild();
    return *Slot();
}

void Vibration::Use(std::unique_ptr<Vibration> vibration) { Slot() = std::move(vibration); }

void VibrationRecorder::Vibrate(int milliseconds) {
    if (milliseconds > 0) requests_.push_back(milliseconds);
}

VibrationRecorder& VibrationRecorder::Install() {
    auto recorder = std::make_unique<VibrationRecorder>();
    // Taken before the move, which empties recorder but leaves the object where it is.
    VibrationRecorder& ref = *recorder;
    Use(std::move(recorder));
    return ref;
}

}  // namespace platform
