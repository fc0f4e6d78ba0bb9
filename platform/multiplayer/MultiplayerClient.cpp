/*
 * Runs the game's session with the relay: connecting, matchmaking, room state, remote calls and
 * replicated objects. Calls from the game are encoded into pending_; Service(), which the game
 * must call regularly, gathers the state of owned views, pings, flushes that queue at the send
 * rate and then turns transport events into state changes and callbacks. state_ decides which
 * calls are accepted, and it moves on when HandlePacket() reads the relay's answers.
 * LostConnection() clears the room and link state when the connection ends, so a new Connect() can
 * follow.
 */
#include "platform/multiplayer/MultiplayerClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>

#include "protocol/HostPort.h"

namespace carrom::mp {

using protocol::Header;
using protocol::Op;
using protocol::Target;

// The switch has no default, so the compiler can warn when a new cause gets no name here; the
// return after it covers a value outside the enumerators.
const char* CauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ExceptionOnConnect:
            return "ExceptionOnConnect";
        case DisconnectCause::ClientTimeout:
            return "ClientTimeout";
        case DisconnectCause::DisconnectByClientLogic:
            return "DisconnectByClientLogic";
        case DisconnectCause::DisconnectByServerLogic:
            return "DisconnectByServerLogic";
        case DisconnectCause::InvalidAuthentication:
            return "InvalidAuthentication";
        case DisconnectCause::DisconnectByOperationLimit:
            return "DisconnectByOperationLimit";
        case DisconnectCause::DisconnectByServer:
            return "DisconnectByServer";
        case DisconnectCause::MaxCcuReached:
            return "MaxCcuReached";
    }
    return "None";
}

