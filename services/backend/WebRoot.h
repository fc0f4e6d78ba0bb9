#pragma once
// The web build, served from a folder under /play/ on the backend's own origin (so the page's API
// calls are same-origin). Only GET and HEAD; only regular files that resolve inside the folder
// (a path with "..", a dot segment, a backslash, a NUL, an empty segment, or a symlink leading out
// is answered 404, like a missing file). A precompressed sibling NAME.gz goes out with
// Content-Encoding: gzip when the request accepts it. Names carrying a content hash
// (carrom.1a2b3c4d.wasm) or a ?v= query are cached for a year; everything else, index.html first,
// is revalidated through its ETag / Last-Modified (304). Files are streamed, never read whole.
#include <memory>
#include <string>

#include "services/backend/BackendService.h"
#include "services/backend/HttpRequestParser.h"

namespace carrom::backend {

class WebRoot {
  public:
    static constexpr const char* kPrefix = "/play";

    // Nullptr (and why) when dir is not a readable folder.
    static std::unique_ptr<WebRoot> Open(const std::string& dir, std::string* why);

    // True for the paths this serves: /play and everything under /play/.
    static bool Owns(const std::string& path);
    Reply Serve(const HttpRequest& request) const;

    const std::string& Dir() const { return dir_; }

  private:
    explicit WebRoot(std::string dir) : dir_(std::move(dir)) {}
    std::string dir_;  // absolute, opened again per request so a rebuilt bundle is picked up
};

}  // namespace carrom::backend
