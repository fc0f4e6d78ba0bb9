#include "game/profile/LeaderBoardManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/backend/BackendRecords.h"
#include "game/backend/LinkManager.h"
#include "game/core/PersistentInstance.h"
#include "game/menu/MenuManager.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/LevelTable.h"
#include "game/profile/StoredKeys.h"
#include "platform/http/HttpClient.h"

namespace game {

using engine::Log;

LeaderBoardManager::LeaderBoardManager()
    : LEVELS(LevelTable::kDefaultLevels), PlayerProfileUrl(LinkManager::PlayerProfileUrl) {}

void LeaderBoardManager::Awake() {
    if (instance) return;  // a later menu's copy: it hands over in Start, once the scene set it up
    ClaimPersistentInstance(instance, *this, "LeaderBoardManager");
    viewsLoad_ = engine::Scene::Current().loadCount();
}

void LeaderBoardManager::Start() {
    if (instance != this) {
        // Its scene references go to the kept object, which redraws them; this copy goes.
        if (instance) {
            HandOverTo(*instance);
            instance->setLevelAndXP();
        }
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Invoke([this] { setLevelAndXP(); }, 1.0f);
}

void LeaderBoardManager::OnDestroy() {
    ReleasePersistentInstance(instance, *this);
}

void LeaderBoardManager::HandOverTo(LeaderBoardManager& kept) {
    if (!avatar.empty()) kept.avatar = avatar;
    if (!avatars.empty()) kept.avatars = avatars;
    kept.playerName = playerName;
    kept.playerRank = playerRank;
    kept.playerPoint = playerPoint;
    kept.level = level;
    kept.levelNumber = levelNumber;
    kept.playerImage = playerImage;
    kept.titles = titles;
    kept.states = states;
    kept.selectedText = nullptr;
    kept.parentContainer = parentContainer;
    kept.loader = loader;
    kept.scrollRect = scrollRect;
    kept.dataLoaded = false;
    kept.viewsLoad_ = engine::Scene::Current().loadCount();
}

bool LeaderBoardManager::ViewsLive() const {
    return engine::Scene::HasCurrent() && viewsLoad_ == engine::Scene::Current().loadCount();
}

void LeaderBoardManager::fillLevels() {
    levels = LevelTable::Parse(LEVELS);
}

void LeaderBoardManager::setLevelAndXP() {
    fillLevels();
    if (!levels || levels->empty()) return;
    const int xp = keys::xp.Get();
    const int lvl = LevelTable::LevelFor(*levels, xp);
    keys::level.Set(lvl);
    if (ViewsLive() && level) {
        if (levelNumber) levelNumber->text = std::to_string(lvl);
        level->text = std::to_string(xp) + "<color=#ffff00ff>/</color>" +
                      std::to_string((*levels)[static_cast<size_t>(lvl - 1)]);
    }
    if (engine::GameObject* menu = engine::GameObject::Find("MenuManager"))
        if (auto* mm = menu->GetComponent<MenuManager>()) mm->CanShowLevelUp();
}

int LeaderBoardManager::ApplyExperience(int xp) {
    keys::xp.Set(xp);
    const int before = keys::level.Get();
    // A gain over several thresholds lands on the right level and signals once; at the top level
    // a further gain signals nothing, so no level-up is paid twice.
    if (before <= static_cast<int>(levels->size()) && LevelTable::LevelFor(*levels, xp) > before) {
        keys::level_up.Set(1);
        keys::level.Set(before + 1);
    }
    setLevelAndXP();
    FlushStore();
    return xp;
}

int LeaderBoardManager::UpdatePlayerPoints(int xps) {
    fillLevels();
    if (!levels) return -1;
    return ApplyExperience(keys::xp.Get() + xps);
}

int LeaderBoardManager::UpdatePlayerFrisProfile(int xps) {
    fillLevels();
    if (!levels) return -1;
    return ApplyExperience(xps);
}

void LeaderBoardManager::UpdateProfile(const std::string& phoneNumber) {
    // The kept object is made on the splash, before the directory arrives: its copy of the
    // address would stay the built-in one for the whole process.
    if (LinkManager::Instance && LinkManager::Instance->apiLoaded) PlayerProfileUrl = LinkManager::PlayerProfileUrl;
    StartCoroutine(FetchProfile(ProfileRequestUrl(PlayerProfileUrl, phoneNumber)));
}

engine::Sequence LeaderBoardManager::FetchProfile(std::string url) {
    const int balanceChangesAtRequest = BalanceChangeCount();
    // A change the backend has not acknowledged (a stake taken just before the game was killed,
    // an upload that failed) is missing from any answer, even one requested after this start.
    const bool backendBehind = BalanceUnacknowledged();
    auto request = platform::HttpClient::Instance().Get(url);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    const auto& result = request->Result();
    if (!result.completed) {
        Log::Error("Error fetching profile data: " + result.error);
        co_return;
    }
    std::string error;
    auto answer = ParseApiResponse(result.text, &error);
    if (!answer) {
        Log::Error("Error while parsing JSON: " + error);
        co_return;
    }
    if (answer->status != "success" || !answer->data) {
        Log::Error("Invalid response or no data received.");
        co_return;
    }
    const PlayerProfile& p = *answer->data;
    PlayerProfileRank = p.Rank;
    PlayerWonCount = p.WonCount;
    keys::name.Set(p.PlayerName);
    keys::avatar.Set(p.avatarIndex);
    // Coins won or spent here after the request left are newer than the answer's copy.
    if (backendBehind)
        Log::Info("The backend has not seen every balance change yet; the stored coins stay.");
    else if (BalanceChangeCount() == balanceChangesAtRequest)
        keys::coins.Set(p.Coins);
    else
        Log::Info("Profile answer predates a balance change; the stored coins stay.");
    UpdatePlayerFrisProfile(p.xp);
    if (auto* login = engine::Scene::Current().FindObjectOfType<FacebookLogin>()) login->UpdateProfile();
}

void LeaderBoardManager::LoadData() {
    if (!dataLoaded && ViewsLive() && playerName)
        playerName->text = engine::text::EscapeRichText(keys::name.Get());
}

void LeaderBoardManager::ResetLoaderFlag() {
    dataLoaded = false;
    selectedText = nullptr;
}

void LeaderBoardManager::SelectTab(size_t index) {
    if (!ViewsLive() || index >= titles.size() || !titles[index]) return;
    engine::ui::Text* title = titles[index];
    if (title == selectedText) return;
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (selectedText && states.size() > 1) selectedText->SetColor(states[1]);
    if (!states.empty()) title->SetColor(states[0]);
    selectedText = title;
    if (playerPoint) playerPoint->text = "-";
    if (playerRank) playerRank->text = "-";
    if (parentContainer)
        for (engine::Transform* row : parentContainer->transform().children())
            engine::GameObject::Destroy(&row->gameObject());
    if (loader) loader->SetActive(true);
    // The backend keeps one standing; each tab shows it freshly fetched.
    if (auto* view = engine::Scene::Current().FindObjectOfType<LedarBordUI>()) view->Refresh();
}

}  // namespace game
