/*
 * Serves HTTP over epoll with a fixed number of threads, one Loop each, around one Shared that
 * holds the routes, the listening socket and the stop signal. A new socket passes from Accept
 * through the Adopt and TakeInbox of the least loaded loop, and from then on only that loop's
 * thread touches it. Bytes then go through Readable, Parse, Answer, StartWrite and Flush, and
 * Flush returns the connection to reading, lets it linger or closes it. Sweep ends whatever
 * outlives its current deadline. Bind has to succeed before Run, which blocks until Stop.
 */
#include "services/backend/HttpServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <arpa/inet.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <iostream>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "services/backend/BackendPaths.h"
#include "services/backend/WebRoot.h"

namespace carrom::backend {

namespace {

// Deadlines are compared on the steady clock, so setting the system's wall clock neither expires
// connections early nor keeps them alive.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 417:
            return "Expectation Failed";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

// Builds the head and appends the in-memory body. A file's bytes are not added here: its size goes
// into Content-Length and Flush streams it after these bytes. With withBody false, as for HEAD,
// the length is still that of the full content.
std::string Serialize(const Reply& reply, bool withBody, bool close, bool http10) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    // A 304 has no content; its validators and caching rules still go out.
    if (reply.status != 304) {
        out += "Content-Type: " + reply.contentType + "\r\n";
        const auto length = reply.file ? static_cast<std::size_t>(reply.file->Size()) : reply.body.size();
        out += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    // HTTP/1.1 connections persist by default, so only closing has to be announced; HTTP/1.0 is
    // the reverse, so staying open must be said.
    if (close)
        out += "Connection: close\r\n";
    else if (http10)
        out += "Connection: keep-alive\r\n";
    out += "\r\n";
    if (withBody) out += reply.body;
    return out;
}

// Request paths in the server's tree, each with the one method it takes.
struct Route {
    const char* method;
    std::function<Reply(const HttpRequest&)> handle;
};

class Loop;

// The address alone, without the port, so two connections from one client give the same text.
// "unknown" means the socket had no peer to name any more, "local" an address family other than
// IPv4 or IPv6.
std::string PeerAddress(int fd) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return "unknown";
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&a)->sin_addr, text, sizeof text);
    else if (a.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr, text, sizeof text);
    else
        return "local";
    return text;
}

// What every thread shares: the routes, the listening socket, the stop signal, the loops.
struct Shared {
    BackendService& service;
    HttpServerSettings settings;
    std::unordered_map<std::string, Route> routes;
    int listenFd = -1, wakeFd = -1;
    std::atomic<bool> stopping{false};
    // Filled before the threads start and cleared after they are joined, which is why Accept can
    // walk it from any loop without a lock.
    std::vector<Loop*> loops;

    // Keys in routes are the path constants with a slash in front, matched whole. The handlers
    // capture this and the service, so a Shared must stay where it was built and the service must
    // outlive it.
    Shared(BackendService& s, HttpServerSettings st) : service(s), settings(st) {
        wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        auto get = [this](const char* path, std::function<Reply(const HttpRequest&)> f) {
            routes[std::string("/") + path] = Route{"GET", std::move(f)};
        };
        auto post = [this](const char* path, std::function<Reply(const HttpRequest&)> f) {
            routes[std::string("/") + path] = Route{"POST", std::move(f)};
        };
        auto& svc = service;
        auto caller = [this](const HttpRequest& r) { return CallerOf(r); };
        get(paths::kDirectory, [&svc](const HttpRequest&) { return svc.Directory(); });
        post(paths::kSaveMatch, [&svc, caller](const HttpRequest& r) { return svc.SaveMatch(r.body, caller(r)); });
        get(paths::kLeaderboard, [&svc](const HttpRequest& r) { return svc.Leaderboard(r.Param("limit")); });
        get(paths::kProfile, [&svc](const HttpRequest& r) { return svc.Profile(r.Param("phoneNumber")); });
        get(paths::kPrize, [&svc](const HttpRequest&) { return svc.Prize(); });
        get(paths::kWinners, [&svc](const HttpRequest&) { return svc.Winners(); });
        post(paths::kBlock, [&svc, caller](const HttpRequest& r) { return svc.Block(r.body, caller(r)); });
        get(paths::kBlockedList,
            [&svc, caller](const HttpRequest& r) { return svc.BlockedList(r.Param("blocker"), caller(r)); });
        post(paths::kReport, [&svc, caller](const HttpRequest& r) { return svc.Report(r.body, caller(r)); });
        for (const char* page : {paths::kPrivacy, paths::kTerms, paths::kContact, paths::kHome}) {
            // A copy for the handler to own, since page goes out of scope when the loop ends.
            std::string p = page;
            get(page, [&svc, p](const HttpRequest&) { return svc.Page(p); });
        }
    }

