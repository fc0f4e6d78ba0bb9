/*
 * Drives a two-seat match as a loop: PlayerTurn sends in a striker and RoundBegin starts the
 * clock, then a finished shot or an expired clock reaches RoundComplete. That passes the pieces to
 * the rules, which answer through callbacks on this same object, such as ShootAgain, PassTurn or
 * DestroyPuck. Most helpers find their striker, handle and animator through playingPlayer, so
 * whatever concerns the outgoing seat has to run before HandleOwnerShip flips it. The pucks list
 * holds the pieces in play, while the copies that fly to the score cards stay out of it. Once
 * isGameOver is set, the turn functions return early.
 */
#include "game/offline/OfflineGameManager.h"

#include <cmath>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/LegacySinhala.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/backend/LinkManager.h"
#include "game/core/OpeningLayouts.h"
#include "game/menu/LevelManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/ShareManager.h"
#include "game/striker/PuckAnimator.h"
#include "game/striker/StrikerMover.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/ShareSheet.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Vector3;

namespace {
// Display copies fly from the board onto the players' cards, so they draw over the cards.
constexpr int kOverHudOrder = 205;

// Labels are optional scene wiring: a null one is skipped, so a scene without it still plays.
void SetText(WorldLabel* t, const std::string& s) {
    if (t) t->SetText(s);
}
void Fire(AvatarBadge* a, const std::string& trigger) {
    if (a) a->SetTrigger(trigger);
}
}  // namespace

void OfflineGameManager::Awake() {
    Instance = this;
    StrikerHost::SetCurrent(this);
    // In the game's language; a scene may still rename a seat (the computer, say) after this.
    player.name = LocalizationManager::Text(kPlayer1Text);
    // Names are set here and written to the labels only in BeginGame, so a rename between the two
    // still shows.
    opponentPlayer.name = LocalizationManager::Text(kPlayer2Text);
}

void OfflineGameManager::OnDestroy() {
    // Clears the pointer only while it still names this object, so a manager that has registered
    // itself since then keeps its place.
    if (Instance == this) Instance = nullptr;
    StrikerHost::ClearCurrent(this);
}

void OfflineGameManager::Start() {
    // The target score follows from how many pieces the opening layout has, so changing the layout
    // changes it too.
    winscore = OpeningLayouts::WinScore(OpeningLayouts::puckPositions().size());
    rules.SetWinScore(winscore);
    rules.playerColor = player.color;
    rules.opponentColor = opponentPlayer.color;
    rules.goaledColors.clear();
    if (bordAnim) bordAnim->SetActive(false);
    // Without a LevelManager the default TURN_DELAY stays; Update also falls back to it when there
    // is no instance.
    if (LevelManager* lm = LevelManager::instance) TURN_DELAY = lm->turnTime;

    AudioManager::Stop(AudioManager::PLAY_BG);
    if (AudioManager::instance) AudioManager::instance->PlaySoundBG(AudioManager::PLAY_BG, 0.1f);
}

bool OfflineGameManager::IsPlayerTurn() const {
    // An open quit panel blocks the board but does not pause the turn clock, which Update keeps
    // running.
    return isPlayerTurn && started && !isGameOver && !(quitPanel && quitPanel->activeSelf());
}

std::vector<engine::Rigidbody2D*> OfflineGameManager::PieceBodies() const {
    std::vector<engine::Rigidbody2D*> out;
    PieceBodies(out);
    return out;
}

void OfflineGameManager::PieceBodies(std::vector<engine::Rigidbody2D*>& out) const {
    // The caller's list is emptied first but keeps its capacity, and pieces without a body are
    // left out.
    out.clear();
    for (auto& p : pucks)
        if (p.rigidbody2D) out.push_back(p.rigidbody2D);
}

engine::Vector3 OfflineGameManager::RestPoint(Seat seat) const {
    engine::Transform* rest = seat == Seat::Player ? restPositionBottom : restPositionTop;
    // With no rest position wired, the striker rests at the centre of its own baseline.
    return rest ? rest->position() : BaselinePoint(seat);
}

