// The rules' outcome on the shooter's device (each consequence a remote call to all), and the
// receivers that show it on every device and mirror the sender's counters on the other one.
#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/LegacySinhala.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "game/core/FoulBanner.h"
#include "game/online/CarromGameManager.h"
#include "game/online/FlyingIcon.h"
#include "game/online/NetValues.h"
#include "game/online/NetView.h"
#include "game/online/NetworkService.h"
#include "game/online/OnlineLooks.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Haptics.h"
#include "game/presentation/HudWidgets.h"
#include "game/profile/StoredKeys.h"
#include "game/striker/PuckAnimator.h"
#include "game/striker/StrikerMover.h"
#include "game/text/LocalizationManager.h"

namespace game {

namespace mp = carrom::mp;
using engine::Vector3;

// ---- the shooter's side ----

Vector3 CarromGameManager::PositionOf(const GoaledPuck& goaled) {
    // A puck whose object is gone is reported at the origin, so callers get a position without
    // checking for null themselves.
    return goaled.gameObject ? goaled.gameObject->transform().position() : Vector3{};
}

// No value means there is no localisation manager, which is different from a language code;
// OnShowFoulMessage then logs a warning and leaves the banner text empty.
std::optional<std::string> CarromGameManager::CurrentLanguage() {
    if (!LocalizationManager::Instance) return std::nullopt;
    return LocalizationManager::Instance->GetCurrentLanguage();
}

// Where pieces put back into play first appear: level with the shooter's striker and on the
// shooter's own baseline. Without a mover x stays 0.
Vector3 CarromGameManager::ShooterSliderPoint() const {
    float x = 0;
    if (StrikerMover* m = OwnMover()) x = m->transform().position().x;
    return {x, OwnBaselinePoint().y, 0};
}

// Only the foul code travels and the second argument is dropped, because each device looks the
// text up in its own language in OnShowFoulMessage.
void CarromGameManager::ShowFoulMessage(std::string_view foulCode, std::string_view) {
    Rpc("ShowFoulMessage", mp::RpcTarget::All, {std::string(foulCode)});
}

// A new networked queen appears at the slider point and is then animated to the board's origin on
// every device. If creation fails only the animation is skipped: the status text and the removal
// of the display copy still go out, so the devices agree that nobody holds the queen.
void CarromGameManager::RespawnQueen() {
    if (engine::GameObject* queen = CreateNetworked("Red", ShooterSliderPoint()))
        RpcOnView(ViewIdOf(queen), "AnimatePuck", mp::RpcTarget::All, {net::ToValue(Vector3{0, 0, 0})});
    Rpc("QueenNotAcquired", mp::RpcTarget::All, {player});
    Rpc("DestroyQueen", mp::RpcTarget::All);
}

// Unlike SpawnPenaltyPuck, this creates nothing: the pocketed piece keeps its object and view id
// and is animated back to the origin.
void CarromGameManager::ReturnPuck(const GoaledPuck& goaled) {
    RpcOnView(ViewIdOf(goaled.gameObject), "AnimatePuck", mp::RpcTarget::All,
              {net::ToValue(Vector3{0, 0, 0})});
}

// The score sent is the seat's new total, not an increment, as receivers assign it directly. The
// colour goes as a plain int.
void CarromGameManager::PlayerScoredPoint(Seat seat, int score, Vector3 position, PuckColor::Color color) {
    Rpc("PlayerScoredPoint", mp::RpcTarget::All,
        {ActorOf(seat), score, net::ToValue(position), static_cast<int>(color)});
}

// Carries the same arguments as PlayerScoredPoint under another name, because the receivers differ
// in which device stores the score: here it is the credited seat's own device.
void CarromGameManager::OpponentScoredPoint(Seat seat, int score, Vector3 position, PuckColor::Color color) {
    Rpc("OpponentScoredPoint", mp::RpcTarget::All,
        {ActorOf(seat), score, net::ToValue(position), static_cast<int>(color)});
}

void CarromGameManager::DestroyPuck(const GoaledPuck& goaled) {
    // Only the shooter destroys, so every piece goes exactly once.
    if (!isPlayerTurn) return;
    int id = ViewIdOf(goaled.gameObject);
    mp::MultiplayerClient* c = Client();
    // A view id of 0 counts as no view, so a piece that is already gone ends the method quietly.
    mp::NetworkView* v = c && id ? c->View(id) : nullptr;
    if (!v) return;
    // A device may remove a piece it owns, and the master may remove any piece; all other cases go
    // through DestroyPocketedPiece.
    if (v->IsMine() || c->IsMasterClient())
        c->Destroy(id);
    else
        // This piece's hand-over has not reached this device, which may not remove it; left alone it
        // would stay on the board as well as in the score. The master may remove any piece.
        Rpc("DestroyPocketedPiece", mp::RpcTarget::MasterClient, {id});
}

void CarromGameManager::DestroyPocketedPiece(int viewId, int sender) {
    mp::MultiplayerClient* c = Client();
    if (!c || !IsMasterClient()) return;  // addressed to the master; a device that just lost the role has no say
    // The shooter alone judges the shot, so the master obeys this request only from the player it
    // holds as the current shooter.
    if (sender != playingPlayer) {
        engine::Log::Warning("Ignored DestroyPocketedPiece from a player whose turn it is not");
        return;
    }
    // The id must belong to a piece in the puck list, so a request can't remove any other
    // networked object, such as a striker.
    bool piece = std::any_of(pucks.begin(), pucks.end(), [viewId](const Puck& p) { return p.viewId() == viewId; });
    if (piece) c->Destroy(viewId);
}

void CarromGameManager::SpawnPenaltyPuck(PuckColor::Color color) {
    if (engine::GameObject* piece =
            CreateNetworked(color == PuckColor::WHITE ? "White" : "Black", ShooterSliderPoint()))
        RpcOnView(ViewIdOf(piece), "AnimatePuck", mp::RpcTarget::All, {net::ToValue(Vector3{0, 0, 0})});
}

// The score is the total after the loss; receivers show it as it is and subtract nothing.
void CarromGameManager::PlayerLostPoint(Seat seat, int score) {
    Rpc("PlayerLostPoint", mp::RpcTarget::All, {ActorOf(seat), score});
}

// The banner goes out for every reward, while a zero amount of gems or coins sends no message, so
// no icon flies for nothing. The banner's second argument is a picture index, not points.
void CarromGameManager::GiveStreakReward(Seat seat, const StreakReward& reward) {
    Rpc("ParticalScoreDisplay", mp::RpcTarget::All, {true, reward.pictureIndex});
    if (reward.gems > 0) Rpc("AnimateGemInScoreArea", mp::RpcTarget::All, {ActorOf(seat), reward.gems});
    if (reward.coins > 0) Rpc("AnimateCoinInScoreArea", mp::RpcTarget::All, {ActorOf(seat), reward.coins});
}

// For a queen that is pocketed but not yet covered: receivers note the seat as pending and fly a
// display copy to its queen slot. QueenAcquired or DestroyQueen later clears the pending seat.
void CarromGameManager::AnimateQueenPuck(Seat seat, Vector3 position) {
    Rpc("AnimateQueenPuck", mp::RpcTarget::All, {ActorOf(seat), net::ToValue(position)});
}

void CarromGameManager::CenterSliderHandle() {
    if (StrikerMover* m = OwnMover()) m->AnimateStrikerHandlerToCenter();
}

void CarromGameManager::QueenCovered(Seat seat) {
    Rpc("QueenAcquired", mp::RpcTarget::All, {ActorOf(seat)});
}

// The same player keeps the turn, so NextPlayerTurn isn't called. The pieces are synchronised
// before the new round begins, and last the striker is moved back to the shooter's baseline on
// every device.
void CarromGameManager::ShootAgain() {
    SynchPucks();
    RoundBegin();
    if (engine::GameObject* s = OwnStriker())
        RpcOnView(ViewIdOf(s), "MoveBackStriker", mp::RpcTarget::All, {net::ToValue(OwnBaselinePoint())});
}

// With a zero or negative delay the turn passes before this returns. A positive delay only
// schedules it, so the caller's next lines run while the turn has not yet passed.
void CarromGameManager::PassTurn(float delaySeconds) {
    if (delaySeconds <= 0)
        NextPlayerTurn();
    else
        Invoke([this] { NextPlayerTurn(); }, delaySeconds);
}

void CarromGameManager::GameOver(Seat winner) {
    Rpc("GameOver", mp::RpcTarget::All, {ActorOf(winner)});
}

// ---- every device ----

void CarromGameManager::SetScoreText(bool local, int score) {
    SetText(view.Side(local).score, std::to_string(score));
}

void CarromGameManager::ScoreDisplay(bool local, int score, Vector3 position, int puckcolor) {
    // Without a piece factory only the flight is left out; the sound and the new score still
    // follow.
    if (createPiece) {
        // A display copy flies to that side's score icon and vanishes there.
        engine::GameObject& copy = createPiece(puckcolor == PuckColor::BLACK ? "Black" : "White", position);
        // The copy is for show only: without the tag, with its collider off and its body
        // kinematic, it can't be taken for a real piece or push one on its way to the icon.
        copy.name = "ScoreCopy";
        copy.tag = "Untagged";
        if (auto* col = copy.GetComponent<engine::CircleCollider2D>()) col->SetEnabled(false);
        if (auto* rb = copy.GetComponent<engine::Rigidbody2D>()) rb->SetKinematic(true);
        if (auto* anim = copy.GetComponent<PuckAnimator>())
            anim->AnimatePuckToScore(view.Side(local).scoreIcon);
    }
    AudioManager::Play(AudioManager::PLAY_POINT_SCORED);
    SetScoreText(local, score);
}

// The shooter's rules already hold the new score, so only the other device stores it. If actor 1
// reaches 5, device 1 just updates its display, while device 2 also sets opponentScore to 5.
void CarromGameManager::OnPlayerScoredPoint(int playerId, int score, Vector3 position, int puckcolor) {
    bool local = playerId == player;
    ScoreDisplay(local, score, position, puckcolor);
    if (!local) rules.opponentScore = score;
}

// The credited seat is the one that did not shoot, so its own device has to learn the score. If
// actor 1's shot brings actor 2 to 3, device 2 sets playerScore to 3 and device 1 only shows it.
void CarromGameManager::OnOpponentScoredPoint(int opponnentId, int score, Vector3 position, int puckcolor) {
    bool local = opponnentId == player;
    ScoreDisplay(local, score, position, puckcolor);
    if (local) rules.playerScore = score;
}

// Mirrors the total the same way as OnPlayerScoredPoint, but without a flying copy or a sound.
void CarromGameManager::OnPlayerLostPoint(int playerId, int score) {
    bool local = playerId == player;
    SetScoreText(local, score);
    if (!local) rules.opponentScore = score;
}

void CarromGameManager::OnShowFoulMessage(const std::string& status) {
    auto language = CurrentLanguage();
    if (!language) engine::Log::Warning("LocalizationManager instance is not available!");
    SetText(view.foulText, language ? FoulBanner::Text(status, *language) : "");
    // The Sinhala banners are legacy FM text: the label shows them as the Sinhala they encode.
    if (view.foulText) view.foulText->fontFamily = language == "si" ? engine::text::kLegacyFmFamily : "";
    AudioManager::Play(AudioManager::PLAY_FOUL);
    Show(view.foulBanner, true);
    // The banner stays for 2.2 seconds and UpdateFoulAndBanners hides it; a second foul in that
    // time moves the deadline on.
    foulBannerHide_ = engine::Time::time() + 2.2;
}

void CarromGameManager::QueenAcquired(int playerId) {
    rules.queenAcquired = true;
    pendingQueenActor_ = 0;
    AudioManager::Stop(AudioManager::PLAY_POINT_SCORED);
    // Every device receives this call, so the check keeps the gem from being credited to the other
    // player's balance too.
    if (playerId == player) ChangeBalance(keys::gems, 1);
    // Kept for BordanimationOff, which needs to know whose gem to fly once the panel closes.
    PermantUID = playerId;
    bool local = playerId == player;
    SetText(view.Side(local).queenStatus, LocalizationManager::Text("online_queen_recovered"));
    // After the game is over neither the panel nor its timer starts, so this call leads to no gem
    // flight and no BeginTurn.
    if (!isGameOver) {
        Show(view.bordAnimPanel, true);
        PuckColor::Color colour = local ? rules.playerColor : rules.opponentColor;
        SetText(view.bordAnimText, LocalizationManager::Format(
                                       local ? "online_queen_covered_you" : "online_queen_covered_other",
                                       OnlineLooks::ColourName(colour)));
        bordAnimEnd_ = engine::Time::time() + 2.0;
    }
}

void CarromGameManager::QueenNotAcquired(int playerId) {
    SetText(view.Side(playerId == player).queenStatus, LocalizationManager::Text("online_queen_not_recovered"));
}

void CarromGameManager::OnAnimateQueenPuck(int playerId, Vector3 position) {
    // Noted before the factory check, so the pending queen is known even on a device that can't
    // draw the copy.
    pendingQueenActor_ = playerId;
    if (!createPiece) return;
    // At most one display queen exists at a time; an earlier one is removed before its pointer is
    // overwritten.
    if (queenDisplay_) engine::GameObject::Destroy(queenDisplay_);
    engine::GameObject& copy = createPiece("Red", position);
    copy.name = "QueenDisplay";
    copy.tag = "Untagged";
    if (auto* col = copy.GetComponent<engine::CircleCollider2D>()) col->SetEnabled(false);
    if (auto* rb = copy.GetComponent<engine::Rigidbody2D>()) rb->SetKinematic(true);
    if (auto* anim = copy.GetComponent<PuckAnimator>())
        anim->AnimateQueen(view.Side(playerId == player).queenSlot);
    queenDisplay_ = &copy;
}

void CarromGameManager::DestroyQueen() {
    pendingQueenActor_ = 0;
    if (queenDisplay_) engine::GameObject::Destroy(queenDisplay_);
    // Cleared so that a repeated call, or the next OnAnimateQueenPuck, doesn't destroy the same
    // object twice.
    queenDisplay_ = nullptr;
}

// Here Score is the number of coins won. Both devices add it to the tally of the winner's side,
// but only the winner's device changes a stored balance.
void CarromGameManager::AnimateCoinInScoreArea(int playerId, int Score) {
    bool local = playerId == player;
    if (createIcon) {
        engine::GameObject& coin = createIcon(false, view.Side(local).coinAnchor);
        // The turn depends on this device's seat, not on whose coin it is.
        if (!IsBottomSeat()) coin.transform().SetEulerZ(180);
    }
    if (local) {
        PermanatCoinScore += Score;
        ChangeBalance(keys::coins, Score);
        // The local player's tally goes in the left panel whatever the seat, and the other
        // player's in the right.
        SetText(view.left.coinScore, std::to_string(PermanatCoinScore));
    } else {
        PermanatCoinScoreOpponnent += Score;
        SetText(view.right.coinScore, std::to_string(PermanatCoinScoreOpponnent));
    }
    AudioManager::Play(AudioManager::PLAY_GEM_AQUIRED);
}

void CarromGameManager::AnimateGemInScoreArea(int playerId, int Score) {
    bool local = playerId == player;
    if (createIcon) {
        engine::GameObject& gem = createIcon(true, view.Side(local).gemAnchor);
        if (!IsBottomSeat()) gem.transform().SetEulerZ(180);
    }
    if (local) {
        PermanatGemScore += Score;
        ChangeBalance(keys::gems, 1);
        SetText(view.left.gemScore, std::to_string(PermanatGemScore));
    } else {
        // The other player's gems change only the tally shown here, not this device's balance.
        PermanatGemScoreOpponnent += Score;
        SetText(view.right.gemScore, std::to_string(PermanatGemScoreOpponnent));
    }
    AudioManager::Play(AudioManager::PLAY_GEM_AQUIRED);
}

// False only hides the banner. Otherwise Score is the picture index from the streak reward: it
// selects the title and the sound and adds no points. The banner stays for 1.6 seconds.
void CarromGameManager::ParticalScoreDisplay(bool Value, int Score) {
    Show(view.streakBanner, Value);
    if (!Value) return;
    SetText(view.streakText, OnlineLooks::StreakTitle(Score));
    streakBannerHide_ = engine::Time::time() + 1.6;
    Haptics::Vibrate(Haptics::kScorePopupMs);
    // Once the game is over the banner and the vibration still come, but no streak sound is
    // played.
    if (isGameOver) return;
    switch (Score) {
        case 0:
            AudioManager::Play(AudioManager::PLAY_Score_cool1);
            break;
        case 1:
            AudioManager::Play(AudioManager::PLAY_Score_Unstoppable);
            break;
        case 2:
            AudioManager::Play(AudioManager::PLAY_Score_Legendary);
            break;
        case 3:
            AudioManager::Play(AudioManager::PLAY_Score_Amazing);
            break;
        case 4:
            AudioManager::Play(AudioManager::PLAY_Score_onFire);
            break;
        case 5:
            AudioManager::Play(AudioManager::PLAY_Score_CarromMaster);
            break;
        default:
            break;
    }
}

// Counts and shows the gem won with the queen. The balance isn't touched, because QueenAcquired
// has already credited the gem and a change here would count it twice.
void CarromGameManager::AnimateGem(int playerId) {
    bool local = playerId == player;
    // The other side's tally counts the gem too, so both devices show the same counts.
    if (local) {
        PermanatGemScore += 1;
        SetText(view.left.gemScore, std::to_string(PermanatGemScore));
    } else {
        PermanatGemScoreOpponnent += 1;
        SetText(view.right.gemScore, std::to_string(PermanatGemScoreOpponnent));
    }
    if (createIcon) {
        engine::GameObject& gem = createIcon(true, {0, 0, 0});
        if (auto* fly = gem.GetComponent<FlyingIcon>()) {
            fly->target = view.Side(local).gemAnchor;
            // The icon waits at the origin for 1 second and then flies for 0.5, so it reaches the
            // tally 1.5 seconds after it appears.
            fly->delay = 1;
            fly->flight = 0.5f;
        }
        if (!IsBottomSeat()) gem.transform().SetEulerZ(180);
    }
    AudioManager::Play(AudioManager::PLAY_GEM_AQUIRED);
}

// Ends the queen panel and does what had to wait for it: the gem's flight and, on the shooter's
// device, the start of the turn.
void CarromGameManager::BordanimationOff() {
    Show(view.bordAnimPanel, false);
    // Zero marks the timer as idle; otherwise UpdateFoulAndBanners would call this method again on
    // its next pass and count another gem.
    bordAnimEnd_ = 0;
    timesup = true;
    if (!isGameOver) AnimateGem(PermantUID);
    if (turnManager && isPlayerTurn) turnManager->BeginTurn();
}

// One place closes everything that is shown for a limited time, by comparing stored end times with
// the engine clock. Most checks first ask whether the object is visible, so a stale end time does
// nothing.
void CarromGameManager::UpdateFoulAndBanners() {
    double now = engine::Time::time();
    if (Shown(view.foulBanner) && now >= foulBannerHide_) Show(view.foulBanner, false);
    if (Shown(view.streakBanner) && streakBannerHide_ > 0 && now >= streakBannerHide_)
        Show(view.streakBanner, false);
    // Tested by its timer and not by the panel's visibility, since closing it also flies the gem
    // and may begin a turn.
    if (bordAnimEnd_ > 0 && now >= bordAnimEnd_) BordanimationOff();
    // An end time of 0 keeps the status line up until something else hides it.
    if (Shown(view.statusLine ? &view.statusLine->gameObject() : nullptr) && statusLineHide_ > 0 &&
        now >= statusLineHide_)
        Show(&view.statusLine->gameObject(), false);
    if (Shown(view.snackbar) && now >= snackbarHide_) Show(view.snackbar, false);
    if (currentEmoji >= 0 && now >= currentEmojiUntil) RemoveEmoji();
    for (auto [panel, until] : {std::pair{view.left.chatPanel, &leftBubbleHide_},
                                std::pair{view.right.chatPanel, &rightBubbleHide_}})
        if (Shown(panel) && now >= *until) Show(panel, false);
}

}  // namespace game
