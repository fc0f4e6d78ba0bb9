#include "services/relay/RedisDirectory.h"

#include <cstdio>
#include <random>

namespace carrom::relay {

namespace {

// Keys under the prefix P:
//   nodes            set of node ids that registered
//   node:ID          the node's public addresses (NodeAddresses); expires unless the node renews it
//   owned:ID         set of the node's rooms (room keys: partition, 0x1f, name)
//   room:RK          hash: node, cap, taken, open
//   idx:RK           set of the lobby keys the room is listed under
//   held:RK          sorted set: tickets of places claimed from other nodes, by expiry time
//   lobby:LK         sorted set of rooms, waiting ones first, then oldest first
const char* const kLibrary = R"lua(
local P = ARGV[1]
local kPromised = 2e13  -- added to the score of a room whose free places are all held
local function nowms()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
local function drop(rk, owner)
  local room = P .. 'room:' .. rk
  if redis.call('HGET', room, 'node') == owner then
    local idx = P .. 'idx:' .. rk
    for _, k in ipairs(redis.call('SMEMBERS', idx)) do redis.call('ZREM', P .. 'lobby:' .. k, rk) end
    redis.call('DEL', room, idx, P .. 'held:' .. rk)
  end
  redis.call('SREM', P .. 'owned:' .. owner, rk)
end
-- A place in room rk for a player on node `node`: taken at once on the owner itself, held under
-- ticket for `hold` ms anywhere else.
local function take(rk, node, ticket, hold)
  local room = P .. 'room:' .. rk
  local f = redis.call('HMGET', room, 'node', 'cap', 'taken', 'open')
  local owner = f[1]
  if not owner then return {'gone'} end
  local addr = redis.call('GET', P .. 'node:' .. owner)
  if not addr then return {'gone'} end
  if f[4] ~= '1' then return {'closed', owner, addr, rk} end
  local held = P .. 'held:' .. rk
  local now = nowms()
  redis.call('ZREMRANGEBYSCORE', held, '-inf', now)
  local used, cap = tonumber(f[3]) + redis.call('ZCARD', held), tonumber(f[2])
  if used >= cap then return {'full', owner, addr, rk} end
  if owner == node then
    redis.call('HINCRBY', room, 'taken', 1)
    return {'ok', owner, addr, rk, ''}
  end
  redis.call('ZADD', held, now + hold, ticket)
  if used + 1 >= cap then
    -- Promised out: behind every room with a free place, so searches meanwhile look past it.
    for _, k in ipairs(redis.call('SMEMBERS', P .. 'idx:' .. rk)) do
      redis.call('ZADD', P .. 'lobby:' .. k, 'XX', 'INCR', kPromised, rk)
    end
  end
  return {'ok', owner, addr, rk, ticket}
end
local function find(key, node, ticket, hold, waitingOnly, except)
  local lobby = P .. 'lobby:' .. key
  local list = redis.call('ZRANGE', lobby, 0, 31, 'WITHSCORES')
  for i = 1, #list, 2 do
    local rk = list[i]
    if waitingOnly and tonumber(list[i + 1]) >= 1e13 then return false end
    if rk ~= except then
      local r = take(rk, node, ticket, hold)
      if r[1] == 'ok' then return r end
      if r[1] == 'gone' then redis.call('ZREM', lobby, rk) end
    end
  end
  return false
end
local function publish(rk, node, cap, taken, open, score, keys)
  local room = P .. 'room:' .. rk
  local owner = redis.call('HGET', room, 'node')
  if owner and owner ~= node then
    if redis.call('EXISTS', P .. 'node:' .. owner) == 1 then return false end
    drop(rk, owner)
  end
  redis.call('HSET', room, 'node', node, 'cap', cap, 'taken', taken, 'open', open)
  -- Places held for players on their way keep the room behind the others until they arrive.
  local held = P .. 'held:' .. rk
  redis.call('ZREMRANGEBYSCORE', held, '-inf', nowms())
  if tonumber(taken) + redis.call('ZCARD', held) >= tonumber(cap) then score = tonumber(score) + kPromised end
  redis.call('SADD', P .. 'owned:' .. node, rk)
  local idx = P .. 'idx:' .. rk
  local want = {}
  for _, k in ipairs(keys) do want[k] = true end
  for _, k in ipairs(redis.call('SMEMBERS', idx)) do
    if not want[k] then
      redis.call('ZREM', P .. 'lobby:' .. k, rk)
      redis.call('SREM', idx, k)
    end
  end
  for _, k in ipairs(keys) do
    redis.call('ZADD', P .. 'lobby:' .. k, score, rk)
    redis.call('SADD', idx, k)
  end
  return true
end
)lua";

// ARGV: P, node, address, ttl. Renews the node and sweeps the rooms of nodes that stopped renewing.
const char* const kHeartbeat = R"lua(
local old = redis.call('SET', P .. 'node:' .. ARGV[2], ARGV[3], 'PX', ARGV[4], 'GET')
redis.call('SADD', P .. 'nodes', ARGV[2])
for _, id in ipairs(redis.call('SMEMBERS', P .. 'nodes')) do
  if redis.call('EXISTS', P .. 'node:' .. id) == 0 then
    for _, rk in ipairs(redis.call('SMEMBERS', P .. 'owned:' .. id)) do drop(rk, id) end
    redis.call('DEL', P .. 'owned:' .. id)
    redis.call('SREM', P .. 'nodes', id)
  end
end
if old then return 1 end
return 0
)lua";

