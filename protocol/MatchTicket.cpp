/*
 * Turns a ticket into JSON, joins it in hex with its signature, and takes such text apart again.
 * Signing belongs between TicketPayload and TicketText. The parser returns the payload bytes as
 * received, next to the decoded fields, so a signature can be checked over exactly what was sent.
 */
#include "protocol/MatchTicket.h"

#include <nlohmann/json.hpp>

namespace carrom::protocol {

namespace {

constexpr std::string_view kPrefix = "CT1.";

std::string Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // unsigned char keeps bytes above 127 from turning into negative indexes into kHex.
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Accepts only the lower-case digits Hex writes, so each byte string has one spelling. "7b" gives
// 7 * 16 + 11 = 123, the '{' that opens a payload.
std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto value = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

std::optional<std::string> MatchTicket::OtherThan(const std::string& number) const {
    if (number == playerA) return playerB;
    if (number == playerB) return playerA;
    return std::nullopt;
}

// dump() throws if a number or room id is not valid UTF-8.
std::string TicketPayload(const MatchTicket& t) {
    // nlohmann::json keeps members sorted, so one ticket has one payload.
    return nlohmann::json{{"a", t.playerA}, {"b", t.playerB}, {"r", t.roomId}, {"t", t.startedAt}}.dump();
}

std::string TicketText(const std::string& payload, const std::string& macHex) {
    return std::string(kPrefix) + Hex(payload) + "." + macHex;
}

std::optional<ParsedTicket> ParseTicketText(std::string_view text) {
    if (text.size() > kMaxTicketText || text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    text.remove_prefix(kPrefix.size());
    // Hex digits hold no '.', so the first one after the prefix ends the payload.
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    ParsedTicket p;
    p.macHex = std::string(text.substr(dot + 1));
    // 64 hex digits are the 32 bytes of a SHA-256 MAC.
    if (p.macHex.size() != 64 || !Unhex(p.macHex)) return std::nullopt;
    auto payload = Unhex(text.substr(0, dot));
    if (!payload) return std::nullopt;
    p.payload = *payload;
    // With exceptions off, bad JSON becomes a discarded value that is_object() refuses. Four
    // members and four successful lookups together rule out extra ones.
    const auto j = nlohmann::json::parse(p.payload, nullptr, false);
    if (!j.is_object() || j.size() != 4) return std::nullopt;
    const auto a = j.find("a"), b = j.find("b"), r = j.find("r"), t = j.find("t");
    if (a == j.end() || b == j.end() || r == j.end() || t == j.end() || !a->is_string() || !b->is_string() ||
        !r->is_string() || !t->is_number_integer())
        return std::nullopt;
    p.ticket = {r->get<std::string>(), a->get<std::string>(), b->get<std::string>(), t->get<std::int64_t>()};
    return p;
}

}  // namespace carrom::protocol
