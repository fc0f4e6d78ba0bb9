/*
 * Runs an online match on this device, from the search countdown through the turns to leaving the
 * room. The master client creates the pieces, picks the first shooter and sends BeginGame, from
 * which each device works out its seat, colour and opponent. A turn then goes round: PlayerTurn
 * opens it on the shooter's device, JudgeShot judges the shot there, NextPlayerTurn passes it on,
 * and HandleOwnerShip on the master hands over the pieces and sends the next PlayerTurn. Flags
 * such as isPlayerTurn, isPlayerStriked and shotJudged_ decide which device may act.
 */
#include "game/online/CarromGameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/backend/LinkManager.h"
#include "game/backend/ReportUserManager.h"
#include "game/core/OpeningLayouts.h"
#include "game/menu/LevelManager.h"
#include "game/online/CityNames.h"
#include "game/online/NetValues.h"
#include "game/online/NetView.h"
#include "game/online/NetworkService.h"
#include "game/online/OnlineLooks.h"
#include "game/online/PuckMovement.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/StoredKeys.h"
#include "game/striker/PuckAnimator.h"
#include "game/striker/StrikerAnimator.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/trajectoryScript.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/ShareSheet.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace mp = carrom::mp;
using engine::Vector3;
using platform::PlayerPrefs;

// ---- plumbing ----

mp::MultiplayerClient* CarromGameManager::Client() const {
    return NetworkService::ClientOrNull();
}

bool CarromGameManager::IsMasterClient() const {
    mp::MultiplayerClient* c = Client();
    return c && c->IsMasterClient();
}

bool CarromGameManager::IsConnected() const {
    mp::MultiplayerClient* c = Client();
    return c && c->InRoom();
}

// Without a client the call is dropped silently, so callers make no check of their own; RpcTo does
// the same. Both travel on the manager's own view, kViewId.
void CarromGameManager::Rpc(const std::string& method, mp::RpcTarget target, mp::Args args) {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    c->Rpc(kViewId, method, target, std::move(args));
}

void CarromGameManager::RpcTo(int actor, const std::string& method, mp::Args args) {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    c->Rpc(kViewId, method, actor, std::move(args));
}

void CarromGameManager::RpcOnView(int viewId, const std::string& method, mp::RpcTarget target,
                                  mp::Args args) {
    mp::MultiplayerClient* c = Client();
    // Callers pass the result of ViewIdOf straight in, which is 0 for an object without a NetView.
    // Nothing is sent unless the client knows the view.
    if (!c || !c->View(viewId)) return;
    c->Rpc(viewId, method, target, std::move(args));
}

int CarromGameManager::ViewIdOf(const engine::GameObject* object) const {
    if (!object) return 0;
    if (auto* link = object->GetComponent<NetView>()) return link->viewId();
    return 0;
}

engine::GameObject* CarromGameManager::CreateNetworked(const std::string& kind, Vector3 position,
                                                       float rotationDegrees) {
    mp::MultiplayerClient* c = Client();
    if (!c) return nullptr;
    // The rotation is a quaternion about the z axis with w first, built from the half angle. The
    // 180 degrees of the top striker give about {0, 0, 0, 1}.
    mp::NetworkView* v = c->Instantiate(kind, {position.x, position.y, position.z},
                                        {std::cos(rotationDegrees * engine::kDeg2Rad / 2), 0, 0,
                                         std::sin(rotationDegrees * engine::kDeg2Rad / 2)});
    return v && NetworkService::Instance ? NetworkService::Instance->ObjectOf(v->ViewID()) : nullptr;
}

int CarromGameManager::Bet() const {
    LevelManager* lm = LevelManager::instance;
    return lm ? static_cast<int>(lm->gameBet) : static_cast<int>(game::Bet::BET_250);
}

bool CarromGameManager::IsCityMatch() const {
    LevelManager* lm = LevelManager::instance;
    // Without a LevelManager the match counts as a city match, in line with Bet, which then falls
    // back to BET_250.
    return !lm || lm->GetGameMode() == GameMode::MULTIPLAYER;
}

// With "rematch" at 2 and the suffix asked for, room id "AB" becomes "AB_Rematch_2", so each match
// of a series has its own id. The first match has no suffix.
std::string CarromGameManager::MatchId(bool withRematchSuffix) const {
    int rematch = PlayerPrefs::GetInt("rematch", 0);
    if (withRematchSuffix && rematch > 0) return PermanatRoomID_M + "_Rematch_" + std::to_string(rematch);
    return PermanatRoomID_M;
}

// Before the match begins the seat follows the master role. Afterwards it is the value BeginGame
// fixed, because the master role can move to the other device while the seats must stay.
bool CarromGameManager::IsBottomSeat() const {
    if (IsGameStarted) return bottomSeat_;
    return IsMasterClient();
}

// Master here means the bottom seat, whoever is master client now. The two scores therefore do not
// swap when that role moves in mid-match.
int CarromGameManager::MasterScore() const { return IsBottomSeat() ? rules.playerScore : rules.opponentScore; }
int CarromGameManager::OtherScore() const { return IsBottomSeat() ? rules.opponentScore : rules.playerScore; }

// The fixed points are used only when the scene supplies no rest transform. They mirror each other
// through the centre of the board.
Vector3 CarromGameManager::OwnRestPoint() const {
    engine::Transform* rest = IsBottomSeat() ? restPositionBottom : restPositionTop;
    if (rest) return rest->position();
    return {IsBottomSeat() ? 2.64f : -2.64f, IsBottomSeat() ? -2.0f : 2.0f, 0};
}

StrikerMover* CarromGameManager::OwnMover() const {
    return IsBottomSeat() ? downStrikerMover : upStrikerMover;
}

