#pragma once

namespace carrom::backend {

// Begins a transaction on construction and rolls it back on destruction unless Commit() ran.
template <typename Connection>
class Transaction {
  public:
    explicit Transaction(Connection& c, const char* begin = "BEGIN") : c_(c) { c_.Exec(begin); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) {
            try {
                c_.Exec("ROLLBACK");
            } catch (...) {
                // the connection is already broken; nothing was committed
            }
        }
    }
    void Commit() {
        c_.Exec("COMMIT");
        done_ = true;
    }

  private:
    Connection& c_;
    bool done_ = false;
};

}  // namespace carrom::backend
