#pragma once
// Registry of game-defined serialised types. Each travels as a MessagePack extension with the type's
// code and the bytes its serialiser writes (e.g. a player id as 4 big-endian bytes, code 90).
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <typeindex>

#include "protocol/Payload.h"

namespace carrom::protocol {

class CustomTypes {
  public:
    template <class T>
    using Serializer = std::function<Bytes(const T&)>;
    // Returns nullopt for bytes it cannot read (wrong length and so on).
    template <class T>
    using Deserializer = std::function<std::optional<T>(std::span<const std::uint8_t>)>;

    // False when the code is a built-in one, out of range, or already taken by another type.
    template <class T>
    bool Register(std::uint8_t code, Serializer<T> write, Deserializer<T> read) {
        if (!CodeFree(code, typeid(T))) return false;
        Entry e;
        e.code = code;
        e.write = [write](const std::any& a) { return write(std::any_cast<const T&>(a)); };
        e.read = [read](std::span<const std::uint8_t> b) -> std::any {
            auto v = read(b);
            return v ? std::any(std::move(*v)) : std::any();
        };
        byType_[typeid(T)] = code;
        byCode_[code] = std::move(e);
        return true;
    }

    template <class T>
    std::optional<Value> Encode(const T& v) const {
        auto it = byType_.find(typeid(T));
        if (it == byType_.end()) return std::nullopt;
        return Value::binary(byCode_.at(it->second).write(std::any(v)), it->second);
    }

    template <class T>
    std::optional<T> Decode(const Value& v) const {
        auto it = byType_.find(typeid(T));
        if (it == byType_.end() || ExtensionCode(v) != it->second) return std::nullopt;
        std::any a = byCode_.at(it->second).read(v.get_binary());
        if (!a.has_value()) return std::nullopt;
        return std::any_cast<T>(std::move(a));
    }

    bool IsRegistered(std::uint8_t code) const { return byCode_.count(code) != 0; }

  private:
    struct Entry {
        std::uint8_t code = 0;
        std::function<Bytes(const std::any&)> write;
        std::function<std::any(std::span<const std::uint8_t>)> read;
    };
    bool CodeFree(std::uint8_t code, std::type_index type) const;

    std::map<std::uint8_t, Entry> byCode_;
    std::map<std::type_index, std::uint8_t> byType_;
};

}  // namespace carrom::protocol