// The striker is looked up by view id each time and no pointer is kept, so a replaced object does
// not leave a stale one behind. An id of 0 means this device has none recorded.
engine::GameObject* CarromGameManager::OwnStriker() const {
    return NetworkService::Instance && ownStrikerViewId_
               ? NetworkService::Instance->ObjectOf(ownStrikerViewId_)
               : nullptr;
}
trajectoryScript* CarromGameManager::OwnAim() const {
    engine::GameObject* s = OwnStriker();
    return s ? s->GetComponent<trajectoryScript>() : nullptr;
}
StrikerAnimator* CarromGameManager::OwnStrikerAnimator() const {
    engine::GameObject* s = OwnStriker();
    return s ? s->GetComponent<StrikerAnimator>() : nullptr;
}

// Keeps one record per view id. The old record goes even when there is no client to build the new
// one with.
void CarromGameManager::AddPuck(int viewId, engine::Rigidbody2D* body, PuckColor* colour) {
    ForgetPieceObject(viewId);  // a view replayed after a rejoin brings a new object
    if (mp::MultiplayerClient* c = Client()) pucks.emplace_back(*c, viewId, body, colour);
}

void CarromGameManager::ForgetPieceObject(int viewId) {
    std::erase_if(pucks, [viewId](const Puck& p) { return p.viewId() == viewId; });
}

// ---- lifecycle ----

void CarromGameManager::Awake() {
    Instance = this;
    StrikerHost::SetCurrent(this);
    if (mp::MultiplayerClient* c = Client()) {
        c->AutomaticallySyncScene = true;
        c->SetSendRate(kSendRate);
        c->SetSerializationRate(kSerializationRate);
        // Rpc and RpcTo address this view, so it is registered before the match sends anything.
        // OnDestroy removes it again.
        c->AddSceneView(kViewId);
        c->AddCallbackTarget(this);
        c->SetCurrentLevel(engine::Scene::Current().name());
    }
    RegisterCalls();
    // Any speed above zero counts as moving, for the pieces and for objects tagged "Player", since
    // PieceBodies does not include the strikers. The lambda holds this, which is why OnDestroy
    // clears it.
    if (NetworkService::Instance)
        NetworkService::Instance->boardMoving = [this] {
            for (engine::Rigidbody2D* rb : PieceBodies())
                if (rb->velocity().sqrMagnitude() > 0) return true;
            for (engine::GameObject* s : engine::GameObject::FindGameObjectsWithTag("Player"))
                if (auto* rb = s->GetComponent<engine::Rigidbody2D>();
                    rb && rb->velocity().sqrMagnitude() > 0)
                    return true;
            return false;
        };
    Show(view.blockPanel, false);
    blockUserUrl = LinkManager::GetblockUserUrl;
    getBlockedUsersUrl = LinkManager::GetBlockedUsersUrl;
}

void CarromGameManager::OnDestroy() {
    // The turn manager was given the client and has this object as its Listener, so it goes before
    // the rest is taken down.
    turnManager.reset();
    if (NetworkService::Instance) NetworkService::Instance->boardMoving = nullptr;
    if (mp::MultiplayerClient* c = Client()) {
        c->RemoveCallbackTarget(this);
        c->RemoveSceneView(kViewId);
    }
    StrikerHost::ClearCurrent(this);
    // If another manager has already set Instance in its own Awake, that one keeps its place.
    if (Instance == this) Instance = nullptr;
}

void CarromGameManager::Start() {
    StartCoroutine(FetchBlockedUsers());
    Show(view.chatButton, false);

    LevelManager* lm = LevelManager::instance;
    bool hosting = lm && lm->GetGameMode() == GameMode::CREATE_ROOM;
    // A created room and a city search have separate waiting times in seconds. 59 is used when
    // there is no LevelManager.
    duration = lm ? (hosting ? lm->PrivetMatchTimer : lm->MultiplayTimer) : 59;
    if (lm) {
        TURN_DELAY = lm->turnTime;
        OPPONENT_WAITING_TIME = lm->opponentWaitingTime;
    }
    Show(view.searchingPanel, true);
    if (view.startSearchReel) view.startSearchReel();
    Show(view.coinAnimPanel, false);
    Show(view.bordAnimPanel, false);
    SetText(view.searchCity, OnlineLooks::CityTitle(lm ? lm->city : City::COLOMBO));

    // The winning score is worked out from the number of pieces in the opening layout.
    // InstantiatePucks asks for the layout of the same city, so the score and the board agree.
    winscore = OpeningLayouts::WinScore(
        OpeningLayouts::ForCity(lm ? std::optional<int>(static_cast<int>(lm->city)) : std::nullopt).size());
    rules.SetWinScore(winscore);
    rules.goaledColors.clear();

    std::string name = PlayerPrefs::GetString("name", "");
    int avatar = PlayerPrefs::GetInt("avatar", 0);
    OnlineLooks::ApplyAvatar(view.left.avatar, avatar, name);
    OnlineLooks::ApplyAvatar(view.searchOwnAvatar, avatar, name);
    SetText(view.left.name, OnlineLooks::DisplayName(name));
    SetText(view.searchOwnName, OnlineLooks::DisplayName(name));

    // A rematch reloads this scene inside the room; a scene opened outside a room starts a new series,
    // unless it comes back to a match a restart interrupted.
    mp::MultiplayerClient* c = Client();
    bool inRoom = c && c->InRoom();
    if (!inRoom && PlayerPrefs::GetString("rejoin_room", "").empty()) PlayerPrefs::SetInt("rematch", 0);
    // Only a rematch that is already inside a room skips the search countdown. A stored rematch
    // number without a room still waits for an opponent like a first match.
    if (PlayerPrefs::GetInt("rematch", 0) <= 0 || !inRoom) {
        remainingTime = duration;
        isTimerRunning = true;
    } else {
        Invoke(
            [this] {
                AudioManager::Stop(AudioManager::PLAY_TICK);
                Show(view.searchingPanel, false);
                // The master's BeginGame may be here first (this device loads the scene later); it
                // set the roles from the room itself, and the stored ones are older.
                if (!IsGameStarted) RestorePlayerRoles();
                isTimerRunning = false;
                AudioManager::Stop(AudioManager::PLAY_RematchTimer);
                // The start needs two facts in either order: this delay has run out on the master,
                // and the other device has reported its scene. The master tests both here and
                // again in RematchSceneReady, so the later one starts the match.
                rematchStartDue_ = true;
                if (IsMasterClient())
                    BeginRematchWhenBothReady();
                else
                    Rpc("RematchSceneReady", mp::RpcTarget::MasterClient);
            },
            2.0f);
    }
    Show(view.rematchButton, true);
    AudioManager::Stop(AudioManager::PLAY_BG);
    if (AudioManager::instance) AudioManager::instance->PlaySoundBG(AudioManager::PLAY_BG, 0.06f);
    Show(view.tryAgainPanel, false);
}