// ARGV: P, node. Drops what the directory still lists of the node's rooms.
const char* const kForget = R"lua(
for _, rk in ipairs(redis.call('SMEMBERS', P .. 'owned:' .. ARGV[2])) do drop(rk, ARGV[2]) end
redis.call('DEL', P .. 'owned:' .. ARGV[2])
return 1
)lua";

// ARGV: P, node.
const char* const kDeregister = R"lua(
redis.call('DEL', P .. 'node:' .. ARGV[2])
redis.call('SREM', P .. 'nodes', ARGV[2])
)lua";

// ARGV: P, room key, node. A name a dead node left behind is free again.
const char* const kClaimName = R"lua(
local room = P .. 'room:' .. ARGV[2]
local owner = redis.call('HGET', room, 'node')
if owner and owner ~= ARGV[3] then
  if redis.call('EXISTS', P .. 'node:' .. owner) == 1 then return 0 end
  drop(ARGV[2], owner)
end
redis.call('HSET', room, 'node', ARGV[3], 'cap', 0, 'taken', 0, 'open', '0')
redis.call('SADD', P .. 'owned:' .. ARGV[3], ARGV[2])
return 1
)lua";

// ARGV: P, room key, node, cap, taken, open, score, lobby keys...
const char* const kPublish = R"lua(
local keys = {}
for i = 8, #ARGV do keys[#keys + 1] = ARGV[i] end
if publish(ARGV[2], ARGV[3], ARGV[4], ARGV[5], ARGV[6], ARGV[7], keys) then return 1 end
return 0
)lua";

// ARGV: P, match key, ticket, hold, then as kPublish from the room key on.
const char* const kPublishUnlessMatched = R"lua(
local r = find(ARGV[2], ARGV[6], ARGV[3], tonumber(ARGV[4]), true, ARGV[5])
if r then return r end
local keys = {}
for i = 11, #ARGV do keys[#keys + 1] = ARGV[i] end
if publish(ARGV[5], ARGV[6], ARGV[7], ARGV[8], ARGV[9], ARGV[10], keys) then return {'published'} end
return {'taken'}
)lua";

// ARGV: P, room key, node.
const char* const kRemove = R"lua(
drop(ARGV[2], ARGV[3])
return 1
)lua";

// ARGV: P, lobby key, node, ticket, hold, waiting only (0/1).
const char* const kFind = R"lua(
return find(ARGV[2], ARGV[3], ARGV[4], tonumber(ARGV[5]), ARGV[6] == '1', '')
)lua";

// ARGV: P, room key, node, ticket, hold.
const char* const kJoin = R"lua(
return take(ARGV[2], ARGV[3], ARGV[4], tonumber(ARGV[5]))
)lua";

