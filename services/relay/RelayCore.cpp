/*
 * Runs the rooms of one relay node: it admits peers, matches them into rooms, keeps each room's
 * players, properties and objects, and passes game messages between them. OnReceive charges a
 * message to its sender's rate and then either queues it or hands it to Dispatch, which decodes it
 * and picks a handler; BeginLoop renews the matchmaking budget and works off the queues. Players
 * come into a room through Enter and go through Depart or, once their kept place runs out, Tick.
 * Changes to who may join go through RefreshJoinable, which brings the local lobby index and then
 * the shared directory up to date. No locks are taken, so calls into the class must not overlap.
 */
#include "services/relay/RelayCore.h"

#include "protocol/MatchTicket.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace carrom::relay {

using protocol::ErrorCode;
using protocol::Header;
using protocol::Op;
using protocol::Target;
using protocol::Value;

// The state of one connection, from OnConnect until OnDisconnect. A kicked peer keeps its entry
// until the disconnect arrives; the kicked flag is what silences it meanwhile. The fields room,
// roomPtr and actor are set together in Enter and cleared together in Depart, and an empty room
// name is the test for being in no room.
struct RelayCore::Peer {
    PeerId id = 0;
    std::string address;
    bool helloed = false;
    bool kicked = false;
    std::string partition;
    std::string userId;
    std::string nick;
    std::string room;  // name within the partition, empty when in no room
    Room* roomPtr =
        nullptr;  // the same room; valid while the peer is in it (a room with an active player lives)
    int actor = 0;
    // Token bucket for all messages of the peer. It is fractional and is refilled from the time
    // passed whenever a message arrives, so no timer is needed: at 20 messages a second, 50 ms
    // adds one token.
    double tokens = 0;
    std::int64_t lastRefill = 0;
    // A second, separate bucket that a create, join or random join pays from in addition to the
    // first one.
    double matchTokens = 0;
    std::int64_t matchRefill = 0;
    // Nothing lowers this count, so refusals add up over the whole life of the connection until
    // Strike ends it.
    int strikes = 0;
    int refusalsLogged = 0;
    // A failed join-random leaves a ticket: the create that follows it joins a matching room that
    // appeared meanwhile instead, so two simultaneous searches of one city meet.
    bool ticket = false;
    Value ticketFilter;
    int ticketMax = 0;
    std::int64_t ticketExpires = 0;
    // Messages that arrived behind a matchmaking request still waiting for the loop's budget.
    std::deque<std::pair<protocol::Bytes, bool>> pending;
    bool queued = false;  // listed in deferred_

    // Rooms count against the user id; a client without one is counted per connection.
    std::string UserKey() const { return userId.empty() ? "#" + std::to_string(id) : "u" + userId; }
};

// The rooms that may see each other, under one application and version. Rooms are held by pointer
// so that their addresses stay put while the map changes; Peer::roomPtr depends on that. A
// partition is made by the first create in it and erased with its last room.
struct RelayCore::Partition {
    std::map<std::string, std::unique_ptr<Room>> rooms;
};