void CarromGameManager::Update() {
    UpdateWaitingCountdown();
    // The turn manager is not advanced while the opponent is away or this device is suspended, so
    // a turn is not timed out from here in that state.
    if (turnManager && !opponentAway_ && !suspended_) turnManager->Update();
    UpdateTurnTimer();
    UpdateGameOverCountdown();
    UpdateFoulAndBanners();
    if (opponentAway_) {
        mp::MultiplayerClient* c = Client();
        // The relay drops an inactive player once its time to live runs out.
        if (c && c->InRoom() && !c->GetPlayer(opponentPlayer)) {
            opponentAway_ = false;
            OpponentLeft();
        }
    }
    if (opponentAway_ || selfDeclare_) FinishShotAlone();
}

void CarromGameManager::UpdateWaitingCountdown() {
    if (!isTimerRunning) return;
    remainingTime -= engine::Time::deltaTime();
    // The text is clamped at zero although remainingTime can fall below it. 75.4 seconds are shown
    // as "01:15".
    float shown = std::max(0.0f, remainingTime);
    int minutes = static_cast<int>(shown) / 60, seconds = static_cast<int>(shown) % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    SetText(view.timerText, buf);
    if (remainingTime <= 0 && isPlayerTurn) {
        isTimerRunning = false;
        Show(view.tryAgainPanel, true);
        AudioManager::Stop(AudioManager::PLAY_TICK);
    }
}

// Both colours are set together so that the ring looks the same whichever of the two it draws
// with.
void CarromGameManager::ResetRingColours() {
    for (RadialTimer* r : {view.left.loader, view.right.loader})
        if (r) r->color = r->lateColor = startColor;
}

void CarromGameManager::UpdateTurnTimer() {
    if (!turnManager || !currentLoader || isGameOver || opponentAway_ || suspended_) return;
    // The floor of one second keeps the divisions below from dividing by zero.
    float turnDuration = std::max(1.0f, turnManager->TurnDuration);
    // Only the shooter renews, and only in its own turn: its flag outlives the hand-over, and a device
    // that renewed the other player's turn would keep that turn from ever running out.
    if (timesup && shotLaunched_ && isPlayerTurn && currentLoader->fillAmount < 0.01f) {
        // The shot flies: renew the turn so it cannot run out while the pieces move.
        currentLoader->fillAmount = 0;
        // Renews when the turn number differs from the one recorded at the last renewal, or when
        // none is recorded yet (0). Without this test BeginTurn would be called on every frame of
        // the shot.
        if (turnManager->Turn() != lastTurnSeen_ || lastTurnSeen_ == 0) {
            lastTurnSeen_ = turnManager->Turn();
            turnManager->BeginTurn();
        }
        currentLoader->color = currentLoader->lateColor = startColor;
        return;
    }
    float remaining = turnManager->RemainingSecondsInTurn();
    // With a 60 second turn and 15 seconds left, the ring is a quarter full and its colour is
    // three quarters of the way from startColor to endColor.
    currentLoader->fillAmount = remaining / turnDuration;
    float t = engine::Clamp01(1.0f - remaining / turnDuration);
    currentLoader->color = currentLoader->lateColor = engine::Color::Lerp(startColor, endColor, t);
    double now = engine::Time::time();
    if (remaining <= 10 && remaining > 0) {
        // Sounds at once on entering the last ten seconds, then at least one second apart. The
        // flag marks the ten second window, whatever its name says, and clears when the time is
        // renewed, so the next window starts with a tick again.
        if (!isLast5Seconds || now - lastTickTime >= 1.0) {
            AudioManager::Play(AudioManager::PLAY_TICKEND);
            lastTickTime = now;
        }
        isLast5Seconds = true;
    } else {
        isLast5Seconds = false;
    }
}

// ---- arrival and start ----

void CarromGameManager::setProfilePictureLog(const mp::Player& other) {
    auto pic = other.CustomProperties.find("pic");
    int index = 0;
    if (pic == other.CustomProperties.end() || !pic->is_string()) {
        engine::Log::Warning("Player does not have a valid 'pic' property.");
    } else {
        // The property is text sent by the other device. stoi throws on text without a leading
        // number or with one too large, and both end as avatar 0, as do a missing property and an
        // index out of range.
        try {
            index = std::stoi(pic->get<std::string>());
        } catch (...) {
            index = -1;
        }
        if (index < 0 || index >= OnlineLooks::kAvatarCount) {
            engine::Log::Warning("Invalid or out-of-range avatar index in 'pic' property.");
            index = 0;
        }
    }
    PlayerPrefs::SetInt("opponnentavatar", index);
    if (view.stopSearchReel) view.stopSearchReel(index);
    SetText(view.searchOpponentName, OnlineLooks::DisplayName(other.NickName));
    OnlineLooks::ApplyAvatar(view.right.avatar, index, other.NickName);
    SetText(view.right.name, OnlineLooks::DisplayName(other.NickName));
}

