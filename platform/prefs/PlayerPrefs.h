#pragma once
// The preference store: int / float / text values under string keys, kept in one file in the
// user data folder. A key holds one type; reading it as another type gives the caller's
// fallback. Save() writes a temporary file, syncs it and renames it over the old one, so a crash
// never leaves a torn file. At start, an entry that does not read cleanly is logged and left out (the
// others are kept, and a copy of the file is kept aside); a file that cannot be read at all (garbage,
// truncated, too large, not a file, not readable) is logged, moved aside as "<file>.corrupt" (then
// ".corrupt.1", ... a few at most) and the store starts empty. A file that can be neither read nor
// moved aside is never saved over.
#include <map>
#include <string>
#include <variant>

namespace platform {

class PlayerPrefs {
  public:
    using Value = std::variant<int, float, std::string>;

    // Opens (or starts) the store in dir/prefs.json. Empty dir: the user data folder.
    static void Open(const std::string& dir);
    static bool isOpen();
    static const std::string& filePath();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes to disk now; false (and a logged reason) if the write failed.
    static bool Save();
    // Unsaved changes are written on Close (clean exit).
    static void Close();

    static std::string DefaultDataDir();

  private:
    static void MarkDirty();
};

}  // namespace platform
