// libFuzzer target: the preference store opening a file of any content. It must never crash, and
// what it kept must save and open again to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::PlayerPrefs;
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carrom-prefs-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::Open(dir.string());
    const std::string name = PlayerPrefs::GetString("name", "-");
    const int coins = PlayerPrefs::GetInt("coins", -1);
    PlayerPrefs::SetString("fuzz", "kept");
    if (!PlayerPrefs::Save()) {
        PlayerPrefs::Close();
        return 0;  // a file that could be neither read nor moved aside is left alone
    }
    PlayerPrefs::Open(dir.string());
    if (PlayerPrefs::GetString("name", "-") != name || PlayerPrefs::GetInt("coins", -1) != coins ||
        PlayerPrefs::GetString("fuzz") != "kept")
        std::abort();
    PlayerPrefs::Close();
    return 0;
}
