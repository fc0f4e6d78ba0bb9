/*
 * Fetches the store page once at start, cuts the version text out of its markup and logs it both
 * as found and as a float. The page address sits in one process-wide slot, which each checker
 * copies into playStoreURL when it is constructed, so a later SetStoreUrl does not reach checkers
 * that already exist.
 */
#include "game/startup/PlayStoreVersionChecker.h"

#include <cstdio>

#include "engine/FloatText.h"
#include "engine/Log.h"
#include "game/startup/LaunchOptions.h"
#include "platform/http/HttpClient.h"

namespace game {

using engine::Log;

namespace {
std::string& StoreUrlSlot() {
    // Built from the launch options on first use; a SetStoreUrl that comes first still triggers
    // that and then overwrites the value.
    static std::string url = LaunchOptions().storeUrl;
    return url;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(b, e - b + 1);
}

std::string FormatFloat(float value) {
    return engine::FloatToText(value);
}
}  // namespace

void PlayStoreVersionChecker::SetStoreUrl(const std::string& url) {
    StoreUrlSlot() = url;
}

const std::string& PlayStoreVersionChecker::StoreUrl() {
    return StoreUrlSlot();
}

float PlayStoreVersionChecker::ConvertVersionToFloat(const std::string& s) {
    size_t dot = s.find('.');
    if (dot == std::string::npos) return 0;
    size_t next = s.find('.', dot + 1);
    // For "1.2.3" dot is 1 and next is 3, leaving "1.2"; for "1.2" next is npos and substr keeps
    // the whole text.
    std::string joined = s.substr(0, next);  // the first piece, ".", the second piece
    return engine::TextToFloat(joined).value_or(0);
}

std::string PlayStoreVersionChecker::FindVersion(const std::string& page, bool* found) {
    *found = false;
    size_t at = page.find("Current Version");
    if (at == std::string::npos) return "";
    *found = true;
    // The version is what stands between the next '>' and the '<' after it. The found flag only
    // tells that the marker was seen, so the returned text can still be empty.
    size_t open = page.find('>', at);
    if (open == std::string::npos) return "";
    size_t close = page.find('<', open + 1);
    return Trim(page.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}

void PlayStoreVersionChecker::Start() {
    if (playStoreURL.empty()) {
        Log::Info("Play Store version check skipped: no store page address set.");
        return;
    }
    StartCoroutine(Probe());
}

engine::Sequence PlayStoreVersionChecker::Probe() {
    auto request = platform::HttpClient::Instance().Get(playStoreURL);
    // Suspends the coroutine until the request is done; the result is read only after that.
    engine::WaitUntil done([request] { return request->Done(); });
    co_await done;
    const platform::HttpResult& result = request->Result();
    if (!result.completed) {
        Log::Error("Error fetching Play Store version: " + result.error);
        co_return;
    }
    bool found = false;
    std::string version = FindVersion(result.text, &found);
    if (!found) {
        Log::Error("Failed to find version info on Play Store page.");
        co_return;
    }
    Log::Info("Play Store Version: " + version);
    Log::Info("Converted Play Store Version (Float): " + FormatFloat(ConvertVersionToFloat(version)));
}

}  // namespace game
