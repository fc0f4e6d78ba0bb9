#pragma once
// Whether this build can reach the relay for online matches. The desktop talks to it over
// ENet (UDP), a browser page through the relay's WebSocket door. A build that says no keeps
// the player in the menu with a notice instead of opening the online scene.
namespace platform {

bool OnlinePlayAvailable();

}  // namespace platform
