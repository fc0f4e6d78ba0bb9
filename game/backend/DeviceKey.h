#pragma once
// The device's key: a 256-bit secret made on first use and kept in the preference store. Every
// write the game sends for its number carries it, so nobody else can write for that number. It is
// never logged and never shown.
#include <string>

namespace game {

// "Device <64 hex digits>", made and stored on the first call; empty if the system's random source
// could not be read (the request then goes without, and the backend refuses it).
std::string DeviceAuthorization();

}  // namespace game