    // Works out who is asking: the Authorization header as sent, and the peer address unless a
    // proxy header is configured and gives a better one.
    Caller CallerOf(const HttpRequest& r) const {
        Caller c;
        if (const std::string* a = r.Header("authorization")) c.authorization = *a;
        c.address = r.remoteAddress;
        if (!settings.clientAddressHeader.empty()) {
            if (const std::string* h = r.Header(settings.clientAddressHeader)) {
                // Entries before the last comma may come from the client's own request, so only
                // the last counts. "a, b" gives " b", trimmed below to "b"; a value without a
                // comma is taken whole.
                std::string last = h->substr(h->rfind(',') == std::string::npos ? 0 : h->rfind(',') + 1);
                const auto b = last.find_first_not_of(' ');
                const auto e = last.find_last_not_of(' ');
                // A blank last entry leaves the peer address in place.
                if (b != std::string::npos) c.address = last.substr(b, e - b + 1);
            }
        }
        return c;
    }

    // The web root is asked first, so a path it owns never reaches the routes. An exact route
    // comes next, then the image pattern; a known path with the wrong method gets 405, anything
    // else 404.
    Reply Dispatch(const HttpRequest& r) {
        if (settings.webRoot && WebRoot::Owns(r.path)) return settings.webRoot->Serve(r);
        // HEAD is routed as GET, and Parse drops the body when it serializes the answer.
        const std::string method = r.method == "HEAD" ? "GET" : r.method;
        if (auto it = routes.find(r.path); it != routes.end()) {
            if (method != it->second.method) return BackendService::Error(405, "method not allowed");
            return it->second.handle(r);
        }
        // Images: games/carrom/images/NAME.png, NAME of 1 to 32 letters and dashes.
        const std::string images = std::string("/") + paths::kImages;
        // The size test keeps the prefix and the ".png" from overlapping and leaves at least one
        // character for the name: "gift.png" after the prefix is 8 characters, of which 8 - 4 = 4
        // are the name.
        if (r.path.rfind(images, 0) == 0 && r.path.size() > images.size() + 4 &&
            r.path.compare(r.path.size() - 4, 4, ".png") == 0) {
            const std::string name = r.path.substr(images.size(), r.path.size() - images.size() - 4);
            const bool valid = !name.empty() && name.size() <= 32 &&
                               name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
            // A name with a dot, slash, digit or capital is not looked up; it falls through to the
            // 404.
            if (valid) {
                if (method != "GET") return BackendService::Error(405, "method not allowed");
                return service.Image(name);
            }
        }
        return BackendService::Error(404, "not found");
    }

    // Runs on the loop's thread, where an exception that escaped would terminate the whole
    // process. The cause goes to the log, and the client gets only a general message.
    Reply Answer(const HttpRequest& r) {
        try {
            return Dispatch(r);
        } catch (const std::exception& e) {
            std::cerr << "carrom-backend: " << r.method << " " << r.path << " failed: " << e.what()
                      << std::endl;
            return BackendService::Error(500, "internal error");
        }
    }
};

