#pragma once
// The scene's match controller as the striker, slider and pocket components see it. Each match
// controller (offline, online, master strike, tutorial) implements it and registers itself while
// it lives, so the shared striker code needs no knowledge of the later subsystems.
#include <vector>

#include "game/core/GoaledPuck.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}

namespace game {

class StrikerHost {
public:
    virtual ~StrikerHost() = default;

    // The local player may slide and shoot now.
    virtual bool IsPlayerTurn() const = 0;
    virtual bool IsMatchOver() const = 0;
    virtual bool IsChatPannelOpen() const { return false; }
    // The baseline slider may move the striker now (online also needs the striker at rest).
    virtual bool CanSlideStriker() const { return IsPlayerTurn(); }
    // Whether this striker is the one in play (offline both strikers lie on the board, but only
    // the current player's may be aimed).
    virtual bool IsActiveStriker(const engine::GameObject& /*striker*/) const { return true; }
    // The shot has been released (marks the turn as used).
    virtual void FinishTurn() = 0;
    // An object fell into a pocket during the current shot. Hosts that must not record it on this
    // device (online, when it is not this device's turn) ignore it.
    virtual void GoaledColor(const GoaledPuck& puck) = 0;
    // Online: the other device declared the shot at rest and this one waits for the judgement.
    virtual void BeginWaitForOpponent() {}
    // The shot is over and everything rests: judge it (on the shooter's device).
    virtual void RoundComplete() {}
    // Connected to the multiplayer service (online matches).
    virtual bool IsConnected() const { return false; }
    // Bodies of the pieces still in play, for the rest check.
    virtual std::vector<engine::Rigidbody2D*> PieceBodies() const = 0;
    // Online: removes a pocketed piece for every device through the multiplayer service. Offline
    // pieces are the controller's own to destroy, so the default does nothing.
    virtual void DestroyOverNetwork(engine::GameObject& /*piece*/) {}
    // Online: the object of the network view with that id, or null. Offline there are no views.
    virtual engine::GameObject* ObjectOfView(int /*viewId*/) const { return nullptr; }

    static StrikerHost* Current() { return current_; }
    static void SetCurrent(StrikerHost* host) { current_ = host; }
    static void ClearCurrent(StrikerHost* host) {
        if (current_ == host) current_ = nullptr;
    }

private:
    static inline StrikerHost* current_ = nullptr;
};

}  // namespace game
