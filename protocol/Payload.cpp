/*
 * Converts between JSON values and MessagePack bytes, and between vector types and the binary
 * extension values that carry them. Floats pass through one pair of big-endian helpers, so writing
 * and reading must keep the same field order. Decoding builds the value through a parser handler
 * that counts open containers and stops the parse at the depth limit.
 */
#include "protocol/Payload.h"

#include <cstring>

namespace carrom::protocol {
namespace {

// DOM builder that refuses deep nesting: the reader recurses once per level.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<Value> {
  public:
    using Base = nlohmann::detail::json_sax_dom_parser<Value>;
    // false makes the base record parse errors instead of throwing them; Unpack reads them through
    // is_errored().
    explicit DepthLimitedSax(Value& root) : Base(root, false) {}
    // These hide the base's methods rather than override them, which works because sax_parse is a
    // template on the handler's type. Returning false ends the parse: the 33rd open container
    // raises depth_ to 33, and it stays there for TooDeep() to see.
    bool start_object(std::size_t n) { return ++depth_ <= kMaxDepth && Base::start_object(n); }
    bool start_array(std::size_t n) { return ++depth_ <= kMaxDepth && Base::start_array(n); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    bool TooDeep() const { return depth_ > kMaxDepth; }

  private:
    int depth_ = 0;
};

}  // namespace

// Most significant byte first on any host: 1.0f is 0x3F800000 and goes out as 3f 80 00 00.
void AppendFloatBE(Bytes& out, float f) {
    // memcpy rather than std::bit_cast: the browser build's libc++ 13 has no bit_cast.
    std::uint32_t u;
    static_assert(sizeof u == sizeof f);
    std::memcpy(&u, &f, sizeof u);
    out.push_back(static_cast<std::uint8_t>(u >> 24));
    out.push_back(static_cast<std::uint8_t>(u >> 16));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
    out.push_back(static_cast<std::uint8_t>(u));
}

// The caller must provide four readable bytes. Each is widened before the shift, as a byte of 128
// or more moved 24 places would not fit a signed int.
float ReadFloatBE(const std::uint8_t* in) {
    const std::uint32_t u = (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) |
                            (std::uint32_t{in[2]} << 8) | std::uint32_t{in[3]};
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

namespace {
Value Ext(std::uint8_t code, std::initializer_list<float> fs) {
    Bytes b;
    for (float f : fs) AppendFloatBE(b, f);
    return Value::binary(std::move(b), code);
}
// The exact size check is what lets the As... readers use fixed offsets. The result points into v,
// so it must not outlive v.
const Bytes* ExtBody(const Value& v, std::uint8_t code, std::size_t size) {
    if (!v.is_binary()) return nullptr;
    const auto& bin = v.get_binary();
    if (!bin.has_subtype() || bin.subtype() != code || bin.size() != size) return nullptr;
    return &bin;
}
}  // namespace

Value ToValue(const Vector2& v) {
    return Ext(kExtVector2, {v.x, v.y});
}
Value ToValue(const Vector3& v) {
    return Ext(kExtVector3, {v.x, v.y, v.z});
}
// w goes first, and AsQuaternion reads it back first.
Value ToValue(const Quaternion& q) {
    return Ext(kExtQuaternion, {q.w, q.x, q.y, q.z});
}

std::optional<Vector2> AsVector2(const Value& v) {
    const Bytes* b = ExtBody(v, kExtVector2, 8);
    if (!b) return std::nullopt;
    return Vector2{ReadFloatBE(b->data()), ReadFloatBE(b->data() + 4)};
}
std::optional<Vector3> AsVector3(const Value& v) {
    const Bytes* b = ExtBody(v, kExtVector3, 12);
    if (!b) return std::nullopt;
    return Vector3{ReadFloatBE(b->data()), ReadFloatBE(b->data() + 4), ReadFloatBE(b->data() + 8)};
}
std::optional<Quaternion> AsQuaternion(const Value& v) {
    const Bytes* b = ExtBody(v, kExtQuaternion, 16);
    if (!b) return std::nullopt;
    const auto* d = b->data();
    return Quaternion{ReadFloatBE(d), ReadFloatBE(d + 4), ReadFloatBE(d + 8), ReadFloatBE(d + 12)};
}

// -1 lies outside the range of a uint8_t, so a plain value never matches a registered code in
// CustomTypes::Decode.
int ExtensionCode(const Value& v) {
    if (!v.is_binary() || !v.get_binary().has_subtype()) return -1;
    return static_cast<int>(v.get_binary().subtype());
}

Bytes Pack(const Value& v) {
    return Value::to_msgpack(v);
}

std::optional<Value> Unpack(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "empty payload";
        return std::nullopt;
    }
    Value out;
    DepthLimitedSax sax(out);
    bool ok = false;
    try {
        // The final true is strict mode: bytes left over after the first complete value make the
        // parse fail.
        ok =
            Value::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::json::input_format_t::msgpack, true);
    } catch (const std::exception& e) {
        // The handler's no-throw setting covers parse errors only; a failed allocation or a
        // container size the library rejects can still throw.
        if (error) *error = std::string("malformed payload: ") + e.what();
        return std::nullopt;
    }
    // A depth refusal never reaches the base, so it shows as a false result without is_errored(),
    // and TooDeep() picks the message.
    if (!ok || sax.is_errored()) {
        if (error) *error = sax.TooDeep() ? "payload nested too deeply" : "malformed payload";
        return std::nullopt;
    }
    return out;
}

}  // namespace carrom::protocol
