/*
 * Answers GET and HEAD requests for static files below one folder. Serve turns the URL path into a
 * relative name with Relative, opens the plain file and its .gz sibling through OpenFile and
 * OpenBeneath, and picks one by what the client accepts. It then builds the caching headers from
 * the opened file's own size and time, and replies 304 or hands the descriptor to the reply. No
 * state is kept between requests except the folder's path, which is opened anew each time.
 */
#include "services/backend/WebRoot.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace carrom::backend {

namespace {

// A descriptor closed on every path out of a request.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Leaves -1 in the source, so just one of the two objects closes the descriptor.
    Fd(Fd&& o) noexcept : fd_(o.Release()) {}
    int Get() const { return fd_; }
    // Gives up ownership: from here on the caller has to close the descriptor.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Keeps empty parts: "a//b" gives "a", "" and "b", which is how Relative notices a doubled slash.
// Empty input gives one empty part, so element 0 can be read without a check. The parts point into
// the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

const char* ContentType(std::string_view name) {
    static constexpr std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".txt", "text/plain; charset=utf-8"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".wav", "audio/wav"},
        {".ogg", "audio/ogg"},
        {".mp3", "audio/mpeg"},
        {".gz", "application/gzip"},
    };
    // Only the last extension counts. Serve passes the name without the added ".gz", so a
    // compressed script is still labelled as a script.
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string ext = Lower(name.substr(dot));
        for (const auto& [e, type] : kTypes)
            if (ext == e) return type;
    }
    return "application/octet-stream";
}

// A base name with a part of 8 or more lower-case hex digits (carrom.1a2b3c4d.wasm) is a content
// hash: that URL never names other bytes, so browsers may keep it.
bool Hashed(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is closed too. There is then at least one
    // part, and the pop_back below has something to remove.
    for (std::size_t i = 0; i <= name.size(); ++i)
        if (i == name.size() || name[i] == '.' || name[i] == '-' || name[i] == '_') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    parts.pop_back();  // the extension
    for (std::string_view part : parts)
        if (part.size() >= 8 && part.find_first_not_of("0123456789abcdef") == std::string_view::npos)
            return true;
    return false;
}

// Whether Accept-Encoding lets gzip through ("gzip", "x-gzip" or "*" with a q above zero).
bool AcceptsGzip(const HttpRequest& r) {
    const std::string* header = r.Header("accept-encoding");
    if (!header) return false;
    // -1 means not listed, which differs from a listed q of 0. "gzip;q=0, *" ends with gzip 0 and
    // star 1 and is refused, because an explicit entry outranks the star; "*;q=0.5" alone is
    // accepted.
    double gzip = -1, star = -1;
    for (std::string_view item : Split(*header, ',')) {
        auto params = Split(item, ';');
        const std::string coding = Lower(Trim(params[0]));
        double q = 1;
        for (std::size_t i = 1; i < params.size(); ++i) {
            const std::string_view p = Trim(params[i]);
            // The value is copied to a string because strtod needs a terminating NUL, which a view
            // does not have. Text that is no number reads as 0 and so refuses the coding.
            if (p.size() > 2 && (p[0] == 'q' || p[0] == 'Q') && p[1] == '=')
                q = std::strtod(std::string(p.substr(2)).c_str(), nullptr);
        }
        if (coding == "gzip" || coding == "x-gzip")
            gzip = std::max(gzip, q);
        else if (coding == "*")
            star = q;
    }
    return gzip >= 0 ? gzip > 0 : star > 0;
}

// Opens rel below root, refusing any resolution that leaves it (symlinks out, absolute links).
int OpenBeneath(int root, const std::string& rel) {
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;  // a FIFO must not stall the thread
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, root, rel.c_str(), &how, sizeof how);
    // Only a missing system call (ENOSYS) or a forbidden one (EPERM, as sandbox filters often
    // answer) leads to the fallback. Any other error is final; otherwise a path the kernel refused
    // for leaving the root would get a second try below.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
    // Kernels before openat2: open, then check where the descriptor really leads.
    Fd opened(openat(root, rel.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!opened) return -1;
    char rootPath[PATH_MAX], filePath[PATH_MAX];
    const std::string rootLink = "/proc/self/fd/" + std::to_string(root);
    const std::string fileLink = "/proc/self/fd/" + std::to_string(opened.Get());
    // readlink adds no terminating NUL, so the code below works with the returned lengths.
    const ssize_t rn = readlink(rootLink.c_str(), rootPath, sizeof rootPath - 1);
    const ssize_t fn = readlink(fileLink.c_str(), filePath, sizeof filePath - 1);
    if (rn <= 0 || fn <= rn) return -1;
    // The slash check keeps a sibling with the same beginning out: with root "/srv/web" (rn 8),
    // "/srv/web2/x" matches the first 8 characters but has '2' at index 8. The length test above
    // makes that index valid.
    if (std::string_view(filePath, fn).substr(0, rn) != std::string_view(rootPath, rn) || filePath[rn] != '/')
        return -1;
    return opened.Release();
}