// One thread's share of the connections: its own epoll set, read, answered and written here. A
// request's storage call runs on this thread; nothing it waits for is a client's doing.
class Loop {
  public:
    // Registers with the listening and wake descriptors, so both must exist already; Run checks
    // the listening one before it builds any loop.
    Loop(Shared& server, int budget) : server_(server), settings_(server.settings), budget_(budget) {
        epollFd_ = epoll_create1(EPOLL_CLOEXEC);
        epoll_event ev{};
        // Every loop listens; the kernel wakes one of them per new connection.
        ev.events = EPOLLIN | EPOLLEXCLUSIVE;
        ev.data.u64 = kListenId;
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, server.listenFd, &ev);
        ev.events = EPOLLIN;
        ev.data.u64 = kWakeId;
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, server.wakeFd, &ev);
        inboxFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        ev.data.u64 = kInboxId;
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, inboxFd_, &ev);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    // Runs after the threads are joined. Close erases from conns_, so the pointers are collected
    // first instead of closing while iterating. Sockets another loop handed over after this one's
    // last pass are still in inbox_ and are closed here.
    ~Loop() {
        std::vector<Conn*> all;
        for (auto& [_, c] : conns_) all.push_back(c.get());
        for (auto* c : all) Close(*c);
        for (int fd : inbox_) close(fd);
        close(inboxFd_);
        close(epollFd_);
    }

    // Connections this loop serves; the loop with the fewest gets the next one.
    int Load() const { return load_.load(std::memory_order_relaxed); }
    // Hands a newly accepted connection to this loop (from any thread).
    void Adopt(int fd) {
        // Counted before the socket is taken in, so that the next choice in the same Accept burst
        // already sees it and a burst does not pile onto one loop.
        load_.fetch_add(1, std::memory_order_relaxed);
        {
            std::lock_guard lock(inboxMutex_);
            inbox_.push_back(fd);
        }
        // Written after the push: the wake-up must not come before there is something to find.
        const std::uint64_t one = 1;
        (void)!write(inboxFd_, &one, sizeof one);
    }

    // The 100 ms timeout lets Sweep run on a quiet loop too. Handlers run inside this loop, so a
    // long storage call delays the other connections of this thread, their deadlines included.
    void Run() {
        std::vector<epoll_event> events(64);
        std::int64_t lastSweep = NowMs();
        while (!server_.stopping.load()) {
            const int n = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), 100);
            for (int i = 0; i < n; ++i) {
                const std::uint64_t id = events[i].data.u64;
                if (id == kListenId) {
                    Accept();
                    continue;
                }
                if (id == kWakeId) continue;  // stopping: left readable so every loop sees it
                if (id == kInboxId) {
                    TakeInbox(NowMs());
                    continue;
                }
                auto it = conns_.find(id);
                // An earlier event in the same batch may have closed this connection. Events carry
                // ids instead of descriptors because the kernel reuses descriptor numbers at once,
                // while an id is never given out twice.
                if (it == conns_.end()) continue;
                Conn& c = *it->second;
                if (events[i].events & EPOLLOUT) {
                    if (c.phase == Conn::Phase::Writing) Flush(c, NowMs());
                } else if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                    Readable(c, NowMs());
                }
            }
            const std::int64_t now = NowMs();
            if (now - lastSweep >= 100) {
                lastSweep = now;
                Sweep(now);
            }
        }
    }

  private:
    // One client connection, owned by conns_ and used by its loop's thread alone. It alternates
    // between Reading and Writing; Lingering is entered only after a refusal and ends in Close.
    struct Conn {
        enum class Phase { Reading, Writing, Lingering };
        int fd = -1;
        std::uint64_t id = 0;
        Phase phase = Phase::Reading;
        // in holds received bytes the parser has not used yet, out the serialized answer, of which
        // outPos bytes are sent.
        std::string in, out;
        std::size_t outPos = 0;
        std::shared_ptr<const FileBody> file;  // streamed after out
        off_t filePos = 0;
        HttpRequestParser parser;
        bool started = false;  // a byte of the current request has come
        // When the current wait began: going idle, the request's first byte, or the start of
        // lingering. Shed compares it to find the oldest.
        std::int64_t since = 0;
        std::int64_t deadline = 0;
        bool closeAfter = false, lingerAfter = false;
        // The mask epoll currently has for this socket, kept so that Interest can skip a system
        // call that would change nothing.
        std::uint32_t events = 0;
        bool idle = false;
        // Valid only while idle is true; it lets NotIdle unlink the connection without searching
        // the list.
        std::list<Conn*>::iterator idleIt;
        std::string peer;  // the client's address, without its port
        explicit Conn(const HttpParserLimits& l) : parser(l) {}
    };
    static constexpr std::uint64_t kListenId = 0, kWakeId = 1, kInboxId = 2;
    static constexpr off_t kSlowestBytesPerMs = 16;  // 16 KB/s

    void Interest(Conn& c, std::uint32_t events) {
        if (c.events == events) return;
        epoll_event ev{};
        ev.events = events;
        ev.data.u64 = c.id;
        epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &ev);
        c.events = events;
    }

    // Puts the connection at the back of the idle list. Entries join in order of time, so the
    // front is always the one idle longest, which Shed relies on. The caller picks the timeout, as
    // a new connection gets a different one from a kept-alive one.
    void MakeIdle(Conn& c, std::int64_t now, int timeoutMs) {
        c.phase = Conn::Phase::Reading;
        c.started = false;
        c.since = now;
        c.deadline = now + timeoutMs;
        if (!c.idle) {
            c.idle = true;
            c.idleIt = idleList_.insert(idleList_.end(), &c);
        }
        Interest(c, EPOLLIN);
    }
    void NotIdle(Conn& c) {
        if (!c.idle) return;
        idleList_.erase(c.idleIt);
        c.idle = false;
    }

    // The one way out for a connection in conns_: it leaves the idle list before the Conn is
    // destroyed, or the list would keep a dangling pointer. Callers up the stack must not touch c
    // afterwards.
    void Close(Conn& c) {
        NotIdle(c);
        epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
        close(c.fd);
        load_.fetch_sub(1, std::memory_order_relaxed);
        conns_.erase(c.id);  // c is gone after this line
    }

    // Chooses a connection to let go for a newcomer: idle longest first, then a refused client still
    // being heard out, then the slowest request.
    bool Shed() {
        if (!idleList_.empty()) {
            Close(*idleList_.front());
            return true;
        }
        Conn* pick = nullptr;
        // Lower goes first; within a rank the earlier since decides.
        auto rank = [](const Conn& c) { return c.phase == Conn::Phase::Lingering ? 0 : 1; };
        for (auto& [_, c] : conns_) {
            // An answer on its way out is never cut off for a newcomer. If all connections are
            // writing, Shed returns false and the newcomer is closed instead.
            if (c->phase == Conn::Phase::Writing) continue;
            if (!pick || rank(*c) < rank(*pick) || (rank(*c) == rank(*pick) && c->since < pick->since))
                pick = c.get();
        }
        if (!pick) return false;
        Close(*pick);
        return true;
    }

    // Whichever loop the kernel woke accepts; each connection goes to the loop serving the fewest, so
    // clients spread over the threads as they would over threads of their own.
    void Accept() {
        // The listening socket is non-blocking, so accept4 fails once the queue is empty. After 64
        // the loop returns to its own clients; epoll reports the socket again if more are waiting.
        for (int k = 0; k < 64; ++k) {
            const int fd = accept4(server_.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // Only a strictly smaller load wins, so on a tie the connection stays with this loop.
            // Even then it goes through the inbox, which keeps one path for all.
            Loop* target = this;
            for (Loop* l : server_.loops)
                if (l->Load() < target->Load()) target = l;
            target->Adopt(fd);
        }
    }

    // The counter is read before the list is swapped. A socket pushed in between is then taken now
    // and costs one empty wake-up later; in the other order its wake-up could be swallowed and the
    // socket left waiting.
    void TakeInbox(std::int64_t now) {
        std::uint64_t count;
        (void)!read(inboxFd_, &count, sizeof count);
        std::vector<int> fds;
        {
            std::lock_guard lock(inboxMutex_);
            fds.swap(inbox_);
        }
        for (int fd : fds) {
            if (static_cast<int>(conns_.size()) >= budget_ && !Shed()) {
                close(fd);
                // Adopt counted this socket, and no Conn exists whose Close would take it off
                // again.
                load_.fetch_sub(1, std::memory_order_relaxed);
                continue;
            }
            int yes = 1;
            // Answers go out as headers then body; without this, delayed ACKs stall keep-alive clients.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            auto c = std::make_unique<Conn>(settings_.limits);
            c->fd = fd;
            c->peer = PeerAddress(fd);
            c->id = nextId_++;
            epoll_event ev{};
            ev.events = EPOLLIN;
            ev.data.u64 = c->id;
            c->events = EPOLLIN;
            if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev) != 0) {
                close(fd);
                load_.fetch_sub(1, std::memory_order_relaxed);
                continue;
            }
            Conn& ref = *c;
            conns_[c->id] = std::move(c);
            // A new connection has the request deadline to say something.
            MakeIdle(ref, now, settings_.requestDeadlineMs);
        }
    }

    // Takes over the connection for one answer and tries to send it at once. The deadline covers
    // the whole answer and is not extended by progress. Flush may close the connection, so c may
    // be gone on return.
    void StartWrite(Conn& c, std::string bytes, bool close, bool linger, std::int64_t now,
                    std::shared_ptr<const FileBody> file = nullptr) {
        NotIdle(c);
        c.out = std::move(bytes);
        c.outPos = 0;
        c.file = std::move(file);
        c.filePos = 0;
        c.closeAfter = close || linger;
        c.lingerAfter = linger;
        c.phase = Conn::Phase::Writing;
        c.deadline = now + settings_.writeDeadlineMs;
        // A file gets time in proportion to its size, at a rate a slow phone link still keeps up.
        if (c.file) c.deadline += static_cast<std::int64_t>(c.file->Size() / kSlowestBytesPerMs);
        Flush(c, now);
    }

    // Sends the head and body, then the file, and can stop at any point: outPos and filePos keep
    // the place until the next EPOLLOUT calls it again. Once all is sent it decides what becomes
    // of the connection, with lingering taking precedence over closing.
    void Flush(Conn& c, std::int64_t now) {
        while (c.outPos < c.out.size()) {
            // MSG_NOSIGNAL turns a write to a vanished client into an error return; otherwise it
            // would raise SIGPIPE, which by default ends the process.
            const ssize_t n = send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL);
            if (n > 0) {
                c.outPos += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                // This also stops watching for input, so a client that sends without reading its
                // answers fills its own socket buffer and not c.in.
                Interest(c, EPOLLOUT);
                return;
            }
            Close(c);
            return;
        }
        while (c.file && c.filePos < c.file->Size()) {
            const std::size_t chunk =
                static_cast<std::size_t>(std::min<off_t>(c.file->Size() - c.filePos, 1 << 20));
            // sendfile advances filePos itself. It returns 0 at the end of the file, so a file
            // shorter than the promised Content-Length ends in Close, not in an endless loop.
            const ssize_t n = sendfile(c.fd, c.file->Fd(), &c.filePos, chunk);
            if (n > 0) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                Interest(c, EPOLLOUT);
                return;
            }
            Close(c);  // the client went away, or the file shrank under us
            return;
        }
        c.file.reset();
        c.out.clear();
        c.outPos = 0;
        if (c.lingerAfter) {
            // Closing with unread bytes would reset the connection and could lose the answer.
            shutdown(c.fd, SHUT_WR);
            c.phase = Conn::Phase::Lingering;
            c.since = now;
            c.deadline = now + settings_.lingerMs;
            c.in.clear();
            Interest(c, EPOLLIN);
            return;
        }
        if (c.closeAfter) {
            Close(c);
            return;
        }
        // Nothing is buffered, so wait for the next request. Otherwise the bytes are already out
        // of the socket and epoll would not report them, so they are parsed right away below.
        if (c.in.empty()) {
            MakeIdle(c, now, settings_.idleTimeoutMs);
            return;
        }
        c.phase = Conn::Phase::Reading;
        c.started = false;
        Interest(c, EPOLLIN);
        Parse(c, now);  // a request that came behind the last one
    }

    // Feeds the buffered bytes to the parser and answers once a request is complete. Flush calls
    // back here for pipelined requests, so one call can answer several. After StartWrite the
    // connection may be gone, and nothing below it uses c.
    void Parse(Conn& c, std::int64_t now) {
        // Only the first byte of a request sets its deadline. With 10,000 ms allowed, a byte at 0
        // and another at 9,000 still leave the end at 10,000, so trickling bytes gains no time.
        if (!c.in.empty() && !c.started) {
            NotIdle(c);
            c.started = true;
            c.since = now;
            c.deadline = now + settings_.requestDeadlineMs;
        }
        const auto result = c.parser.Parse(c.in);
        if (c.parser.TakeContinue()) {
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            (void)!send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        }
        if (result == HttpRequestParser::Result::NeedMore) return;
        if (result == HttpRequestParser::Result::Error) {
            const int status = c.parser.ErrorStatus();
            const std::string message = status == 413 ? "request body too large" : c.parser.ErrorMessage();
            // After a parse error the start of the next request cannot be told, so the connection
            // is not reused: it closes after the answer, having lingered.
            StartWrite(c, Serialize(BackendService::Error(status, message), true, true, false), true, true,
                       now);
            return;
        }
        HttpRequest request = c.parser.Take();
        request.remoteAddress = c.peer;
        const Reply reply = server_.Answer(request);
        const bool close = !request.keepAlive;
        const bool withBody = request.method != "HEAD";
        // A fresh clock reading, because the handler may have taken long and that time must not
        // come off the client's write deadline.
        StartWrite(c, Serialize(reply, withBody, close, request.minorVersion == 0), close, false, NowMs(),
                   withBody ? reply.file : nullptr);
    }

    // Reads at most 4 times 16,384 bytes per event so that one busy client cannot hold the thread;
    // epoll is level-triggered and reports the rest again.
    void Readable(Conn& c, std::int64_t now) {
        if (c.phase == Conn::Phase::Writing) return;  // what follows an answer waits in the socket
        const std::uint64_t id = c.id;
        char buf[16384];
        for (int rounds = 0; rounds < 4; ++rounds) {
            const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
            if (n > 0) {
                if (c.phase == Conn::Phase::Lingering) continue;  // heard out, not kept
                c.in.append(buf, static_cast<std::size_t>(n));
                Parse(c, now);
                // The id is looked up before c is read, as Parse may have destroyed it. The order
                // of the two tests matters.
                if (!conns_.count(id) || c.phase != Conn::Phase::Reading) return;  // c may be gone
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
            Close(c);  // the client went away
            return;
        }
    }

    // Expired ids are collected first because both outcomes below can erase from conns_, which
    // would break the iteration.
    void Sweep(std::int64_t now) {
        std::vector<std::uint64_t> expired;
        for (auto& [id, c] : conns_)
            if (now >= c->deadline) expired.push_back(id);
        for (std::uint64_t id : expired) {
            auto it = conns_.find(id);
            if (it == conns_.end()) continue;
            Conn& c = *it->second;
            // A request that did not arrive in time is told so; idle and stuck connections just go.
            if (c.phase == Conn::Phase::Reading && c.started)
                StartWrite(c,
                           Serialize(BackendService::Error(408, "request took too long"), true, true, false),
                           true, true, now);
            else
                Close(c);
        }
    }

    // Everything from here on belongs to the loop's own thread, except inbox_, guarded by
    // inboxMutex_, and the atomic load_, which other loops use through Adopt and Load.
    Shared& server_;
    const HttpServerSettings& settings_;
    int budget_;
    int epollFd_ = -1;
    int inboxFd_ = -1;
    std::mutex inboxMutex_;
    std::vector<int> inbox_;
    std::atomic<int> load_{0};
    // Starts past the three reserved ids, so a connection is never mistaken for the listening,
    // wake or inbox descriptor.
    std::uint64_t nextId_ = 3;
    std::unordered_map<std::uint64_t, std::unique_ptr<Conn>> conns_;
    std::list<Conn*> idleList_;  // oldest first
};

}  // namespace

