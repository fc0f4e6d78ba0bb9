#pragma once
// Engine values to and from the relay's payload values, and the argument readers of remote calls.
// A reader answers nullopt for an argument that is missing or of the wrong kind, so a handler can
// log a malformed call and ignore it instead of acting on garbage.
#include <optional>
#include <string>

#include "engine/Math.h"
#include "platform/multiplayer/NetworkTypes.h"

namespace game::net {

inline carrom::mp::Value ToValue(engine::Vector3 v) {
    return carrom::protocol::ToValue(carrom::protocol::Vector3{v.x, v.y, v.z});
}
inline carrom::mp::Value ToValue(engine::Vector2 v) {
    return carrom::protocol::ToValue(carrom::protocol::Vector2{v.x, v.y});
}
inline carrom::mp::Value ToValue(engine::Quaternion q) {
    return carrom::protocol::ToValue(carrom::protocol::Quaternion{q.w, q.x, q.y, q.z});
}
inline engine::Vector3 FromProto(const carrom::protocol::Vector3& v) {
    return {v.x, v.y, v.z};
}
inline engine::Quaternion FromProto(const carrom::protocol::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

inline std::optional<int> Int(const carrom::mp::Args& a, size_t i) {
    if (i >= a.size() || !a[i].is_number_integer()) return std::nullopt;
    return a[i].get<int>();
}
inline std::optional<bool> Bool(const carrom::mp::Args& a, size_t i) {
    if (i >= a.size() || !a[i].is_boolean()) return std::nullopt;
    return a[i].get<bool>();
}
inline std::optional<std::string> Text(const carrom::mp::Args& a, size_t i) {
    if (i >= a.size() || !a[i].is_string()) return std::nullopt;
    return a[i].get<std::string>();
}
inline std::optional<engine::Vector3> Vec3(const carrom::mp::Args& a, size_t i) {
    if (i >= a.size()) return std::nullopt;
    auto v = carrom::protocol::AsVector3(a[i]);
    if (!v) return std::nullopt;
    return FromProto(*v);
}
inline std::optional<engine::Quaternion> Quat(const carrom::mp::Args& a, size_t i) {
    if (i >= a.size()) return std::nullopt;
    auto q = carrom::protocol::AsQuaternion(a[i]);
    if (!q) return std::nullopt;
    return FromProto(*q);
}

}  // namespace game::net
