#include "game/backend/WinnerPanelManager.h"

#include "engine/Log.h"
#include "game/backend/BackendRecords.h"
#include "game/backend/LinkManager.h"
#include "game/backend/RemoteImage.h"
#include "platform/http/HttpClient.h"

namespace game {

using engine::Log;

WinnerPanelManager::WinnerPanelManager() : getWinnerNextapiUrl(LinkManager::getWinnerNextapiUrl) {}

void WinnerPanelManager::Start() {
    started_ = true;
    StartCoroutine(FetchWinnerDetails());
}

void WinnerPanelManager::OnEnable() {
    if (!started_) return;
    StopAllCoroutines();
    if (LinkManager::Instance && LinkManager::Instance->apiLoaded) getWinnerNextapiUrl = LinkManager::getWinnerNextapiUrl;
    StartCoroutine(FetchWinnerDetails());
}

engine::Sequence WinnerPanelManager::FetchWinnerDetails() {
    auto request = platform::HttpClient::Instance().Get(getWinnerNextapiUrl);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    if (!request->Result().completed) {
        Log::Error("Failed to fetch winner details: " + request->Result().error);
        co_return;
    }
    std::string error;
    auto prize = ParseWinnerData(request->Result().text, &error);
    if (!prize) {
        Log::Error("Error while parsing JSON: " + error);
        co_return;
    }
    // The details are the operator's own markup for this label.
    if (detailsText) detailsText->text = prize->details;
    // The second picture is asked for only once the first has finished, either way.
    auto first = platform::HttpClient::Instance().GetImage(prize->url);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil firstDone([first] { return first->Done(); });
    co_await firstDone;
    ShowImageResult(*first, winnerImage);
    auto second = platform::HttpClient::Instance().GetImage(prize->other);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil secondDone([second] { return second->Done(); });
    co_await secondDone;
    ShowImageResult(*second, OtherImage);
}

}  // namespace game
