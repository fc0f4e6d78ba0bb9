#pragma once
// Reads the version published on the app's store listing page when it starts and logs it (the
// menu's update prompt uses the directory's number instead). The page address is a process-wide
// setting (the command line's --store-url); an empty address skips the probe.
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace game {

class PlayStoreVersionChecker : public engine::Component {
  public:
    static void SetStoreUrl(const std::string& url);
    static const std::string& StoreUrl();

    std::string playStoreURL = StoreUrl();

    // "1.2.3" -> 1.2; fewer than two pieces, or pieces that do not read as a number -> 0.
    static float ConvertVersionToFloat(const std::string& versionString);
    // The version text after "Current Version" on a store page, or "" when the page has none.
    static std::string FindVersion(const std::string& page, bool* found);

    void Start() override;

  private:
    engine::Sequence Probe();
};

}  // namespace game