// ARGV: P, room key.
const char* const kLocate = R"lua(
local owner = redis.call('HGET', P .. 'room:' .. ARGV[2], 'node')
if not owner then return {'gone'} end
local addr = redis.call('GET', P .. 'node:' .. owner)
if not addr then return {'gone'} end
return {'ok', owner, addr, ARGV[2], ''}
)lua";

// ARGV: P, room key, node, ticket, hold. A ticket that expired on the way still gets a free place.
const char* const kArrive = R"lua(
if ARGV[4] ~= '' and redis.call('ZREM', P .. 'held:' .. ARGV[2], ARGV[4]) == 1 then
  redis.call('HINCRBY', P .. 'room:' .. ARGV[2], 'taken', 1)
  return {'ok'}
end
return take(ARGV[2], ARGV[3], '', tonumber(ARGV[5]))
)lua";

std::string RoomKey(const std::string& partition, const std::string& name) {
    std::string k = partition;
    k += '\x1f';
    k += name;
    return k;
}

DirectoryStatus StatusOf(const std::string& s) {
    if (s == "ok") return DirectoryStatus::Ok;
    if (s == "full") return DirectoryStatus::Full;
    if (s == "closed") return DirectoryStatus::Closed;
    if (s == "taken") return DirectoryStatus::Taken;
    return DirectoryStatus::NotFound;
}

std::string RandomId() {
    std::random_device rd;
    std::mt19937_64 rng((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng()));
    return buf;
}

}  // namespace

RedisDirectory::RedisDirectory(ClusterSettings settings, Log log)
    : settings_(std::move(settings)), log_(std::move(log)), node_(RandomId()) {
    if (!log_) log_ = [](const std::string&) {};
    conn_ = std::make_unique<redis::Connection>(settings_.redis, settings_.timeoutMs);
    if (!Register()) throw redis::ConnectionError("Redis at " + settings_.redis.Text() + " refused the node");
}

RedisDirectory::~RedisDirectory() = default;

std::optional<redis::Reply> RedisDirectory::Script(const std::string& body, std::vector<std::string> args) {
    if (!conn_) return std::nullopt;
    args.insert(args.begin(), settings_.prefix);
    try {
        redis::Reply r = conn_->Eval(std::string(kLibrary) + body, {}, args);
        if (r.IsError()) {
            log_("room directory: " + r.text);
            return std::nullopt;
        }
        return r;
    } catch (const redis::ConnectionError& e) {
        log_(std::string("room directory lost, serving this node's rooms alone: ") + e.what());
        conn_.reset();
        return std::nullopt;
    }
}

bool RedisDirectory::Register() {
    auto r =
        Script(kHeartbeat, {node_, NodeAddresses(settings_.publicAddress, settings_.webSocketAddress),
                            std::to_string(settings_.registrationTtlMs)});
    return r.has_value();
}

bool RedisDirectory::Heartbeat(std::int64_t nowMs) {
    if (nowMs < nextBeat_) return false;
    nextBeat_ = nowMs + settings_.heartbeatMs;
    bool reconnected = false;
    if (!conn_) {
        try {
            conn_ = std::make_unique<redis::Connection>(settings_.redis, settings_.timeoutMs);
            reconnected = true;
        } catch (const redis::ConnectionError&) {
            return false;  // said once when it was lost; tried again next beat
        }
    }
    auto r =
        Script(kHeartbeat, {node_, NodeAddresses(settings_.publicAddress, settings_.webSocketAddress),
                            std::to_string(settings_.registrationTtlMs)});
    if (!r) return false;
    // A registration that was gone (Redis restarted, or this node stalled past its time to live and
    // was swept) means the directory no longer holds this node's rooms.
    const bool fresh = reconnected || (r->type == redis::Reply::Type::Integer && r->integer == 0);
    if (!fresh) return false;
    if (reconnected) log_("room directory back at " + settings_.redis.Text());
    // Whatever is left of this node's rooms may be stale: its owner publishes them all again.
    return Script(kForget, {node_}).has_value();
}