namespace {
// Does not jump when the system time is set, so every time-out and refill is measured with it.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
// Used only for a room's creation time, which goes into the directory. Steady clocks of two
// machines have no common zero and could not be compared there.
std::int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
Value Failure(ErrorCode code, const std::string& msg) {
    return Value{{"code", static_cast<int>(code)}, {"msg", msg}};
}
// A missing key and a value of the wrong type give the same fallback, so {"open": 1} reads as the
// default and not as true. The two readers below follow the same rule.
bool GetBool(const Value& v, const char* key, bool fallback) {
    auto it = v.find(key);
    return it != v.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::int64_t GetInt(const Value& v, const char* key, std::int64_t fallback) {
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}
std::string GetString(const Value& v, const char* key) {
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Takes the raw first byte of a message, because OnReceive and BeginLoop must decide about rate
// and budget before the frame is decoded. An unknown value is simply not matchmaking.
bool IsMatchmaking(std::uint8_t op) {
    switch (static_cast<Op>(op)) {
        case Op::CreateRoom:
        case Op::JoinRoom:
        case Op::JoinRandom:
            return true;
        default:
            return false;
    }
}
// The answer a refused matchmaking request gets, so the client's own failure path runs.
Op FailureOp(Op op) {
    switch (op) {
        case Op::CreateRoom:
            return Op::CreateFailed;
        case Op::JoinRoom:
            return Op::JoinFailed;
        default:
            return Op::JoinRandomFailed;
    }
}
// Erases a key when its count reaches zero, so the maps hold only users and addresses that have
// something counted now. A key that is not there is ignored.
void Decrement(std::unordered_map<std::string, int>& counts, const std::string& key) {
    auto it = counts.find(key);
    if (it != counts.end() && --it->second <= 0) counts.erase(it);
}
}  // namespace

RelayCore::RelayCore(RelaySettings settings, Transport& transport, Log log, Clock clock)
    : settings_(std::move(settings)), transport_(transport), log_(std::move(log)), clock_(std::move(clock)) {
    // Without a clock from the caller, time counts from construction, so Now() begins near zero. A
    // caller can pass its own clock to control every time-out here.
    if (!clock_) {
        const std::int64_t start = SteadyMs();
        clock_ = [start] { return SteadyMs() - start; };
    }
    if (!log_) log_ = [](const std::string&) {};
    // The log bucket starts full, so the first lines after the start are not held back.
    logTokens_ = settings_.logLinesPerSecond;
    logRefill_ = Now();
    loopBudget_ = settings_.matchmakingPerLoop;
}

RelayCore::~RelayCore() = default;

// The directory is not owned here and must outlive its use. Rooms that were open before it was set
// are published at once, otherwise other nodes would not see them until their next change.
void RelayCore::UseDirectory(RoomDirectory* directory) {
    directory_ = directory;
    PublishAll();
}

// Finds a room held by this node, or null. The pointer is good only until DeleteRoom runs for that
// room, so it must not be kept across calls that may delete it.
Room* RelayCore::LocalRoom(const std::string& partition, const std::string& name) {
    auto part = partitions_.find(partition);
    if (part == partitions_.end()) return nullptr;
    auto it = part->second->rooms.find(name);
    return it == part->second->rooms.end() ? nullptr : it->second.get();
}

DirectoryRoom RelayCore::EntryOf(const Room& room) const {
    DirectoryRoom e;
    e.partition = room.partition;
    e.name = room.name;
    // A limit of 0 means the room set none, so the relay's own cap is what other nodes must count
    // against.
    e.capacity = room.maxPlayers > 0 ? room.maxPlayers : settings_.maxPlayersCap;
    // Inactive players count as taken because their places are kept, while waiting looks at active
    // players alone. A room of two whose only player dropped out but may return has taken 1 and
    // waiting false.
    e.taken = static_cast<int>(room.actors.size());
    e.open = room.open;
    e.waiting = room.ActiveCount() > 0;
    e.lobbyKeys = room.indexKeys;
    e.created = room.createdWall;
    return e;
}

void RelayCore::Publish(Room& room) {
    // While the directory is down the signature stays as it was, and the rooms are sent again by
    // PublishAll once Heartbeat reports that this is needed.
    if (!directory_ || !directory_->Up()) return;
    const DirectoryRoom e = EntryOf(room);
    // Only what a search or a join reads; most changes of a room in play (its properties) leave this
    // the same and cost no call.
    std::string sig = std::to_string(e.capacity) + ' ' + std::to_string(e.taken) + (e.open ? " o" : " c") +
                      (e.waiting ? " w" : " e");
    // The signature of an open room for 2 with one player waiting begins "2 1 o w". Each lobby key
    // follows behind a separator byte, so that the keys "ab", "c" and the keys "a", "bc" do not
    // give the same string.
    for (const auto& k : e.lobbyKeys) {
        sig += '\x1e';
        sig += k;
    }
    if (sig == room.published) return;
    const DirectoryStatus s = directory_->Publish(e);
    // Returns before the signature is stored, so the next change of the room tries again even if
    // its entry is the same.
    if (s == DirectoryStatus::Unavailable) return;
    // The signature is stored in this case too, so the line is logged once for each changed entry
    // and not at every refresh.
    if (s == DirectoryStatus::Taken)
        LogLimited("room " + room.name + " is another node's name too; only players here can join it");
    room.published = std::move(sig);
}

// Sends every room again, whatever was sent before. Clearing the signature is what forces it:
// Publish would otherwise see no change and skip the call, though the directory may no longer hold
// the entry.
void RelayCore::PublishAll() {
    for (auto& [_, part] : partitions_)
        for (auto& [name, room] : part->rooms) {
            room->published.clear();
            Publish(*room);
        }
}

// Acts on a room the directory has chosen. True means the player has been redirected or has
// entered and the request is answered; false means nothing was sent and the caller must still
// answer. It needs a directory and a placement whose status is Ok.
bool RelayCore::TakePlacement(Peer& p, const Placement& m, const Value& payload) {
    if (m.node != directory_->NodeId()) {
        Header h;
        h.op = Op::Redirect;
        // Both of the owner's doors: a browser goes to its WebSocket one, the desktop game to its UDP one.
        Value to{{"addr", m.address}, {"name", m.name}, {"ticket", m.ticket}};
        if (!m.wsAddress.empty()) to["ws"] = m.wsAddress;
        SendTo(p.id, h, to);
        // The search has ended with a room, so a later create must not use the ticket of an
        // earlier failed search.
        p.ticket = false;
        return true;
    }
    // The entry in the directory can be older than the room itself, so the room is checked again
    // here before the player is let in.
    Room* room = LocalRoom(p.partition, m.name);
    if (room && room->open && !room->Full(settings_.maxPlayersCap)) {
        Enter(p, *room, payload, false);
        return true;
    }
    // The directory was behind this node; set it right.
    if (room) {
        // Without clearing the signature, Publish could find the entry unchanged and leave the
        // wrong one in the directory.
        room->published.clear();
        Publish(*room);
    } else {
        directory_->Remove(p.partition, m.name);
    }
    return false;
}

std::size_t RelayCore::RoomCount() const {
    std::size_t n = 0;
    for (const auto& [_, part] : partitions_) n += part->rooms.size();
    return n;
}

// Decides whether an address takes part in the per-address limits. OnConnect and OnDisconnect both
// ask it, and the count stays balanced only because the answer is the same both times for one
// address.
bool RelayCore::AddressCapped(const std::string& address) const {
    if (address.empty() || settings_.maxPeersPerAddress <= 0) return false;
    return !(settings_.exemptLoopback && address.rfind("127.", 0) == 0);
}

// Writes a line if the log bucket has a token and otherwise only counts it. The bucket holds at
// most one second's worth of lines: at 5 lines a second, 400 ms of quiet gives back 2 tokens.
void RelayCore::LogLimited(const std::string& line) {
    const std::int64_t now = Now();
    logTokens_ = std::min(settings_.logLinesPerSecond, logTokens_ + static_cast<double>(now - logRefill_) *
                                                                        settings_.logLinesPerSecond / 1000.0);
    logRefill_ = now;
    if (logTokens_ < 1) {
        ++logSuppressed_;
        return;
    }
    logTokens_ -= 1;
    // The number of lines left out is told just before the next line that gets through, so a gap
    // in the log can be seen.
    if (logSuppressed_ > 0) {
        std::string note = "(";  // built by appends: g++ 12 warns wrongly on "(" + std::string
        note += std::to_string(logSuppressed_);
        note += " similar lines left out)";
        log_(note);
        logSuppressed_ = 0;
    }
    log_(line);
}

// Registers a new connection with full buckets. Over the limit of its address it is still
// registered, told why and then kicked, so that the later disconnect finds an entry to undo.
void RelayCore::OnConnect(PeerId id, const std::string& address) {
    auto p = std::make_unique<Peer>();
    p->id = id;
    p->address = address;
    p->tokens = settings_.messageBurst;
    p->lastRefill = Now();
    p->matchTokens = settings_.matchmakingBurst;
    p->matchRefill = Now();
    // Taken before the pointer moves into the map. The move changes the owner and not the object,
    // so the reference stays good.
    Peer& peer = *p;
    peers_[id] = std::move(p);
    metrics_.peers = peers_.size();
    // Connections are appended as they come and all have the same time limit, so the front is the
    // oldest and Tick can stop at the first one that still has time.
    awaitingHello_.push_back({Now(), id});
    if (!AddressCapped(address)) return;
    // The count goes up before the test, for a refused peer too, and OnDisconnect takes it down
    // again. With a limit of 4, the fifth connection makes it 5 and is refused, and its disconnect
    // brings it back to 4.
    if (++peersByAddress_[address] > settings_.maxPeersPerAddress) {
        // Say why before letting go, so the player sees a reason rather than a time-out.
        ++metrics_.refusals;
        LogLimited("refused peer " + std::to_string(id) + " from " + address + ": " +
                   std::to_string(settings_.maxPeersPerAddress) + " connections from that address already");
        Header h;
        h.op = Op::Refused;
        SendTo(id, h,
               Value{{"op", static_cast<int>(Op::Hello)}, {"why", "too many connections from your address"}});
        peer.kicked = true;
        transport_.Kick(id, KickReason::TooManyConnections);
    }
}

// Depart must run before the entry is erased, since it works from the peer's room and actor
// number. The id may still stand in awaitingHello_ or deferred_; Tick and BeginLoop look it up and
// skip it when the peer is gone.
void RelayCore::OnDisconnect(PeerId id, bool timedOut) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& p = *it->second;
    if (timedOut) {
        ++metrics_.timeouts;
        if (p.helloed) log_("peer " + std::to_string(id) + " timed out");
    }
    // Going away without a goodbye keeps the place for a rejoin when the room allows one.
    Depart(p, true);
    if (AddressCapped(p.address)) Decrement(peersByAddress_, p.address);
    peers_.erase(it);
    metrics_.peers = peers_.size();
}

// The single way out to the transport, so that messagesOut counts every message sent.
void RelayCore::SendRaw(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel,
                        bool reliable) {
    ++metrics_.messagesOut;
    transport_.Send(peer, bytes, channel, reliable);
}

void RelayCore::SendTo(PeerId peer, const Header& h, const Value& payload, std::uint8_t channel,
                       bool reliable) {
    const auto body = protocol::Pack(payload);
    const auto frame = protocol::EncodeFrame(h, body);
    SendRaw(peer, frame, channel, reliable);
}

// Encodes the frame once and sends the same bytes to each active player. Inactive players are
// skipped because they have no connection; their peer is 0.
void RelayCore::Broadcast(Room& room, const Header& h, const Value& payload, int exceptActor) {
    const auto frame = protocol::EncodeFrame(h, protocol::Pack(payload));
    for (const auto& [n, a] : room.actors)
        if (a.active && n != exceptActor) SendRaw(a.peer, frame, kReliableChannel, true);
}

// Counts an offence and kicks at the limit. The kicked flag makes sure the kick, its log line and
// its metric happen once, though more strikes may follow: with a limit of 50, the 50th kicks and
// the 51st does nothing.
void RelayCore::Strike(Peer& p, const char* what) {
    if (++p.strikes >= settings_.strikesBeforeDisconnect && !p.kicked) {
        p.kicked = true;
        ++metrics_.abuseDisconnects;
        LogLimited("disconnecting peer " + std::to_string(p.id) + " after " + std::to_string(p.strikes) +
                   " " + what);
        transport_.Kick(p.id, KickReason::Abuse);
    }
}

// Tells the client which operation was refused and why, then adds a strike, so any refusal may
// also be the one that disconnects the peer. Refusals that should reach the client as an ordinary
// failed request are sent as a failure answer instead.
void RelayCore::Refuse(Peer& p, Op op, const std::string& why) {
    ++metrics_.refusals;
    // Log the first few refusals of a peer and then every hundredth, so one peer cannot fill the log.
    if (p.refusalsLogged < 10 || p.strikes % 100 == 0)
        LogLimited("refused " + std::string(protocol::OpName(op)) + " from peer " + std::to_string(p.id) +
                   ": " + why);
    // Counts refusals whether or not they were logged, so the allowance of ten lines is used up by
    // the first ten refusals.
    ++p.refusalsLogged;
    Header h;
    h.op = Op::Refused;
    SendTo(p.id, h, Value{{"op", static_cast<int>(op)}, {"why", why}});
    Strike(p, "refused messages");
}

bool RelayCore::ValidName(const std::string& s) const {
    return !s.empty() && s.size() <= settings_.maxNameLength;
}

Room* RelayCore::RoomOf(const Peer& p) {
    return p.room.empty() ? nullptr : p.roomPtr;
}

// Unpacks a payload that must be a map. An empty result means the refusal has been sent already,
// and the caller only has to return.
std::optional<Value> RelayCore::ControlPayload(Peer& p, const protocol::Frame& f) {
    std::string error;
    auto v = protocol::Unpack(f.payload, &error);
    if (!v) {
        Refuse(p, f.header.op, error);
        return std::nullopt;
    }
    if (!v->is_object()) {
        Refuse(p, f.header.op, "payload is not a map");
        return std::nullopt;
    }
    return v;
}

// Checks properties sent by a client and refuses them itself when they do not pass. Null values
// are allowed, because in a change they mean that the key is removed. The size limit here is for
// this one message; the total after merging is checked by the caller.
bool RelayCore::ValidProps(Peer& p, Op op, const Value& props) {
    if (!props.is_object()) {
        Refuse(p, op, "properties are not a map");
        return false;
    }
    for (const auto& [k, _] : props.items()) {
        if (!ValidName(k)) {
            Refuse(p, op, "property name empty or too long");
            return false;
        }
    }
    if (protocol::Pack(props).size() > settings_.maxPropertyBytes) {
        Refuse(p, op, "properties too large");
        return false;
    }
    return true;
}

// Refills the matchmaking bucket from the time passed and takes one token. At half a request a
// second, a peer that used up its burst waits 2000 ms for the next. A failed attempt costs nothing
// but still moves the refill time forward, keeping the fraction gained.
bool RelayCore::TakeMatchmakingToken(Peer& p) {
    const std::int64_t now = Now();
    p.matchTokens =
        std::min(settings_.matchmakingBurst, p.matchTokens + static_cast<double>(now - p.matchRefill) *
                                                                 settings_.matchmakingPerSecond / 1000.0);
    p.matchRefill = now;
    if (p.matchTokens < 1) return false;
    p.matchTokens -= 1;
    return true;
}

void RelayCore::Defer(Peer& p, std::span<const std::uint8_t> bytes, bool reliable) {
    if (p.pending.size() >= settings_.maxPendingPerPeer) {
        // Nothing to answer with yet: the peer is flooding behind its own request.
        ++metrics_.rateDrops;
        Strike(p, "messages queued behind a request");
        return;
    }
    // The span does not own its bytes, so the message is copied to live until a later loop.
    p.pending.push_back({protocol::Bytes(bytes.begin(), bytes.end()), reliable});
    // The flag keeps a peer from being listed twice; BeginLoop clears it when the queue is empty.
    if (!p.queued) {
        p.queued = true;
        deferred_.push_back(p.id);
    }
}

// Starts a loop: it sets a new matchmaking budget and serves the queued peers in the order they
// began to wait. With a directory the budget may be smaller, as each request can make calls the
// loop has to wait for.
void RelayCore::BeginLoop() {
    loopBudget_ = directory_ ? std::min(settings_.matchmakingPerLoop, settings_.clusterMatchmakingPerLoop)
                             : settings_.matchmakingPerLoop;
    while (!deferred_.empty()) {
        auto it = peers_.find(deferred_.front());
        if (it == peers_.end()) {
            deferred_.pop_front();
            continue;
        }
        Peer& p = *it->second;
        // Works through one peer's messages in order; only matchmaking costs budget. With a budget
        // of 2 and a queue of join, state, join, join, the first three run now and the last one
        // waits for the next loop.
        while (!p.pending.empty()) {
            if (IsMatchmaking(p.pending.front().first[0])) {
                if (loopBudget_ <= 0) return;  // this peer stays first in line
                --loopBudget_;
            }
            // The message is moved out before its entry is popped, because Dispatch reads it
            // through a span that must stay valid during the call.
            auto [bytes, reliable] = std::move(p.pending.front());
            p.pending.pop_front();
            // A message handled just before may have got the peer kicked. The rest of its queue is
            // then emptied without being acted on.
            if (!p.kicked) Dispatch(p, bytes, reliable);
        }
        p.queued = false;
        deferred_.pop_front();
    }
}

// The gate for every incoming message. The message rate comes first, then the matchmaking rate,
// then the queue, and only then is the message acted on. Messages from unknown or kicked peers end
// here without an answer.
void RelayCore::OnReceive(PeerId id, std::span<const std::uint8_t> bytes, bool reliable) {
    ++metrics_.messagesIn;
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& p = *it->second;
    if (p.kicked) return;

    const std::int64_t now = Now();
    // The bucket never holds more than the burst, however long the peer was silent. With a burst
    // of 40 and 20 messages a second, it is full again after 2000 ms.
    p.tokens = std::min(settings_.messageBurst, p.tokens + static_cast<double>(now - p.lastRefill) *
                                                               settings_.messagesPerSecond / 1000.0);
    p.lastRefill = now;
    if (p.tokens < 1) {
        ++metrics_.rateDrops;
        if (p.strikes % 100 == 0)
            LogLimited("peer " + std::to_string(p.id) + " over its message rate; dropping");
        Strike(p, "messages over its rate");
        return;
    }
    p.tokens -= 1;

    // Before the hello a request is not charged as matchmaking; Dispatch refuses it anyway.
    const bool matchmaking = !bytes.empty() && IsMatchmaking(bytes[0]) && p.helloed;
    if (matchmaking && !TakeMatchmakingToken(p)) {
        ++metrics_.refusals;
        const Op op = static_cast<Op>(bytes[0]);
        Header h;
        h.op = FailureOp(op);
        SendTo(p.id, h, Failure(ErrorCode::Busy, "Too many requests, try again shortly"));
        Strike(p, "matchmaking requests over their rate");
        return;
    }
    // Once one message waits, all later ones of that peer wait behind it, so they keep their
    // order. Otherwise a property change sent right after a create could be handled before the
    // player is in the room.
    if (!p.pending.empty() || (matchmaking && loopBudget_ <= 0)) {
        Defer(p, bytes, reliable);
        return;
    }
    // Pays for a request handled at once; BeginLoop pays in the same way for one that had to wait.
    if (matchmaking) --loopBudget_;
    Dispatch(p, bytes, reliable);
}

// Decodes one message and passes it to its handler. The first switch takes operations that work
// outside a room; what is left needs one, so the room is looked up between the two switches.
void RelayCore::Dispatch(Peer& p, std::span<const std::uint8_t> bytes, bool reliable) {
    std::string error;
    auto frame = protocol::DecodeFrame(bytes, &error);
    if (!frame) {
        // An empty message has no operation to name, and the refusal must carry one, so Ping
        // stands in for it.
        Refuse(p, bytes.empty() ? Op::Ping : static_cast<Op>(bytes[0]), error);
        return;
    }
    const protocol::Frame& f = *frame;
    if (bytes.size() > settings_.maxMessageBytes) {
        Refuse(p, f.header.op, "message too large");
        return;
    }
    if (!p.helloed && f.header.op != Op::Hello) {
        Refuse(p, f.header.op, "hello first");
        return;
    }
    switch (f.header.op) {
        case Op::Hello:
            HandleHello(p, f);
            return;
        case Op::Ping: {
            auto v = ControlPayload(p, f);
            if (!v) return;
            Header h;
            h.op = Op::Pong;
            // The client's own time goes back unchanged, so it can measure the round trip,
            // together with the relay's time. A ping without a time gets 0.
            SendTo(p.id, h, Value{{"t", GetInt(*v, "t", 0)}, {"st", Now()}});
            return;
        }
        case Op::CreateRoom:
            HandleCreate(p, f);
            return;
        case Op::JoinRoom:
            HandleJoin(p, f);
            return;
        case Op::JoinRandom:
            HandleJoinRandom(p, f);
            return;
        case Op::LeaveRoom:
            HandleLeave(p, f);
            return;
        default:
            break;
    }
    Room* room = RoomOf(p);
    // Compares by number: every operation from Welcome upwards is one that only the relay sends. A
    // new client operation must therefore be numbered below Welcome.
    if (static_cast<std::uint8_t>(f.header.op) >= static_cast<std::uint8_t>(Op::Welcome)) {
        Refuse(p, f.header.op, "operation is the relay's own");
        return;
    }
    if (!room) {
        // Late messages of a player who just left are normal; do not count them against it.
        if (f.header.op == Op::State || f.header.op == Op::RaiseEvent) return;
        Refuse(p, f.header.op, "not in a room");
        return;
    }
    switch (f.header.op) {
        case Op::SetProperties:
            HandleSetProperties(p, *room, f);
            return;
        case Op::Rpc:
        case Op::RaiseEvent:
            HandleRouted(p, *room, f, bytes, reliable);
            return;
        case Op::Instantiate:
            HandleInstantiate(p, *room, f, bytes);
            return;
        case Op::Destroy:
            HandleDestroy(p, *room, f, bytes);
            return;
        case Op::TransferOwnership:
            HandleTransfer(p, *room, f);
            return;
        case Op::State:
            HandleState(p, *room, f, bytes, reliable);
            return;
        case Op::LoadLevel:
            HandleLoadLevel(p, *room, f, bytes);
            return;
        default:
            Refuse(p, f.header.op, "unexpected operation");
            return;
    }
}

// Lets a connection in once. A wrong application id ends the connection at once, while a bad
// version, user id or nickname is only refused and leaves helloed false, so the client may try
// again.
void RelayCore::HandleHello(Peer& p, const protocol::Frame& f) {
    if (p.helloed) {
        Refuse(p, f.header.op, "hello already received");
        return;
    }
    auto v = ControlPayload(p, f);
    if (!v) return;
    const std::string app = GetString(*v, "app");
    const std::string ver = GetString(*v, "ver");
    bool allowed = false;
    for (const auto& a : settings_.appIds) allowed = allowed || a == app;
    if (!allowed) {
        LogLimited("peer " + std::to_string(p.id) + " refused: application id not allowed");
        p.kicked = true;
        transport_.Kick(p.id, KickReason::ApplicationNotAllowed);
        return;
    }
    if (!ValidName(ver)) {
        Refuse(p, f.header.op, "game version missing or too long");
        return;
    }
    const std::string uid = GetString(*v, "uid");
    const std::string nick = GetString(*v, "nick");
    if (uid.size() > settings_.maxNameLength || nick.size() > settings_.maxNickLength) {
        Refuse(p, f.header.op, "user id or nickname too long");
        return;
    }
    p.helloed = true;
    // Rooms of different applications or game versions never meet.
    p.partition = app + '\n' + ver;
    p.userId = uid;
    p.nick = nick;
    Header h;
    h.op = Op::Welcome;
    SendTo(p.id, h, Value{{"time", Now()}});
}

// Fills a room that is not yet in any map. On false the client has been refused already, and the
// caller drops the half-filled room.
bool RelayCore::ReadRoomOptions(Peer& p, Op op, const Value& opt, Room& room) {
    if (!opt.is_object()) {
        Refuse(p, op, "room options are not a map");
        return false;
    }
    room.visible = GetBool(opt, "vis", true);
    room.open = GetBool(opt, "open", true);
    // The range is checked on the 64-bit value before it is narrowed to int, so a very large
    // number cannot wrap around into the allowed range.
    const auto max = GetInt(opt, "max", 0);
    if (max < 0 || max > settings_.maxPlayersCap) {
        Refuse(p, op, "max players out of range");
        return false;
    }
    room.maxPlayers = static_cast<int>(max);
    // Unlike the player limit, times out of range are not refused but moved to the nearest limit:
    // -5 becomes 0.
    room.emptyTtlMs = std::clamp<std::int64_t>(GetInt(opt, "ettl", 0), 0, settings_.maxTtlMs);
    room.playerTtlMs = std::clamp<std::int64_t>(GetInt(opt, "pttl", 0), 0, settings_.maxTtlMs);
    if (opt.contains("props")) {
        if (!ValidProps(p, op, opt["props"])) return false;
        room.props = opt["props"];
        // Null means no value, and a new room has nothing to remove, so such keys are dropped. The
        // erase returns the next position, which is why the loop advances only in the other
        // branch.
        for (auto it = room.props.begin(); it != room.props.end();) {
            if (it->is_null())
                it = room.props.erase(it);
            else
                ++it;
        }
    }
    // The stored size must follow every change of props, because later size checks subtract it
    // from the room's total instead of packing everything again.
    room.propsBytes = protocol::Pack(room.props).size();
    if (opt.contains("lobby")) {
        const auto& lobby = opt["lobby"];
        if (!lobby.is_array() || lobby.size() > settings_.maxLobbyKeys) {
            Refuse(p, op, "lobby keys are not a short list");
            return false;
        }
        for (const auto& k : lobby) {
            if (!k.is_string() || !ValidName(k.get<std::string>())) {
                Refuse(p, op, "lobby key empty or too long");
                return false;
            }
            room.lobbyKeys.push_back(k.get<std::string>());
        }
    }
    return true;
}

// Makes an empty room, or returns null after answering the client. The caller must put a player in
// it with Enter. The op names the request in refusals, while other failures are answered as
// CreateFailed. With publish false the name is claimed but no entry goes to the directory.
Room* RelayCore::CreateRoomFor(Peer& p, const std::string& requested, const Value& payload, Op op,
                               bool publish) {
    Header fail;
    fail.op = Op::CreateFailed;
    // Counted per user id and per address, so reconnecting does not renew the allowance.
    const std::string user = p.UserKey();
    const bool capAddress = AddressCapped(p.address);
    // Looks up without inserting, so asking about a user with no rooms leaves no zero entry
    // behind.
    const auto counted = [](const std::unordered_map<std::string, int>& m, const std::string& k) {
        auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    };
    // The count is of rooms that exist now. With a limit of 3, a user holding 2 may open a third
    // and is refused the fourth until one is deleted.
    if (counted(roomsByUser_, user) >= settings_.maxRoomsPerUser ||
        (capAddress && counted(roomsByAddress_, p.address) >= settings_.maxRoomsPerAddress)) {
        ++metrics_.refusals;
        LogLimited("peer " + std::to_string(p.id) + " refused a room: too many rooms created");
        SendTo(p.id, fail, Failure(ErrorCode::TooManyRooms, "Too many rooms created"));
        Strike(p, "refused messages");
        return nullptr;
    }
    // This may add an empty partition, so each failure below erases it again if no room is in it.
    auto& part = partitions_[p.partition];
    if (!part) part = std::make_unique<Partition>();
    std::string name = requested;
    if (name.empty()) {
        // The relay names rooms whose creator did not; in a cluster the node's id keeps them apart.
        const std::string stem = directory_ ? "room-" + directory_->NodeId().substr(0, 8) + "-" : "room-";
        // A client may have chosen such a name itself, so taken ones are skipped. With the counter
        // at 4 and "room-5" in use, the room becomes "room-6". The same counter also gives each
        // room its order, so generated names leave gaps.
        do name = stem + std::to_string(++roomOrder_);
        while (part->rooms.count(name));
    }
    // The local map is asked first, which saves a call for a name already in use here. Only a
    // clear Taken from the directory stops the create; when it cannot be reached, rooms can still
    // be opened on this node.
    if (part->rooms.count(name) ||
        (directory_ && directory_->ClaimName(p.partition, name) == DirectoryStatus::Taken)) {
        if (part->rooms.empty()) partitions_.erase(p.partition);
        SendTo(p.id, fail, Failure(ErrorCode::RoomExists, "A room with this name already exists"));
        return nullptr;
    }
    auto room = std::make_unique<Room>();
    room->partition = p.partition;
    room->name = name;
    room->order = ++roomOrder_;
    room->creatorPeer = p.id;
    // Stored in the room so that DeleteRoom lowers the same count after the creator has gone. The
    // key has a different prefix for its two kinds: connection 7 without a user id gives "#7", and
    // user id "7" gives "u7".
    room->creatorUser = user;
    room->createdWall = WallMs();
    if (capAddress) room->creatorAddress = p.address;
    const Value opt = payload.contains("opt") ? payload["opt"] : Value::object();
    if (!ReadRoomOptions(p, op, opt, *room)) {
        // Gives back the name claimed above, or no one could use it while the claim lasts.
        if (directory_) directory_->Remove(p.partition, name);
        if (part->rooms.empty()) partitions_.erase(p.partition);
        return nullptr;
    }
    Room* r = room.get();
    part->rooms[name] = std::move(room);
    ++roomsByUser_[r->creatorUser];
    if (capAddress) ++roomsByAddress_[r->creatorAddress];
    // The unpublished room is still listed in the local index; CreateUnlessMatched sends its entry
    // to the directory itself.
    if (publish)
        RefreshJoinable(*r);
    else if (r->open && r->visible)
        lobby_.List(*r);
    metrics_.rooms = RoomCount();
    return r;
}

// Opens a room for the peer, unless a failed random search shortly before left a ticket that now
// finds a match. The new room keeps the peer's chosen name, or gets one when it is empty.
void RelayCore::HandleCreate(Peer& p, const protocol::Frame& f) {
    auto v = ControlPayload(p, f);
    if (!v) return;
    Header fail;
    fail.op = Op::CreateFailed;
    if (!p.room.empty()) {
        SendTo(p.id, fail, Failure(ErrorCode::AlreadyInRoom, "Already in a room"));
        return;
    }
    const std::string name = GetString(*v, "name");
    if (name.size() > settings_.maxNameLength) {
        Refuse(p, f.header.op, "room name too long");
        return;
    }
    // The ticket is good for one create only, whether or not it leads to a match.
    if (p.ticket) {
        p.ticket = false;
        // The search that failed a moment ago may have a match by now (another player's create):
        // join that instead of opening a second lonely room.
        const Value opt = v->contains("opt") ? (*v)["opt"] : Value::object();
        if (Now() < p.ticketExpires && opt.is_object() && GetBool(opt, "vis", true) &&
            GetBool(opt, "open", true)) {
            Value props = Value::object();
            std::vector<std::string> lobbyKeys;
            if (opt.contains("props") && opt["props"].is_object()) props = opt["props"];
            if (opt.contains("lobby") && opt["lobby"].is_array())
                for (const auto& k : opt["lobby"])
                    if (k.is_string()) lobbyKeys.push_back(k.get<std::string>());
            // The room asked for must itself fit the earlier search. If the player now wants a
            // different kind of room, it gets that one and is not put into a match for the old
            // search.
            if (LobbyIndex::Matches(props, lobbyKeys, p.ticketFilter)) {
                if (directory_ && directory_->Up()) {
                    CreateUnlessMatched(p, f, *v);
                    return;
                }
                if (Room* best = lobby_.Find(p.partition, p.ticketFilter, p.ticketMax, true)) {
                    Enter(p, *best, *v, false);
                    return;
                }
            }
        }
    }
    Room* room = CreateRoomFor(p, name, *v, f.header.op);
    if (room) Enter(p, *room, *v, false);
}

// Opens the room here first, then offers it to the directory, which either lists it or names a
// waiting room that fits. In the second case the new room is thrown away.
void RelayCore::CreateUnlessMatched(Peer& p, const protocol::Frame& f, const Value& payload) {
    // Two searches that failed at once on two nodes must still meet: publishing the new room and
    // looking for a waiting one again is one step in the directory, so the second of them finds the first.
    Room* room = CreateRoomFor(p, GetString(payload, "name"), payload, f.header.op, false);
    if (!room) return;
    // The creator has not entered yet, so the room would count as empty. The entry is written as
    // if it had, so that a search on another node at this moment sees a player waiting.
    DirectoryRoom e = EntryOf(*room);
    e.taken = 1;
    e.waiting = true;
    const Placement m =
        directory_->PublishUnlessMatched(e, LobbyIndex::SearchKey(p.partition, p.ticketFilter, p.ticketMax));
    // Ok means that a match was found; any other status keeps the new room. DeleteRoom also gives
    // back its name, and the pointer must not be used again until it is set below.
    if (m.status == DirectoryStatus::Ok) {
        DeleteRoom(*room);
        if (TakePlacement(p, m, payload)) return;
        // The match was in this node's name but is gone or full by now. The room is made anew,
        // this time with a normal publish.
        room = CreateRoomFor(p, GetString(payload, "name"), payload, f.header.op);
        if (!room) return;
    }
    Enter(p, *room, payload, false);
}

// Joins a room by name. A room held here is decided here; otherwise the directory may send the
// client to the owner. A client that was redirected is not looked up again, so two nodes cannot
// send it back and forth.
void RelayCore::HandleJoin(Peer& p, const protocol::Frame& f) {
    auto v = ControlPayload(p, f);
    if (!v) return;
    Header fail;
    fail.op = Op::JoinFailed;
    const std::string name = GetString(*v, "name");
    if (!ValidName(name)) {
        Refuse(p, f.header.op, "room name empty or too long");
        return;
    }
    if (!p.room.empty()) {
        SendTo(p.id, fail, Failure(ErrorCode::AlreadyInRoom, "Already in a room"));
        return;
    }
    p.ticket = false;
    const bool rejoin = GetBool(*v, "rejoin", false);
    // A client sent here by another node holds a ticket for its place and is never sent on again.
    const std::string ticket = GetString(*v, "ticket");
    const bool redirected = GetBool(*v, "redir", false);
    Room* room = LocalRoom(p.partition, name);
    if (!room && directory_ && directory_->Up() && !redirected) {
        const Placement m =
            rejoin ? directory_->Locate(p.partition, name) : directory_->Join(p.partition, name);
        if (m.node != directory_->NodeId()) {
            if (m.status == DirectoryStatus::Ok) {
                // The owner is another node in this branch, so TakePlacement sends the redirect
                // and there is no result to check.
                TakePlacement(p, m, *v);
                return;
            }
            if (m.status == DirectoryStatus::Full) {
                SendTo(p.id, fail, Failure(ErrorCode::RoomFull, "Game full"));
                return;
            }
            if (m.status == DirectoryStatus::Closed) {
                SendTo(p.id, fail, Failure(ErrorCode::RoomClosed, "Game closed"));
                return;
            }
        } else if (m.status != DirectoryStatus::NotFound) {
            directory_->Remove(p.partition, name);  // a room of this node that is gone
        }
    }
    if (!room) {
        // A join that may also create carries the room options under "create". They are copied to
        // "opt", where CreateRoomFor reads them. A rejoin never creates, since a new room holds no
        // place for it.
        if (v->contains("create") && !rejoin) {
            Value create = *v;
            create["opt"] = (*v)["create"];
            if (Room* r = CreateRoomFor(p, name, create, f.header.op)) Enter(p, *r, *v, false);
            return;
        }
        SendTo(p.id, fail, Failure(ErrorCode::RoomNotFound, "Game does not exist"));
        return;
    }
    const Actor* inactive = nullptr;
    bool activeTwin = false;
    for (const auto& [_, a] : room->actors) {
        // An empty user id matches no one, so clients without an id can neither reclaim a place
        // nor be taken for a second connection of someone else.
        if (p.userId.empty() || a.userId != p.userId) continue;
        if (a.active)
            activeTwin = true;
        else
            inactive = &a;
    }
    if (inactive) {
        // Coming back within the player time to live: closed or full rooms still take the player back.
        Enter(p, *room, *v, true);
        return;
    }
    if (activeTwin) {
        SendTo(p.id, fail, Failure(ErrorCode::AlreadyInRoom, "Already joined this room"));
        return;
    }
    // A rejoin asks for the place the player had. With none left it fails, even when the room has
    // space for a new player.
    if (rejoin) {
        SendTo(p.id, fail, Failure(ErrorCode::RejoinFailed, "No place kept in this room for a rejoin"));
        return;
    }
    if (!room->open) {
        SendTo(p.id, fail, Failure(ErrorCode::RoomClosed, "Game closed"));
        return;
    }
    if (room->Full(settings_.maxPlayersCap)) {
        SendTo(p.id, fail, Failure(ErrorCode::RoomFull, "Game full"));
        return;
    }
    if (directory_) {
        // Places other nodes hold for players on their way count as taken.
        const DirectoryStatus s = ticket.empty() ? directory_->Join(p.partition, name).status
                                                 : directory_->Arrive(p.partition, name, ticket);
        // Only Full turns the player away. On any other status, an unreachable directory included,
        // the checks made on the room itself above decide.
        if (s == DirectoryStatus::Full) {
            SendTo(p.id, fail, Failure(ErrorCode::RoomFull, "Game full"));
            return;
        }
    }
    Enter(p, *room, *v, false);
}

// Looks for any open room that fits the filter. The shared directory is asked first and the local
// index only if that gave no answer. A failure leaves a ticket that HandleCreate reads.
void RelayCore::HandleJoinRandom(Peer& p, const protocol::Frame& f) {
    auto v = ControlPayload(p, f);
    if (!v) return;
    if (!p.room.empty()) {
        Header fail;
        fail.op = Op::JoinRandomFailed;
        SendTo(p.id, fail, Failure(ErrorCode::AlreadyInRoom, "Already in a room"));
        return;
    }
    Value filter = v->contains("filter") ? (*v)["filter"] : Value::object();
    if (!ValidProps(p, f.header.op, filter)) return;
    const int max = static_cast<int>(GetInt(*v, "max", 0));
    // The directory holds every node's rooms (this one's too); this node's own index serves while the
    // directory is out of reach.
    bool searched = false;
    if (directory_ && directory_->Up() && filter.size() <= settings_.maxLobbyKeys) {
        const Placement m =
            directory_->FindRandom(p.partition, LobbyIndex::SearchKey(p.partition, filter, max), false);
        // If the directory's room turns out to be gone or full here, TakePlacement returns false
        // and the request goes on to the failure answer, which the client can follow with a
        // create.
        if (m.status == DirectoryStatus::Ok && TakePlacement(p, m, *v)) return;
        // Any answer but Unavailable is final. The local index is then left alone, because the
        // directory lists this node's rooms too.
        searched = m.status != DirectoryStatus::Unavailable;
    }
    // One lookup, however many rooms there are; a filter on more keys than a room may list finds none.
    Room* best = !searched && filter.size() <= settings_.maxLobbyKeys
                     ? lobby_.Find(p.partition, filter, max, false)
                     : nullptr;
    if (best) {
        p.ticket = false;
        Enter(p, *best, *v, false);
        return;
    }
    p.ticket = true;
    // The filter is kept because the following create does not repeat it; the time limit keeps an
    // old search from steering a much later create.
    p.ticketFilter = std::move(filter);
    p.ticketMax = max;
    p.ticketExpires = Now() + settings_.joinRandomTicketMs;
    Header fail;
    fail.op = Op::JoinRandomFailed;
    SendTo(p.id, fail, Failure(ErrorCode::NoMatchFound, "No match found"));
}

Value RelayCore::PlayerInfo(const Actor& a) const {
    return Value{{"a", a.number}, {"n", a.nick}, {"p", a.props}, {"i", !a.active}};
}

// Puts a peer into a room whose checks the caller has done, then tells the peer and the others.
// The order matters: the player list and master are settled before JoinedRoom is sent, and the
// objects follow it, so the client knows the room before it hears of things in it.
void RelayCore::Enter(Peer& p, Room& room, const Value& payload, bool rejoin) {
    std::string nick = p.nick;
    if (payload.contains("nick") && payload["nick"].is_string() &&
        payload["nick"].get<std::string>().size() <= settings_.maxNickLength)
        nick = payload["nick"].get<std::string>();
    // Bad player properties are dropped and not refused, as the place has already been granted and
    // the join should not fail over them.
    Value pprops = Value::object();
    if (payload.contains("pprops") && payload["pprops"].is_object() &&
        protocol::Pack(payload["pprops"]).size() <= settings_.maxPropertyBytes)
        pprops = payload["pprops"];
    for (auto it = pprops.begin(); it != pprops.end();) {
        if (it->is_null() || it.key().empty() || it.key().size() > settings_.maxNameLength)
            it = pprops.erase(it);
        else
            ++it;
    }

    Actor* actor = nullptr;
    // Finds the place kept for this user id. If there is none, the code below adds a new player
    // and sets rejoin to false, so everyone is told of an ordinary join.
    if (rejoin) {
        for (auto& [_, a] : room.actors)
            if (!a.active && a.userId == p.userId) actor = &a;
    }
    if (!actor) {
        // Numbers only go up and are not given out again, so the number of a player who left
        // cannot come to mean somebody else. The ranges of view ids are built on them.
        const int n = room.nextActor++;
        actor = &room.actors[n];
        actor->number = n;
        actor->userId = p.userId;
        actor->props = Value::object();
        rejoin = false;
    }
    actor->active = true;
    actor->peer = p.id;
    actor->nick = nick;
    // A rejoin merges into what the player had: the totals must still fit, or every rejoin could add more.
    Value merged = actor->props;
    for (const auto& [k, val] : pprops.items()) merged[k] = val;
    const std::size_t bytes = protocol::Pack(merged).size();
    // The player's old size is taken out before the new one is added. In a room of 900 bytes of
    // which 100 are this player's, 150 new bytes make 950 and not 1050.
    const std::size_t others = room.Bytes() - actor->propsBytes;
    if (bytes > settings_.maxRoomPropertyBytes || others + bytes > settings_.maxRoomBytes) {
        // The player still enters, with the properties it had before; only the new ones are left
        // out.
        Refuse(p, Op::JoinRoom, "player properties would grow too large; joined without them");
    } else {
        actor->props = std::move(merged);
        actor->propsBytes = bytes;
    }
    p.room = room.name;
    p.roomPtr = &room;
    p.actor = actor->number;
    p.ticket = false;
    // -1 marks a room with someone in it, which Tick does not count down.
    room.emptySince = -1;

    const int oldMaster = room.master;
    room.master = room.LowestActive();

    // Inactive players are listed as well, flagged as such, so the newcomer knows which places are
    // kept.
    Value players = Value::array();
    for (const auto& [_, a] : room.actors) players.push_back(PlayerInfo(a));
    Header joined;
    joined.op = Op::JoinedRoom;
    SendTo(p.id, joined,
           Value{{"name", room.name},
                 {"actor", actor->number},
                 {"master", room.master},
                 {"props", room.props},
                 {"open", room.open},
                 {"vis", room.visible},
                 {"max", room.maxPlayers},
                 {"lobby", room.lobbyKeys},
                 {"pttl", room.playerTtlMs},
                 {"ettl", room.emptyTtlMs},
                 {"players", players},
                 {"level", room.level},
                 {"rejoin", rejoin},
                 {"time", Now()}});
    // Late joiners and rejoiners get every live networked object, then its current owner.
    for (const auto& [id, obj] : room.objects) {
        SendRaw(p.id, obj.instantiateFrame, kReliableChannel, true);
        // The stored frame still names the creator as sender, so an object that has changed hands
        // needs a second message, sent after the first so that the object exists when its owner is
        // set.
        if (obj.owner != obj.creator) {
            Header h;
            h.op = Op::OwnershipChanged;
            h.viewId = id;
            h.targetActor = obj.owner;
            SendTo(p.id, h, Value::object());
        }
    }
    Header entered;
    entered.op = Op::PlayerJoined;
    Value info = PlayerInfo(*actor);
    info["rejoin"] = rejoin;
    Broadcast(room, entered, info, actor->number);
    // The master can change on a join when a lower number returns: with player 1 away and player 2
    // as master, 1 coming back takes over. An old master of 0 means no one else was active to be
    // told.
    if (room.master != oldMaster && oldMaster != 0) {
        Header h;
        h.op = Op::MasterChanged;
        Broadcast(room, h, Value{{"a", room.master}}, actor->number);
    }
    // Gives back the objects that were lent to the master while this player was away. The player
    // gets these messages too, since the owners it was sent above are now out of date.
    if (rejoin) {
        for (auto& [id, obj] : room.objects) {
            if (obj.returnTo != actor->number) continue;
            obj.returnTo = 0;
            obj.owner = actor->number;
            Header h;
            h.op = Op::OwnershipChanged;
            h.viewId = id;
            h.targetActor = obj.owner;
            Broadcast(room, h, Value::object());
        }
    }
    if (oldMaster == 0) UpdateMaster(room);  // hands ownerless objects to the first active player
    RefreshJoinable(room);
    IssueTicket(room, false);
}

// Puts a match ticket into the room when exactly two active players have different, non-empty PN
// properties. With fresh false, the same pair gets no second ticket; HandleLoadLevel passes true
// to start another match.
void RelayCore::IssueTicket(Room& room, bool fresh) {
    if (!settings_.issueTicket) return;
    std::vector<std::string> numbers;
    for (const auto& [_, a] : room.actors) {
        auto pn = a.props.find("PN");
        if (a.active && pn != a.props.end() && pn->is_string() && !pn->get<std::string>().empty())
            numbers.push_back(pn->get<std::string>());
    }
    if (numbers.size() != 2 || numbers[0] == numbers[1]) return;
    const std::pair<std::string, std::string> pair{numbers[0], numbers[1]};
    if (!fresh && room.ticketFor == pair) return;
    // Each match of the room has its own id, so a rematch's ticket is a new one.
    const std::string ticket =
        settings_.issueTicket(room.name + "#" + std::to_string(++room.matches), pair.first, pair.second);
    // The match number is part of the id: a room "table" gives "table#1" first and "table#2" for
    // the rematch.
    room.ticketFor = pair;
    // Written directly into the properties, past the check in HandleSetProperties that keeps
    // clients from setting this key. The stored size is renewed with it.
    room.props[protocol::kMatchTicketProperty] = ticket;
    room.propsBytes = protocol::Pack(room.props).size();
    Header h;
    h.op = Op::PropertiesChanged;
    h.target = Target::All;
    Broadcast(room, h, Value{{"props", {{protocol::kMatchTicketProperty, ticket}}}});
}

// Must be called after each change to a room's open or visible flag or its number of players. The
// index goes first because the directory entry is built from the room's index keys. A closed or
// full room is published too, so that a join elsewhere learns the reason.
void RelayCore::RefreshJoinable(Room& room) {
    if (room.open && room.visible && !room.Full(settings_.maxPlayersCap))
        lobby_.List(room);
    else
        lobby_.Unlist(room);
    Publish(room);
}

// Makes the active player with the lowest number the master and gives it every object without an
// owner. It may be called at any time; when nothing has changed it sends nothing.
void RelayCore::UpdateMaster(Room& room) {
    const int lowest = room.LowestActive();
    const bool changed = lowest != room.master;
    room.master = lowest;
    if (changed && lowest != 0) {
        Header h;
        h.op = Op::MasterChanged;
        Broadcast(room, h, Value{{"a", lowest}});
    }
    // With no active player left, objects stay without an owner. The next Enter calls this method
    // again and hands them over.
    if (lowest == 0) return;
    for (auto& [id, obj] : room.objects) {
        if (obj.owner != 0) continue;
        obj.owner = lowest;
        Header h;
        h.op = Op::OwnershipChanged;
        h.viewId = id;
        h.targetActor = lowest;
        Broadcast(room, h, Value::object());
    }
}

// Hands a leaving player's objects to the master, which must already be the new one. With
// keepForReturn each object remembers the player, so that Enter can give it back.
void RelayCore::ReassignObjectsOf(Room& room, int actor, bool keepForReturn) {
    for (auto& [id, obj] : room.objects) {
        if (obj.owner != actor) continue;
        obj.owner = room.master;
        if (keepForReturn) obj.returnTo = actor;
        // The owner is now 0 because no active player is left, so there is no one to tell.
        if (obj.owner == 0) continue;
        Header h;
        h.op = Op::OwnershipChanged;
        h.viewId = id;
        h.targetActor = obj.owner;
        Broadcast(room, h, Value::object());
    }
}

// Takes a peer out of its room, for a leave and for a lost connection alike. The place is kept
// only if the caller wants it and the room has a time to live for players. A peer in no room is
// left as it is.
void RelayCore::Depart(Peer& p, bool becomeInactive) {
    Room* room = RoomOf(p);
    p.room.clear();
    p.roomPtr = nullptr;
    const int number = p.actor;
    p.actor = 0;
    if (!room) return;
    auto it = room->actors.find(number);
    if (it == room->actors.end()) return;
    const bool keep = becomeInactive && room->playerTtlMs > 0;
    // The actor stays in the list with its number and properties, so it still takes up a place
    // until it returns or Tick removes it.
    if (keep) {
        it->second.active = false;
        it->second.peer = 0;
        it->second.inactiveSince = Now();
    } else {
        // The player is gone for good and its number will not come back, so no object may go on
        // waiting for it.
        room->actors.erase(it);
        for (auto& [_, obj] : room->objects)
            if (obj.returnTo == number) obj.returnTo = 0;
    }
    Header left;
    left.op = Op::PlayerLeft;
    Broadcast(*room, left, Value{{"a", number}, {"inactive", keep}});
    // The master has to be renewed first, because ReassignObjectsOf gives the objects to whoever
    // is master then. The other way round they could go to the player who is leaving.
    UpdateMaster(*room);
    ReassignObjectsOf(*room, number, keep);
    RefreshJoinable(*room);
    if (room->ActiveCount() == 0) {
        // Starts the countdown that Tick checks. A time to live of 0 deletes the room at once,
        // together with places kept for inactive players, and the room must not be touched
        // afterwards.
        room->emptySince = Now();
        if (room->emptyTtlMs == 0) DeleteRoom(*room);
    }
}

// Removes a room from the counts, the index, the directory and its partition. No peer may still be
// in it, since their roomPtr would be left pointing at nothing. All that reads the room has to
// come before the erase.
void RelayCore::DeleteRoom(Room& room) {
    Decrement(roomsByUser_, room.creatorUser);
    if (!room.creatorAddress.empty()) Decrement(roomsByAddress_, room.creatorAddress);
    lobby_.Unlist(room);
    if (directory_) directory_->Remove(room.partition, room.name);
    auto part = partitions_.find(room.partition);
    if (part == partitions_.end()) return;
    part->second->rooms.erase(room.name);  // room is gone after this line
    if (part->second->rooms.empty()) partitions_.erase(part);
    metrics_.rooms = RoomCount();
}

// The regular upkeep: it keeps this node's registration alive, drops connections without a hello,
// ends kept places that ran out and deletes rooms that stood empty too long.
void RelayCore::Tick() {
    const std::int64_t now = Now();
    // True means the rooms must be listed again, so all of them are sent whatever their signatures
    // say.
    if (directory_ && directory_->Heartbeat(now)) PublishAll();
    // Connections that never say hello would hold their slot for good.
    while (!awaitingHello_.empty() && now - awaitingHello_.front().first >= settings_.helloTimeoutMs) {
        const PeerId id = awaitingHello_.front().second;
        awaitingHello_.pop_front();
        auto it = peers_.find(id);
        if (it == peers_.end() || it->second->helloed || it->second->kicked) continue;
        it->second->kicked = true;
        ++metrics_.helloTimeouts;
        LogLimited("dropping peer " + std::to_string(id) + ": no hello within " +
                   std::to_string(settings_.helloTimeoutMs) + " ms");
        transport_.Kick(id, KickReason::HelloTimeout);
    }
    // Rooms are only collected during the walk. DeleteRoom erases from the maps being walked,
    // perhaps the whole partition, and would break the loops.
    std::vector<Room*> dead;
    for (auto& [_, part] : partitions_) {
        for (auto& [name, room] : part->rooms) {
            // The numbers are gathered first for the same reason: erasing an actor inside the loop
            // over actors would invalidate its position.
            std::vector<int> expired;
            for (const auto& [n, a] : room->actors)
                if (!a.active && now - a.inactiveSince >= room->playerTtlMs) expired.push_back(n);
            for (int n : expired) {
                room->actors.erase(n);
                // The objects got a new owner when the player went inactive, so only the promise
                // to return them is left to cancel.
                for (auto& [id, obj] : room->objects)
                    if (obj.returnTo == n) obj.returnTo = 0;
                Header left;
                left.op = Op::PlayerLeft;
                Broadcast(*room, left, Value{{"a", n}, {"inactive", false}});
            }
            // An expired place makes room for someone else, so a full room may have to be listed
            // again.
            if (!expired.empty()) RefreshJoinable(*room);
            if (room->ActiveCount() == 0 && room->emptySince >= 0 &&
                now - room->emptySince >= room->emptyTtlMs)
                dead.push_back(room.get());
        }
    }
    for (Room* r : dead) DeleteRoom(*r);
}

// The client chooses with "inactive" whether its place is kept. Depart may delete the room, so
// only the peer is used after it.
void RelayCore::HandleLeave(Peer& p, const protocol::Frame& f) {
    auto v = ControlPayload(p, f);
    if (!v) return;
    if (p.room.empty()) {
        Refuse(p, f.header.op, "not in a room");
        return;
    }
    Depart(p, GetBool(*v, "inactive", false));
    Header h;
    h.op = Op::LeftRoom;
    SendTo(p.id, h, Value::object());
}

// Changes the properties of the room or of the sender itself. Any player in the room may change
// the room's properties, but not those of another player.
void RelayCore::HandleSetProperties(Peer& p, Room& room, const protocol::Frame& f) {
    auto v = ControlPayload(p, f);
    if (!v) return;
    const bool forPlayer = f.header.target == Target::Player;
    if (forPlayer && f.header.targetActor != p.actor) {
        Refuse(p, f.header.op, "a player sets only its own properties");
        return;
    }
    Value props = v->contains("props") ? (*v)["props"] : Value::object();
    if (!ValidProps(p, f.header.op, props)) return;
    if (!forPlayer && props.is_object() && props.contains(protocol::kMatchTicketProperty)) {
        Refuse(p, f.header.op, "the match ticket is the relay's to set");
        return;
    }
    Value& target = forPlayer ? room.actors[p.actor].props : room.props;
    std::size_t& targetBytes = forPlayer ? room.actors[p.actor].propsBytes : room.propsBytes;
    // The change is made on a copy, so a refusal for size leaves the old properties whole.
    Value merged = target;
    // Null removes a key: {"a": 1, "b": 2} changed by {"a": null, "c": 3} becomes {"b": 2, "c":
    // 3}.
    for (const auto& [k, val] : props.items()) {
        if (val.is_null())
            merged.erase(k);
        else
            merged[k] = val;
    }
    const std::size_t bytes = protocol::Pack(merged).size();
    if (bytes > settings_.maxRoomPropertyBytes ||
        room.Bytes() - targetBytes + bytes > settings_.maxRoomBytes) {
        Refuse(p, f.header.op, "properties would grow too large");
        return;
    }
    target = std::move(merged);
    targetBytes = bytes;
    // Only the change is sent and not the merged map. Its nulls go along, so that clients remove
    // the same keys.
    Value note{{"props", props}};
    if (!forPlayer) {
        if (v->contains("open") && (*v)["open"].is_boolean())
            note["open"] = room.open = (*v)["open"].get<bool>();
        if (v->contains("vis") && (*v)["vis"].is_boolean())
            note["vis"] = room.visible = (*v)["vis"].get<bool>();
        RefreshJoinable(room);
    }
    Header h;
    h.op = Op::PropertiesChanged;
    h.target = f.header.target;
    h.targetActor = forPlayer ? p.actor : 0;
    h.sender = p.actor;
    Broadcast(room, h, note);
    // A PN property set after joining may complete the pair that IssueTicket waits for.
    if (forPlayer && props.is_object() && props.contains("PN")) IssueTicket(room, false);
}

// Passes an RPC or event on to the players its target names. A missing master means the message is
// dropped quietly, while a named player who is not active is refused and costs the sender a
// strike.
void RelayCore::HandleRouted(Peer& p, Room& room, const protocol::Frame& f,
                             std::span<const std::uint8_t> bytes, bool reliable) {
    // The payload is forwarded untouched; only the sender field is rewritten.
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    protocol::StampSender(out.data(), p.actor);
    const bool event = f.header.op == Op::RaiseEvent;
    const std::uint8_t channel = event ? kEventChannel : kReliableChannel;
    // An RPC always goes out reliably; an event goes out the way it came in.
    const bool rel = event ? reliable : true;
    auto deliver = [&](const Actor& a) { SendRaw(a.peer, out, channel, rel); };
    switch (f.header.target) {
        case Target::All:
        case Target::Others:
            for (const auto& [n, a] : room.actors)
                if (a.active && (f.header.target == Target::All || n != p.actor)) deliver(a);
            return;
        case Target::MasterClient:
            if (auto it = room.actors.find(room.master); it != room.actors.end() && it->second.active)
                deliver(it->second);
            return;
        case Target::Player:
            if (auto it = room.actors.find(f.header.targetActor);
                it != room.actors.end() && it->second.active)
                deliver(it->second);
            else
                Refuse(p, f.header.op,
                       "actor " + std::to_string(f.header.targetActor) + " is not in the room");
            return;
    }
}

// Adds an object made by the sender and shows it to the others. The whole frame is kept, because
// Enter sends it again to each later player.
void RelayCore::HandleInstantiate(Peer& p, Room& room, const protocol::Frame& f,
                                  std::span<const std::uint8_t> bytes) {
    const int id = f.header.viewId;
    // Each player makes ids only within its own thousand, so two players cannot pick the same one
    // at once. Player 3 may use 3001 to 3999; 3000 is refused, and so is 4001.
    if (id <= 0 || id / 1000 != p.actor || id % 1000 == 0) {
        Refuse(p, f.header.op, "view id outside the sender's range");
        return;
    }
    if (room.objects.count(id)) {
        Refuse(p, f.header.op, "view id already in use");
        return;
    }
    // The frame counts towards the room's size because it stays in memory as long as the object
    // does.
    if (static_cast<int>(room.objects.size()) >= settings_.maxRoomObjects ||
        room.Bytes() + bytes.size() > settings_.maxRoomBytes) {
        Refuse(p, f.header.op, "too many objects in the room");
        return;
    }
    NetObject obj;
    obj.viewId = id;
    obj.creator = obj.owner = p.actor;
    obj.instantiateFrame.assign(bytes.begin(), bytes.end());
    protocol::StampSender(obj.instantiateFrame.data(), p.actor);
    for (const auto& [n, a] : room.actors)
        if (a.active && n != p.actor) SendRaw(a.peer, obj.instantiateFrame, kReliableChannel, true);
    // The size is read before the move in the next line, which takes the frame's bytes away.
    room.objectBytes += obj.instantiateFrame.size();
    room.objects[id] = std::move(obj);
}

void RelayCore::HandleDestroy(Peer& p, Room& room, const protocol::Frame& f,
                              std::span<const std::uint8_t> bytes) {
    auto it = room.objects.find(f.header.viewId);
    if (it == room.objects.end()) return;  // already gone (both sides may destroy)
    if (it->second.owner != p.actor && room.master != p.actor) {
        Refuse(p, f.header.op, "only the owner or the master client destroys an object");
        return;
    }
    // Lowered before the erase, while the frame's size can still be read.
    room.objectBytes -= it->second.instantiateFrame.size();
    room.objects.erase(it);
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    protocol::StampSender(out.data(), p.actor);
    for (const auto& [n, a] : room.actors)
        if (a.active && n != p.actor) SendRaw(a.peer, out, kReliableChannel, true);
}

// Gives one object, or a list of them, to an active player. The payload is unpacked without a
// refusal on failure, because the single form takes everything from the header and needs no map.
void RelayCore::HandleTransfer(Peer& p, Room& room, const protocol::Frame& f) {
    // Many objects to one player in one message: {"v": [view ids]} (a turn hands every piece over).
    if (auto v = protocol::Unpack(f.payload); v && v->is_object() && v->contains("v")) {
        HandleTransferMany(p, room, f, (*v)["v"]);
        return;
    }
    auto it = room.objects.find(f.header.viewId);
    if (it == room.objects.end()) {
        Refuse(p, f.header.op, "no such object");
        return;
    }
    if (it->second.owner != p.actor && room.master != p.actor) {
        Refuse(p, f.header.op, "only the owner or the master client transfers ownership");
        return;
    }
    auto to = room.actors.find(f.header.targetActor);
    if (to == room.actors.end() || !to->second.active) {
        Refuse(p, f.header.op, "new owner is not an active player");
        return;
    }
    it->second.owner = to->first;
    // A transfer made on purpose replaces the promise to give the object back to a player who is
    // away.
    it->second.returnTo = 0;
    Header h;
    h.op = Op::OwnershipChanged;
    h.viewId = f.header.viewId;
    h.targetActor = to->first;
    h.sender = p.actor;
    Broadcast(room, h, Value::object());
}

// Moves each listed object the sender may hand over and reports them all in one message. Ids that
// are unknown or not the sender's are skipped, with one refusal, and so one strike, for the whole
// list.
void RelayCore::HandleTransferMany(Peer& p, Room& room, const protocol::Frame& f, const Value& ids) {
    auto to = room.actors.find(f.header.targetActor);
    if (to == room.actors.end() || !to->second.active) {
        Refuse(p, f.header.op, "new owner is not an active player");
        return;
    }
    // A list longer than the number of objects cannot be right, and this bound also limits the
    // work one message can cause.
    if (!ids.is_array() || ids.size() > room.objects.size()) {
        Refuse(p, f.header.op, "view ids are not a list of the room's objects");
        return;
    }
    Value moved = Value::array();
    bool refused = false;
    for (const Value& id : ids) {
        auto it = id.is_number_integer() ? room.objects.find(id.get<int>()) : room.objects.end();
        if (it == room.objects.end() || (it->second.owner != p.actor && room.master != p.actor)) {
            refused = true;
            continue;
        }
        it->second.owner = to->first;
        it->second.returnTo = 0;
        moved.push_back(it->first);
    }
    // The objects it may hand over still move; one refusal covers the rest.
    if (refused) Refuse(p, f.header.op, "only the owner or the master client transfers ownership of an object");
    if (moved.empty()) return;
    Header h;
    h.op = Op::OwnershipChanged;
    h.targetActor = to->first;
    h.sender = p.actor;
    Broadcast(room, h, Value{{"v", moved}});
}

void RelayCore::HandleState(Peer& p, Room& room, const protocol::Frame& f,
                            std::span<const std::uint8_t> bytes, bool reliable) {
    // A state batch is a run of records [view id int32][length uint16][bytes]. The relay walks the
    // records to drop those of views the sender does not own; it never reads the bytes themselves.
    // Usually every record is the sender's, and the batch goes on as it came.
    const auto body = f.payload;
    // One flag for each record, so the second walk does not have to look up owners again.
    std::vector<bool> keep;
    std::size_t kept = 0, records = 0;
    for (std::size_t pos = 0; pos < body.size(); ++records) {
        if (body.size() - pos < 6) {
            Refuse(p, f.header.op, "truncated state record");
            return;
        }
        const int id = protocol::GetInt32(&body[pos]);
        // The length has its high byte first: the bytes 1 and 44 give 1 * 256 + 44 = 300.
        const std::size_t len = (std::size_t{body[pos + 4]} << 8) | body[pos + 5];
        // The check above made sure of at least 6 bytes, so this subtraction cannot go below zero.
        if (body.size() - pos - 6 < len) {
            Refuse(p, f.header.op, "truncated state record");
            return;
        }
        auto it = room.objects.find(id);
        const bool mine = it != room.objects.end() && it->second.owner == p.actor;
        keep.push_back(mine);
        kept += mine ? 1 : 0;
        // Goes on to the next record: one with 10 bytes of data at position 0 is followed by one
        // at 16.
        pos += 6 + len;
    }
    // With nothing to pass on there is no message. A batch without any record is not counted as a
    // drop.
    if (kept == 0) {
        if (records) ++metrics_.stateDrops;
        return;
    }
    std::vector<std::uint8_t> out;
    if (kept == records) {
        out.assign(bytes.begin(), bytes.end());
    } else {
        ++metrics_.stateDrops;  // normal for a tick during a hand-over; counted, not refused
        out.assign(bytes.begin(), bytes.begin() + protocol::kHeaderSize);
        std::size_t pos = 0;
        for (bool k : keep) {
            // The first walk has checked all lengths against the body, so they can be used here
            // without a second check.
            const std::size_t len = 6 + ((std::size_t{body[pos + 4]} << 8) | body[pos + 5]);
            if (k) out.insert(out.end(), body.begin() + pos, body.begin() + pos + len);
            pos += len;
        }
    }
    protocol::StampSender(out.data(), p.actor);
    for (const auto& [n, a] : room.actors)
        if (a.active && n != p.actor) SendRaw(a.peer, out, kStateChannel, reliable);
}

// Changes the level for the whole room, which only the master may do. The name is kept for players
// who join later, and the others get the frame as it came, with the sender set.
void RelayCore::HandleLoadLevel(Peer& p, Room& room, const protocol::Frame& f,
                                std::span<const std::uint8_t> bytes) {
    auto v = ControlPayload(p, f);
    if (!v) return;
    if (room.master != p.actor) {
        Refuse(p, f.header.op, "only the master client loads a level for the room");
        return;
    }
    const std::string level = GetString(*v, "level");
    if (!ValidName(level)) {
        Refuse(p, f.header.op, "level name empty or too long");
        return;
    }
    room.level = level;
    room.objects.clear();  // the new level starts without the old level's objects
    // Must fall to zero together with the objects, or their old frames would go on counting
    // against the room's size limit.
    room.objectBytes = 0;
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    protocol::StampSender(out.data(), p.actor);
    for (const auto& [n, a] : room.actors)
        if (a.active && n != p.actor) SendRaw(a.peer, out, kReliableChannel, true);
    IssueTicket(room, true);  // a level loaded again is a new match (a rematch)
}

}  // namespace carrom::relay
