// The page's fonts: the families the game names, packed from Debian's font packages into /fonts.
#include <sys/stat.h>

#include <string>

#include "engine/FontLookup.h"
#include "engine/Text.h"

namespace engine::text {

namespace {
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string LookupFontFile(const std::string& family, const std::string& lang, bool bold) {
    std::string base;
    if (family == kSinhalaFamily || lang == "si") {
        base = bold ? "NotoSansSinhala-Bold" : "NotoSansSinhala-Regular";
    } else if (family == kLatinFallbackFamily) {
        base = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    } else if (family == kLatinFamily) {
        base = bold ? "NotoSans-Bold" : "NotoSans-Regular";
    } else {
        return "";  // a family the page does not carry: the caller falls back to the default
    }
    std::string path = "/fonts/" + base + ".ttf";
    return Exists(path) ? path : "";
}

}  // namespace engine::text