void CarromGameManager::CoinAnimStart() {
    Show(view.coinAnimPanel, true);
    SetText(view.coinAnimText, IsCityMatch() ? LocalizationManager::Format("online_stake", std::to_string(Bet()))
                                             : LocalizationManager::Text("online_private_match"));
}

void CarromGameManager::OpponentJoined() {
    Show(view.coinAnimPanel, true);
}

void CarromGameManager::StartGame(int newPlayer) {
    // Only the master sets up the board, and only once. A second call after BeginGame has run here
    // would lay out another set of pieces.
    if (IsGameStarted || !IsMasterClient()) return;
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    opponentPlayer = newPlayer;
    // 0 means the master shoots first and 1 means the other player does. BeginGame on both devices
    // reads the same number.
    int first = engine::Random::Between(0, 1);
    // The pieces must exist before HandPiecesTo, which walks the pucks list to find the views it
    // transfers.
    InstantiatePucks();
    if (first == 1) {
        playingPlayer = newPlayer;
        HandPiecesTo(newPlayer);
    } else {
        playingPlayer = c->LocalPlayer().ActorNumber;
    }
    // BeginGame goes out before PlayerTurn because it sets player, the seat and the turn manager,
    // all of which the first turn relies on.
    Rpc("BeginGame", mp::RpcTarget::All, {first});
    RpcTo(playingPlayer, "PlayerTurn");
}

void CarromGameManager::RematchSceneReady() {
    otherRematchReady_ = true;
    BeginRematchWhenBothReady();
}

void CarromGameManager::BeginRematchWhenBothReady() {
    // The master's own reload proves nothing about the other device: it may never follow (gone, or
    // it never accepted), and a match begun without it would be played alone.
    if (!rematchStartDue_ || !otherRematchReady_ || IsGameStarted || !IsMasterClient()) return;
    if (mp::MultiplayerClient* c = Client())
        for (const mp::Player* p : c->PlayerListOthers()) {
            // Only the first other player in the room is taken as the opponent; the loop ends
            // after it.
            ReStartGame(p->ActorNumber);
            break;
        }
}

void CarromGameManager::ReStartGame(int newPlayer) {
    StartGame(newPlayer);
}

void CarromGameManager::InstantiatePucks() {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    LevelManager* lm = LevelManager::instance;
    auto layout = OpeningLayouts::ForCity(lm ? std::optional<int>(static_cast<int>(lm->city)) : std::nullopt);
    // The layout gives each slot a piece kind and a position. Creating them through the network
    // makes them shared objects, so only the master does this.
    for (const CarromCoin& slot : layout) CreateNetworked(std::string(slot.slotPiece), {slot.x, slot.y, 0});
    if (engine::GameObject* ball = CreateNetworked(
            "Ball", restPositionBottom ? restPositionBottom->position() : Vector3{2.64f, -2.0f, 0})) {
        // The striker's view id is remembered here and not left to the pucks list, since
        // OwnStriker and the calls on the striker's view work from it.
        ownStrikerViewId_ = ViewIdOf(ball);
        if (engine::GameObject* touch = ball->GetChild(0)) touch->name = "BallMaster";
    }
    if (engine::GameObject* dots = CreateNetworked("Trajectory Dots", {8.803918f, -2.840898f, 0})) {
        dots->name = "Trajectory Dots";
        ownDotsViewId_ = ViewIdOf(dots);
    }
}

// The top seat makes its own striker, turned by 180 degrees, and its own aiming dots at the
// mirrored height, then has the view turned so that its side is in front.
void CarromGameManager::InstantiateOpponetStriker() {
    if (engine::GameObject* ball = CreateNetworked(
            "Ball", restPositionTop ? restPositionTop->position() : Vector3{-2.64f, 2.0f, 0}, 180)) {
        ownStrikerViewId_ = ViewIdOf(ball);
        if (engine::GameObject* touch = ball->GetChild(0)) touch->name = "BallMaster";
    }
    if (engine::GameObject* dots = CreateNetworked("Trajectory Dots", {8.803918f, 2.840898f, 0})) {
        dots->name = "Trajectory Dots";
        ownDotsViewId_ = ViewIdOf(dots);
    }
    TurnViewForTopSeat();
}

void CarromGameManager::TurnViewForTopSeat() {
    // Both InstantiateOpponetStriker and BeginGame come through here, so turned_ makes sure the
    // view is turned only once.
    if (!turned_ && turnView) {
        turned_ = true;
        turnView(true);
    }
}

