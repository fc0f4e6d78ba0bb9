// The browser build's vibration: navigator.vibrate where the browser has it (phones' Chrome and
// Firefox); elsewhere (desktops, iOS Safari) a request does nothing.
#include <emscripten.h>

#include "platform/device/Vibration.h"

namespace platform {
namespace {
class BrowserVibration : public Vibration {
  public:
    void Vibrate(int milliseconds) override {
        if (milliseconds <= 0) return;
        EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
    }
};
}  // namespace

std::unique_ptr<Vibration> Vibration::ForThisBuild() { return std::make_unique<BrowserVibration>(); }

}  // namespace platform
