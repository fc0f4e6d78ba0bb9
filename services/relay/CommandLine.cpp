/*
 * Turns the relay's arguments into a CommandLine in two passes. The loop reads each flag and
 * checks its value alone; the checks after it compare flags with one another, so flags may come in
 * any order. Those later checks also fill in the public addresses from the listening ones, and the
 * port range checks rely on that having happened. The first problem ends parsing with a reason and
 * no result.
 */
#include "services/relay/CommandLine.h"

#include <ctime>
#include <stdexcept>

#include "protocol/TicketSigner.h"

#include <charconv>

#include "protocol/HostPort.h"
#include "services/redis/RedisConnection.h"

namespace carrom::relay {

// Leaves *host and *port untouched on failure. The port must be given, and 0 passes, so callers
// for which 0 means "off" test for it themselves.
bool ParseHostPort(const std::string& text, std::string* host, std::uint16_t* port) {
    auto parsed = protocol::ParseHostPort(text, {0, std::nullopt});
    if (!parsed) return false;
    *host = std::move(parsed->host);
    *port = parsed->port;
    return true;
}

// error must not be null: it is written without a test on failure, and left alone on success.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    CommandLine cl;
    // Set by the first --app-id, which clears the default ids; later ones add to the list.
    // "--app-id x --app-id y" therefore leaves exactly x and y.
    bool customApps = false;
    auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
        *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the flag's value so the loop does not read it as a flag, or gives null when
        // the flag is the last argument.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--listen") {
            const std::string* v = value();
            // Port 0 is allowed here, unlike for the other addresses, where 0 stands for "not
            // given".
            if (!v || !ParseHostPort(*v, &cl.host, &cl.port)) return fail("--listen needs HOST:PORT");
        } else if (a == "--websocket") {
            const std::string* v = value();
            if (!v || !ParseHostPort(*v, &cl.wsHost, &cl.wsPort) || cl.wsPort == 0)
                return fail("--websocket needs HOST:PORT");
        } else if (a == "--public-websocket") {
            const std::string* v = value();
            if (!v || !ParseHostPort(*v, &cl.publicWsHost, &cl.publicWsPort) || cl.publicWsPort == 0)
                return fail("--public-websocket needs HOST:PORT");
        } else if (a == "--metrics") {
            const std::string* v = value();
            if (!v || !ParseHostPort(*v, &cl.metricsHost, &cl.metricsPort) || cl.metricsPort == 0)
                return fail("--metrics needs HOST:PORT");
        } else if (a == "--app-id") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--app-id needs an id");
            if (!customApps) cl.settings.appIds.clear();
            customApps = true;
            cl.settings.appIds.push_back(*v);
        } else if (a == "--ticket-key-file") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--ticket-key-file needs a path");
            try {
                // The key file is read once, during parsing, so a bad one is reported as a bad
                // argument. The callback keeps its own copy of the signer, as this one ends with
                // the block.
                const auto signer = protocol::TicketSigner::FromFile(*v);
                cl.settings.issueTicket = [signer](const std::string& room, const std::string& a,
                                                   const std::string& b) {
                    // The time is taken on each call, so a ticket carries the moment it was issued
                    // and not the start of the relay.
                    return signer.Sign({room, a, b, static_cast<std::int64_t>(std::time(nullptr))});
                };
            } catch (const std::exception& e) {
                return fail(e.what());
            }
        } else if (a == "--peers-per-address") {
            const std::string* v = value();
            unsigned n = 0;
            if (!v || std::from_chars(v->data(), v->data() + v->size(), n).ptr != v->data() + v->size() ||
                v->empty() || n > 4095)
                return fail("--peers-per-address needs a number from 0 (no cap) to 4095");
            cl.settings.maxPeersPerAddress = static_cast<int>(n);
        } else if (a == "--cluster") {
            const std::string* v = value();
            std::string why;
            // Only checks the form; the text itself is stored.
            if (!v || !redis::ParseUrl(*v, &why)) return fail("--cluster needs redis://HOST:PORT");
            cl.cluster = *v;
        } else if (a == "--public-address") {
            const std::string* v = value();
            if (!v || !ParseHostPort(*v, &cl.publicHost, &cl.publicPort) || cl.publicPort == 0)
                return fail("--public-address needs HOST:PORT");
        } else if (a == "--threads") {
            const std::string* v = value();
            unsigned n = 0;
            // Parsing has to reach the end of the text, so "8x" is refused. Empty text would pass
            // that test and is ruled out first. A number too large for unsigned leaves n at 0,
            // which the lower bound refuses.
            if (!v || v->empty() ||
                std::from_chars(v->data(), v->data() + v->size(), n).ptr != v->data() + v->size() || n < 1 ||
                n > 64)
                return fail("--threads needs a number from 1 to 64");
            cl.threads = static_cast<int>(n);
        } else {
            return fail("unknown argument " + a +
                        " (usage: carrom-relay [--listen HOST:PORT] [--websocket HOST:PORT] [--app-id ID]..."
                        " [--metrics HOST:PORT]"
                        " [--peers-per-address N] [--ticket-key-file PATH] [--cluster redis://HOST:PORT --public-address HOST:PORT"
                        " [--public-websocket HOST:PORT]]"
                        " [--threads N])");
        }
    }
    // True when there is more than one node, in a cluster or as threads of this process, so
    // clients may be sent from one to another.
    const bool several = !cl.cluster.empty() || cl.threads > 1;
    // --public-address refuses port 0, so a port other than 0 shows that the flag was given.
    if (cl.publicPort != 0 && !several) return fail("--public-address goes with --cluster or --threads");
    if (several && cl.publicPort == 0) {
        // Clients sent here from another node need an address they can reach.
        if (cl.host == "0.0.0.0")
            return fail("--cluster or --threads on 0.0.0.0 needs --public-address HOST:PORT");
        // Without the flag, the listening address is the one handed to clients.
        cl.publicHost = cl.host;
        cl.publicPort = cl.port;
    }
    // Thread number k, counted from 0, takes port + k: port 5055 with 4 threads needs 5055 to
    // 5058, and 65532 is then the highest start. The sums are done in int, so they do not wrap at
    // 16 bits. Port 0 has no known ports to count up from. Must follow the fallback above, which
    // sets publicPort.
    if (cl.threads > 1 &&
        (cl.port == 0 || cl.port + cl.threads - 1 > 65535 || cl.publicPort + cl.threads - 1 > 65535))
        return fail("--threads needs a listening port with room for one port per thread above it");
    // Has to run before the fallback below, while a port other than 0 still means the flag was
    // given.
    if (cl.publicWsPort != 0 && (!several || cl.wsPort == 0))
        return fail("--public-websocket goes with --websocket and --cluster or --threads");
    // The same fallback as for the main address, needed only when there is a WebSocket port to
    // send browsers to.
    if (several && cl.wsPort != 0 && cl.publicWsPort == 0) {
        if (cl.wsHost == "0.0.0.0")
            return fail("--cluster or --threads with --websocket on 0.0.0.0 needs --public-websocket HOST:PORT");
        cl.publicWsHost = cl.wsHost;
        cl.publicWsPort = cl.wsPort;
    }
    // Both ranges are checked because the public port may differ from the local one: 9000 locally
    // fits 4 threads, but a public 65533 would need 65536.
    if (cl.wsPort != 0 && cl.threads > 1 &&
        (cl.wsPort + cl.threads - 1 > 65535 || cl.publicWsPort + cl.threads - 1 > 65535))
        return fail("--threads needs a WebSocket port with room for one port per thread above it");
    return cl;
}

}  // namespace carrom::relay