struct HttpServer::Impl : Shared {
    using Shared::Shared;
};

HttpServer::HttpServer(BackendService& service, HttpServerSettings settings)
    : impl_(std::make_unique<Impl>(service, settings)) {}

// The loops hold both descriptors in their epoll sets, so Run must have returned before the server
// is destroyed.
HttpServer::~HttpServer() {
    for (int fd : {impl_->listenFd, impl_->wakeFd})
        if (fd >= 0) close(fd);
}

// Tries each resolved address in turn and keeps the first that both binds and listens. An empty
// host passes null, which with AI_PASSIVE means all local interfaces.
bool HttpServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int yes = 1;
        // Not SO_REUSEPORT: that would let a second server share a taken port.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 4096) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return false;
    impl_->listenFd = fd;
    return true;
}

// Blocks the calling thread until Stop, and returns at once if Bind has not succeeded.
void HttpServer::Run() {
    Impl& m = *impl_;
    if (m.listenFd < 0) return;
    const int loops = std::max(1, m.settings.threads);
    // Every connection is a descriptor: take what the system allows, and keep the budget inside it
    // with room for the database's own files.
    int budget = m.settings.maxConnections;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        // Read back because raising the limit can fail; the budget must follow the limit really in
        // force.
        getrlimit(RLIMIT_NOFILE, &files);
        // With a limit of 1,024 and 64 loops, 1,024 - 64 - 384 leaves 576 connections, or 9 for
        // each loop.
        const long long room = static_cast<long long>(files.rlim_cur) - 64 - 6LL * loops;
        budget = static_cast<int>(std::clamp<long long>(room, 16, budget));
    }
    std::vector<std::unique_ptr<Loop>> all;
    for (int i = 0; i < loops; ++i) all.push_back(std::make_unique<Loop>(m, std::max(4, budget / loops)));
    // The list has to be complete before the first thread starts, since Accept reads it unlocked.
    for (auto& l : all) m.loops.push_back(l.get());
    std::vector<std::thread> threads;
    for (auto& l : all) threads.emplace_back([&l] { l->Run(); });
    for (auto& t : threads) t.join();
    // The loops are destroyed on return, so their pointers must not stay behind in Shared.
    m.loops.clear();
}

// The flag is set before the wake-up, so a woken loop finds it true. It is never cleared: a later
// Run would return without serving.
void HttpServer::Stop() {
    impl_->stopping = true;
    const std::uint64_t one = 1;
    (void)!write(impl_->wakeFd, &one, sizeof one);
}

}  // namespace carrom::backend
