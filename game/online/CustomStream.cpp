/*
 * Converts a player's id to and from four bytes and registers both functions as one custom type.
 */
#include "game/online/CustomStream.h"

#include <algorithm>

namespace game {

std::array<std::uint8_t, 4> CustomStream::memGamePlayer{};
std::mutex CustomStream::lock_;

carrom::protocol::Bytes CustomStream::SerializeGamePlayer(const GamePlayer& player) {
    std::lock_guard<std::mutex> hold(lock_);
    // Unsigned, so that shifting a negative id is well defined: -1 becomes four bytes of 255.
    const auto u = static_cast<std::uint32_t>(player.ID);
    // The shifts run 24, 16, 8, 0, so id 258 is written as 0, 0, 1, 2.
    for (int i = 0; i < 4; ++i) memGamePlayer[static_cast<size_t>(i)] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
    // The result is copied out before the lock is released.
    return carrom::protocol::Bytes(memGamePlayer.begin(), memGamePlayer.end());
}

std::optional<GamePlayer> CustomStream::DeserializeGamePlayer(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != memGamePlayer.size()) return std::nullopt;
    std::lock_guard<std::mutex> hold(lock_);
    std::copy(bytes.begin(), bytes.end(), memGamePlayer.begin());
    std::uint32_t u = 0;
    for (std::uint8_t b : memGamePlayer) u = (u << 8) | b;
    return GamePlayer{static_cast<std::int32_t>(u)};
}

bool CustomStream::Register(carrom::protocol::CustomTypes& types) {
    return types.Register<GamePlayer>(carrom::protocol::kExtGamePlayer, &SerializeGamePlayer, &DeserializeGamePlayer);
}

}  // namespace game