std::string HttpDate(std::time_t t) {
    // Fixed English names, since strftime would take them from the locale.
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday % 7], tm.tm_mday,
                  kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return out;
}

// IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), the form every browser sends back.
std::optional<std::time_t> ParseHttpDate(const std::string& text) {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char day[4] = {}, month[4] = {};
    std::tm tm{};
    // sscanf does not count %n in its result, so 7 fields can be read even when " GMT" is absent.
    // consumed stays 0 in that case and gives it away.
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%3s, %2d %3s %4d %2d:%2d:%2d GMT%n", day, &tm.tm_mday, month, &tm.tm_year,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) != 7 ||
        consumed == 0)
        return std::nullopt;
    // The offset in the packed names gives the month: "Mar" is found at 6, and 6 / 3 is 2, counted
    // from January as 0. A match across two names, such as "anF" at 1, fails the multiple-of-3
    // test, and the length test stops shorter texts.
    const char* m = std::strstr(kMonths, month);
    if (!m || std::strlen(month) != 3 || (m - kMonths) % 3 != 0) return std::nullopt;
    tm.tm_mon = static_cast<int>((m - kMonths) / 3);
    tm.tm_year -= 1900;
    // timegm reads the fields as UTC; mktime would shift them by the local time zone.
    return timegm(&tm);
}

// If-None-Match holds tag (weak comparison, as RFC 9110 asks for GET), or "*".
bool TagListed(const std::string& header, const std::string& tag) {
    // Splitting at commas cannot cut a tag made by Serve, which holds just hex digits, dashes and
    // quotes.
    for (std::string_view item : Split(header, ',')) {
        item = Trim(item);
        if (item == "*") return true;
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        if (item == tag) return true;
    }
    return false;
}

std::string Hex(unsigned long long v) {
    char out[24];
    std::snprintf(out, sizeof out, "%llx", v);
    return out;
}

Reply NotFound() {
    return BackendService::Error(404, "not found");
}

// The part of a /play/ path below the folder, or nothing when it could reach outside it.
std::optional<std::string> Relative(const std::string& path) {
    // Expects a path that Owns accepts and that goes on after the prefix; Serve redirects the bare
    // prefix before calling this. The + 1 skips the slash.
    std::string rel = path.substr(std::string_view(WebRoot::kPrefix).size() + 1);
    if (rel.empty() || rel.back() == '/') rel += "index.html";
    // A NUL would end the name early in c_str(), so the file opened would not be the name checked
    // here.
    if (rel.size() > 1024 || rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos)
        return std::nullopt;
    // Dot segments ("." and ".."), hidden files and empty segments ("//", a leading "/") all stop here.
    for (std::string_view segment : Split(rel, '/'))
        if (segment.empty() || segment.front() == '.') return std::nullopt;
    return rel;
}

struct Candidate {
    Fd fd;
    struct stat st {};
};

