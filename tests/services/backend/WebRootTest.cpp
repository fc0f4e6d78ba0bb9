// The web build under /play/, served by a real carrom-backend from a folder of files, as a browser
// asks for it: raw HTTP over loopback, so hostile request lines reach the server exactly as written.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/services/backend/BackendProcess.h"

namespace carrom::testing {
namespace {

namespace fs = std::filesystem;

// One parsed response. The default status 0 means that no complete answer arrived, so a test that
// expects a real code fails on it. Header gives "" for an absent header as well as an empty one,
// so tests that care about absence ask Has.
struct Answer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool Has(const std::string& name) const { return headers.count(name) > 0; }
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

// Splits what a server sent into its answers (heads parsed, bodies by Content-Length; a HEAD
// answer's Content-Length tells the size it did not send).
std::vector<Answer> ParseAnswers(std::string raw, const std::vector<bool>& heads) {
    // The flags stand for the requests in the order they were sent, since an answer alone does not
    // tell that it belongs to a HEAD. An incomplete head ends the loop early, so the result can be
    // shorter than the list, and callers check its size.
    std::vector<Answer> out;
    for (bool head : heads) {
        const auto end = raw.find("\r\n\r\n");
        if (end == std::string::npos) break;
        Answer a;
        std::string lines = raw.substr(0, end);
        raw.erase(0, end + 4);
        // "HTTP/1.1 " takes nine characters, so in "HTTP/1.1 304 Not Modified" the three from
        // offset 9 are "304".
        a.status = std::stoi(lines.substr(9, 3));
        std::size_t at = lines.find("\r\n");
        while (at != std::string::npos) {
            const auto next = lines.find("\r\n", at + 2);
            // The last header has no line break after it, because the blank line was cut off with
            // the head. Passing npos as the count then takes the rest of the text.
            const std::string line = lines.substr(at + 2, next == std::string::npos ? next : next - at - 2);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Relies on the form "Name: value" with one space: "content-length: 8" gives "8". A
            // repeated header keeps its last value.
            a.headers[name] = line.substr(colon + 2);
            at = next;
        }
        // A HEAD or 304 answer has no body whatever its headers say. Counting one here would
        // swallow the start of the next answer on the same connection.
        const std::size_t length =
            head || a.status == 304 || !a.Has("content-length") ? 0 : std::stoull(a.Header("content-length"));
        // Both calls stop at the end of the data, so a body that was cut off comes out shorter
        // than its Content-Length instead of throwing.
        a.body = raw.substr(0, length);
        raw.erase(0, std::min(length, raw.size()));
        out.push_back(std::move(a));
    }
    return out;
}

// Reads until the server closes the connection or recv fails, so the last request in the bytes has
// to carry "Connection: close". MSG_NOSIGNAL keeps a server that has already hung up from killing
// the test with SIGPIPE. A failed dial gives "", which parses to no answers.
std::string Exchange(int port, const std::string& bytes) {
    const int fd = DialLoopback(port, 20);
    if (fd < 0) return "";
    (void)!send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string got;
    char buf[65536];
    ssize_t n;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return got;
}

// Replaces a file that already exists. The temporary stream closes at the end of its statement, so
// the bytes are in the file before the function returns.
void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Each test gets a newly written folder and its own server. The process id in the folder name
// keeps test programs that run at the same time apart, while tests within one program reuse the
// name in turn.
class WebRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("carrom-webroot-test-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        root_ = dir_ / "bundle";
        // Lies next to the bundle, one level above the served root, so "../secret.txt" names it
        // from inside. Its text is the marker that must not show up in a body.
        WriteFile(dir_ / "secret.txt", kSecret);
        WriteFile(root_ / "index.html", "<!doctype html><title>Carrom</title>");
        WriteFile(root_ / "carrom.js", "console.log('carrom');");
        // The .gz files hold plain markers rather than gzip data, so a body tells at once which of
        // the two files was sent.
        WriteFile(root_ / "carrom.js.gz", "GZ-OF-JS");
        // The length is given because the text starts with a zero byte, and without it the string
        // would be empty.
        WriteFile(root_ / "carrom.wasm", std::string("\0asm\1\0\0\0", 8));
        WriteFile(root_ / "carrom.wasm.gz", "GZ-OF-WASM");
        WriteFile(root_ / "carrom.data", "DATA");
        WriteFile(root_ / "carrom.3f2a9c1b.js", "hashed();");
        // Has no uncompressed only.js beside it, unlike the other two .gz files.
        WriteFile(root_ / "only.js.gz", "GZ-ONLY");
        WriteFile(root_ / "fonts" / "NotoSansSinhala.ttf", "TTF");
        WriteFile(root_ / "fonts" / "ui.woff2", "WOFF2");
        WriteFile(root_ / "icon.png", "PNG");
        WriteFile(root_ / "manifest.webmanifest", "{}");
        WriteFile(root_ / ".env", kSecret);
        fs::create_symlink("index.html", root_ / "inner");    // stays inside: served
        fs::create_symlink("../secret.txt", root_ / "leak");  // leads out: refused
        fs::create_symlink(dir_ / "secret.txt", root_ / "absolute-leak");
        fs::create_directory_symlink("..", root_ / "up");
        mkfifo((root_ / "pipe").c_str(), 0644);  // opening it for reading would wait for a writer
        server_ =
            std::make_unique<BackendProcess>("", std::vector<std::string>{"--web-root", root_.string()});
    }
    void TearDown() override {
        // The server goes first so that it is not serving from the folder while it is deleted. The
        // error_code overload keeps a failed cleanup from throwing.
        server_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The target goes into the request line unchanged. extraHeaders must be whole lines, each
    // ending in "\r\n", because the Connection line follows directly.
    Answer Request(const std::string& target, const std::string& extraHeaders = "",
                   const std::string& method = "GET") {
        auto all = ParseAnswers(
            Exchange(server_->Port(), method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                          extraHeaders + "Connection: close\r\n\r\n"),
            {method == "HEAD"});
        return all.empty() ? Answer{} : all.front();
    }

    static constexpr const char* kSecret = "TOP-SECRET-OUTSIDE";
    fs::path dir_, root_;
    std::unique_ptr<BackendProcess> server_;
};

TEST_F(WebRootTest, FilesGoOutWithTheirTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"/play/index.html", "text/html; charset=utf-8"},
        {"/play/carrom.js", "text/javascript; charset=utf-8"},
        {"/play/carrom.wasm", "application/wasm"},
        {"/play/carrom.data", "application/octet-stream"},
        {"/play/fonts/NotoSansSinhala.ttf", "font/ttf"},
        {"/play/fonts/ui.woff2", "font/woff2"},
        {"/play/icon.png", "image/png"},
        {"/play/manifest.webmanifest", "application/manifest+json"},
    };
    for (const auto& [path, type] : cases) {
        const Answer a = Request(path);
        EXPECT_EQ(a.status, 200) << path;
        EXPECT_EQ(a.Header("content-type"), type) << path;
        EXPECT_EQ(a.Header("x-content-type-options"), "nosniff") << path;
        // Drops the six characters of "/play/", so "/play/fonts/ui.woff2" is compared with
        // fonts/ui.woff2 under the root. These requests send no Accept-Encoding, so carrom.js must
        // come back plain although it has a .gz sibling.
        std::ifstream in(root_ / (std::string(path).substr(6)), std::ios::binary);
        EXPECT_EQ(a.body, std::string(std::istreambuf_iterator<char>(in), {})) << path;
    }
    EXPECT_EQ(Request("/play/").body, Request("/play/index.html").body);
    EXPECT_EQ(Request("/play/inner").body, Request("/play/index.html").body);
}

