#pragma once
// Text resources loaded by name (the localization files, scene data): "<dir>/<name>.txt".
//
// Where the game looks, first match wins:
//   1. the directory set by SetDirectory (tests),
//   2. $CARROM_ASSETS (packagers, a second copy of the data),
//   3. <executable dir>/../share/carrom/assets (an installed game: bin/carrom beside share/),
//   4. the source tree's assets/ folder, compiled in (running from any build tree).
// A name is letters, digits, '_' and '-' only, so a name can never leave the folder.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
  public:
    // The text of resource `name`, or nothing when it does not exist or the name is not valid.
    static std::optional<std::string> LoadText(std::string_view name);
    static bool IsValidName(std::string_view name);
    // The folder LoadText reads ("" when none of the places exists).
    static std::string Directory();
    // Overrides the search (empty: back to the normal order).
    static void SetDirectory(const std::string& dir);
};

}  // namespace engine
