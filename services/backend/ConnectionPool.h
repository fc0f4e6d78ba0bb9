#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace carrom::backend {

// Hands out database connections one caller at a time; opens another when all are busy.
template <typename Connection>
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    using Check = std::function<bool(const Connection&)>;

    // healthy, when given, is asked before an idle connection is reused; a broken one is dropped.
    explicit ConnectionPool(Factory factory, Check healthy = {})
        : factory_(std::move(factory)), healthy_(std::move(healthy)) {}

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> c) : pool_(pool), conn_(std::move(c)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.Return(std::move(conn_)); }
        Connection& operator*() { return *conn_; }
        Connection* operator->() { return conn_.get(); }

      private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> conn_;
    };

    Lease Acquire() {
        {
            std::lock_guard lock(mutex_);
            while (!idle_.empty()) {
                auto c = std::move(idle_.back());
                idle_.pop_back();
                if (!healthy_ || healthy_(*c)) return Lease(*this, std::move(c));
            }
        }
        return Lease(*this, factory_());
    }

  private:
    void Return(std::unique_ptr<Connection> c) {
        if (!c) return;
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }

    Factory factory_;
    Check healthy_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace carrom::backend