TEST_F(WebRootTest, BareNameRedirectsAndOtherMethodsAndMissingFilesAreRefused) {
    // Without the final slash a browser would resolve the page's relative links against "/"
    // instead of "/play/". The query has to survive the redirect.
    Answer a = Request("/play");
    EXPECT_EQ(a.status, 301);
    EXPECT_EQ(a.Header("location"), "/play/");
    EXPECT_EQ(Request("/play?lang=si").Header("location"), "/play/?lang=si");

    for (const char* path : {"/play/missing.js", "/play/fonts", "/play/fonts/", "/play/carrom.js/x"})
        EXPECT_EQ(Request(path).status, 404) << path;
    // The zero length states that no body follows the POST.
    a = Request("/play/carrom.js", "Content-Length: 0\r\n", "POST");
    EXPECT_EQ(a.status, 405);
    EXPECT_EQ(a.Header("allow"), "GET, HEAD");
    // The backend's own routes are untouched beside it.
    EXPECT_EQ(Request("/games/lk/carrom/v1/backend/endpoints.json").status, 200);
    // Shares the letters "/play" but not the path segment, so a bare prefix match would wrongly
    // claim it.
    EXPECT_EQ(Request("/playground").status, 404);
}

TEST_F(WebRootTest, PrecompressedSiblingGoesOutWhenTheClientTakesGzip) {
    struct Case {
        const char* acceptEncoding;
        bool gzip;
    };
    // Coding names match in any case, a weight of 0 rules a coding out, and an explicit gzip wins
    // over "*", as in "*;q=0, gzip". A null entry sends no header at all, which gets the plain
    // file.
    const Case cases[] = {
        {nullptr, false},
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"br;q=1.0, gzip;q=0.5", true},
        {"GZIP", true},
        {"*", true},
        {"gzip;q=0", false},
        {"deflate, br", false},
        {"*;q=0, gzip", true},
        {"identity", false},
    };
    for (const Case& c : cases) {
        const std::string header =
            c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "";
        const Answer a = Request("/play/carrom.wasm", header);
        const std::string what = c.acceptEncoding ? c.acceptEncoding : "(none)";
        EXPECT_EQ(a.status, 200) << what;
        EXPECT_EQ(a.body, c.gzip ? "GZ-OF-WASM" : std::string("\0asm\1\0\0\0", 8)) << what;
        EXPECT_EQ(a.Header("content-encoding"), c.gzip ? "gzip" : "") << what;
        EXPECT_EQ(a.Header("content-type"), "application/wasm") << what;
        // Expected on the plain answers too: a cache that stored one must know that another client
        // could get the gzip bytes.
        EXPECT_EQ(a.Header("vary"), "Accept-Encoding") << what;
    }
    // No sibling: no Vary, nothing encoded.
    const Answer plain = Request("/play/carrom.data", "Accept-Encoding: gzip\r\n");
    EXPECT_FALSE(plain.Has("vary"));
    EXPECT_FALSE(plain.Has("content-encoding"));
    // Kept only compressed: that is what there is to send.
    const Answer only = Request("/play/only.js");
    // Sent compressed although this request did not offer gzip. The type still comes from the name
    // without .gz.
    EXPECT_EQ(only.body, "GZ-ONLY");
    EXPECT_EQ(only.Header("content-encoding"), "gzip");
    EXPECT_EQ(only.Header("content-type"), "text/javascript; charset=utf-8");
}

