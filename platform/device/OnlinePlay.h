#pragma once
// Whether this build can reach the relay for online matches. The desktop talks to it over
// ENet (UDP); a browser page cannot send UDP, so the web build says no until it has a
// transport of its own, and the menu explains instead of opening the online scene.
namespace platform {

bool OnlinePlayAvailable();

}  // namespace platform