engine::GameObject& OfflineGameManager::AddPiece(const std::string& kind, Vector3 position) {
    // createPiece must be set here, since calling an empty std::function throws; the callers test
    // it first. The piece also joins pucks, so the rules and PieceBodies see it from now on.
    engine::GameObject& piece = createPiece(kind, position);
    pucks.emplace_back(piece.GetComponent<engine::Rigidbody2D>(), piece.GetComponent<PuckColor>());
    return piece;
}

void OfflineGameManager::StartGame() {
    // A second call would lay out a second set of pieces, so the flag is tested and set before
    // anything is built.
    if (started) return;
    started = true;
    InstantiatePucks();
    InstantiateOpponetStriker();
    // Has to come before PlayerTurn, because it sets playingPlayer, which decides whose striker
    // and handle are used.
    BeginGame(0);
    PlayerTurn();
    AudioManager::Play(AudioManager::PLAY_PLAYER_TURN);
}

void OfflineGameManager::InstantiatePucks() {
    if (createPiece)
        for (const CarromCoin& slot : OpeningLayouts::puckPositions())
            AddPiece(std::string(slot.slotPiece), {slot.x, slot.y, 0});
    // A look of 0 or more is the seat's own; a negative one falls back to the stored "striker"
    // preference, or to 0 if none is stored.
    int look = playerStrikerLook >= 0 ? playerStrikerLook : platform::PlayerPrefs::GetInt("striker", 0);
    if (playerStriker) {
        if (auto* c = playerStriker->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
        if (downStrikerMover) downStrikerMover->SetStriker(playerStriker, look);
    }
}

void OfflineGameManager::InstantiateOpponetStriker() {
    int look = opponentStrikerLook >= 0 ? opponentStrikerLook : platform::PlayerPrefs::GetInt("striker", 0);
    if (opponentStriker) {
        if (auto* c = opponentStriker->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
        if (upStrikerMover) upStrikerMover->SetStriker(opponentStriker, look);
    }
}

void OfflineGameManager::BeginGame(int /*first*/) {
    // The bottom seat always starts, whatever argument is passed. The colours are copied into the
    // rules as well, and both copies have to agree.
    playingPlayer = Seat::Player;
    player.color = PuckColor::WHITE;
    opponentPlayer.color = PuckColor::BLACK;
    rules.playerColor = player.color;
    rules.opponentColor = opponentPlayer.color;
    currentLoader = playerLoader;
    if (playerLoader) playerLoader->running = true;
    if (opponentLoader) opponentLoader->running = false;
    SetText(playerNameText, player.name);
    SetText(opponentNameText, opponentPlayer.name);
    SetScoreText(Seat::Player, 0);
    SetScoreText(Seat::Opponent, 0);
    if (opponentLoader) opponentLoader->fillAmount = 1;
    // The waiting player's handle is idle from the first turn on, not only after a turn change.
    SetMoverEnabled(upStrikerMover, false);
}

void OfflineGameManager::PlayerTurn() {
    // No aiming or sliding while the striker glides in; the end of the glide gives the turn.
    isPlayerTurn = false;
    EnableStrikerHandler();
    if (OfflineStrikerAnimator* a = CurrentAnimator()) a->MoveStrikerIn(BaselinePoint(playingPlayer));
    AudioManager::Play(AudioManager::PLAY_PLAYER_TURN);
    RoundBegin();
}

void OfflineGameManager::RoundBegin() {
    strikedAnyPucks = false;
    // The start is rounded down to a whole second, so a turn can lose up to a second. Begun at
    // 12.7 with a 30 second limit, startTime is 12, the ring starts at about 0.98 and time runs
    // out just after 42, 29.3 seconds later.
    startTime = std::floor(engine::Time::time());
    timesUp = false;
    if (engine::GameObject* s = CurrentStriker())
        if (auto* striker = s->GetComponent<OfflineStriker>()) striker->MakeStrikerStrike();
}

void OfflineGameManager::Update() {
    // Tested before the started check and apart from the turn clock, so a banner still goes away
    // while timesUp is set.
    if (foulBanner && foulBanner->activeSelf() && engine::Time::time() >= foulBannerHide_) foulBanner->SetActive(false);
    if (!started) return;
    float turnTime = LevelManager::instance ? LevelManager::instance->turnTime : TURN_DELAY;
    fillAmount = 1.0f - static_cast<float>(std::fabs(startTime - engine::Time::time())) / turnTime;
    // FinishTurn sets timesUp too, so a turn that has been finished cannot also run out of time.
    // GameOver clears currentLoader, which stops the clock for good; a seat with no loader never
    // times out.
    if (timesUp || !currentLoader) return;
    // At exactly 0 neither branch runs, and the next later frame gives a negative value and ends
    // the turn.
    if (fillAmount < 0) {
        OnTurnTimeEnds();
    } else if (fillAmount > 0) {
        currentLoader->fillAmount = fillAmount;
        currentLoader->totalSeconds = turnTime;
    }
}

void OfflineGameManager::OnTurnTimeEnds() {
    if (isGameOver) return;
    // Set before the round is judged, so that Update does not end the same turn again on the next
    // frame.
    timesUp = true;
    RoundComplete(0);
}

void OfflineGameManager::RoundComplete(float delay) {
    if (isGameOver) return;
    // The rules judge the shot for this seat, so it is set before they are asked anything.
    rules.shooter = playingPlayer;
    strikedAnyPucks = rules.HasStrikedAnyPucksToHole();
    // Passing *this lets the rules call back into this object during the call, so playingPlayer or
    // isGameOver may have changed by the time it returns.
    rules.RoundComplete(Puck::Records(pucks), *this, delay);
}

void OfflineGameManager::NextPlayerTurn() {
    // A delayed PassTurn can fire after the match has ended, and this check keeps it from starting
    // another turn.
    if (isGameOver) return;
    disableStrikerMover();
    strikedAnyPucks = false;
    rules.TurnPassed();
    // This and the handle calls around it act on the outgoing seat, so they must stay ahead of
    // HandleOwnerShip. UpdateLoader comes after it because it needs the new seat.
    if (OfflineStrikerAnimator* a = CurrentAnimator()) a->MoveStrikerOut(RestPoint(playingPlayer));
    MoveStrikerHandlerToCenter();
    HandleOwnerShip();
    UpdateLoader();
}

void OfflineGameManager::HandleOwnerShip() {
    playingPlayer = OtherSeat(playingPlayer);
    isPlayerTurn = false;  // set again when the new striker has glided in
    PlayerTurn();
}

void OfflineGameManager::UpdateLoader() {
    // currentLoader still points at the outgoing seat's ring although playingPlayer has already
    // changed, so the old ring is refilled and stopped before the pointer moves.
    if (currentLoader) {
        currentLoader->fillAmount = 1;
        currentLoader->running = false;
    }
    currentLoader = playingPlayer == Seat::Player ? playerLoader : opponentLoader;
    if (currentLoader) {
        currentLoader->fillAmount = 1;
        currentLoader->running = true;
    }
}

void OfflineGameManager::SetMoverEnabled(StrikerMover* mover, bool enabled) {
    if (!mover) return;
    // The tint and the collider change together, so a greyed handle is also one without an active
    // collider.
    if (auto* sr = mover->GetComponent<engine::SpriteRenderer>())
        sr->SetColor(enabled ? enabledColor : disabledColor);
    if (auto* c = mover->GetComponent<engine::Collider2D>()) c->SetEnabled(enabled);
}

void OfflineGameManager::EnableStrikerHandler() {
    SetMoverEnabled(CurrentMover(), true);
}

void OfflineGameManager::disableStrikerMover() {
    SetMoverEnabled(CurrentMover(), false);
}

void OfflineGameManager::MoveStrikerHandlerToCenter() {
    if (StrikerMover* m = CurrentMover()) m->AnimateStrikerHandlerToCenter();
}

void OfflineGameManager::GameOver(Seat winnerSeat) {
    if (isGameOver) return;
    winner_ = winnerSeat;
    if (currentLoader) {
        currentLoader->fillAmount = 1;
        currentLoader->running = false;
    }
    // Update returns early without a loader, so no time-out can follow the end of the match.
    currentLoader = nullptr;
    AudioManager::Play(AudioManager::GAME_OVER);
    isGameOver = true;
    rules.isGameOver = true;
    // The panel takes the board: a queen-cover flash or a banner of the last shot would show through.
    BordAnimOff();
    if (foulBanner) foulBanner->SetActive(false);
    if (gameOverPanel) gameOverPanel->SetActive(true);
    if (gameOverParticles) gameOverParticles->Play();
    const OfflinePlayer& w = winnerSeat == Seat::Player ? player : opponentPlayer;
    SetText(gameOverText, LocalizationManager::Format(kWinsText, w.name));
    SetText(gameOverScoreText,
            std::to_string(ScoreOf(Seat::Player)) + " \u2013 " + std::to_string(ScoreOf(Seat::Opponent)));
    SetText(gameOverPlayerName, player.name);
    SetText(gameOverOpponentName, opponentPlayer.name);
    Fire(winnerSeat == Seat::Player ? playerAvatarAnimator : opponentAvatarAnimator, "winner");
    Fire(winnerSeat == Seat::Player ? opponentAvatarAnimator : playerAvatarAnimator, "loser");
    // The home, play again and share buttons appear only 1.5 seconds after the panel.
    Invoke([this] { CurtainClosed(); }, 1.5f);
    // Runs last, so a listener already finds the winner, the scores and the panel texts in place.
    if (onGameOver) onGameOver();
}

// ---- buttons ----

void OfflineGameManager::OnQuitClicked() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (quitPanel) quitPanel->SetActive(true);
}
void OfflineGameManager::OnCancelQuitClicked() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (quitPanel) quitPanel->SetActive(false);
}
void OfflineGameManager::LeaveAndGoHome() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    AudioManager::Stop(AudioManager::GAME_OVER);
    GoBackToMenu();
}
void OfflineGameManager::GoBackToMenu() {
    AudioManager::Stop(AudioManager::PLAY_TICK);
    engine::Scene::Current().LoadScene("menu");
}
void OfflineGameManager::PlayAgain() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    AudioManager::Stop(AudioManager::GAME_OVER);
    // Nothing is reset by hand for the new match: the reloaded scene brings its own manager with
    // fresh state.
    AudioManager::Stop(AudioManager::PLAY_TICK);
    // The match settings (mode, computer level) live on in LevelManager across the reload.
    engine::Scene::Current().LoadScene("CarromOffline");
}
void OfflineGameManager::ShareScore() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    // Stored before either way of sharing, so shareText holds the last text in both cases.
    shareText = ShareManager::OfflineScoreText();
    if (ShareManager::insatnce)
        ShareManager::insatnce->ShareAndroidText(shareText);
    else
        platform::ShareSheet::ShareText("Subject text", shareText);
}
void OfflineGameManager::CurtainClosed() {
    if (homeButton) homeButton->SetActive(true);
    if (playAgainButton) playAgainButton->SetActive(true);
    if (shareButton) shareButton->SetActive(true);
}
void OfflineGameManager::BordAnimOff() {
    if (bordAnim) bordAnim->SetActive(false);
}

