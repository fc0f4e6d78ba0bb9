// carrom-backend: the game's HTTP/JSON backend.
//   carrom-backend [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...] [--public-url URL] [--threads N]
//                  [--max-connections N] [--request-timeout S] [--idle-timeout S] [--wal-limit-mb N]
//                  [--rank redis://HOST:PORT]   (one rank order shared by every node, on PostgreSQL)
//                  [--relay HOST:PORT] [--relay-websocket ws://HOST:PORT]   (named by the directory)
//                  [--web-root DIR]   (the web build, served under /play/)
//   carrom-backend admin [--db SPEC] COMMAND ...   (see AdminCommand.cpp)
#include <pthread.h>
#include <cctype>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/HostPort.h"
#include "services/backend/AdminCommand.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"
#include "services/backend/RedisRanking.h"
#include "services/backend/Store.h"

using namespace carrom::backend;

namespace {

// Settings for one server run, filled by ParseOptions and read by main. The defaults reach only
// this machine: loopback address and a SQLite file in the working directory.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "sqlite:carrom-backend.sqlite";
    // Not derived from host and port: with --listen on port 9000 alone, this still says 8080, so a
    // changed address needs --public-url as well.
    std::string publicUrl = "http://127.0.0.1:8080";
    std::string rank;  // empty: the in-memory order
    // The relay the endpoint directory names (empty: not named).
    std::string relay;
    std::string relayWebSocket;
    std::string webRoot;
    int threads = 64;
    // ParseOptions fills the limits here, while main adds the thread count and the opened web
    // folder before the server is built.
    HttpServerSettings http;
    StoreOptions store;
    WriteBudgets budgets;
    // Empty: the service is not told to require match tickets, and the start-up line says so.
    std::string ticketKeyFile;
};

// std::exit does not unwind the stack, so locals of the callers, such as main's store, are not
// destroyed. Being noreturn lets ParseNumber end here without a return value.
[[noreturn]] void Die(const std::string& line) {
    std::cerr << "carrom-backend: " << line << std::endl;
    std::exit(1);
}

// Returns text as a number within lo..hi, both included, or ends the process.
int ParseNumber(const std::string& text, const char* what, int lo, int hi) {
    try {
        size_t used = 0;
        int v = std::stoi(text, &used);
        // used is how many characters stoi consumed. For "64x" it is 2 while the size is 3, so the
        // text is refused instead of being read as 64.
        if (used == text.size() && v >= lo && v <= hi) return v;
    } catch (const std::exception&) {
    }
    Die(std::string("bad ") + what + " '" + text + "'");
}

// Walks the arguments once, left to right. A repeated flag overwrites its earlier value, and the
// first bad one ends the process.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the flag's value, so the loop's own ++i then moves to the next flag. The
        // returned reference points into args, which stays unchanged throughout.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) Die(a + " needs a value");
            return args[++i];
        };
        if (a == "--listen") {
            const std::string& v = value();
            // The port must be written out, and 0 is accepted as the lowest one.
            auto listen = carrom::protocol::ParseHostPort(v, {0, std::nullopt});
            if (!listen) Die("--listen wants HOST:PORT, got '" + v + "'");
            o.host = listen->host;
            o.port = listen->port;
        } else if (a == "--db") {
            o.db = value();
        } else if (a == "--rank") {
            o.rank = value();
        } else if (a == "--relay") {
            o.relay = value();
            if (!carrom::protocol::ParseHostPort(o.relay))
                Die("--relay wants HOST:PORT, got '" + o.relay + "'");
        } else if (a == "--relay-websocket") {
            o.relayWebSocket = value();
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            if (o.relayWebSocket.rfind("ws://", 0) != 0 && o.relayWebSocket.rfind("wss://", 0) != 0)
                Die("--relay-websocket wants ws://HOST:PORT or wss://HOST:PORT, got '" + o.relayWebSocket + "'");
        } else if (a == "--web-root") {
            o.webRoot = value();
        } else if (a == "--public-url") {
            o.publicUrl = value();
        } else if (a == "--threads") {
            o.threads = ParseNumber(value(), "thread count", 2, 1024);
        } else if (a == "--max-connections") {
            o.http.maxConnections = ParseNumber(value(), "connection count", 16, 1000000);
        } else if (a == "--request-timeout") {
            o.http.requestDeadlineMs = 1000 * ParseNumber(value(), "request time-out", 1, 3600);
        } else if (a == "--idle-timeout") {
            o.http.idleTimeoutMs = 1000 * ParseNumber(value(), "idle time-out", 1, 3600);
        } else if (a == "--client-address-header") {
            o.http.clientAddressHeader = value();
            // tolower is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char first.
            for (auto& ch : o.http.clientAddressHeader) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else if (a == "--ticket-key-file") {
            o.ticketKeyFile = value();
        } else if (a == "--new-numbers-per-hour") {
            o.budgets.newNumbersPerHour = ParseNumber(value(), "new numbers an hour", 1, 100000000);
        } else if (a == "--wal-limit-mb") {
            // The product is taken in 64 bits: the largest limit, 1 << 20 MiB, is 2^40 bytes and
            // would overflow a 32-bit int.
            o.store.walLimitBytes = int64_t{1024 * 1024} * ParseNumber(value(), "WAL limit", 1, 1 << 20);
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: carrom-backend [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...] "
                         "[--public-url URL] [--threads N] [--relay HOST:PORT] [--relay-websocket ws://HOST:PORT]\n"
                         "                      [--max-connections N] [--request-timeout SECONDS] "
                         "[--idle-timeout SECONDS] [--wal-limit-mb N]\n"
                         "                      [--rank redis://HOST:PORT] [--client-address-header NAME]\n"
                         "                      [--new-numbers-per-hour N]   (per client address; default 60)\n"
                         "                      [--ticket-key-file PATH]   (the relay's match ticket key)\n"
                         "                      [--web-root DIR]\n"
                         "       carrom-backend admin --help\n";
            std::exit(0);
        } else {
            Die("unknown option '" + a + "' (try --help)");
        }
    }
    return o;
}

}  // namespace

