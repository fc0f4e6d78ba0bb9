/*
 * Hands out one stored key for the Authorization value and makes it on demand: 32 random bytes
 * written as 64 lowercase hex digits.
 */
#include "game/backend/DeviceKey.h"

#include "engine/Log.h"
#include "platform/device/SecureRandom.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

constexpr const char* kPrefKey = "DeviceKey";

bool IsKeyText(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DeviceAuthorization() {
    std::string key = platform::PlayerPrefs::GetString(kPrefKey, "");
    // A missing entry reads as empty text, so first use and a damaged entry both end up here,
    // while a well-formed key is kept as it is.
    if (!IsKeyText(key)) {
        const auto bytes = platform::SecureRandomBytes(32);
        if (bytes.size() != 32) {
            engine::Log::Error("No device key: the system's random source could not be read");
            return {};
        }
        static constexpr char kHex[] = "0123456789abcdef";
        key.clear();
        for (auto b : bytes) {
            // High half first: byte 0x3f becomes "3f".
            key += kHex[b >> 4];
            key += kHex[b & 15];
        }
        platform::PlayerPrefs::SetString(kPrefKey, key);
        platform::PlayerPrefs::Save();
    }
    return "Device " + key;
}

}  // namespace game
