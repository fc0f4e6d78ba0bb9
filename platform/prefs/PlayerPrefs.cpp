/*
 * Keeps typed preferences in memory and stores them as one JSON file. Open picks the folder, loads
 * the file and sets damaged ones aside; setters and deletes only change memory and mark it dirty,
 * and Save or Close writes it out. All calls share one store, so opening again drops whatever was
 * not saved. Saving writes a temporary file and renames it over the old one, so the old content
 * stays until the new is complete.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "platform/prefs/PrefsStorage.h"

namespace platform {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// dirty tells Close whether a save is due. keepFile blocks every save until the next Open resets
// it.
struct Store {
    std::map<std::string, PlayerPrefs::Value> values;
    std::string path;
    bool open = false;
    bool dirty = false;
    // The file could be neither read nor moved aside: saving would destroy what it holds.
    bool keepFile = false;
};
Store& S() {
    static Store s;
    return s;
}

// A preference file is a few kilobytes; one past this is not ours, and reading it would take the
// start-up's time and memory.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// Copies kept of files that could not be read whole: the oldest makes way past this many.
constexpr int kMaxAsideCopies = 5;

// Partial still carries the values that could be read, while Unusable carries none and gives its
// reason in why.
struct Loaded {
    enum class Kind { Missing, Whole, Partial, Unusable } kind = Kind::Missing;
    std::map<std::string, PlayerPrefs::Value> values;
    std::vector<std::string> badEntries;  // "key (why)"
    std::string why;                      // for Unusable
};

// One stored value, or nullopt with the reason when it does not read as one of the three types.
std::optional<PlayerPrefs::Value> ReadEntry(const json& v, std::string& why) {
    // Exactly one member is allowed, so an entry such as {"i":5,"f":1.5} is refused instead of one
    // type being picked.
    if (!v.is_object() || v.size() != 1) {
        why = "not a typed value";
        return std::nullopt;
    }
    if (v.contains("i")) {
        const json& i = v["i"];
        // The parser stores non-negative integers as unsigned, so they are compared as such;
        // reading a huge one as signed could make it look negative. 3000000000 is above 2147483647
        // and is refused rather than wrapped.
        const bool fits = i.is_number_unsigned() ? i.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : i.is_number_integer()
                              ? i.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    i.get<std::int64_t>() <= std::numeric_limits<int>::max()
                              : false;
        if (!fits) {
            why = i.is_number_integer() ? "integer out of range" : "not an integer";
            return std::nullopt;
        }
        return PlayerPrefs::Value(i.get<int>());
    }
    if (v.contains("f")) {
        const json& f = v["f"];
        // The range is checked as a double before narrowing: 1e39 is finite as a double but too
        // large for a float. A whole number is accepted here, so {"f":2} reads as 2.0.
        if (!f.is_number() || !std::isfinite(f.get<double>()) ||
            std::fabs(f.get<double>()) > std::numeric_limits<float>::max()) {
            why = "not a float";
            return std::nullopt;
        }
        return PlayerPrefs::Value(f.get<float>());
    }
    if (v.contains("s") && v["s"].is_string()) return PlayerPrefs::Value(v["s"].get<std::string>());
    why = "not a typed value";
    return std::nullopt;
}

// File format: {"version":1,"values":{"key":{"i":5}|{"f":1.5}|{"s":"text"}}}
Loaded Load(const std::string& path) {
    Loaded out;
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink is not taken for a missing file; the next
    // check follows it and reports it as unusable.
    const auto status = fs::symlink_status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) return out;  // nothing stored yet
    // Assumed from here on, so each early return below only has to fill in why. The last step
    // replaces it once the entries have been read.
    out.kind = Loaded::Kind::Unusable;
    if (!fs::is_regular_file(fs::status(path, ec))) {
        out.why = "not a regular file";
        return out;
    }
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        out.why = std::to_string(size) + " bytes, more than a preference file may hold";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.why = std::string("cannot be opened: ") + std::strerror(errno);
        return out;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        out.why = std::string("cannot be read: ") + std::strerror(errno);
        return out;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check catches.
    json doc = json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        out.why = "not a preference file";
        return out;
    }
    // One bad entry costs that entry only: the player's coins and name are not thrown out with it.
    for (auto& [key, v] : doc["values"].items()) {
        std::string why;
        if (auto value = ReadEntry(v, why))
            out.values[key] = std::move(*value);
        else
            out.badEntries.push_back(key + " (" + why + ")");
    }
    out.kind = out.badEntries.empty() ? Loaded::Kind::Whole : Loaded::Kind::Partial;
    return out;
}

// A free "<file>.corrupt", "<file>.corrupt.1", ... name; when all are taken, the oldest one's (removed).
std::string AsideName(const std::string& path) {
    std::string oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    // With ".corrupt" and ".corrupt.1" taken, the result is ".corrupt.2". Once all five names are
    // in use, the one with the earliest write time is deleted and its name returned.
    for (int n = 0; n < kMaxAsideCopies; ++n) {
        const std::string name = path + ".corrupt" + (n ? "." + std::to_string(n) : "");
        std::error_code ec;
        if (fs::symlink_status(name, ec).type() == fs::file_type::not_found) return name;
        const auto t = fs::last_write_time(name, ec);
        if (!ec && t < oldestTime) {
            oldestTime = t;
            oldest = name;
        }
    }
    // Reached with no candidate when no write time could be read; the first name is then reused.
    if (oldest.empty()) oldest = path + ".corrupt";
    std::error_code ec;
    fs::remove_all(oldest, ec);
    return oldest;
}
}  // namespace

std::string PlayerPrefs::DefaultDataDir() {
    // A variable that is set but empty counts as unset. Without either one, the current directory
    // is used.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/carrom";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/carrom";
    return ".";
}

void PlayerPrefs::Open(const std::string& dir) {
    auto& s = S();
    std::string folder = dir.empty() ? DefaultDataDir() : dir;
    std::error_code ec;
    fs::create_directories(folder, ec);
    s.path = folder + "/prefs.json";
    // The old state is cleared before loading, so values from an earlier folder cannot mix with
    // this one's.
    s.values.clear();
    s.dirty = false;
    s.open = true;
    s.keepFile = false;
    Loaded loaded = Load(s.path);
    switch (loaded.kind) {
        case Loaded::Kind::Missing:
        case Loaded::Kind::Whole:
            s.values = std::move(loaded.values);
            return;
        case Loaded::Kind::Partial: {
            s.values = std::move(loaded.values);
            for (const auto& bad : loaded.badEntries)
                engine::Log::Error("Preference entry " + bad + " in " + s.path + " is unreadable; left out");
            // The file stays until the next save rewrites it; a copy keeps what the left-out entries held.
            const std::string aside = AsideName(s.path);
            // Copied rather than moved, so the readable entries stay on disk if no save follows.
            // copy_file refuses an existing target by default, which is why AsideName has to hand
            // out a free name.
            fs::copy_file(s.path, aside, ec);
            if (ec)
                engine::Log::Error("Could not keep a copy of " + s.path + " as " + aside + ": " +
                                   ec.message());
            else
                engine::Log::Warning("Preference file " + s.path + " read without " +
                                     std::to_string(loaded.badEntries.size()) +
                                     " entries; a copy is kept as " + aside);
            return;
        }
        case Loaded::Kind::Unusable: {
            const std::string aside = AsideName(s.path);
            // The new name is in the same folder, so this is a plain rename that needs no reading
            // of the content. It also works when a directory sits at the path.
            fs::rename(s.path, aside, ec);
            if (!ec) {
                engine::Log::Error("Preference file " + s.path + " is unreadable (" + loaded.why +
                                   "); starting empty, kept as " + aside);
                return;
            }
            // Still in place and unread: a save would overwrite it, so none will.
            s.keepFile = true;
            engine::Log::Error("Preference file " + s.path + " is unreadable (" + loaded.why +
                               ") and could not be moved aside to " + aside + " (" + ec.message() +
                               "); starting empty, and nothing will be saved over it");
            return;
        }
    }
}

bool PlayerPrefs::isOpen() {
    return S().open;
}
const std::string& PlayerPrefs::filePath() {
    return S().path;
}

// Set by every change, even one that stores the same value or deletes an absent key; only a
// successful Save or an Open clears it.
void PlayerPrefs::MarkDirty() {
    S().dirty = true;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    // Replaces any earlier value under the key together with its type.
    S().values[key] = value;
    MarkDirty();
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    S().values[key] = value;
    MarkDirty();
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    S().values[key] = value;
    MarkDirty();
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    // Types are not converted: after SetInt("k", 5), GetFloat("k", 1) returns the fallback 1,
    // although HasKey("k") is true.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.count(key) > 0;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    S().values.erase(key);
    MarkDirty();
}
void PlayerPrefs::DeleteAll() {
    // The file keeps its entries until the next save.
    S().values.clear();
    MarkDirty();
}

bool PlayerPrefs::Save() {
    auto& s = S();
    if (!s.open) return false;
    if (s.keepFile) {
        engine::Log::Error("Preferences not saved: " + s.path + " could not be read and is left as it is");
        return false;
    }
    json values = json::object();
    for (auto& [key, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            values[key] = {{"i", *i}};
        else if (auto* f = std::get_if<float>(&v))
            values[key] = {{"f", *f}};
        else
            values[key] = {{"s", std::get<std::string>(v)}};
    }
    // Invalid UTF-8 in a text value is replaced rather than refusing the whole save.
    std::string text =
        json{{"version", 1}, {"values", values}}.dump(-1, ' ', false, json::error_handler_t::replace);
    // Kept beside the real file so that the rename stays within one filesystem, where it replaces
    // the old file in a single step.
    std::string tmp = s.path + ".tmp";
    // Truncation clears what an interrupted save may have left behind. A newly created file is
    // readable and writable by its owner only.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("Could not write preferences to " + tmp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked: if 60 of 100 go out, the next round starts at offset
    // 60 and asks for 40. An interrupted call is simply tried again.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error("Could not write preferences to " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // pointing at incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        engine::Log::Error("Could not sync preferences file " + tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), s.path.c_str()) != 0) {
        engine::Log::Error("Could not replace preferences file " + s.path + ": " + std::strerror(errno));
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(s.path).parent_path().string();
    // Failing to open the folder does not fail the save, because the new file is already in place.
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Cleared only now, so after a failed save the changes still count as unsaved and Close tries
    // once more.
    s.dirty = false;
    PersistPrefsStorage();
    return true;
}

void PlayerPrefs::Close() {
    auto& s = S();
    // Saves only if something changed. The values stay in memory, so getters still answer after
    // closing, but Save refuses until the next Open.
    if (s.open && s.dirty) Save();
    s.open = false;
}

}  // namespace platform