void CarromGameManager::BeginGame(int first) {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    // The call can arrive when the match is already running here. Roles, rings and labels are then
    // set again, but the scores are not put back to zero.
    bool again = IsGameStarted;
    IsGameStarted = true;
    first_ = first;
    awaitingSnapshot_ = false;
    isTimerRunning = false;
    Show(view.chatButton, ChatEnabled());
    Show(view.searchingPanel, false);
    Show(view.tryAgainPanel, false);
    Invoke([] { AudioManager::Stop(AudioManager::PLAY_TICK); }, 3.0f);
    Show(view.coinAnimPanel, false);
    player = c->LocalPlayer().ActorNumber;
    // The room's first player (the master when the match begins) plays from the bottom; the seat
    // stays when the master client moves (the other player dropping out for a while, say).
    for (const mp::Player* p : c->PlayerListOthers()) opponentPlayer = p->ActorNumber;
    // The lower actor number is the first player in the room, so with actors 1 and 2, actor 1 sits
    // at the bottom on both devices. The master role decides only when no opponent is known.
    const bool master = opponentPlayer ? player < opponentPlayer : IsMasterClient();
    bottomSeat_ = master;
    // The number is read from the seat. With first = 1, the top seat gets true and plays white,
    // and the bottom seat gets false and plays black, so the two devices come to opposite answers.
    const bool firstIsMe = master ? first == 0 : first == 1;
    isPlayerTurn = firstIsMe;
    rules.playerColor = firstIsMe ? PuckColor::WHITE : PuckColor::BLACK;
    rules.opponentColor = firstIsMe ? PuckColor::BLACK : PuckColor::WHITE;
    playingPlayer = firstIsMe ? player : opponentPlayer;
    // The left side of the screen is this device's own player whatever its seat, and the right
    // side is the opponent.
    currentLoader = firstIsMe ? view.left.loader : view.right.loader;
    for (RadialTimer* r : {view.left.loader, view.right.loader})
        if (r) {
            r->running = r == currentLoader;
            r->fillAmount = 1;
        }
    OnlineLooks::ApplyPieceSwatch(view.left.coinIcon, rules.playerColor);
    OnlineLooks::ApplyPieceSwatch(view.right.coinIcon, rules.opponentColor);
    Show(master ? view.bottomPad : view.topPad, true);
    // The bottom striker was made by InstantiatePucks. The top one is made here, and only if this
    // device has none, so a repeated call does not add a second.
    if (!master && !OwnStriker()) InstantiateOpponetStriker();
    // A restart that took this seat back finds its striker still in the room, but its view is new.
    if (!master) TurnViewForTopSeat();

    SetText(view.pieceBanner, LocalizationManager::Format("online_collect", OnlineLooks::ColourName(rules.playerColor)));
    SetText(view.prizeText, IsCityMatch() ? LocalizationManager::Format("online_prize", std::to_string(2 * Bet())) : "");
    SetText(view.left.name, OnlineLooks::DisplayName(PlayerPrefs::GetString("name", "")));
    if (const mp::Player* other = c->GetPlayer(opponentPlayer)) setProfilePictureLog(*other);
    if (!again) {
        SetScoreText(true, 0);
        SetScoreText(false, 0);
    }
    DeductBetCoins();
    // An existing turn manager is kept when the match is begun again, so its turn count is not
    // thrown away.
    if (!turnManager) {
        turnManager = std::make_unique<mp::TurnManager>(*c);
        turnManager->Listener = this;
    }
    turnManager->TurnDuration = LevelManager::instance ? LevelManager::instance->turnTime : 60;
    StartCoroutine(ReadOpponentNumberLater());
    if (!again)
        engine::Log::Info("Online match begun in " + c->CurrentRoom()->Name + ": " +
                          (firstIsMe ? "this device" : "the other device") + " shoots first");
}

void CarromGameManager::DeductBetCoins() {
    // deductedCoins guards against a second BeginGame in the same scene, and the stored stake key
    // below guards against a restart of the app.
    if (!IsCityMatch() || deductedCoins) return;
    // A restart that comes back to this match took the stake already.
    if (PlayerPrefs::GetString("rejoin_stake", "") == StakeKey()) {
        deductedCoins = true;
        return;
    }
    deductedCoins = true;
    // The record goes in first: the stake's flush stores it too, so a restart after a crash
    // never takes the stake a second time.
    StoreRejoinRecord();
    PlayerPrefs::SetString("rejoin_stake", StakeKey());
    // When the balance cannot be spent there is no flush from spending, so the record and the
    // stake key are stored by hand. The profile is not pushed, as no coins moved.
    if (!SpendBalance(keys::coins, Bet(), keys::coins.fallback)) {
        FlushStore();
        return;
    }
    // The backend learns the stake now: the menu's profile refresh would otherwise give it back.
    FacebookLogin::PushProfile();
}

// ---- turns ----

void CarromGameManager::PlayerTurn() {
    // A turn that reaches a suspended device, or one whose match is over, changes no flag and
    // sends nothing.
    if (suspended_ || isGameOver) return;
    Rpc("BeginNewRound", mp::RpcTarget::All);
    AudioManager::Play(AudioManager::PLAY_PLAYER_TURN);
    if (StrikerMover* m = OwnMover())
        if (auto* sr = m->GetComponent<engine::SpriteRenderer>()) sr->SetColor(enabledColor);
    playingPlayer = player;
    if (engine::GameObject* s = OwnStriker())
        RpcOnView(ViewIdOf(s), "MoveStrikerIn", mp::RpcTarget::All, {net::ToValue(OwnBaselinePoint())});
    RoundBegin();
}

// Clears what the last turn left behind. isPlayerStriked has to be false for IsPlayerTurn to
// answer yes, and shotJudged_ has to be false or JudgeShot would return at once and the turn could
// not end.
void CarromGameManager::RoundBegin() {
    isPlayerTurn = true;
    strikedAnyPucks = false;
    isPlayerStriked = false;
    shotLaunched_ = false;
    timesup = false;
    // A new turn of this player: its time-out may act again (the flag otherwise only clears when a
    // time-out meets the other player's pieces, which need not happen before this player's next turn).
    roundCompleteCalled = false;
    shotJudged_ = false;
    if (trajectoryScript* aim = OwnAim()) aim->MakeStrikerStrike();
    if (turnManager) turnManager->BeginTurn();
    ResetRingColours();
}

void CarromGameManager::BeginNewRound() {
    ResetRingColours();
}

void CarromGameManager::HideWaitingMessage() {
    Show(view.waitingBanner, false);
}

void CarromGameManager::FinishTurn() {
    // With this set, IsPlayerTurn answers no, so the striker cannot be slid again, and
    // RoundComplete will accept the report that the pieces have come to rest. timesup lets
    // UpdateTurnTimer renew the clock, provided the shot really launched.
    isPlayerStriked = true;
    timesup = true;
}

void CarromGameManager::GoaledColor(const GoaledPuck& puck) {
    // Pockets are recorded only on the shooter's device, which is the one that judges them.
    if (isPlayerTurn) rules.GoaledColor(puck);
}

void CarromGameManager::BeginWaitForOpponent() {
    ResetRingColours();
}