void RedisDirectory::Deregister() {
    Script(std::string(kDeregister) + kForget, {node_});
}

std::string RedisDirectory::NewTicket() {
    return node_ + "-" + std::to_string(++tickets_);
}

Placement RedisDirectory::ReadPlacement(const std::optional<redis::Reply>& r, const std::string& partition) {
    Placement p;
    if (!r) {
        p.status = DirectoryStatus::Unavailable;
        return p;
    }
    if (r->type != redis::Reply::Type::Array || r->elements.empty()) return p;
    const auto& e = r->elements;
    p.status = StatusOf(e[0].text);
    if (e.size() > 1) p.node = e[1].text;
    if (e.size() > 2) p.address = e[2].text;
    SplitNodeAddresses(p);
    if (e.size() > 3 && e[3].text.size() > partition.size()) p.name = e[3].text.substr(partition.size() + 1);
    if (e.size() > 4) p.ticket = e[4].text;
    return p;
}

DirectoryStatus RedisDirectory::ClaimName(const std::string& partition, const std::string& name) {
    auto r = Script(kClaimName, {RoomKey(partition, name), node_});
    if (!r) return DirectoryStatus::Unavailable;
    return r->integer == 1 ? DirectoryStatus::Ok : DirectoryStatus::Taken;
}

std::vector<std::string> RedisDirectory::PublishArgs(const DirectoryRoom& room) const {
    // Waiting rooms sort before empty ones, then by age (ms since 1970 stay below 1e13 for centuries).
    const double score = static_cast<double>(room.created) + (room.waiting ? 0.0 : 1e13);
    char scoreText[32];
    std::snprintf(scoreText, sizeof scoreText, "%.0f", score);
    std::vector<std::string> args{RoomKey(room.partition, room.name),
                                  node_,
                                  std::to_string(room.capacity),
                                  std::to_string(room.taken),
                                  room.open ? "1" : "0",
                                  scoreText};
    args.insert(args.end(), room.lobbyKeys.begin(), room.lobbyKeys.end());
    return args;
}

DirectoryStatus RedisDirectory::Publish(const DirectoryRoom& room) {
    auto r = Script(kPublish, PublishArgs(room));
    if (!r) return DirectoryStatus::Unavailable;
    return r->integer == 1 ? DirectoryStatus::Ok : DirectoryStatus::Taken;
}

Placement RedisDirectory::PublishUnlessMatched(const DirectoryRoom& room, const std::string& matchKey) {
    std::vector<std::string> args{matchKey, NewTicket(), std::to_string(settings_.holdMs)};
    const auto rest = PublishArgs(room);
    args.insert(args.end(), rest.begin(), rest.end());
    return ReadPlacement(Script(kPublishUnlessMatched, std::move(args)), room.partition);
}

void RedisDirectory::Remove(const std::string& partition, const std::string& name) {
    Script(kRemove, {RoomKey(partition, name), node_});
}

Placement RedisDirectory::FindRandom(const std::string& partition, const std::string& lobbyKey,
                                     bool waitingOnly) {
    return ReadPlacement(Script(kFind, {lobbyKey, node_, NewTicket(), std::to_string(settings_.holdMs),
                                        waitingOnly ? "1" : "0"}),
                         partition);
}

Placement RedisDirectory::Join(const std::string& partition, const std::string& name) {
    return ReadPlacement(
        Script(kJoin, {RoomKey(partition, name), node_, NewTicket(), std::to_string(settings_.holdMs)}),
        partition);
}

Placement RedisDirectory::Locate(const std::string& partition, const std::string& name) {
    return ReadPlacement(Script(kLocate, {RoomKey(partition, name)}), partition);
}

DirectoryStatus RedisDirectory::Arrive(const std::string& partition, const std::string& name,
                                       const std::string& ticket) {
    Placement p = ReadPlacement(
        Script(kArrive, {RoomKey(partition, name), node_, ticket, std::to_string(settings_.holdMs)}),
        partition);
    return p.status;
}

}  // namespace carrom::relay
