#pragma once
// Turns on room properties and server time: every device sees the same turn number, start time and
// remaining seconds, and raises the time-end notification itself when the turn runs out.
#include "platform/multiplayer/MultiplayerClient.h"

namespace carrom::mp {

class TurnListener {
  public:
    virtual ~TurnListener() = default;
    virtual void OnTurnBegins(int /*turn*/) {}
    virtual void OnPlayerMove(const Player& /*player*/, int /*turn*/, const Value& /*move*/) {}
    virtual void OnPlayerFinished(const Player& /*player*/, int /*turn*/, const Value& /*move*/) {}
    virtual void OnTurnTimeEnds(int /*turn*/) {}
};

class TurnManager : public MultiplayerCallbacks {
  public:
    static constexpr const char* kTurnKey = "Turn";
    static constexpr const char* kTurnStartKey = "TStart";
    static constexpr int kMoveEvent = 1;
    static constexpr int kFinalMoveEvent = 2;

    explicit TurnManager(MultiplayerClient& client);
    ~TurnManager() override;
    TurnManager(const TurnManager&) = delete;
    TurnManager& operator=(const TurnManager&) = delete;

    float TurnDuration = 20;  // seconds
    TurnListener* Listener = nullptr;

    // Starts the next turn for everyone (any member may call it).
    void BeginTurn();
    void SendMove(const Value& move, bool finished);
    int Turn() const;
    float ElapsedTimeInTurn() const;
    float RemainingSecondsInTurn() const;
    bool IsOver() const { return RemainingSecondsInTurn() <= 0; }
    // Call once per frame; raises OnTurnTimeEnds once when the turn's time has run out.
    void Update();

    void OnRoomPropertiesUpdate(const Properties& changed) override;
    void OnEvent(int code, const Value& data, int sender) override;

  private:
    MultiplayerClient& client_;
    int timeEndedTurn_ = 0;
};

}  // namespace carrom::mp