// ---- the rules' consequences, carried out on the local board ----

engine::Vector3 OfflineGameManager::PositionOf(const GoaledPuck& goaled) {
    // A goaled record without an object gives the origin, which is also the board point that
    // returned pieces are sent to.
    if (!goaled.gameObject) return {};
    Vector3 p = goaled.gameObject->transform().position();
    return {p.x, p.y, p.z};
}

// Banners follow the game language.
std::optional<std::string> OfflineGameManager::CurrentLanguage() {
    if (!LocalizationManager::Instance) return std::nullopt;
    return LocalizationManager::Instance->GetCurrentLanguage();
}


void OfflineGameManager::ShowFoulMessage(std::string_view /*foulCode*/, std::string_view banner) {
    // The banner is a string_view, so it is copied into a string of its own for the label.
    SetText(foulText, std::string(banner));
    // The Sinhala banners are legacy FM text: the label shows them as the Sinhala they encode.
    if (foulText) foulText->fontFamily = CurrentLanguage() == "si" ? engine::text::kLegacyFmFamily : "";
    AudioManager::Play(AudioManager::PLAY_FOUL);
    // The banner shows for a moment ("foul").
    if (foulBanner) {
        foulBanner->SetActive(true);
        // Update hides the banner once this time is reached. Another foul moves it on: shown at
        // 10.0 and again at 11.0, the banner goes at 13.2, not 12.2.
        foulBannerHide_ = engine::Time::time() + 2.2;
    }
}

