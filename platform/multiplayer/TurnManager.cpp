/*
 * Runs turns on two room properties, the turn number and its start in server time, so no device
 * keeps a turn clock of its own. BeginTurn writes both, and the property update comes back as
 * OnTurnBegins. Moves travel as events tagged with the turn number, and Update watches for the
 * time running out.
 */
#include "platform/multiplayer/TurnManager.h"

namespace carrom::mp {

TurnManager::TurnManager(MultiplayerClient& client) : client_(client) {
    client_.AddCallbackTarget(this);
}
TurnManager::~TurnManager() {
    client_.RemoveCallbackTarget(this);
}

int TurnManager::Turn() const {
    const RoomInfo* room = client_.CurrentRoom();
    if (!room) return 0;
    auto it = room->CustomProperties.find(kTurnKey);
    // Zero stands for no turn: no room, no property, or one that is not an integer.
    return it != room->CustomProperties.end() && it->is_number_integer() ? it->get<int>() : 0;
}

float TurnManager::ElapsedTimeInTurn() const {
    const RoomInfo* room = client_.CurrentRoom();
    if (!room) return 0;
    auto it = room->CustomProperties.find(kTurnStartKey);
    if (it == room->CustomProperties.end() || !it->is_number_integer()) return 0;
    return static_cast<float>(client_.ServerTimestamp() - it->get<std::int64_t>()) / 1000.0f;
}

float TurnManager::RemainingSecondsInTurn() const {
    // Before the first turn nothing remains, so IsOver is already true then; Update checks for
    // turn 0 separately.
    if (Turn() == 0) return 0;
    return std::max(0.0f, TurnDuration - ElapsedTimeInTurn());
}

void TurnManager::BeginTurn() {
    // Number and start time go in one call, so that a new turn is not paired with the old start.
    client_.SetRoomProperties(Properties{{kTurnKey, Turn() + 1}, {kTurnStartKey, client_.ServerTimestamp()}});
}

void TurnManager::SendMove(const Value& move, bool finished) {
    const int code = finished ? kFinalMoveEvent : kMoveEvent;
    const Value data = Value::array({Turn(), move});
    client_.RaiseEvent(code, data, true);
    // The mover hears its own move too, as the other devices do.
    OnEvent(code, data, client_.LocalPlayer().ActorNumber);
}

void TurnManager::Update() {
    const int turn = Turn();
    if (turn == 0 || timeEndedTurn_ == turn || RemainingSecondsInTurn() > 0) return;
    // Marked before the listener runs, so a nested Update cannot raise the same turn's end twice.
    timeEndedTurn_ = turn;
    if (Listener) Listener->OnTurnTimeEnds(turn);
}

void TurnManager::OnRoomPropertiesUpdate(const Properties& changed) {
    if (changed.contains(kTurnKey) && Listener) Listener->OnTurnBegins(Turn());
}

void TurnManager::OnEvent(int code, const Value& data, int sender) {
    if ((code != kMoveEvent && code != kFinalMoveEvent) || !data.is_array() || data.size() != 2 || !Listener)
        return;
    // An event whose sender the client cannot find as a player is dropped, since the listener
    // needs a Player.
    const Player* p = client_.GetPlayer(sender);
    if (!p) return;
    const int turn = data[0].is_number_integer() ? data[0].get<int>() : 0;
    if (code == kMoveEvent)
        Listener->OnPlayerMove(*p, turn, data[1]);
    else
        Listener->OnPlayerFinished(*p, turn, data[1]);
}

}  // namespace carrom::mp
