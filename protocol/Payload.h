#pragma once
// MessagePack payloads. Values are nlohmann::json; vectors, quaternions and registered custom types
// travel as MessagePack extension types (a json binary value with a subtype).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace carrom::protocol {

using Value = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Extension type codes on the wire.
constexpr std::uint8_t kExtVector3 = 86;     // 'V': 3 x float32
constexpr std::uint8_t kExtVector2 = 87;     // 'W': 2 x float32
constexpr std::uint8_t kExtQuaternion = 81;  // 'Q': w, x, y, z float32
// Game-defined types (registered through CustomTypes, not built in).
constexpr std::uint8_t kExtGamePlayer = 90;  // 'Z': a player id, int32 big-endian

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};
struct Quaternion {
    float w = 1, x = 0, y = 0, z = 0;
    bool operator==(const Quaternion&) const = default;
};

Value ToValue(const Vector2& v);
Value ToValue(const Vector3& v);
Value ToValue(const Quaternion& q);
// Reads an extension value back; nullopt when the value is of another kind or malformed.
std::optional<Vector2> AsVector2(const Value& v);
std::optional<Vector3> AsVector3(const Value& v);
std::optional<Quaternion> AsQuaternion(const Value& v);
// The extension code of a binary-with-subtype value, or -1.
int ExtensionCode(const Value& v);

Bytes Pack(const Value& v);

// Nesting deeper than this is refused before it can exhaust the stack.
constexpr int kMaxDepth = 32;

// Decodes untrusted bytes. Never throws; on failure returns nullopt and sets error.
std::optional<Value> Unpack(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Big-endian helpers for extension bodies.
void AppendFloatBE(Bytes& out, float f);
float ReadFloatBE(const std::uint8_t* in);

}  // namespace carrom::protocol