// Brings the parts up in dependency order: store, ranking, service, server. Each holds on to the
// ones before it, and locals are destroyed in reverse, so keep the declarations in this order.
// Anything that fails before Run() ends the process with status 1 through Die.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised only as the first argument; the admin command gets the rest without that word.
    if (!args.empty() && args[0] == "admin") return RunAdminCommand({args.begin() + 1, args.end()});
    Options o = ParseOptions(args);

    // Signals are taken by one thread that stops the server, so the workers never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of its creator, so this must come before anything below that
    // may start threads. A signal arriving before the stopper waits stays pending and is not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a socket the peer has closed then fails with an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Stays empty without --rank, and both the ranking below and the start-up line test it.
    std::optional<carrom::redis::Address> rankAt;
    if (!o.rank.empty()) {
        std::string why;
        rankAt = carrom::redis::ParseUrl(o.rank, &why);
        if (!rankAt) Die("--rank " + why);
        // Nodes share a rank only when they share the players behind it.
        if (o.db.rfind("sqlite:", 0) == 0) Die("--rank needs a shared database: --db postgresql://...");
    }
    std::unique_ptr<Store> store;
    std::unique_ptr<Ranking> ranking;
    // One handler for both steps: a store or a ranking that throws while being set up becomes a
    // one-line message.
    try {
        store = OpenStore(o.db, o.store);
        if (rankAt) ranking = std::make_unique<RedisRanking>(*store, *rankAt, true);
    } catch (const std::exception& e) {
        Die(e.what());
    }
    // ranking is null here unless --rank was given, and is empty after the move.
    BackendService service(*store, o.publicUrl, std::move(ranking), o.budgets);
    service.SetRelay(o.relay, o.relayWebSocket);
    if (!o.ticketKeyFile.empty()) {
        try {
            // A key file that cannot be loaded stops the start-up, so the server does not run on
            // without the tickets it was asked to require.
            service.RequireTickets(carrom::protocol::TicketSigner::FromFile(o.ticketKeyFile));
        } catch (const std::exception& e) {
            Die(e.what());
        }
    }
    o.http.threads = o.threads;
    if (!o.webRoot.empty()) {
        std::string why;
        // Opened before the port is bound, so a wrong folder is reported at start and not on the
        // first request.
        o.http.webRoot = WebRoot::Open(o.webRoot, &why);
        if (!o.http.webRoot) Die("--web-root " + why);
    }
    HttpServer server(service, o.http);
    // Done before the stopper thread exists and before the serving line is printed, so that line
    // appears only once the port is held.
    if (!server.Bind(o.host, o.port))
        Die("cannot listen on " + o.host + ":" + std::to_string(o.port) +
            " (address in use or not available)");

    // Captures server and stopSignals by reference, so it has to be joined before main returns.
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
    });
    std::cerr << "carrom-backend: serving on " << o.host << ":" << o.port << " as " << o.publicUrl
              << (rankAt ? ", rank order shared in Redis at " + rankAt->Text() : std::string())
              << (o.http.webRoot ? ", the web build from " + o.http.webRoot->Dir() + " at /play/"
                                 : std::string())
              << (o.ticketKeyFile.empty() ? "; no --ticket-key-file: results and balances count as sent"
                                          : std::string())
              << std::endl;
    // Blocks this thread until the stopper calls Stop() or the server fails.
    server.Run();
    // Run() also returns when the server fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // Destroying a thread that is still joinable would terminate the process. After an ordinary
    // stop the stopper has already left sigwait, and the extra SIGTERM does no harm because it is
    // blocked in that thread.
    stopper.join();
    return 0;
}