TEST_F(WebRootTest, CachingHeadersAndRevalidation) {
    EXPECT_EQ(Request("/play/").Header("cache-control"), "no-cache");
    EXPECT_EQ(Request("/play/carrom.js").Header("cache-control"), "no-cache");
    // A hash in the name or a version in the query marks content that will not change under that
    // URL, so it may be kept for 365 * 24 * 3600 = 31536000 seconds. The same carrom.js without a
    // query has to be revalidated.
    EXPECT_EQ(Request("/play/carrom.3f2a9c1b.js").Header("cache-control"),
              "public, max-age=31536000, immutable");
    EXPECT_EQ(Request("/play/carrom.js?v=42").Header("cache-control"), "public, max-age=31536000, immutable");

    const Answer first = Request("/play/carrom.js");
    const std::string tag = first.Header("etag");
    ASSERT_FALSE(tag.empty());
    const Answer packed = Request("/play/carrom.js", "Accept-Encoding: gzip\r\n");
    EXPECT_NE(packed.Header("etag"), tag) << "each encoding is its own representation";

    Answer a = Request("/play/carrom.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(a.status, 304);
    EXPECT_EQ(a.Header("etag"), tag);
    EXPECT_EQ(a.Header("cache-control"), "no-cache");
    EXPECT_FALSE(a.Has("content-length"));
    // One match anywhere in the list is enough, and the W/ prefix is ignored in the comparison.
    EXPECT_EQ(Request("/play/carrom.js", "If-None-Match: \"other\", W/" + tag + "\r\n").status, 304);
    EXPECT_EQ(Request("/play/carrom.js", "If-None-Match: \"other\"\r\n").status, 200);
    // The tag belongs to the plain file while this request selects the gzip one, so a 304 would
    // confirm the wrong bytes.
    EXPECT_EQ(Request("/play/carrom.js", "Accept-Encoding: gzip\r\nIf-None-Match: " + tag + "\r\n").status,
              200);

    const std::string modified = first.Header("last-modified");
    ASSERT_FALSE(modified.empty());
    EXPECT_EQ(Request("/play/carrom.js", "If-Modified-Since: " + modified + "\r\n").status, 304);
    EXPECT_EQ(Request("/play/carrom.js", "If-Modified-Since: Sat, 01 Jan 2000 00:00:00 GMT\r\n").status, 200);
    // A date that cannot be parsed is ignored, and the file is sent as if no condition were given.
    EXPECT_EQ(Request("/play/carrom.js", "If-Modified-Since: yesterday\r\n").status, 200);

    // A rebuilt file is a new representation.
    WriteFile(root_ / "carrom.js", "console.log('rebuilt, longer');");
    // The new text also has another length, so the two versions differ even if both writes fall on
    // the same timestamp.
    EXPECT_EQ(Request("/play/carrom.js", "If-None-Match: " + tag + "\r\n").status, 200);
}

TEST_F(WebRootTest, HeadTellsTheSizeAndKeepAliveGoesOnAfterAFile) {
    const Answer head = Request("/play/carrom.wasm", "", "HEAD");
    EXPECT_EQ(head.status, 200);
    // The size of the plain file; the gzip sibling's marker would give 10.
    EXPECT_EQ(head.Header("content-length"), "8");
    EXPECT_EQ(head.body, "");

    // Three answers on one connection: a file, a HEAD, then the page.
    const std::string raw = Exchange(server_->Port(),
                                     "GET /play/carrom.js HTTP/1.1\r\nHost: x\r\n\r\n"
                                     "HEAD /play/carrom.data HTTP/1.1\r\nHost: x\r\n\r\n"
                                     "GET /play/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // The middle flag matters: without it the parser would take the HEAD answer's length of 4 as a
    // body and eat "HTTP" from the third answer. Only the last request asks to close, which is
    // what ends Exchange.
    const auto all = ParseAnswers(raw, {false, true, false});
    ASSERT_EQ(all.size(), 3u) << raw;
    EXPECT_EQ(all[0].body, "console.log('carrom');");
    EXPECT_EQ(all[1].Header("content-length"), "4");
    EXPECT_EQ(all[2].body, "<!doctype html><title>Carrom</title>");
}

// Hostile input: every way out of the folder answers like a missing file and shows nothing of what
// lies beyond it; the server goes on serving.
TEST_F(WebRootTest, PathsCannotLeaveTheFolder) {
    // Besides plain and percent-encoded dots, slashes and backslashes, the list has links, a zero
    // byte, a dot file, a pipe and broken escapes. The route counts, not just the destination:
    // "/play/up/bundle/index.html" ends at a served file but passes through a link that leaves the
    // root, and "/play/./index.html" is refused too.
    const char* targets[] = {
        "/play/../secret.txt",
        "/play/%2e%2e/secret.txt",
        "/play/%2E%2E/secret.txt",
        "/play/.%2e/secret.txt",
        "/play/..%2fsecret.txt",
        "/play/%2e%2e%2fsecret.txt",
        "/play/fonts/../../secret.txt",
        "/play/..\\secret.txt",
        "/play/%5c..%5csecret.txt",
        "/play/..%5csecret.txt",
        "/play/index.html%00.js",
        "/play/%00",
        "/play//etc/passwd",
        "/play/%2fetc%2fpasswd",
        "/play/leak",
        "/play/absolute-leak",
        "/play/up/secret.txt",
        "/play/up/bundle/index.html",
        "/play/.env",
        "/play/./index.html",
        "/play/pipe",
        "/play/%",
        "/play/%zz",
        "http://127.0.0.1/play/../secret.txt",
        "../secret.txt",
    };
    for (const char* target : targets) {
        const Answer a = Request(target);
        // A request that gets no complete answer has status 0 and fails here as well.
        EXPECT_TRUE(a.status == 404 || a.status == 400) << target << " answered " << a.status;
        EXPECT_EQ(a.body.find(kSecret), std::string::npos) << target;
    }
    EXPECT_EQ(Request("/play/").status, 200);
}

// A file far larger than any buffer the server keeps goes out whole, with the server's memory nowhere
// near its size.
TEST_F(WebRootTest, LargeFilesAreStreamed) {
    constexpr off_t kSize = 96 << 20;
    {
        std::ofstream out(root_ / "big.data", std::ios::binary);
        // Leaves room for exactly the four bytes of "TAIL", so the file ends at 96 * 1048576 =
        // 100663296 bytes. The enclosing block closes the stream before the request is made.
        out.seekp(kSize - 4);
        out << "TAIL";  // the rest is a hole: nothing to write, zeros to read
    }
    const std::string raw =
        Exchange(server_->Port(), "GET /play/big.data HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const auto all = ParseAnswers(raw, {false});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Header("content-length"), std::to_string(kSize));
    ASSERT_EQ(all[0].body.size(), static_cast<std::size_t>(kSize));
    EXPECT_EQ(all[0].body.substr(kSize - 4), "TAIL");

    std::ifstream status("/proc/" + std::to_string(server_->Pid()) + "/status");
    std::string line;
    // Stays -1 if the line is not found, so the check below fails instead of passing the limit
    // with no measurement.
    long peakKb = -1;
    // VmHWM is the highest resident size the process has reached, so memory already released still
    // counts. It must be read while the server is running. stol skips the blanks after the label
    // and stops before "kB".
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::stol(line.substr(6));
    ASSERT_GT(peakKb, 0);
    // The limit is 49152 kB, half the size of the file, so holding the whole file in resident
    // memory at any moment would exceed it.
    EXPECT_LT(peakKb, 48 * 1024) << "peak resident set " << peakKb << " kB after a 96 MB file";
}

}  // namespace
}  // namespace carrom::testing