namespace {

// A monotonic clock, so setting the wall clock does not upset the timers or the measured round
// trips. Its zero point is arbitrary: a reading means something only as a difference, or together
// with serverOffset_, which is measured against the same clock.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Two 64-bit draws, printed as 16 hex digits each, make 32 characters; the 33rd byte of the buffer
// holds the terminator.
std::string RandomUserId() {
    std::random_device rd;
    std::mt19937_64 rng((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    return buf;
}

// These readers take one field from a relay message: a missing key or a value of the wrong type
// gives the fallback, so handlers can use the result without checking it first.
std::string Str(const Value& v, const char* key) {
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Types are not converted: an integer 4 gives 4, while a floating-point 4.0 or the string "4"
// gives the fallback.
std::int64_t Int(const Value& v, const char* key, std::int64_t fallback = 0) {
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}
bool Bool(const Value& v, const char* key, bool fallback = false) {
    auto it = v.find(key);
    return it != v.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
Properties Props(const Value& v, const char* key) {
    auto it = v.find(key);
    return it != v.end() && it->is_object() ? *it : Properties::object();
}
// Null deletes a key: merging {"a": null, "b": 2} into {"a": 1, "c": 3} leaves {"b": 2, "c": 3}.
// Keys that are not named keep their values, so a change need not carry the whole set.
void Merge(Properties& into, const Properties& changes) {
    for (const auto& [k, val] : changes.items()) {
        if (val.is_null())
            into.erase(k);
        else
            into[k] = val;
    }
}

}  // namespace

// An empty clock or a null transport selects the steady clock and the build's own transport. Both
// members are used without a null check from here on.
MultiplayerClient::MultiplayerClient(Clock clock, std::unique_ptr<ClientTransport> transport)
    : UserId(RandomUserId()), clock_(std::move(clock)), transport_(std::move(transport)) {
    if (!clock_) clock_ = SteadyMs;
    if (!transport_) transport_ = MakeClientTransport();
    log_ = [](const std::string& m) { std::fprintf(stderr, "[warning] %s\n", m.c_str()); };
}

// Says goodbye to the relay while the link is up. The targets get no OnDisconnected() from here.
MultiplayerClient::~MultiplayerClient() {
    if (linked_) transport_->CloseNow();
}

// The lower bound keeps the division 1000 / sendRate_ in Service() defined. The upper bound gives
// 1000 / 1000 = 1 ms, the shortest interval that whole milliseconds can tell from none.
void MultiplayerClient::SetSendRate(int perSecond) {
    sendRate_ = std::clamp(perSecond, 1, 1000);
}
void MultiplayerClient::SetSerializationRate(int perSecond) {
    serializationRate_ = std::clamp(perSecond, 1, 1000);
}

// Walks a copy of the list and looks each target up in the live list before calling it. A target
// removed by an earlier callback is therefore skipped, and one added during the round is first
// called in the next.
template <class F>
void MultiplayerClient::Notify(F&& f) {
    // A target may remove itself (or another) while being notified.
    const auto snapshot = targets_;
    for (auto* t : snapshot)
        if (std::find(targets_.begin(), targets_.end(), t) != targets_.end()) f(*t);
}

// Null and duplicates are ignored, so a target is called once per event however often it is added.
// The list holds plain pointers and owns nothing: a target must be removed before it is destroyed.
void MultiplayerClient::AddCallbackTarget(MultiplayerCallbacks* target) {
    if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end())
        targets_.push_back(target);
}
void MultiplayerClient::RemoveCallbackTarget(MultiplayerCallbacks* target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

// Accepted only from Disconnected. The address and state are stored after the transport has
// opened, so a false result leaves the client Disconnected with its earlier values. True means
// that connecting has begun; the outcome arrives through callbacks made by Service().
bool MultiplayerClient::Connect(const std::string& host, std::uint16_t port, const std::string& appId,
                                const std::string& gameVersion) {
    if (state_ != ClientState::Disconnected) return false;
    std::string door = host;
    std::uint16_t doorPort = port;
    transport_->ChooseDoor(door, doorPort);
    if (!OpenTransport(door, doorPort)) return false;
    hostName_ = door;
    port_ = doorPort;
    appId_ = appId;
    gameVersion_ = gameVersion;
    state_ = ClientState::Connecting;
    transportUp_ = false;
    intentionalDisconnect_ = false;
    hopping_ = hopped_ = false;
    // Messages left from an earlier connection must not reach the new one.
    pending_.clear();
    return true;
}

// linked_ is the client's own record of a usable link. It is kept apart from the transport's
// IsOpen(), which can stay true after the connection has closed.
bool MultiplayerClient::OpenTransport(const std::string& host, std::uint16_t port) {
    linked_ = transport_->Open(host, port, peer_, KeepAliveInterval());
    return linked_;
}

// Moves a join in progress to another relay node. The frame for that node is built first and waits
// in hopRequest_, then the link is replaced. hopping_ holds back Flush() and SendPing() until the
// new node's Welcome, when HandlePacket() sends the waiting frame.
void MultiplayerClient::Hop(const Value& redirect) {
    // Each of the other node's doors is named; this client goes to the one its transport speaks to.
    const std::string addr = Str(redirect, transport_->RedirectKey());
    const auto target = protocol::ParseHostPort(addr);
    // hopped_ stays set until the request is settled, so a request follows one redirect at most
    // and two nodes cannot pass a client back and forth.
    if (state_ != ClientState::Joining || hopped_ || !target) {
        Warn("ignoring a redirect to '" + addr + "'");
        return;
    }
    // Whatever was asked (a search, a create that met a match, a join), the other node is asked for
    // the one room it holds a place in.
    Value req{{"name", Str(redirect, "name")}, {"ticket", Str(redirect, "ticket")}, {"redir", true}};
    // The other fields of a request (filter, max, opt) served to choose or make a room; the room
    // is now named, so they stay behind.
    for (const char* k : {"nick", "pprops", "rejoin", "create"})
        if (joinRequest_.contains(k)) req[k] = joinRequest_[k];
    Header h;
    h.op = Op::JoinRoom;
    hopRequest_ = protocol::EncodeFrame(h, protocol::Pack(req));
    // CloseNow() gives no Closed event, so LostConnection() does not run and the game goes on
    // seeing a single Joining state during the move.
    transport_->CloseNow();
    pending_.clear();
    transportUp_ = false;
    hopped_ = true;
    hopping_ = true;
    if (!OpenTransport(target->host, target->port))
        LostConnection(DisconnectCause::ExceptionOnConnect);
}

// OnDisconnected() comes before this returns when the transport is not up yet. Otherwise it comes
// from Service(), once the Closed event arrives, so the game has to keep calling Service() after
// this.
void MultiplayerClient::Disconnect() {
    if (!linked_) return;
    if (!transportUp_) {
        // Still knocking: give up at once so a new Connect can follow.
        transport_->Reset();
        LostConnection(DisconnectCause::DisconnectByClientLogic);
        return;
    }
    intentionalDisconnect_ = true;
    // Calls queued before the disconnect, such as a last remote call, are handed to the transport
    // ahead of the goodbye.
    Flush();
    transport_->CloseAfterQueued();
}

// The relay gets no goodbye, but the targets are told at once, with the same cause as after an
// ordinary Disconnect().
void MultiplayerClient::AbandonConnection() {
    if (!transport_->IsOpen()) return;
    transport_->Drop();
    linked_ = false;
    pending_.clear();
    LostConnection(DisconnectCause::DisconnectByClientLogic);
}

// Brings the client back to Disconnected. The link and room state are reset before the targets are
// told, so an OnDisconnected() handler may call Connect() at once. A caller must not touch
// connection state after this returns, since that handler may already have started a new one.
void MultiplayerClient::LostConnection(DisconnectCause cause) {
    const bool wasInRoom = state_ == ClientState::Joined;
    state_ = ClientState::Disconnected;
    hopping_ = hopped_ = false;
    linked_ = false;
    pending_.clear();
    // OnDestroy handlers run here with state_ already Disconnected but room_ still filled, and
    // before OnDisconnected().
    if (wasInRoom) ClearViews(true);
    room_ = RoomInfo{};
    Notify([&](MultiplayerCallbacks& t) { t.OnDisconnected(cause); });
}

// Puts an encoded frame at the end of pending_; nothing is sent until Flush(). An oversized frame
// is dropped with a warning and the caller is not told, so large payloads must be kept under the
// limit by whoever builds them.
void MultiplayerClient::QueueRaw(std::vector<std::uint8_t> bytes, std::uint8_t channel, bool reliable) {
    // The relay's transport takes nothing larger; sent anyway, it would stall the reliable channel.
    if (bytes.size() > protocol::kMaxMessageBytes) {
        // The first byte of an encoded frame is its op, which lets the warning name the message.
        Warn(std::string("not sending a ") + protocol::OpName(static_cast<protocol::Op>(bytes[0])) + " of " +
             std::to_string(bytes.size()) + " bytes: the relay takes at most " +
             std::to_string(protocol::kMaxMessageBytes));
        return;
    }
    pending_.push_back({std::move(bytes), channel, reliable});
}

void MultiplayerClient::Queue(const Header& h, const Value& payload, std::uint8_t channel, bool reliable) {
    QueueRaw(protocol::EncodeFrame(h, protocol::Pack(payload)), channel, reliable);
}

// While connecting or moving between nodes the queue is left as it is, because the relay has not
// yet answered Hello with Welcome. Otherwise the messages leave in the order they were queued,
// each with its own channel and reliability.
void MultiplayerClient::Flush() {
    if (!linked_ || state_ == ClientState::Connecting || hopping_) return;
    while (!pending_.empty()) {
        auto& o = pending_.front();
        transport_->Send(o.bytes, o.channel, o.reliable);
        pending_.pop_front();
    }
    transport_->Flush();
}

// Serialize() comes before Flush() so that a batch gathered now can leave in the same call. The
// two rates are independent: at a serialization rate of 10 and a send rate of 20, state is
// gathered at most every 100 ms and the queue sent at most every 50 ms. Each timer restarts from
// the current time, so a long frame is not followed by a burst to catch up.
void MultiplayerClient::Service() {
    if (!transport_->IsOpen()) return;
    const std::int64_t now = clock_();
    if (InRoom() && now >= nextSerialize_) {
        nextSerialize_ = now + 1000 / serializationRate_;
        Serialize();
    }
    if (IsConnected() && now >= nextPing_) {
        SendPing();
        // Welcome sets quickPings_ to 3, which gives three short gaps: pings at about 0, 100, 200
        // and 300 ms. The clock estimate settles quickly that way, and KeepAliveInterval() takes
        // over afterwards.
        nextPing_ = now + (quickPings_ > 0 ? 100 : KeepAliveInterval());
        if (quickPings_ > 0) --quickPings_;
    }
    if (now >= nextSend_) {
        nextSend_ = now + 1000 / sendRate_;
        Flush();
    }
    TransportEvent ev;
    // IsOpen() is asked again before each Poll() because a callback run for the last event may
    // have dropped the transport.
    while (transport_->IsOpen() && transport_->Poll(ev)) {
        switch (ev.kind) {
            case TransportEvent::Kind::Connected: {
                transportUp_ = true;
                Header h;
                h.op = Op::Hello;
                Value hello{
                    {"app", appId_}, {"ver", gameVersion_}, {"uid", UserId}, {"nick", local_.NickName}};
                // Sent straight to the transport: Flush() holds the queue until Welcome, so a
                // queued Hello would wait for the very answer it is meant to bring.
                transport_->Send(protocol::EncodeFrame(h, protocol::Pack(hello)), protocol::kReliableChannel, true);
                break;
            }
            case TransportEvent::Kind::Received:
                HandlePacket(ev.bytes);
                break;
            case TransportEvent::Kind::Closed: {
                // The order of the tests decides the cause. A link that never came up is
                // ExceptionOnConnect whatever the code says, then comes the game's own
                // Disconnect(), and only then the relay's code. Hop() clears transportUp_, so
                // failing to reach the second node also counts as ExceptionOnConnect.
                DisconnectCause cause = DisconnectCause::ClientTimeout;
                if (!transportUp_)
                    cause = DisconnectCause::ExceptionOnConnect;
                else if (intentionalDisconnect_)
                    cause = DisconnectCause::DisconnectByClientLogic;
                else
                    switch (static_cast<protocol::DisconnectCode>(ev.code)) {
                        case protocol::DisconnectCode::Timeout:
                            cause = DisconnectCause::ClientTimeout;
                            break;
                        case protocol::DisconnectCode::ApplicationNotAllowed:
                            cause = DisconnectCause::InvalidAuthentication;
                            break;
                        case protocol::DisconnectCode::Abuse:
                            cause = DisconnectCause::DisconnectByOperationLimit;
                            break;
                        case protocol::DisconnectCode::ServerShutdown:
                            cause = DisconnectCause::DisconnectByServer;
                            break;
                        case protocol::DisconnectCode::TooManyConnections:
                            cause = DisconnectCause::MaxCcuReached;
                            break;
                        default:
                            cause = DisconnectCause::DisconnectByServerLogic;
                            break;
                    }
                LostConnection(cause);
                // The loop ends here because OnDisconnected() may already have called Connect();
                // the new connection's events wait for the next Service().
                return;
            }
        }
    }
}

// The frame carries the local send time and the Pong handler reads it back from the answer, so no
// list of pings in flight is needed.
void MultiplayerClient::SendPing() {
    Header h;
    h.op = Op::Ping;
    // Pings skip the send-rate queue so the round trip measures the network, not our batching.
    const auto frame = protocol::EncodeFrame(h, protocol::Pack(Value{{"t", clock_()}}));
    if (!linked_ || state_ == ClientState::Connecting || hopping_) return;
    transport_->Send(frame, protocol::kReliableChannel, true);
}

// The states Joining, Joined and Leaving are refused as well, which keeps matchmaking to one
// request at a time.
bool MultiplayerClient::ReadyForMatchmaking(const char* what) {
    if (state_ == ClientState::ConnectedToMaster) return true;
    Warn(std::string(what) + " needs a connection outside a room");
    return false;
}

Value MultiplayerClient::JoinPayload() const {
    return Value{{"nick", local_.NickName}, {"pprops", local_.CustomProperties}};
}

Value MultiplayerClient::OptionsPayload(const RoomOptions& o) const {
    return Value{{"vis", o.IsVisible},
                 {"open", o.IsOpen},
                 {"max", o.MaxPlayers},
                 {"props", o.CustomRoomProperties},
                 {"lobby", o.CustomRoomPropertiesForLobby},
                 {"ettl", o.EmptyRoomTtl},
                 {"pttl", o.PlayerTtl}};
}

// Common end of the create and join calls. joinRequest_ keeps the request so that Hop() can
// rebuild it for another node, and joinOp_ remembers what the game asked for, so a failure after a
// hop reaches the right callback. The state turns to Joining at once, so a second matchmaking call
// in the same frame is refused. True does not mean joined.
bool MultiplayerClient::SendJoin(Op op, Value request, bool creating) {
    Header h;
    h.op = op;
    // Must come before the move into joinRequest_ below, which takes the contents of request.
    Queue(h, request);
    state_ = ClientState::Joining;
    creating_ = creating;
    joinOp_ = op;
    joinRequest_ = std::move(request);
    hopped_ = false;
    return true;
}

bool MultiplayerClient::JoinRandomRoom(const Properties& filter, int expectedMaxPlayers) {
    if (!ReadyForMatchmaking("JoinRandomRoom")) return false;
    Value v = JoinPayload();
    // A filter that is not an object, such as a default null value, becomes an empty object, so
    // the relay gets a map in either case.
    v["filter"] = filter.is_object() ? filter : Properties::object();
    v["max"] = expectedMaxPlayers;
    return SendJoin(Op::JoinRandom, std::move(v), false);
}

bool MultiplayerClient::CreateRoom(const std::string& roomName, const RoomOptions& options) {
    if (!ReadyForMatchmaking("CreateRoom")) return false;
    Value v = JoinPayload();
    v["name"] = roomName;
    v["opt"] = OptionsPayload(options);
    return SendJoin(Op::CreateRoom, std::move(v), true);
}

bool MultiplayerClient::JoinRoom(const std::string& roomName) {
    if (!ReadyForMatchmaking("JoinRoom")) return false;
    Value v = JoinPayload();
    v["name"] = roomName;
    return SendJoin(Op::JoinRoom, std::move(v), false);
}

// Travels as a JoinRoom message with the options added under "create", so a failure arrives as
// OnJoinRoomFailed() and not as OnCreateRoomFailed().
bool MultiplayerClient::JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options) {
    if (!ReadyForMatchmaking("JoinOrCreateRoom")) return false;
    Value v = JoinPayload();
    v["name"] = roomName;
    v["create"] = OptionsPayload(options);
    return SendJoin(Op::JoinRoom, std::move(v), false);
}

bool MultiplayerClient::RejoinRoom(const std::string& roomName) {
    if (!ReadyForMatchmaking("RejoinRoom")) return false;
    Value v = JoinPayload();
    v["name"] = roomName;
    v["rejoin"] = true;
    return SendJoin(Op::JoinRoom, std::move(v), false);
}

// When already connected outside a room, this rejoins at once. From Disconnected it connects first
// and leaves the rejoin to the Welcome handler; other states are refused. It needs the names kept
// from an earlier join and Connect(), so it returns false before the first room.
bool MultiplayerClient::ReconnectAndRejoin() {
    if (lastRoom_.empty() || appId_.empty()) return false;
    if (state_ == ClientState::ConnectedToMaster) return RejoinRoom(lastRoom_);
    if (state_ != ClientState::Disconnected) return false;
    if (!Connect(hostName_, port_, appId_, gameVersion_)) return false;
    // Set after Connect() has succeeded, so a transport that cannot open leaves no rejoin waiting.
    rejoinAfterConnect_ = true;
    return true;
}

// Only queues the request and marks the state as Leaving. The views and room_ stay until the
// relay's LeftRoom arrives, and the callbacks come then.
bool MultiplayerClient::LeaveRoom(bool becomeInactive) {
    if (state_ != ClientState::Joined && state_ != ClientState::Joining) return false;
    Header h;
    h.op = Op::LeaveRoom;
    Queue(h, Value{{"inactive", becomeInactive}});
    state_ = ClientState::Leaving;
    return true;
}

// In a room the result is the entry in room_.Players, also for the local player; outside one, only
// the local player can be found. The pointer leads into the client's own data, so do not keep it
// across Service(), which may erase the player.
const Player* MultiplayerClient::GetPlayer(int actorNumber) const {
    if (!InRoom()) return actorNumber == local_.ActorNumber ? &local_ : nullptr;
    auto it = room_.Players.find(actorNumber);
    return it == room_.Players.end() ? nullptr : &it->second;
}

const Player* MultiplayerClient::MasterClient() const {
    return InRoom() ? GetPlayer(room_.MasterClientId) : nullptr;
}

// Inactive players are left out here, though they keep their entry in room_.Players and
// GetPlayer() still finds them.
std::vector<const Player*> MultiplayerClient::PlayerList() const {
    std::vector<const Player*> out;
    for (const auto& [_, p] : room_.Players)
        if (!p.IsInactive) out.push_back(&p);
    return out;
}

std::vector<const Player*> MultiplayerClient::PlayerListOthers() const {
    std::vector<const Player*> out;
    for (const auto* p : PlayerList())
        if (!p->IsLocal) out.push_back(p);
    return out;
}

// Changes the local name only. The relay learns it from the next Hello, create or join, so a
// change made inside a room sends nothing.
void MultiplayerClient::SetNickName(const std::string& nick) {
    local_.NickName = nick;
}

// Nothing changes locally here. room_.CustomProperties is updated when a PropertiesChanged message
// arrives, so reading a property straight after setting it gives the old value.
bool MultiplayerClient::SetRoomProperties(const Properties& props) {
    if (!InRoom() || !props.is_object()) return false;
    Header h;
    h.op = Op::SetProperties;
    h.target = Target::All;
    Queue(h, Value{{"props", props}});
    return true;
}

// Outside a room the change is merged at once and null deletes a key. Inside one, local_ waits for
// the PropertiesChanged message for this actor, as SetRoomProperties() does for the room.
bool MultiplayerClient::SetPlayerProperties(const Properties& props) {
    if (!props.is_object()) return false;
    if (!InRoom()) {
        // Kept here and sent with the next create or join.
        Merge(local_.CustomProperties, props);
        return true;
    }
    Header h;
    h.op = Op::SetProperties;
    h.target = Target::Player;
    h.targetActor = local_.ActorNumber;
    Queue(h, Value{{"props", props}});
    return true;
}

// The flag travels beside an empty props map, so no custom property is touched. room_.IsOpen keeps
// its old value until PropertiesChanged arrives.
bool MultiplayerClient::SetRoomOpen(bool open) {
    if (!InRoom()) return false;
    Header h;
    h.op = Op::SetProperties;
    h.target = Target::All;
    Queue(h, Value{{"props", Properties::object()}, {"open", open}});
    return true;
}

bool MultiplayerClient::SetRoomVisible(bool visible) {
    if (!InRoom()) return false;
    Header h;
    h.op = Op::SetProperties;
    h.target = Target::All;
    Queue(h, Value{{"props", Properties::object()}, {"vis", visible}});
    return true;
}

// Calls a handler directly, with this actor as sender and the current server time, just as
// HandleRpc() passes on the sender and time of a remote call. A handler can therefore treat both
// alike. It runs to its end before this returns.
void MultiplayerClient::InvokeLocal(NetworkView& view, const std::string& method, const Args& args) {
    auto it = view.rpcs_.find(method);
    if (it == view.rpcs_.end()) {
        Warn("no method " + method + " on view " + std::to_string(view.ViewID()) + "; call dropped");
        return;
    }
    it->second(args, RpcInfo{local_.ActorNumber, ServerTimestamp()});
}

// Sends a call to a group, runs it here, or both. An unknown view drops the call for everybody,
// since nothing is queued before the view is found.
void MultiplayerClient::Rpc(int viewId, const std::string& method, RpcTarget target, Args args) {
    NetworkView* view = View(viewId);
    if (!view) {
        Warn("remote call " + method + " for unknown view " + std::to_string(viewId) + "; dropped");
        return;
    }
    const bool inRoom = InRoom();
    // For MasterClient, the master runs the call here and sends nothing, while another player
    // sends it and does not run it. All does both in a room. Outside a room there is no one to
    // send to: All and MasterClient run here, and other targets do nothing.
    const bool runHere =
        target == RpcTarget::All || (target == RpcTarget::MasterClient && (!inRoom || IsMasterClient()));
    const bool send = inRoom && (target != RpcTarget::MasterClient || !IsMasterClient());
    Value payload{{"m", method}, {"a", Value(args)}, {"ts", ServerTimestamp()}};
    if (send) {
        Header h;
        h.op = Op::Rpc;
        h.viewId = viewId;
        // All goes out as Others, because the sender runs its own copy below and must not get the
        // call a second time.
        h.target = target == RpcTarget::MasterClient ? Target::MasterClient : Target::Others;
        Queue(h, payload);
    }
    // Run after queuing so a call that the handler makes in turn is sent after this one.
    if (runHere) InvokeLocal(*view, method, args);
}

// Outside a room the call runs here whatever actorNumber is, so game code can work offline with
// the same calls.
void MultiplayerClient::Rpc(int viewId, const std::string& method, int actorNumber, Args args) {
    NetworkView* view = View(viewId);
    if (!view) {
        Warn("remote call " + method + " for unknown view " + std::to_string(viewId) + "; dropped");
        return;
    }
    if (actorNumber == local_.ActorNumber || !InRoom()) {
        InvokeLocal(*view, method, args);
        return;
    }
    Header h;
    h.op = Op::Rpc;
    h.viewId = viewId;
    h.target = Target::Player;
    h.targetActor = actorNumber;
    Queue(h, Value{{"m", method}, {"a", Value(args)}, {"ts", ServerTimestamp()}});
}

// Goes to the other players only. Events use their own channel, and over ENet order is kept within
// a channel, so an event may arrive before or after a remote call that was queued ahead of it.
bool MultiplayerClient::RaiseEvent(int code, const Value& data, bool reliable) {
    if (!InRoom()) return false;
    Header h;
    h.op = Op::RaiseEvent;
    h.target = Target::Others;
    Queue(h, Value{{"c", code}, {"d", data}}, protocol::kEventChannel, reliable);
    return true;
}

// Picks a free id without asking the relay; separate ranges keep players from choosing the same
// one, and ids below 1000 are left to scene views. Returns 0 when all 999 are taken.
int MultiplayerClient::NextViewId() {
    // Ids live in the actor's own range: actor * 1000 + 1..999.
    for (int i = 0; i < 999; ++i) {
        // Runs through 1..999 and starts over: for actor 3, counter 999 becomes 999 % 999 + 1 = 1,
        // which gives id 3001.
        viewCounter_ = viewCounter_ % 999 + 1;
        const int id = local_.ActorNumber * 1000 + viewCounter_;
        if (!views_.count(id)) return id;
    }
    return 0;
}

// The view is registered and its message queued before OnInstantiate runs, so remote calls the
// handler makes find the view and leave after the message that creates it. The client owns the
// view, and the returned pointer is good until the view is removed.
NetworkView* MultiplayerClient::Instantiate(const std::string& templateName, const Vector3& position,
                                            const Quaternion& rotation, const Value& data) {
    if (!InRoom()) {
        Warn("Instantiate of " + templateName + " outside a room");
        return nullptr;
    }
    const int id = NextViewId();
    if (id == 0) {
        Warn("no free view id for " + templateName);
        return nullptr;
    }
    auto view = std::make_unique<NetworkView>(*this, id, local_.ActorNumber, templateName);
    NetworkView* v = view.get();
    views_[id] = std::move(view);
    Header h;
    h.op = Op::Instantiate;
    h.viewId = id;
    Queue(h, Value{{"tpl", templateName},
                   {"pos", protocol::ToValue(position)},
                   {"rot", protocol::ToValue(rotation)},
                   {"data", data.is_array() ? data : Value::array()}});
    if (OnInstantiate)
        OnInstantiate(*v, InstantiateInfo{templateName, position, rotation, data, local_.ActorNumber});
    return v;
}

// The view goes away here at once, without waiting for the relay. An unknown id does nothing, so
// destroying the same object twice sends one message.
void MultiplayerClient::Destroy(int viewId) {
    NetworkView* view = View(viewId);
    if (!view) return;
    if (InRoom()) {
        if (!view->IsMine() && !IsMasterClient()) {
            Warn("only the owner or the master client destroys view " + std::to_string(viewId));
            return;
        }
        Header h;
        h.op = Op::Destroy;
        h.viewId = viewId;
        Queue(h, Value::object());
    }
    RemoveView(viewId, true);
}

// Looks among instantiated views first, then scene views. NextViewId() gives ids from 1001 up and
// scene views use 1..999, so the two do not compete for an id. Null means unknown, and callers
// have to check for it.
NetworkView* MultiplayerClient::View(int viewId) {
    if (auto it = views_.find(viewId); it != views_.end()) return it->second.get();
    auto it = sceneViews_.find(viewId);
    return it == sceneViews_.end() ? nullptr : it->second.get();
}

// Asking again for the same id returns the existing view with the handlers already registered on
// it. A new one starts with owner 0, while players are stored only under numbers above 0, so no
// player in the room owns it at first.
NetworkView* MultiplayerClient::AddSceneView(int viewId) {
    if (viewId <= 0 || viewId >= 1000) {
        Warn("scene view id " + std::to_string(viewId) + " outside 1..999");
        return nullptr;
    }
    auto& slot = sceneViews_[viewId];
    if (!slot) slot = std::make_unique<NetworkView>(*this, viewId, 0, std::string());
    return slot.get();
}

void MultiplayerClient::RemoveSceneView(int viewId) {
    sceneViews_.erase(viewId);
}

MultiplayerClient::Traffic MultiplayerClient::TrafficTotals() const {
    const TransportTraffic w = transport_->Totals();
    return Traffic{w.sentBytes, w.receivedBytes};
}

// Lists instantiated views only; scene views are not included. The pointers stay owned by the
// client.
std::vector<NetworkView*> MultiplayerClient::Views() {
    std::vector<NetworkView*> out;
    for (auto& [_, v] : views_) out.push_back(v.get());
    return out;
}

// When the local change is made at once, OnOwnershipTransferred() runs before this returns. A
// later OwnershipChanged naming the same owner finds nothing to change in SetOwner(), so the
// callback is not repeated.
void MultiplayerClient::TransferOwnership(int viewId, int actorNumber) {
    NetworkView* view = View(viewId);
    if (!view || !InRoom() || view->OwnerActorNr() == actorNumber) return;
    Header h;
    h.op = Op::TransferOwnership;
    h.viewId = viewId;
    h.targetActor = actorNumber;
    Queue(h, Value::object());
    // The relay accepts it from the owner or the master client; act at once then, so no stale state is sent.
    if (view->IsMine() || IsMasterClient()) SetOwner(*view, actorNumber);
}

// Hands over several views in one message. Unknown views and those the actor already owns are left
// out: of 3001 and 3002, with 3002 already theirs, only 3001 is sent. If nothing is left, no
// message goes out.
void MultiplayerClient::TransferOwnership(const std::vector<int>& viewIds, int actorNumber) {
    if (!InRoom()) return;
    Value ids = Value::array();
    std::vector<NetworkView*> now;
    for (int id : viewIds) {
        NetworkView* view = View(id);
        if (!view || view->OwnerActorNr() == actorNumber) continue;
        ids.push_back(id);
        if (view->IsMine() || IsMasterClient()) now.push_back(view);
    }
    if (ids.empty()) return;
    Header h;
    h.op = Op::TransferOwnership;
    h.targetActor = actorNumber;
    // Queued before the owners change below, so anything a callback queues in turn follows the
    // hand-over.
    Queue(h, Value{{"v", ids}});
    for (NetworkView* view : now) SetOwner(*view, actorNumber);
}

// Both local transfers and the relay's OwnershipChanged pass through here. An unchanged owner
// returns early, which keeps the callback to one per real change.
void MultiplayerClient::SetOwner(NetworkView& view, int owner) {
    if (view.owner_ == owner) return;
    const int previous = view.owner_;
    view.owner_ = owner;
    // Ticks are counted by the sending device. Were the old owner's tick 500 kept, HandleState()
    // would drop the new owner's updates until its count passed 500.
    view.tickIn_ = 0;
    view.restSent_ = true;
    view.lastSent_ = Value();
    if (view.IsMine()) {
        // The state this device takes over is the one the old owner gave everyone (its last word on
        // the object came before the hand-over): it goes out again only when it changes.
        StateWriter w(clock_());
        for (ObservedState* s : view.observed_) s->WriteState(w);
        view.lastSent_ = w.Values();
    }
    Notify([&](MultiplayerCallbacks& t) { t.OnOwnershipTransferred(view, previous); });
}

// The view leaves views_ before OnDestroy runs, so the handler cannot find it by id or remove it a
// second time, yet still gets a live object. It is freed when this returns, so the handler must
// not keep a pointer to it.
void MultiplayerClient::RemoveView(int viewId, bool notify) {
    auto it = views_.find(viewId);
    if (it == views_.end()) return;
    auto view = std::move(it->second);
    views_.erase(it);
    if (notify && OnDestroy) OnDestroy(*view);
}

void MultiplayerClient::ClearViews(bool notify) {
    // The map is emptied before the handlers run, so a handler may create or remove views without
    // disturbing the loop below. clear() is needed because a moved-from map is not guaranteed to
    // be empty. Scene views are not affected.
    auto old = std::move(views_);
    views_.clear();
    if (notify && OnDestroy)
        for (auto& [_, v] : old) OnDestroy(*v);
}

// In a room the master client takes the others along; another player loads the level on this
// device alone. The message is queued before OnLevelLoad runs, so objects the handler instantiates
// reach the other players after the level change, which would otherwise clear them.
void MultiplayerClient::LoadLevel(const std::string& level) {
    if (InRoom() && IsMasterClient()) {
        Header h;
        h.op = Op::LoadLevel;
        Queue(h, Value{{"level", level}});
    }
    ClearViews(false);  // the level load destroys the objects with their scene
    level_ = level;
    if (OnLevelLoad) OnLevelLoad(level);
}

// IsLocal is found by comparing with local_.ActorNumber, so HandleJoined() has to store that
// number before it reads the list. A missing number gives 0, which the callers reject.
Player MultiplayerClient::ReadPlayer(const Value& v) const {
    Player p;
    p.ActorNumber = static_cast<int>(Int(v, "a"));
    p.NickName = Str(v, "n");
    p.CustomProperties = Props(v, "p");
    p.IsInactive = Bool(v, "i");
    p.IsLocal = p.ActorNumber == local_.ActorNumber;
    return p;
}

// Replaces whatever was known with the relay's full picture of the room. The old views go first,
// and the targets are told last, when players, properties and level can all be read.
void MultiplayerClient::HandleJoined(const Value& v) {
    hopped_ = false;
    ClearViews(true);
    state_ = ClientState::Joined;
    room_ = RoomInfo{};
    room_.Name = Str(v, "name");
    room_.IsOpen = Bool(v, "open", true);
    room_.IsVisible = Bool(v, "vis", true);
    room_.MaxPlayers = static_cast<int>(Int(v, "max"));
    room_.PlayerTtl = static_cast<int>(Int(v, "pttl"));
    room_.EmptyRoomTtl = static_cast<int>(Int(v, "ettl"));
    room_.CustomProperties = Props(v, "props");
    room_.MasterClientId = static_cast<int>(Int(v, "master"));
    local_.ActorNumber = static_cast<int>(Int(v, "actor"));
    if (auto it = v.find("players"); it != v.end() && it->is_array())
        for (const auto& pv : *it) {
            Player p = ReadPlayer(pv);
            if (p.ActorNumber > 0) room_.Players[p.ActorNumber] = p;
        }
    for (auto& [n, p] : room_.Players) p.IsMasterClient = n == room_.MasterClientId;
    // local_ takes over the relay's entry, so its name and properties match what the other players
    // see. If the list lacks this actor, the values already held are kept.
    local_ = room_.Players.count(local_.ActorNumber) ? room_.Players[local_.ActorNumber] : local_;
    local_.IsLocal = true;
    lastRoom_ = room_.Name;
    // Counting starts again from 1. After a rejoin the relay may send back this actor's own
    // objects, and NextViewId() skips the ids they hold.
    viewCounter_ = 0;
    // A create can also end in a room that already existed, so having asked for one is not enough:
    // this player must be alone in it, and the answer must not be a rejoin.
    const bool created = creating_ && room_.PlayerCount() == 1 && !Bool(v, "rejoin");
    creating_ = false;
    const std::string level = Str(v, "level");
    // The level is loaded before OnJoinedRoom(), so handlers there can already work in the right
    // scene. A level that is already current is not loaded again.
    if (AutomaticallySyncScene && !level.empty() && level != level_) {
        level_ = level;
        if (OnLevelLoad) OnLevelLoad(level);
    }
    if (created) Notify([](MultiplayerCallbacks& t) { t.OnCreatedRoom(); });
    Notify([](MultiplayerCallbacks& t) { t.OnJoinedRoom(); });
}

void MultiplayerClient::HandleInstantiate(const protocol::Frame& f, const Value& v) {
    const int id = f.header.viewId;
    if (views_.count(id)) return;  // our own object echoed back after a rejoin is already here
    InstantiateInfo info;
    info.TemplateName = Str(v, "tpl");
    // A missing or malformed position or rotation falls back to the default value, so the object
    // still appears.
    info.Position = v.contains("pos") ? protocol::AsVector3(v["pos"]).value_or(Vector3{}) : Vector3{};
    info.Rotation =
        v.contains("rot") ? protocol::AsQuaternion(v["rot"]).value_or(Quaternion{}) : Quaternion{};
    info.Data = v.contains("data") && v["data"].is_array() ? v["data"] : Value::array();
    info.Creator = f.header.sender;
    auto view = std::make_unique<NetworkView>(*this, id, f.header.sender, info.TemplateName);
    NetworkView* ptr = view.get();
    views_[id] = std::move(view);
    if (OnInstantiate) OnInstantiate(*ptr, info);
}

// Runs in arrival order, inside Service(). Arguments that are not an array become an empty list,
// so a handler must check how many it got before reading them.
void MultiplayerClient::HandleRpc(const protocol::Frame& f, const Value& v) {
    const std::string method = Str(v, "m");
    NetworkView* view = View(f.header.viewId);
    if (!view) {
        Warn("remote call " + method + " for unknown view " + std::to_string(f.header.viewId) + "; dropped");
        return;
    }
    auto it = view->rpcs_.find(method);
    if (it == view->rpcs_.end()) {
        Warn("no method " + method + " on view " + std::to_string(f.header.viewId) + "; call dropped");
        return;
    }
    Args args;
    if (auto a = v.find("a"); a != v.end() && a->is_array()) args.assign(a->begin(), a->end());
    it->second(args, RpcInfo{f.header.sender, Int(v, "ts")});
}

// Reads the batches that Serialize() writes: a 4-byte view id, a 2-byte length with the high byte
// first, then that many bytes. Length bytes 1 and 44 mean 1 * 256 + 44 = 300, so that record takes
// 306 bytes in all.
void MultiplayerClient::HandleState(const protocol::Frame& f) {
    const auto body = f.payload;
    std::size_t pos = 0;
    while (body.size() - pos >= 6) {
        const int id = protocol::GetInt32(&body[pos]);
        const std::size_t len = (std::size_t{body[pos + 4]} << 8) | body[pos + 5];
        // A length that runs past the end stops the batch, since the start of the next record is
        // then unknown. Records before it have already been applied.
        if (body.size() - pos - 6 < len) return;
        auto record = body.subspan(pos + 6, len);
        // Moves on before the record is judged, so the checks below can skip one record and still
        // find the next.
        pos += 6 + len;
        NetworkView* view = View(id);
        // State counts only when it comes from the view's current owner. This drops late packets
        // from a former owner, and a view this device owns is not overwritten.
        if (!view || view->owner_ != f.header.sender || view->IsMine()) continue;
        auto v = protocol::Unpack(record);
        if (!v || !v->is_array() || v->size() != 3 || !(*v)[0].is_number_unsigned()) continue;
        const auto tick = (*v)[0].get<std::uint32_t>();
        // Unreliable state can arrive late; never step back to an older tick.
        if (tick <= view->tickIn_) continue;
        view->tickIn_ = tick;
        const std::int64_t sent =
            (*v)[1].is_number_integer() ? (*v)[1].get<std::int64_t>() : ServerTimestamp();
        // The age of the state in seconds: sent at 10000 and read at 10050 gives 0.05. Each device
        // estimates the server clock itself, so a stamp may lie slightly ahead; 10060 would give
        // -0.01 and is raised to 0.
        StateInfo info{f.header.sender,
                       std::max<double>(0, static_cast<double>(ServerTimestamp() - sent) / 1000.0)};
        StateReader reader((*v)[2]);
        for (ObservedState* s : view->observed_) s->ReadState(reader, info);
    }
}

void MultiplayerClient::Serialize() {
    // One batch per tick for all owned views; only views whose state changed are sent, and a view that
    // stops changing sends its final state once more reliably so a lost packet cannot leave it stale
    // (or only that reliable state, when its observers say it is at rest). A held view waits.
    std::vector<std::uint8_t> unreliable, reliable;
    // Writes the record head that HandleState() reads, so the two must change together.
    auto append = [](std::vector<std::uint8_t>& batch, int id, const protocol::Bytes& rec) {
        std::uint8_t head[6];
        protocol::PutInt32(head, id);
        head[4] = static_cast<std::uint8_t>(rec.size() >> 8);
        head[5] = static_cast<std::uint8_t>(rec.size());
        batch.insert(batch.end(), head, head + 6);
        batch.insert(batch.end(), rec.begin(), rec.end());
    };
    for (auto& [id, view] : views_) {
        if (!view->IsMine() || view->observed_.empty()) continue;
        StateWriter w(clock_());
        for (ObservedState* s : view->observed_) s->WriteState(w);
        // lastSent_ is left alone for a held view, so the waiting change still counts as new on a
        // later tick.
        if (w.Held()) continue;
        const bool changed = w.Values() != view->lastSent_;
        if (!changed && view->restSent_) continue;
        auto rec = protocol::Pack(Value::array({++view->tickOut_, ServerTimestamp(), w.Values()}));
        // The length field has two bytes, so a record above 65535 bytes cannot be described and is
        // left out.
        if (rec.size() > 0xffff) continue;
        // Traced for one change from A to B: the first pass sees a change, sends B unreliably and
        // clears restSent_. The second sees B again, sends it reliably and sets restSent_. The
        // third finds nothing to do. When the observers ask for reliable sending, the first pass
        // already counts as final.
        const bool final = !changed || w.Reliable();
        append(final ? reliable : unreliable, id, rec);
        view->restSent_ = final;
        view->lastSent_ = w.Values();
    }
    auto send = [&](std::vector<std::uint8_t>& batch, bool rel) {
        if (batch.empty()) return;
        Header h;
        h.op = Op::State;
        QueueRaw(protocol::EncodeFrame(h, batch), protocol::kStateChannel, rel);
    };
    send(unreliable, false);
    send(reliable, true);
}

// State frames leave first, because their payload is a binary batch and not a map. Other payloads
// must unpack to an object, and an empty payload counts as an empty one. The first switch then
// handles session messages in any state, and the second handles those that need a room.
void MultiplayerClient::HandlePacket(std::span<const std::uint8_t> bytes) {
    std::string error;
    auto frame = protocol::DecodeFrame(bytes, &error);
    if (!frame) {
        Warn("bad message from the relay: " + error);
        return;
    }
    const protocol::Frame& f = *frame;
    if (f.header.op == Op::State) {
        if (InRoom()) HandleState(f);
        return;
    }
    Value v = Value::object();
    if (!f.payload.empty()) {
        auto decoded = protocol::Unpack(f.payload, &error);
        if (!decoded || !decoded->is_object()) {
            Warn(std::string("bad ") + protocol::OpName(f.header.op) + " payload from the relay: " + error);
            return;
        }
        v = std::move(*decoded);
    }
    switch (f.header.op) {
        case Op::Welcome: {
            // A first estimate that ignores travel time: server time 90000 at local time 5000
            // gives 85000. The pongs refine it.
            serverOffset_ = Int(v, "time") - clock_();
            // Older samples may have been measured against another node's clock, so they are
            // dropped. Setting nextPing_ to 0 makes the first new ping due at the next Service().
            pingSamples_.clear();
            bestRtt_ = -1;
            quickPings_ = 3;
            nextPing_ = 0;
            if (hopping_) {
                // Must be cleared before Flush(), which sends nothing while it is set. No
                // connected callback is made in this branch, so the game sees one uninterrupted
                // join.
                hopping_ = false;
                QueueRaw(std::move(hopRequest_), protocol::kReliableChannel, true);
                Flush();
                return;
            }
            state_ = ClientState::ConnectedToMaster;
            Notify([](MultiplayerCallbacks& t) { t.OnConnected(); });
            // The flag serves one connection only. OnConnectedToMaster() is left out here, so a
            // game that starts matchmaking from it does not compete with the rejoin.
            if (rejoinAfterConnect_) {
                rejoinAfterConnect_ = false;
                RejoinRoom(lastRoom_);
                return;
            }
            Notify([](MultiplayerCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        }
        case Op::Pong: {
            const std::int64_t now = clock_();
            // Assumes the answer took half the round trip. Sent at 1000, back at 1080 with server
            // time 51040: rtt is 80 and the offset 51040 + 40 - 1080 = 50000.
            const std::int64_t rtt = now - Int(v, "t", now);
            const std::int64_t offset = Int(v, "st") + rtt / 2 - now;
            pingSamples_.push_back({rtt, offset});
            // Keeping only the last eight samples lets an old best one expire, so the estimate can
            // follow clocks that drift apart.
            if (pingSamples_.size() > 8) pingSamples_.pop_front();
            // The sample with the shortest round trip has the smallest error.
            auto best = *std::min_element(pingSamples_.begin(), pingSamples_.end());
            bestRtt_ = best.first;
            serverOffset_ = best.second;
            return;
        }
        case Op::JoinedRoom:
            HandleJoined(v);
            return;
        case Op::JoinFailed:
        case Op::CreateFailed:
        case Op::JoinRandomFailed: {
            // The state is put back before the callbacks, so a handler can try again at once, for
            // example by creating a room after a failed random join. If LeaveRoom() has already
            // moved it to Leaving, it stays there.
            if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMaster;
            const int code = static_cast<int>(Int(v, "code"));
            const std::string msg = Str(v, "msg");
            creating_ = false;
            // A request sent on to another node fails as what the game asked for.
            Op failed = f.header.op;
            // Hop() sends a JoinRoom whatever the game asked for, so a redirected JoinRandomRoom()
            // that fails comes back as JoinFailed. joinOp_ turns it into JoinRandomFailed, the
            // callback the game expects.
            if (hopped_)
                failed = joinOp_ == Op::JoinRandom   ? Op::JoinRandomFailed
                         : joinOp_ == Op::CreateRoom ? Op::CreateFailed
                                                     : Op::JoinFailed;
            hopped_ = false;
            if (failed == Op::JoinFailed)
                Notify([&](MultiplayerCallbacks& t) { t.OnJoinRoomFailed(code, msg); });
            else if (failed == Op::CreateFailed)
                Notify([&](MultiplayerCallbacks& t) { t.OnCreateRoomFailed(code, msg); });
            else
                Notify([&](MultiplayerCallbacks& t) { t.OnJoinRandomFailed(code, msg); });
            return;
        }
        case Op::LeftRoom: {
            ClearViews(true);
            room_ = RoomInfo{};
            state_ = ClientState::ConnectedToMaster;
            Notify([](MultiplayerCallbacks& t) { t.OnLeftRoom(); });
            // Follows OnLeftRoom() just as it follows a fresh connection, so a game can start
            // matchmaking from this one callback.
            Notify([](MultiplayerCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        }
        case Op::Redirect:
            Hop(v);
            return;
        case Op::Refused:
            Warn("the relay refused " +
                 std::string(protocol::OpName(static_cast<Op>(static_cast<std::uint8_t>(Int(v, "op"))))) +
                 ": " + Str(v, "why"));
            return;
        default:
            break;
    }
    // Room messages that arrive outside a room stop here; they would otherwise change an empty
    // room_.
    if (!InRoom()) return;
    switch (f.header.op) {
        case Op::PlayerJoined: {
            Player p = ReadPlayer(v);
            if (p.ActorNumber <= 0) return;
            p.IsMasterClient = p.ActorNumber == room_.MasterClientId;
            // An existing entry with this number is replaced, so a returning player takes on the
            // state the relay now sends.
            room_.Players[p.ActorNumber] = p;
            Notify([&](MultiplayerCallbacks& t) { t.OnPlayerEnteredRoom(p); });
            return;
        }
        case Op::PlayerLeft: {
            const int a = static_cast<int>(Int(v, "a"));
            auto it = room_.Players.find(a);
            if (it == room_.Players.end()) return;
            // Copied first, since the entry may be erased before the callback gets the player. A
            // player who goes inactive and later runs out of time causes two messages: the first
            // marks the entry and notifies, the second erases it silently. A direct departure
            // erases and notifies at once.
            Player p = it->second;
            const bool wasInactive = p.IsInactive;
            const bool inactive = Bool(v, "inactive");
            if (inactive)
                it->second.IsInactive = true;
            else
                room_.Players.erase(it);
            p.IsInactive = inactive;
            // An inactive player's final removal (its time to live ran out) is not a second departure.
            if (!wasInactive) Notify([&](MultiplayerCallbacks& t) { t.OnPlayerLeftRoom(p); });
            return;
        }
        case Op::MasterChanged: {
            const int a = static_cast<int>(Int(v, "a"));
            if (a == room_.MasterClientId) return;
            room_.MasterClientId = a;
            for (auto& [n, p] : room_.Players) p.IsMasterClient = n == a;
            // local_ is a separate copy of the player, so its flag has to be updated along with
            // the room's list.
            local_.IsMasterClient = local_.ActorNumber == a;
            if (const Player* m = GetPlayer(a)) {
                // Targets get a copy because a callback may end the session and clear room_, which
                // would leave a reference into it dangling.
                Player copy = *m;
                Notify([&](MultiplayerCallbacks& t) { t.OnMasterClientSwitched(copy); });
            }
            return;
        }
        case Op::PropertiesChanged: {
            const Properties changed = Props(v, "props");
            if (f.header.target == Target::Player) {
                auto it = room_.Players.find(f.header.targetActor);
                if (it == room_.Players.end()) return;
                Merge(it->second.CustomProperties, changed);
                // Keeps the separate local copy in step, so the next create or join sends the
                // current properties.
                if (it->first == local_.ActorNumber) local_.CustomProperties = it->second.CustomProperties;
                Player copy = it->second;
                Notify([&](MultiplayerCallbacks& t) { t.OnPlayerPropertiesUpdate(copy, changed); });
                return;
            }
            Merge(room_.CustomProperties, changed);
            if (v.contains("open")) room_.IsOpen = Bool(v, "open", room_.IsOpen);
            if (v.contains("vis")) room_.IsVisible = Bool(v, "vis", room_.IsVisible);
            // A message that changes only the open or visible flag updates room_ without a
            // callback.
            if (!changed.empty()) Notify([&](MultiplayerCallbacks& t) { t.OnRoomPropertiesUpdate(changed); });
            return;
        }
        case Op::Rpc:
            HandleRpc(f, v);
            return;
        case Op::RaiseEvent: {
            const int code = static_cast<int>(Int(v, "c"));
            const Value data = v.contains("d") ? v["d"] : Value();
            Notify([&](MultiplayerCallbacks& t) { t.OnEvent(code, data, f.header.sender); });
            return;
        }
        case Op::Instantiate:
            HandleInstantiate(f, v);
            return;
        case Op::Destroy:
            RemoveView(f.header.viewId, true);
            return;
        case Op::OwnershipChanged:
            // Matches the two ways of handing over: a list of ids under "v" for a batch, or a
            // single view named in the header. Entries that are not integers or name an unknown
            // view are skipped.
            if (auto ids = v.find("v"); ids != v.end() && ids->is_array()) {
                for (const Value& id : *ids)
                    if (NetworkView* view = id.is_number_integer() ? View(id.get<int>()) : nullptr)
                        SetOwner(*view, f.header.targetActor);
            } else if (NetworkView* view = View(f.header.viewId)) {
                SetOwner(*view, f.header.targetActor);
            }
            return;
        case Op::LoadLevel: {
            const std::string level = Str(v, "level");
            if (!AutomaticallySyncScene || level.empty()) return;
            // The level is not compared with level_ here, unlike on joining, so the master client
            // can restart the current level. The views go without OnDestroy, as in LoadLevel().
            ClearViews(false);
            level_ = level;
            if (OnLevelLoad) OnLevelLoad(level);
            return;
        }
        default:
            return;
    }
}

}  // namespace carrom::mp
