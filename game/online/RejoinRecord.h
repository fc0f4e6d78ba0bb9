#pragma once
// What this device remembers of an online match it may come back to after the game died: the
// room ("rejoin_room"), the stake already taken for it ("rejoin_stake") and when the match was
// last seen running here ("rejoin_seen", local ticks). The room keeps a dropped player's place for
// a minute, so a record seen within that minute is worth the question "Return to your match?".
// RejoinHeartbeat, on the match's controller, keeps the time fresh while a match is under way.
#include <string>

#include "engine/Component.h"

namespace game {

class CarromGameManager;

class RejoinRecord {
  public:
    static constexpr const char* kRoomKey = "rejoin_room";
    static constexpr const char* kStakeKey = "rejoin_stake";
    static constexpr const char* kSeenKey = "rejoin_seen";
    // How long the room holds the place (the room manager's player time to live).
    static constexpr double kHeldSeconds = 60;
    // How often a running match refreshes its time: the record is at most this much older than
    // the moment the game died.
    static constexpr double kTouchSeconds = 5;

    // The room of a record whose match was seen running less than kHeldSeconds ago; "" otherwise.
    static std::string FreshRoom();
    // Marks the match as seen running now (stored and flushed).
    static void Touch();
    // Gives the match up for good: the record goes (stored and flushed).
    static void Clear();
};

class RejoinHeartbeat : public engine::Component {
  public:
    CarromGameManager* match = nullptr;
    void Update() override;

  private:
    double next_ = 0;
};

}  // namespace game