void CarromGameManager::RoundComplete() {
    // Only the shooter's device judges its own released shot; a late or stray report of a rest
    // anywhere else changes nothing.
    if (!isPlayerTurn || !isPlayerStriked) {
        engine::Log::Info("A shot's rest was reported on a device that is not judging one; ignored");
        return;
    }
    JudgeShot();
}

void CarromGameManager::JudgeShot() {
    // Reached from RoundComplete and from the time-out in CheckPuckOwners. shotJudged_ lets only
    // the first of them through in a turn, and a suspended device returns before setting it, so
    // its shot can still be judged later.
    if (suspended_ || shotJudged_) return;
    shotJudged_ = true;
    selfDeclare_ = opponentAway_;
    Rpc("HideWaitingMessage", mp::RpcTarget::All);
    if (isGameOver) return;
    ResetRingColours();
    // The other device declared the rest; whatever still creeps here stops where it is, so the
    // judgement and the positions both devices keep agree.
    for (engine::Rigidbody2D* rb : PieceBodies()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    // PieceBodies does not include the striker, so it is stopped separately.
    if (engine::GameObject* s = OwnStriker())
        if (auto* rb = s->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
    // A pocket record whose object the network has destroyed since (it cannot be judged twice).
    std::erase_if(rules.goaledColors, [this](const GoaledPuck& g) { return !IsLiveNetworked(g.gameObject); });
    // Set after the dead records are gone and before the rules run, so that anything the rules
    // call back on this object sees the value for this shot.
    strikedAnyPucks = rules.HasStrikedAnyPucksToHole();
    rules.RoundComplete(Puck::Records(pucks), *this);
}

// The pointer is only compared with the objects of the known views and never followed, because the
// pocketed piece it points to may have been destroyed.
bool CarromGameManager::IsLiveNetworked(const engine::GameObject* object) const {
    if (!object || !NetworkService::Instance) return false;
    mp::MultiplayerClient* c = Client();
    if (!c) return false;
    for (mp::NetworkView* v : c->Views())
        if (NetworkService::Instance->ObjectOf(v->ViewID()) == object) return true;
    return false;
}

void CarromGameManager::NextPlayerTurn() {
    if (suspended_ || isGameOver) return;
    if (opponentAway_) {
        // Nobody to hand the turn to: it passes when the other player is back.
        pendingPass_ = true;
        return;
    }
    pendingPass_ = false;
    Rpc("ParticalScoreDisplay", mp::RpcTarget::All, {false, 0});
    Show(view.opponentTurnBanner, true);
    Invoke([this] { Show(view.opponentTurnBanner, false); }, 1.5f);
    rules.TurnPassed();
    if (StrikerMover* m = OwnMover())
        if (auto* sr = m->GetComponent<engine::SpriteRenderer>()) sr->SetColor(disabledColor);
    // From here on this device no longer counts as the shooter, so CanSlideStriker refuses and a
    // late report of a rest is ignored by RoundComplete.
    isPlayerTurn = false;
    strikedAnyPucks = false;
    // The resting positions go out before the hand-over is requested, while this device still owns
    // the result it has just judged.
    SynchPucks();
    if (engine::GameObject* s = OwnStriker())
        RpcOnView(ViewIdOf(s), "MoveStrikerOut", mp::RpcTarget::All, {net::ToValue(OwnRestPoint())});
    if (StrikerMover* m = OwnMover()) m->AnimateStrikerHandlerToCenter();
    // Must come before UpdateLoader. HandleOwnerShip finds the next shooter by flipping
    // playingPlayer, and UpdateLoader already sets that to the next one, so in the other order the
    // master would flip it back to the player who has just finished.
    Rpc("HandleOwnerShip", mp::RpcTarget::MasterClient);
    Rpc("UpdateLoader", mp::RpcTarget::All, {player});
    Rpc("CheckPuckColliders", mp::RpcTarget::All);
}

void CarromGameManager::HandleOwnerShip() {
    mp::MultiplayerClient* c = Client();
    if (!c || !IsMasterClient() || isGameOver) return;
    int master = c->LocalPlayer().ActorNumber;
    // playingPlayer is still the player who has just finished. With master 1 and opponent 2, a
    // value of 1 gives 2 and anything else gives 1.
    int next = playingPlayer == master ? opponentPlayer : master;
    // The pieces change owner before the turn is offered, since CheckPuckOwners tells by the owner
    // whether a time-out concerns this device.
    HandPiecesTo(next);
    playingPlayer = next;
    RpcTo(next, "PlayerTurn");
}

// Only the pieces are transferred, in one call for the whole list. Each player keeps its own
// striker, and a piece without a view is left out.
void CarromGameManager::HandPiecesTo(int actor) {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    std::vector<int> views;
    for (Puck& p : pucks)
        if (auto* v = p.networkView()) views.push_back(v->ViewID());
    c->TransferOwnership(views, actor);
}

// The id is the player whose turn has ended. For id 1, device 1 lights the right ring and device 2
// the left one, and both set playingPlayer to 2.
void CarromGameManager::UpdateLoader(int id) {
    if (currentLoader) {
        currentLoader->fillAmount = 1;
        currentLoader->running = false;
    }
    currentLoader = id == player ? view.right.loader : view.left.loader;
    if (currentLoader) currentLoader->running = true;
    playingPlayer = id == player ? opponentPlayer : player;
}

void CarromGameManager::SynchPucks() {
    for (Puck& p : pucks) {
        engine::GameObject* o = p.gameObject();
        if (!o || !o->activeInHierarchy()) continue;
        // A piece still where both devices last agreed it was needs no word.
        auto* movement = o->GetComponent<PuckMovement>();
        // A piece without a PuckMovement cannot tell whether it moved, so it is sent each time.
        if (movement && !movement->MovedSinceSync()) continue;
        RpcOnView(ViewIdOf(o), "SyncPuck", mp::RpcTarget::Others,
                  {net::ToValue(o->transform().position()), net::ToValue(o->transform().rotation())});
        // Marked only after the position has been sent, so the next hand-over compares with what
        // the other device was told.
        if (movement) movement->MarkSynced();
    }
}

void CarromGameManager::OnTurnTimeEnds(int) {
    if (!IsGameStarted || isGameOver || opponentAway_ || suspended_ || awaitingSnapshot_) return;
    CheckPuckOwners();
}

void CarromGameManager::CheckPuckOwners() {
    int me = player;
    // The owner of the pieces shows whose turn it is. The first piece owned by this device does
    // the work and sets roundCompleteCalled, so the rest are passed over; a piece of the other
    // player clears it again.
    for (Puck& p : pucks) {
        engine::GameObject* o = p.gameObject();
        mp::NetworkView* v = p.networkView();
        if (!o || !v || !o->activeInHierarchy()) continue;
        if (v->OwnerActorNr() != me) {
            roundCompleteCalled = false;
            IsOntimeFixd = false;
            continue;
        }
        if (roundCompleteCalled) continue;
        // This device's turn, and no shot flew in it (none was released, or a release launched
        // nothing): the time-out ends it. In the other player's turn it changes nothing here.
        if (isPlayerTurn && !shotLaunched_) {
            // Cleared before judging, which is why JudgeShot is called directly: RoundComplete
            // would refuse a device that is no longer on turn. With no shot launched there is
            // nothing in flight to wait for.
            isPlayerTurn = false;
            isPlayerStriked = true;
            timesup = false;
            JudgeShot();
            if (turnManager) turnManager->BeginTurn();
        }
        roundCompleteCalled = true;
    }
}

// ---- whole-board switches ----

namespace {
// Finds the pieces by their tag in the scene and not through the pucks list. An object without a
// body is passed over.
template <class F>
void ForEachPuckBody(F&& f) {
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Puck"))
        if (auto* rb = o->GetComponent<engine::Rigidbody2D>()) f(*o, *rb);
}
}  // namespace

void CarromGameManager::RBStaticSet() {
    ForEachPuckBody([](engine::GameObject&, engine::Rigidbody2D& rb) {
        rb.SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    });
}
void CarromGameManager::RBDinamicSet() {
    ForEachPuckBody([](engine::GameObject&, engine::Rigidbody2D& rb) {
        rb.SetConstraints(engine::RigidbodyConstraints2D::None);
    });
}
// Sent to both devices at the end of a turn, so that each piece in the scene can collide and move
// again before the next shot, whatever switched it off.
void CarromGameManager::CheckPuckColliders() {
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Puck")) {
        auto* col = o->GetComponent<engine::CircleCollider2D>();
        auto* rb = o->GetComponent<engine::Rigidbody2D>();
        if (!col || !rb) {
            engine::Log::Warning("Piece " + o->name + " has no collider or body; skipped");
            continue;
        }
        // A piece gliding back to the centre keeps its collider off until it lands.
        if (auto* anim = o->GetComponent<PuckAnimator>(); anim && anim->isGliding()) continue;
        // Enabled only when it is off, so a working collider is not touched.
        if (!col->enabled()) col->SetEnabled(true);
        rb->SetConstraints(engine::RigidbodyConstraints2D::None);
    }
}
void CarromGameManager::RPC_setStatic() {
    Rpc("RBStaticSet", mp::RpcTarget::All);
}
void CarromGameManager::RPC_setDinamic() {
    Rpc("RBStaticSet", mp::RpcTarget::All);
}

void CarromGameManager::SavePlayerRoles() {
    mp::MultiplayerClient* c = Client();
    if (!c || playingPlayer == 0 || opponentPlayer == 0) {
        engine::Log::Warning("Player roles are null; cannot save them.");
        return;
    }
    // Kept as room properties because a rematch reloads the scene, and this object with its fields
    // goes with it. The number 0 means a role is not known yet, and such a pair is not stored.
    c->SetRoomProperties({{"playingPlayer", playingPlayer}, {"opponentPlayer", opponentPlayer}});
}

void CarromGameManager::RestorePlayerRoles() {
    mp::MultiplayerClient* c = Client();
    const mp::RoomInfo* room = c ? c->CurrentRoom() : nullptr;
    if (!room) return;
    auto pp = room->CustomProperties.find("playingPlayer");
    auto op = room->CustomProperties.find("opponentPlayer");
    if (pp == room->CustomProperties.end() || op == room->CustomProperties.end() ||
        !pp->is_number_integer() || !op->is_number_integer()) {
        engine::Log::Warning("No player roles found in room properties. Assigning defaults.");
        // Without usable stored roles the master is taken as the shooter and the first other
        // player as the opponent. With nobody else in the room opponentPlayer keeps its value.
        playingPlayer = room->MasterClientId;
        auto others = c->PlayerListOthers();
        if (others.empty()) {
            engine::Log::Error("Cannot find opponent player. Rematch setup failed.");
            return;
        }
        opponentPlayer = others.front()->ActorNumber;
        return;
    }
    // Both numbers must belong to players still in the room. If either has gone, the fields are
    // left as they were and no half-restored pair is set.
    if (!c->GetPlayer(pp->get<int>()) || !c->GetPlayer(op->get<int>())) {
        engine::Log::Error("Failed to restore player roles.");
        return;
    }
    playingPlayer = pp->get<int>();
    opponentPlayer = op->get<int>();
    // Either device may have written the roles, from its own view: when it is the other one, both
    // numbers can name this device (it was shooting). The opponent is whoever else is in the room.
    if (opponentPlayer == c->LocalPlayer().ActorNumber)
        for (const mp::Player* p : c->PlayerListOthers()) opponentPlayer = p->ActorNumber;
}

// ---- StrikerHost ----

bool CarromGameManager::IsPlayerTurn() const {
    // Stricter than the isPlayerTurn field: it also turns false once the striker is released,
    // while either side is away and while the quit panel is open. The field stays true through the
    // shot, as RoundComplete needs it.
    return isPlayerTurn && IsGameStarted && !isGameOver && !isPlayerStriked && !suspended_ &&
           !opponentAway_ && !awaitingSnapshot_ && !Shown(view.quitPanel);
}

bool CarromGameManager::IsChatPannelOpen() const {
    return Shown(view.chatPanel);
}

bool CarromGameManager::CanSlideStriker() const {
    if (!IsPlayerTurn()) return false;
    engine::GameObject* s = OwnStriker();
    auto* col = s ? s->GetComponent<engine::CircleCollider2D>() : nullptr;
    // The striker may slide only while its collider is a trigger. A missing striker or collider
    // also means no.
    return col && col->isTrigger();
}

// Pieces that are gone or have no body are left out, and so are the strikers. Callers that need a
// striker fetch it separately.
std::vector<engine::Rigidbody2D*> CarromGameManager::PieceBodies() const {
    std::vector<engine::Rigidbody2D*> out;
    for (const Puck& p : pucks)
        if (!p.gone() && p.rigidbody2D) out.push_back(p.rigidbody2D);
    return out;
}

void CarromGameManager::OnPlayerPropertiesUpdate(const mp::Player& target, const mp::Properties& changed) {
    // This device's own property changes come through here as well and must not be taken for the
    // opponent's number.
    if (target.IsLocal) return;
    if (auto pn = changed.find("PN"); pn != changed.end() && pn->is_string()) {
        opponentPhoneNumber = pn->get<std::string>();
        ReportUserManager::RememberOpponent(opponentPhoneNumber);
    }
}

// ---- buttons ----

void CarromGameManager::TryAgainBT() {
    if (LevelManager* lm = LevelManager::instance) lm->setGameEndMod(GameEndMod::Left);
    AudioManager::Play(AudioManager::PLAYER_LEFT);
    // The room is left before the scene is loaded again, so that Start finds no room and runs the
    // search countdown instead of the rematch path.
    LeaveRoom();
    engine::Scene::Current().LoadScene(engine::Scene::Current().name());
}

void CarromGameManager::ShowQuitDialog() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    // While this panel is open IsPlayerTurn answers no, so the striker cannot be slid. The turn
    // clock does not look at the panel and runs on.
    Show(view.quitPanel, true);
    if (IsGameStarted && !isGameOver) {
        SetText(view.quitTitle, LocalizationManager::Text("online_give_up_title"));
        SetText(view.quitSubText,
                IsCityMatch() ? LocalizationManager::Format("online_give_up_line", std::to_string(Bet())) : "");
        if (view.quitButton) view.quitButton->label = LocalizationManager::Text("online_give_up");
    } else {
        SetText(view.quitTitle, LocalizationManager::Text("online_quit_title"));
        SetText(view.quitSubText, "");
        if (view.quitButton) view.quitButton->label = LocalizationManager::Text("online_quit");
    }
}

