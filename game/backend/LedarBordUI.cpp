/*
 * Fills the leaderboard list from the backend and the player's own rank card from local state.
 * Start and OnEnable both lead to Refresh, which restarts the FetchLeaderboard coroutine. A usable
 * answer goes to ShowRows, which has BuildLeaderboardRows work out plain display values before it
 * builds scene objects. A failed, unreadable or empty answer ends the coroutine before ShowRows,
 * so the old rows stay. UpdateRankUI sends no request and can run at any time.
 */
#include "game/backend/LedarBordUI.h"

#include "engine/Log.h"
#include "engine/Text.h"
#include "game/backend/LinkManager.h"
#include "game/backend/Utf8Text.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/profile/LeaderBoardManager.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Log;
using platform::PlayerPrefs;

std::vector<LeaderboardRowView> BuildLeaderboardRows(const std::vector<PlayerData>& entries) {
    std::vector<LeaderboardRowView> rows;
    for (const auto& e : entries) {
        // Nothing is sorted here: rows keep the answer's order, so the cap keeps the first 20
        // entries whatever their Rank says.
        if (rows.size() == LedarBordUI::kMaxRows) break;
        LeaderboardRowView r;
        if (e.Rank >= 1 && e.Rank <= 3) {
            r.badgeIndex = e.Rank - 1;
        } else {
            // Rank 2 gets badge 1 and no label; rank 4 gets the plain badge and "4", and so does a
            // rank of 0 or less with its own number.
            r.badgeIndex = 3;
            r.rankLabel = std::to_string(e.Rank);
        }
        r.phone = LedarBordUI::FormatPhoneNumber(e.PhoneNumber);
        r.name = LedarBordUI::FormatPlayerName(e.PlayerName);
        r.wonCount = std::to_string(e.WonCount);
        r.coins = MenuManager::getRepresentationcoins(e.Coins);
        r.avatarIndex = e.avatarIndex;
        rows.push_back(std::move(r));
    }
    return rows;
}

LedarBordUI::LedarBordUI() : LedarBordRankapiUrl(LinkManager::LedarBordRankapiUrl) {}

std::string LedarBordUI::FormatPhoneNumber(const std::string& phoneNumber) {
    // Split into characters, not bytes, so a multi-byte character is never cut in half.
    auto chars = Utf8Characters(phoneNumber);
    if (chars.size() <= 3) {
        Log::Error("Invalid phone number provided.");
        return "****";
    }
    // Ten characters give six X and the last four as they stand. The length check above keeps the
    // unsigned size() - 4 from wrapping round.
    std::string out(chars.size() - 4, 'X');
    for (size_t i = chars.size() - 4; i < chars.size(); ++i) out += chars[i];
    return out;
}

std::string LedarBordUI::FormatPlayerName(const std::string& playerName) {
    if (playerName.empty()) {
        Log::Error("Player name is null or empty.");
        return "Unknown";
    }
    auto chars = Utf8Characters(playerName);
    // Eight characters pass unchanged; "Alexandria" has ten and becomes "Alexandr..".
    if (chars.size() <= 8) return playerName;
    std::string out;
    for (size_t i = 0; i < 8; ++i) out += chars[i];
    return out + "..";
}

void LedarBordUI::UpdateRankUI() {
    auto* board = LeaderBoardManager::instance;
    // Rank 0 is no rank: no profile answer has come yet.
    const int rank = board ? board->PlayerProfileRank : 0;
    if (rankText) rankText->text = rank > 0 ? std::to_string(rank) : "-";
    if (playerNameText) playerNameText->text = engine::text::EscapeRichText(PlayerPrefs::GetString("name"));
    // Without a stored balance the text is blank, which keeps "not known yet" apart from a real 0.
    if (coinsText)
        coinsText->text = PlayerPrefs::HasKey("coins")
                              ? MenuManager::getRepresentationcoins(PlayerPrefs::GetInt("coins"))
                              : "";
    if (wonCountText) wonCountText->text = std::to_string(board ? board->PlayerWonCount : 0);
    if (phonenumber && LevelManager::instance) phonenumber->text = LevelManager::instance->PhoneNumber;
    if (Profileimage) {
        int index = PlayerPrefs::GetInt("avatar", 0);
        // The index comes from the preferences, so it is checked for a negative value before the
        // cast to unsigned, then against the list, then for an unset entry.
        if (index >= 0 && static_cast<size_t>(index) < avatar.size() && avatar[index])
            avatar[index](*Profileimage);
    }
}

