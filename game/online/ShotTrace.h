#pragma once
// A shot's release on the shooter and its launch on the other device, stamped with this machine's
// monotonic clock and logged when CARROM_SHOT_TRACE is set ("shot released at_us T" / "shot launched
// at_us T"). Two devices run on one machine share that clock, so the bandwidth bench pairs the lines
// into the delay a shot takes to reach the other player, free of any server-clock estimate.
namespace game::ShotTrace {

void Released();
void Launched();

}  // namespace game::ShotTrace