void CarromGameManager::HideQuitDialog() {
    Show(view.quitPanel, false);
}

void CarromGameManager::LeaveRoom() {
    // The record is cleared and saved before the room is left, so a restart after this point does
    // not try to come back to a match the player gave up.
    ClearRejoinRecord();
    PlayerPrefs::Save();
    if (mp::MultiplayerClient* c = Client()) {
        // A join still under way is given up as well; otherwise the device could end in a room
        // after its player had left the screen.
        if (c->InRoom() || c->State() == mp::ClientState::Joining) c->LeaveRoom(false);
    }
}

void CarromGameManager::LeaveAndGoHome() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    AudioManager::Stop(AudioManager::GAME_OVER);
    // Read before leaving, so the choice to upload depends on the match as it stood when the
    // button was pressed.
    bool begun = IsGameStarted;
    LeaveRoom();
    if (begun) {
        if (PermanatRoomID_M.empty())
            engine::Log::Warning("PermanatRoomID_M is empty. Data not saved.");
        else
            UploadResult(PermanatRoomID_M, "draw");
    }
    GoToMenu();
}

void CarromGameManager::LeaveAndGoHomeWithLeft() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    AudioManager::Stop(AudioManager::GAME_OVER);
    LeaveRoom();
    // Unlike LeaveAndGoHome this does not ask whether the match had begun; a room id is enough for
    // the result to be sent.
    if (!PermanatRoomID_M.empty()) UploadResult(PermanatRoomID_M, "draw");
    GoToMenu();
}

