#pragma once
// Serialises `GamePlayer` for the multiplayer service's custom types. Writer and reader share one
// 4-byte buffer, so each holds its lock for the whole write or read. The match sends no
// `GamePlayer` today; the type is registered so a peer that does is understood.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

#include "game/online/GamePlayer.h"
#include "protocol/CustomTypes.h"

namespace game {

class CustomStream {
  public:
    // False when code 90 is already taken by another type.
    static bool Register(carrom::protocol::CustomTypes& types);

    // 4 bytes, ID big-endian.
    static carrom::protocol::Bytes SerializeGamePlayer(const GamePlayer& player);
    // Exactly 4 bytes, else nothing.
    static std::optional<GamePlayer> DeserializeGamePlayer(std::span<const std::uint8_t> bytes);

  private:
    static std::array<std::uint8_t, 4> memGamePlayer;
    static std::mutex lock_;
};

}  // namespace game