Vector3 OfflineGameManager::ShooterSliderPoint() const {
    float x = 0;
    if (StrikerMover* m = CurrentMover()) x = m->transform().position().x;
    // Takes x from the shooter's handle and y from the shooter's baseline. With the handle at x
    // 0.4, player 1 gets (0.4, -1.741) and player 2 (0.4, 1.741); with no handle, x is 0.
    return {x, playingPlayer == Seat::Player ? -kBaselineY : kBaselineY, 0};
}

void OfflineGameManager::RespawnQueen() {
    if (!createPiece) return;
    // Creates a new queen and adds it to pucks, unlike ReturnPuck, which moves a piece that still
    // exists. It starts at the shooter's slider and is sent to the centre.
    engine::GameObject& queen = AddPiece("Red", ShooterSliderPoint());
    if (auto* anim = queen.GetComponent<PuckAnimator>()) anim->AnimatePuck({0, 0, 0});
    if (queenDisplay) {
        engine::GameObject::Destroy(queenDisplay);
        // Cleared along with the copy, because AnimateQueenPuck would otherwise destroy it again
        // and QueenCovered would take the queen as still pending.
        queenDisplay = nullptr;
    }
    SetText(playingPlayer == Seat::Player ? playerQueenText : opponentQueenText,
            LocalizationManager::Text(kQueenNotRecoveredText));
}

