#pragma once
// What a networked object streams. The owner's ObservedState writes values each serialisation tick;
// the other devices read them back in the same order.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/Payload.h"

namespace carrom::mp {

class StateWriter {
  public:
    // timeMs: the writing device's clock when the tick is written (0 when it does not matter).
    explicit StateWriter(std::int64_t timeMs = 0) : timeMs_(timeMs) {}
    std::int64_t TimeMs() const { return timeMs_; }
    void SendNext(protocol::Value v) { values_.push_back(std::move(v)); }
    const protocol::Value& Values() const { return values_; }
    // Not this tick: the object is in the middle of a move the other devices make themselves.
    void Hold() { held_ = true; }
    bool Held() const { return held_; }
    // A state that will not change for a while (at rest): it goes once, reliably, instead of a
    // stream tick and a reliable repeat.
    void SendReliably() { reliable_ = true; }
    bool Reliable() const { return reliable_; }

  private:
    protocol::Value values_ = protocol::Value::array();
    std::int64_t timeMs_ = 0;
    bool held_ = false;
    bool reliable_ = false;
};

class StateReader {
  public:
    explicit StateReader(const protocol::Value& values) : values_(values) {}
    // The next value, or nullopt once the stream is used up (a short stream from a peer is not fatal).
    std::optional<protocol::Value> ReceiveNext() {
        if (!values_.is_array() || pos_ >= values_.size()) return std::nullopt;
        return values_[pos_++];
    }
    std::size_t Remaining() const { return values_.is_array() ? values_.size() - pos_ : 0; }

  private:
    const protocol::Value& values_;
    std::size_t pos_ = 0;
};

struct StateInfo {
    int Sender = 0;
    double LagSeconds = 0;  // server-clock age of the state when it is read
};

class ObservedState {
  public:
    virtual ~ObservedState() = default;
    virtual void WriteState(StateWriter& stream) = 0;
    virtual void ReadState(StateReader& stream, const StateInfo& info) = 0;
};

}  // namespace carrom::mp