std::optional<Candidate> OpenFile(int root, const std::string& rel) {
    Candidate c{Fd(OpenBeneath(root, rel))};
    // fstat asks the open descriptor, not the path, so type, size and time belong to the very file
    // that is sent, even if the name is replaced meanwhile. Folders and devices are turned away.
    if (!c.fd || fstat(c.fd.Get(), &c.st) != 0 || !S_ISREG(c.st.st_mode)) return std::nullopt;
    // Opened without blocking for the FIFO case; reads of a regular file never block anyway.
    fcntl(c.fd.Get(), F_SETFL, fcntl(c.fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return c;
}

}  // namespace

std::unique_ptr<WebRoot> WebRoot::Open(const std::string& dir, std::string* why) {
    char resolved[PATH_MAX];
    struct stat st {};
    // realpath makes the stored path absolute, so a later change of working directory does not
    // matter.
    if (!realpath(dir.c_str(), resolved) || stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (why) *why = "'" + dir + "' is not a folder";
        return nullptr;
    }
    // On a folder, X_OK is the right to reach the files inside it.
    if (access(resolved, R_OK | X_OK) != 0) {
        if (why) *why = "'" + dir + "' cannot be read";
        return nullptr;
    }
    return std::unique_ptr<WebRoot>(new WebRoot(resolved));
}

bool WebRoot::Owns(const std::string& path) {
    // The character after the prefix must be a slash or the end, so "/play" and "/play/a.js" match
    // and "/playground" does not.
    const std::string_view prefix = kPrefix;
    return path.compare(0, prefix.size(), prefix) == 0 &&
           (path.size() == prefix.size() || path[prefix.size()] == '/');
}

Reply WebRoot::Serve(const HttpRequest& r) const {
    if (r.method != "GET" && r.method != "HEAD") {
        Reply reply = BackendService::Error(405, "method not allowed");
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    if (r.path == kPrefix) {
        // Relative URLs in the page resolve against /play/, so the bare name moves there.
        Reply reply{301, "moved to /play/\n", "text/plain; charset=utf-8", {}};
        reply.headers.emplace_back("Location",
                                   std::string(kPrefix) + "/" + (r.query.empty() ? "" : "?" + r.query));
        return reply;
    }
    const auto rel = Relative(r.path);
    if (!rel) return NotFound();
    // O_PATH is enough for a descriptor that only serves as the starting point of lookups.
    Fd root(open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root) return NotFound();

    auto plain = OpenFile(root.Get(), *rel);
    auto packed = OpenFile(root.Get(), *rel + ".gz");
    // With no plain file, gzip is true whenever the packed one exists, so the 404 below means that
    // neither was found.
    const bool gzip = packed && (AcceptsGzip(r) || !plain);
    if (!plain && !gzip) return NotFound();
    // A file kept only compressed is still sent to a client that did not ask for gzip: nothing
    // else could be, and every browser decodes it.
    Candidate& chosen = gzip ? *packed : *plain;

    const auto mtime = chosen.st.st_mtim;
    // Size and modification time in nanoseconds, both in hex: a file of 4096 bytes gets a tag
    // starting with "1000-". The -gz ending keeps the two encodings apart, since their bytes
    // differ.
    const std::string tag = "\"" + Hex(static_cast<unsigned long long>(chosen.st.st_size)) + "-" +
                            Hex(static_cast<unsigned long long>(mtime.tv_sec) * 1000000000ULL +
                                static_cast<unsigned long long>(mtime.tv_nsec)) +
                            (gzip ? "-gz\"" : "\"");
    const std::string baseName = rel->substr(rel->rfind('/') == std::string::npos ? 0 : rel->rfind('/') + 1);
    // A v parameter marks the URL as versioned, like a hash in the name. Browsers may then keep
    // the file for a year without asking, so changed content needs a new v or a new name.
    const bool immutable = Hashed(baseName) || r.Param("v").has_value();

    Reply reply{200, "", ContentType(baseName), {}};
    reply.headers.emplace_back("Cache-Control",
                               immutable ? "public, max-age=31536000, immutable" : "no-cache");
    reply.headers.emplace_back("ETag", tag);
    reply.headers.emplace_back("Last-Modified", HttpDate(mtime.tv_sec));
    // Sent with the plain file as well once a packed one exists; a shared cache could otherwise
    // give one client's encoding to another.
    if (packed) reply.headers.emplace_back("Vary", "Accept-Encoding");
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");

    bool fresh = false;
    // If-None-Match decides alone when present: If-Modified-Since is not looked at, even if no tag
    // matched.
    if (const std::string* match = r.Header("if-none-match")) {
        fresh = TagListed(*match, tag);
    } else if (const std::string* since = r.Header("if-modified-since")) {
        const auto when = ParseHttpDate(*since);
        // Compares whole seconds because HTTP dates carry no fraction. A date that cannot be
        // parsed counts as not fresh, and the file is sent in full.
        fresh = when && mtime.tv_sec <= *when;
    }
    if (fresh) {
        reply.status = 304;
        return reply;
    }
    if (gzip) reply.headers.emplace_back("Content-Encoding", "gzip");
    // Release is needed because chosen closes its descriptor when Serve returns, before the
    // reply's body could be read. The candidate that was not chosen is closed that way.
    reply.file = std::make_shared<FileBody>(chosen.fd.Release(), chosen.st.st_size);
    return reply;
}

}  // namespace carrom::backend
