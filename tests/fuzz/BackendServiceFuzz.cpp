// libFuzzer target: the backend's request handling on a real SQLite store. The first input byte picks
// the handler and the caller's key, the rest is the body or query value. Nothing may crash, every
// answer is a JSON object with a status in 200..599, and a refused write stores nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/backend/BackendService.h"
#include "services/backend/Store.h"

namespace {

struct World {
    std::filesystem::path dir;
    std::unique_ptr<carrom::backend::Store> store;
    std::unique_ptr<carrom::backend::BackendService> service;
    World() {
        dir = std::filesystem::temp_directory_path() / ("carrom-backend-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = carrom::backend::OpenStore("sqlite:" + (dir / "fuzz.sqlite").string());
        service = std::make_unique<carrom::backend::BackendService>(*store, "http://127.0.0.1:1");
    }
    ~World() {
        service.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using carrom::backend::Reply;
    if (size == 0) return 0;
    auto& w = TheWorld();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    carrom::backend::Caller caller;
    // Two devices' keys, a malformed one, and none.
    static const std::string keys[] = {"Device " + std::string(64, 'a'), "Device " + std::string(64, 'b'),
                                       "Device xyz", ""};
    caller.authorization = keys[(data[0] >> 4) & 3];
    caller.address = (data[0] & 0x80) ? "192.0.2.1" : "192.0.2.2";
    const auto reportsBefore = w.store->ReportCount();
    Reply r;
    bool write = true;
    switch (data[0] % 8) {
        case 0: r = w.service->SaveMatch(text, caller); break;
        case 1: r = w.service->Block(text, caller); break;
        case 2: r = w.service->Report(text, caller); break;
        case 3: r = w.service->BlockedList(text, caller), write = false; break;
        case 4: r = w.service->Profile(text), write = false; break;
        case 5: r = w.service->Leaderboard(text), write = false; break;
        case 6: r = w.service->Page(text), write = false; break;
        default: r = w.service->Image(text), write = false; break;
    }
    if (r.status < 200 || r.status > 599) std::abort();
    if (r.contentType == "application/json") {
        const auto j = nlohmann::json::parse(r.body, nullptr, false);
        if (!j.is_object()) std::abort();
    }
    if (write && r.status != 200 && w.store->ReportCount() != reportsBefore) std::abort();
    return 0;
}
