#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace platform {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

struct Store {
    std::map<std::string, PlayerPrefs::Value> values;
    std::string path;
    bool open = false;
    bool dirty = false;
};
Store& S() {
    static Store s;
    return s;
}

// File format: {"version":1,"values":{"key":{"i":5}|{"f":1.5}|{"s":"text"}}}
bool Load(const std::string& path, std::map<std::string, PlayerPrefs::Value>& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // nothing stored yet
    std::stringstream buf;
    buf << in.rdbuf();
    json doc = json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        why = "not a preference file";
        return false;
    }
    for (auto& [key, v] : doc["values"].items()) {
        if (!v.is_object() || v.size() != 1) {
            why = "bad entry for key " + key;
            return false;
        }
        if (v.contains("i") && v["i"].is_number_integer())
            out[key] = v["i"].get<int>();
        else if (v.contains("f") && v["f"].is_number())
            out[key] = v["f"].get<float>();
        else if (v.contains("s") && v["s"].is_string())
            out[key] = v["s"].get<std::string>();
        else {
            why = "bad entry for key " + key;
            return false;
        }
    }
    return true;
}
}  // namespace

std::string PlayerPrefs::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/carrom";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/carrom";
    return ".";
}

void PlayerPrefs::Open(const std::string& dir) {
    auto& s = S();
    std::string folder = dir.empty() ? DefaultDataDir() : dir;
    std::error_code ec;
    fs::create_directories(folder, ec);
    s.path = folder + "/prefs.json";
    s.values.clear();
    s.dirty = false;
    s.open = true;
    std::string why;
    std::map<std::string, Value> loaded;
    if (Load(s.path, loaded, why)) {
        s.values = std::move(loaded);
        return;
    }
    std::string aside = s.path + ".corrupt";
    fs::rename(s.path, aside, ec);
    engine::Log::Error("Preference file " + s.path + " is unreadable (" + why + "); starting empty, kept as " + aside);
}

bool PlayerPrefs::isOpen() { return S().open; }
const std::string& PlayerPrefs::filePath() { return S().path; }

void PlayerPrefs::MarkDirty() { S().dirty = true; }

void PlayerPrefs::SetInt(const std::string& key, int value) {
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

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) {
    S().values.erase(key);
    MarkDirty();
}
void PlayerPrefs::DeleteAll() {
    S().values.clear();
    MarkDirty();
}

bool PlayerPrefs::Save() {
    auto& s = S();
    if (!s.open) return false;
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
    std::string text = json{{"version", 1}, {"values", values}}.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string tmp = s.path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("Could not write preferences to " + tmp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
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
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::Close() {
    auto& s = S();
    if (s.open && s.dirty) Save();
    s.open = false;
}

}  // namespace platform