void CarromGameManager::GoToMenu() {
    // The rating prompt is asked for only after a win, and before the menu scene is loaded.
    if (IsPlayerWon)
        if (LevelManager* lm = LevelManager::instance) lm->showRateUs();
    AudioManager::Stop(AudioManager::PLAY_TICK);
    engine::Scene::Current().LoadScene("menu");
}

void CarromGameManager::PlayOffline() {
    AudioManager::Stop(AudioManager::PLAY_TICK);
    AudioManager::Play(AudioManager::PLAY_CLICK);
    LeaveRoom();
    engine::Scene::Current().LoadScene("CarromOffline");
}

void CarromGameManager::ShareMatchCode() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    std::string code = PermanatRoomID_M;
    // The name of the current room comes first, and the stored id serves only when this device is
    // not in a room.
    if (mp::MultiplayerClient* c = Client(); c && c->InRoom()) code = c->CurrentRoom()->Name;
    shareText = "Join me for a round of Carrom game using the PRIVATE MATCH code " + code +
                ".\nClick on the link to download this awesome,fun game TOVENMAR!\n" + LinkManager::ShareURL;
    platform::ShareSheet::ShareText("Carrom", shareText);
}

void CarromGameManager::ShareMatchCodeFacebook() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
}

}  // namespace game