void OfflineGameManager::ReturnPuck(const GoaledPuck& goaled) {
    if (!goaled.gameObject) return;
    if (auto* anim = goaled.gameObject->GetComponent<PuckAnimator>()) anim->AnimatePuck({0, 0, 0});
}

void OfflineGameManager::SetScoreText(Seat seat, int score) {
    // Updates the label and the copy in OfflinePlayer only; ScoreOf reads the rules, which keep
    // the score that counts.
    SetText(seat == Seat::Player ? playerScoreText : opponentScoreText, std::to_string(score));
    (seat == Seat::Player ? player : opponentPlayer).score = score;
}

void OfflineGameManager::ScoreDisplay(Seat seat, int score, engine::Vector3 position, PuckColor::Color color) {
    if (createPiece) {
        // A display copy flies to the side's score icon and vanishes there.
        engine::GameObject& copy = createPiece(color == PuckColor::BLACK ? "Black" : "White", {position.x, position.y, 0});
        // The copy must not take part in play: it loses its tag and collider, its body becomes
        // kinematic, and it is never added to pucks.
        copy.tag = "Untagged";
        if (auto* sr = copy.GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(kOverHudOrder);
        if (auto* c = copy.GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
        if (auto* rb = copy.GetComponent<engine::Rigidbody2D>()) rb->SetKinematic(true);
        if (auto* anim = copy.GetComponent<PuckAnimator>())
            anim->AnimatePuckToScore(seat == Seat::Player ? playerScoreIcon : opponentScoreIcon);
    }
    AudioManager::Play(AudioManager::PLAY_POINT_SCORED);
    SetScoreText(seat, score);
}

void OfflineGameManager::PlayerScoredPoint(Seat seat, int score, engine::Vector3 position, PuckColor::Color color) {
    ScoreDisplay(seat, score, position, color);
}

void OfflineGameManager::OpponentScoredPoint(Seat seat, int score, engine::Vector3 position, PuckColor::Color color) {
    ScoreDisplay(seat, score, position, color);
}

void OfflineGameManager::DestroyPuck(const GoaledPuck& goaled) {
    if (!goaled.gameObject) return;
    // pucks holds raw pointers, so the entry goes before the object does; otherwise PieceBodies
    // could hand out the body of a destroyed piece.
    std::erase_if(pucks, [&](const Puck& p) { return p.gameObject() == goaled.gameObject; });
    engine::GameObject::Destroy(goaled.gameObject);
}

void OfflineGameManager::SpawnPenaltyPuck(PuckColor::Color color) {
    if (!createPiece) return;
    // Unlike the copy in ScoreDisplay, this is a real piece: AddPiece puts it in pucks, so it
    // counts in later rounds.
    engine::GameObject& piece = AddPiece(color == PuckColor::WHITE ? "White" : "Black", ShooterSliderPoint());
    if (auto* anim = piece.GetComponent<PuckAnimator>()) anim->AnimatePuck({0, 0, 0});
}

void OfflineGameManager::PlayerLostPoint(Seat seat, int score) { SetScoreText(seat, score); }

void OfflineGameManager::AnimateQueenPuck(Seat seat, engine::Vector3 position) {
    if (!createPiece) return;
    // At most one copy is kept, so one left from an earlier queen is removed before the new one is
    // made.
    if (queenDisplay) engine::GameObject::Destroy(queenDisplay);
    engine::GameObject& copy = createPiece("Red", {position.x, position.y, 0});
    copy.name = "QueenDisplay";
    copy.tag = "Untagged";
    if (auto* sr = copy.GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(kOverHudOrder);
    if (auto* c = copy.GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
    if (auto* rb = copy.GetComponent<engine::Rigidbody2D>()) rb->SetKinematic(true);
    if (auto* anim = copy.GetComponent<PuckAnimator>())
        anim->AnimateQueen(seat == Seat::Player ? playerQueenSlot : opponentQueenSlot);
    // Remembered as the sign of a pending queen: QueenCovered does nothing without it, and
    // RespawnQueen removes it.
    queenDisplay = &copy;
}

void OfflineGameManager::CenterSliderHandle() { MoveStrikerHandlerToCenter(); }

void OfflineGameManager::QueenCovered(Seat seat) {
    if (!queenDisplay) return;
    SetText(seat == Seat::Player ? playerQueenText : opponentQueenText, LocalizationManager::Text(kQueenRecoveredText));
    if (bordAnim) {
        bordAnim->SetActive(true);
        // GameOver may have hidden the flash before this fires; hiding it a second time changes
        // nothing.
        Invoke([this] { BordAnimOff(); }, 2.0f);
    }
}

void OfflineGameManager::ShootAgain() {
    // The seat, its handle and its loader stay as they are; only the striker goes back, and
    // RoundBegin gives the shooter a full clock again.
    if (OfflineStrikerAnimator* a = CurrentAnimator()) a->MoveBackStriker(BaselinePoint(playingPlayer));
    RoundBegin();
}

void OfflineGameManager::PassTurn(float delaySeconds) {
    // With no delay the turn changes inside this call, so when the rules call it the next turn has
    // already begun on return. A positive delay leaves the current seat in place until the timer
    // fires.
    if (delaySeconds <= 0)
        NextPlayerTurn();
    else
        Invoke([this] { NextPlayerTurn(); }, delaySeconds);
}

}  // namespace game