void LedarBordUI::Start() {
    if (!leaderboardEntryPrefab) {
        Log::Error("LeaderboardEntryPrefab is not assigned. Please assign it in the Inspector.");
        return;
    }
    // Set only after the template check, so without a template OnEnable does not fetch either.
    started_ = true;
    Refresh();
}

void LedarBordUI::OnEnable() {
    // The first opening fetches from Start; every later one from here.
    if (started_) Refresh();
}

void LedarBordUI::Refresh() {
    if (!leaderboardEntryPrefab) return;
    // Ends a fetch still under way, so that an older answer cannot arrive late and replace newer
    // rows. It has to come before StartCoroutine, or it would stop the new fetch too.
    StopAllCoroutines();
    // A game that went on without the directory copied the built-in address; the directory's
    // own counts once it has come.
    if (LinkManager::Instance && LinkManager::Instance->apiLoaded) LedarBordRankapiUrl = LinkManager::LedarBordRankapiUrl;
    if (loader) loader->SetActive(true);
    StartCoroutine(FetchLeaderboard());
}

engine::Sequence LedarBordUI::FetchLeaderboard() {
    auto request = platform::HttpClient::Instance().Get(LedarBordRankapiUrl);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    // Hidden before the answer is examined, so every early return below leaves the loader off.
    if (loader) loader->SetActive(false);
    if (!request->Result().completed) {
        Log::Error("Error fetching leaderboard data: " + request->Result().error);
        co_return;
    }
    Log::Info("Leaderboard data fetched successfully");
    std::string error;
    auto list = ParsePlayerDataList(request->Result().text, &error);
    if (!list) {
        Log::Error("Error while parsing JSON: " + error);
        co_return;
    }
    if (list->data.empty()) {
        Log::Error("Parsed PlayerDataList is null or empty.");
        co_return;
    }
    ShowRows(list->data);
}

void LedarBordUI::ShowRows(const std::vector<PlayerData>& entries) {
    if (!leaderboardContainer) return;
    for (engine::Transform* child : leaderboardContainer->transform().children())
        engine::GameObject::Destroy(&child->gameObject());
    for (const auto& view : BuildLeaderboardRows(entries)) {
        engine::GameObject& row = leaderboardEntryPrefab(*leaderboardContainer);
        auto texts = row.GetComponentsInChildren<engine::ui::Text>(true);
        auto images = row.GetComponentsInChildren<engine::ui::Image>(true);
        // Names and numbers come from other players: markup in them must show as plain characters.
        const std::string values[] = {view.rankLabel, engine::text::EscapeRichText(view.phone),
                                      engine::text::EscapeRichText(view.name), view.wonCount, view.coins};
        // Texts are matched by position: rank label, phone, name, won count, coins. Reordering
        // them in the row template puts values in the wrong fields; a template with fewer texts
        // simply drops the last values.
        for (size_t i = 0; i < texts.size() && i < 5; ++i) texts[i]->text = values[i];
        if (images.size() > 1 && static_cast<size_t>(view.badgeIndex) < rankImage.size() &&
            rankImage[view.badgeIndex])
            rankImage[view.badgeIndex](*images[1]);
        if (images.size() > 4 && view.avatarIndex >= 0 &&
            static_cast<size_t>(view.avatarIndex) < avatars.size() && avatars[view.avatarIndex])
            avatars[view.avatarIndex](*images[4]);
    }
}

}  // namespace game
