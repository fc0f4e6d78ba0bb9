#pragma once
// The offline match controller: two players share one device. Player 1 plays white from the
// bottom baseline, player 2 black from the top; each has a striker and a slider handle. It runs
// the turn timer, hands every finished shot to the shared turn rules (offline variant) and
// carries out what they decide on the local board.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/core/Puck.h"
#include "game/core/TurnOutcome.h"
#include "game/core/TurnRules.h"
#include "game/striker/StrikerHost.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class OfflineStrikerAnimator;
class StrikerMover;
class WorldLabel;
class RadialTimer;
class AvatarBadge;

// Builds a piece of a kind ("White", "Black", "Red") at a position; the scene supplies it.
using PieceFactory = std::function<engine::GameObject&(const std::string& kind, engine::Vector3 position)>;

class OfflineGameManager : public engine::Component, public StrikerHost, public TurnOutcome {
public:
    struct OfflinePlayer {
        PuckColor::Color color = PuckColor::WHITE;
        int score = 0;
        Seat seat = Seat::Player;
        std::string name;
    };

    static inline OfflineGameManager* Instance = nullptr;

    // Text ids of what the controller writes on its labels (assets/Localization*.txt).
    static constexpr const char* kPlayer1Text = "offline_player_1";                   // "Player 1"
    static constexpr const char* kPlayer2Text = "offline_player_2";                   // "Player 2"
    static constexpr const char* kWinsText = "offline_wins";                          // "{0} wins!"
    static constexpr const char* kQueenRecoveredText = "offline_queen_recovered";     // "Red recovered"
    static constexpr const char* kQueenNotRecoveredText = "offline_queen_not_recovered";  // "Red not recovered"
    static constexpr const char* kScoreOfText = "offline_score_of";                   // "of {0}" under a score

    TurnRules rules{RulesVariant::Offline()};
    std::vector<Puck> pucks;
    OfflinePlayer player{PuckColor::WHITE, 0, Seat::Player, ""};  // named when it wakes
    OfflinePlayer opponentPlayer{PuckColor::BLACK, 0, Seat::Opponent, ""};
    Seat playingPlayer = Seat::Player;
    int winscore = 0;
    bool isPlayerTurn = true;
    bool timesUp = false;
    bool isGameOver = false;
    double startTime = 0;
    float fillAmount = 1;
    float TURN_DELAY = 30;
    bool strikedAnyPucks = false;
    bool started = false;

    // Scene wiring.
    PieceFactory createPiece;
    engine::GameObject* playerStriker = nullptr;
    engine::GameObject* opponentStriker = nullptr;
    // Each seat's striker look (store index); -1: the equipped striker. The computer brings its own.
    int playerStrikerLook = -1;
    int opponentStrikerLook = -1;
    OfflineStrikerAnimator* playerStrikerAnimator = nullptr;
    OfflineStrikerAnimator* opponentStrikerAnimator = nullptr;
    StrikerMover* downStrikerMover = nullptr;
    StrikerMover* upStrikerMover = nullptr;
    engine::Transform* restPositionBottom = nullptr;
    engine::Transform* restPositionTop = nullptr;
    engine::Color enabledColor = engine::Color::white();
    engine::Color disabledColor = engine::Color::Rgb(120, 120, 120, 160);
    RadialTimer* playerLoader = nullptr;
    RadialTimer* opponentLoader = nullptr;
    RadialTimer* currentLoader = nullptr;
    WorldLabel* playerScoreText = nullptr;
    WorldLabel* opponentScoreText = nullptr;
    WorldLabel* playerNameText = nullptr;
    WorldLabel* opponentNameText = nullptr;
    WorldLabel* foulText = nullptr;
    engine::GameObject* foulBanner = nullptr;
    WorldLabel* playerQueenText = nullptr;    // "Red recovered" / "Red not recovered", left
    WorldLabel* opponentQueenText = nullptr;  // right
    engine::Vector3 playerScoreIcon{};
    engine::Vector3 opponentScoreIcon{};
    engine::Vector3 playerQueenSlot{};
    engine::Vector3 opponentQueenSlot{};
    engine::GameObject* queenDisplay = nullptr;  // display copy of the pending queen
    engine::GameObject* gameOverPanel = nullptr;
    engine::ParticleSystem* gameOverParticles = nullptr;
    WorldLabel* gameOverText = nullptr;
    WorldLabel* gameOverScoreText = nullptr;  // "9 – 5": player 1's score first
    WorldLabel* gameOverPlayerName = nullptr;
    WorldLabel* gameOverOpponentName = nullptr;
    engine::GameObject* quitPanel = nullptr;
    engine::GameObject* bordAnim = nullptr;
    engine::GameObject* homeButton = nullptr;
    engine::GameObject* shareButton = nullptr;
    engine::GameObject* playAgainButton = nullptr;
    AvatarBadge* playerAvatarAnimator = nullptr;
    AvatarBadge* opponentAvatarAnimator = nullptr;
    std::function<void()> onGameOver;  // autoplay and tests listen here
    std::string shareText;              // the last text handed to the share sheet

