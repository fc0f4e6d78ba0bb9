// Text resources from the assets folder; SDL tells where the executable lives.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"

#ifndef CARROM_SOURCE_ASSETS_DIR
#define CARROM_SOURCE_ASSETS_DIR ""
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// A static inside a function is built on first use, so the override can be set from any other
// static initializer.
std::string& OverrideDir() {
    static std::string dir;
    return dir;
}

// The ".." steps out of the executable's folder and is then folded away: /opt/game/bin/ gives
// /opt/game/share/carrom/assets.
std::string InstalledDir() {
    char* base = SDL_GetBasePath();  // no video needed; null when unknown
    if (!base) return "";
    fs::path dir = fs::path(base) / ".." / "share" / "carrom" / "assets";
    SDL_free(base);
    return dir.lexically_normal().string();
}

// The error_code overload reports failures as false instead of throwing.
bool IsDir(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir, ec);
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    // Dots and slashes fail the test, so "../x" is rejected at its first character.
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string Resources::Directory() {
    // The override is returned without checking that it exists; the later places must be real
    // directories. The search is repeated at every call.
    if (!OverrideDir().empty()) return OverrideDir();
    if (const char* env = std::getenv("CARROM_ASSETS"); env && IsDir(env)) return env;
    if (std::string installed = InstalledDir(); IsDir(installed)) return installed;
    if (IsDir(CARROM_SOURCE_ASSETS_DIR)) return CARROM_SOURCE_ASSETS_DIR;
    return "";
}

void Resources::SetDirectory(const std::string& dir) {
    OverrideDir() = dir;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsValidName(name)) return std::nullopt;
    std::string dir = Directory();
    if (dir.empty()) return std::nullopt;
    std::ifstream in(fs::path(dir) / (std::string(name) + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, which differs from the nullopt of a missing one.
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
