/*
 * Downloads the winners list and builds a row of texts and two pictures for each entry. Start and
 * OnEnable both lead to Refresh, which empties the panel, picks the address and starts
 * FetchWinners; that coroutine waits for the reply, parses it and starts a separate image download
 * per picture. They all run as coroutines of this component, so ClearRows stops an unfinished
 * fetch along with the pictures.
 */
#include "game/backend/PreviousWinnersManager.h"

#include "engine/Log.h"
#include "engine/Text.h"
#include "game/backend/LinkManager.h"
#include "game/backend/RemoteImage.h"
#include "platform/http/HttpClient.h"

namespace game {

using engine::Log;

namespace {
// Gives null when the row has no child at that path, so a template that lacks one of the texts
// simply goes without it.
template <class T>
T* Find(engine::GameObject& row, const char* path) {
    engine::GameObject* child = row.FindChild(path);
    return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

PreviousWinnersManager::PreviousWinnersManager() : getPreviousWinners(LinkManager::getPreviousWinners) {}

void PreviousWinnersManager::Start() {
    // Set before the first Refresh; an OnEnable that comes earlier does nothing, so the first
    // opening fetches once.
    started_ = true;
    Refresh();
}

void PreviousWinnersManager::OnEnable() {
    if (started_) Refresh();
}

void PreviousWinnersManager::Refresh() {
    ClearRows();
    // The constructor may have copied the address before the directory loaded, so it is read again
    // here once apiLoaded is set.
    if (LinkManager::Instance && LinkManager::Instance->apiLoaded) getPreviousWinners = LinkManager::getPreviousWinners;
    if (loader) loader->SetActive(true);
    // Has to come after ClearRows, whose StopAllCoroutines would end the new fetch too.
    StartCoroutine(FetchWinners());
}

void PreviousWinnersManager::ClearRows() {
    // Picture downloads of the old rows must not land in rows that are going away.
    StopAllCoroutines();
    if (!contentParent) return;
    for (engine::Transform* child : contentParent->transform().children())
        engine::GameObject::Destroy(&child->gameObject());
}

engine::Sequence PreviousWinnersManager::FetchWinners() {
    auto request = platform::HttpClient::Instance().Get(getPreviousWinners);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    // Hidden before the result is looked at, so a failed fetch does not leave the loader showing.
    if (loader) loader->SetActive(false);
    if (!request->Result().completed) {
        Log::Error("Failed to fetch winners data: " + request->Result().error);
        co_return;
    }
    std::string error;
    auto list = ParseWinnersList(request->Result().text, &error);
    if (!list) {
        Log::Error("Error while parsing JSON: " + error);
        co_return;
    }
    if (!contentParent || !winnerPanelPrefab) co_return;
    for (const auto& w : list->winners) {
        engine::GameObject& row = winnerPanelPrefab(*contentParent);
        // Winners are players: their names show as typed, markup and all.
        if (auto* t = Find<engine::ui::Text>(row, "NameHolder/NameText"))
            t->text = engine::text::EscapeRichText(w.name);
        if (auto* t = Find<engine::ui::Text>(row, "WonCountHolder/WonCountText"))
            t->text = std::to_string(w.woncount);
        if (auto* t = Find<engine::ui::Text>(row, "MonthText"))
            t->text = engine::text::EscapeRichText(w.month);
        // The target may be null; the picture is then still downloaded, but ShowImageResult draws
        // nothing.
        StartCoroutine(LoadImageInto(w.image, Find<engine::ui::Image>(row, "Lodar/mask/WinnerImage")));
        StartCoroutine(LoadImageInto(w.giftimage, Find<engine::ui::Image>(row, "WinItemImeage/GiftImage")));
    }
}

}  // namespace game