    static constexpr float kBaselineY = 1.741f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Flow.
    void StartGame();
    void InstantiatePucks();
    void InstantiateOpponetStriker();
    void BeginGame(int first);
    void PlayerTurn();
    void RoundBegin();
    void NextPlayerTurn();
    // The turn goes to the other player (online this is where the pieces change owner; one device
    // owns them all here).
    void HandleOwnerShip();
    void RoundComplete(float delay);
    void RoundComplete() override { RoundComplete(0.5f); }
    void OnTurnTimeEnds();
    void UpdateLoader();
    void EnableStrikerHandler();
    void disableStrikerMover();
    void MoveStrikerHandlerToCenter();
    void GameOver(Seat winner) override;
    bool IsGameOver() const { return isGameOver; }
    Seat winner() const { return winner_; }
    int ScoreOf(Seat seat) const { return rules.ScoreOf(seat); }
    OfflinePlayer& Current() { return playingPlayer == Seat::Player ? player : opponentPlayer; }
    engine::GameObject* CurrentStriker() const { return playingPlayer == Seat::Player ? playerStriker : opponentStriker; }
    OfflineStrikerAnimator* CurrentAnimator() const {
        return playingPlayer == Seat::Player ? playerStrikerAnimator : opponentStrikerAnimator;
    }
    StrikerMover* CurrentMover() const { return playingPlayer == Seat::Player ? downStrikerMover : upStrikerMover; }
    engine::Vector3 BaselinePoint(Seat seat) const { return {0, seat == Seat::Player ? -kBaselineY : kBaselineY, 0}; }
    engine::Vector3 RestPoint(Seat seat) const;

    // Buttons.
    void OnQuitClicked();
    void OnCancelQuitClicked();
    void LeaveAndGoHome();
    void GoBackToMenu();
    void ShareScore();
    // A new match of the same kind (Pass & Play, or the computer at the same level).
    void PlayAgain();
    void CurtainClosed();
    void BordAnimOff();

    // StrikerHost.
    // The board takes touches only in a running match with no panel over it.
    bool IsPlayerTurn() const override;
    bool IsMatchOver() const override { return isGameOver; }
    bool IsActiveStriker(const engine::GameObject& striker) const override { return &striker == CurrentStriker(); }
    void FinishTurn() override {
        timesUp = true;
        isPlayerTurn = false;
    }
    void GoaledColor(const GoaledPuck& puck) override { rules.GoaledColor(puck); }
    std::vector<engine::Rigidbody2D*> PieceBodies() const override;
    // The same into a list the caller keeps, so the rest check allocates nothing frame by frame.
    void PieceBodies(std::vector<engine::Rigidbody2D*>& out) const;

    // TurnOutcome.
    engine::Vector3 PositionOf(const GoaledPuck& goaled) override;
    std::optional<std::string> CurrentLanguage() override;
    void ShowFoulMessage(std::string_view foulCode, std::string_view banner) override;
    void RespawnQueen() override;
    void ReturnPuck(const GoaledPuck& goaled) override;
    void PlayerScoredPoint(Seat seat, int score, engine::Vector3 position, PuckColor::Color color) override;
    void OpponentScoredPoint(Seat seat, int score, engine::Vector3 position, PuckColor::Color color) override;
    void DestroyPuck(const GoaledPuck& goaled) override;
    void SpawnPenaltyPuck(PuckColor::Color color) override;
    void PlayerLostPoint(Seat seat, int score) override;
    void GiveStreakReward(Seat, const StreakReward&) override {}
    void AnimateQueenPuck(Seat seat, engine::Vector3 position) override;
    void CenterSliderHandle() override;
    void QueenCovered(Seat seat) override;
    void ShootAgain() override;
    void PassTurn(float delaySeconds) override;

private:
  void SetMoverEnabled(StrikerMover* mover, bool enabled);
  void ScoreDisplay(Seat seat, int score, engine::Vector3 position, PuckColor::Color color);
  void SetScoreText(Seat seat, int score);
  engine::Vector3 ShooterSliderPoint() const;
  engine::GameObject& AddPiece(const std::string& kind, engine::Vector3 position);
  Seat winner_ = Seat::Player;
  double foulBannerHide_ = 0;
};

}  // namespace game
