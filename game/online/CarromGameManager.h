#pragma once
// The online match on one of the two devices in a room. The shooter's device is the authority for
// a shot: it owns every piece's view, runs the physics, collects the pockets and judges the shot
// with the shared rules, and every outcome reaches the other device as a remote call on this
// controller's scene view. The other device shows the streamed motion, declares the end of the
// shot (StrikerAnimator) and mirrors the outcome. The master client keeps the turn order and hands
// the pieces' ownership to the player whose turn begins.
//
// Its pieces: this file (flow, turns, timers), CarromGameManagerScore.cpp (the rules' outcome and
// its receivers), CarromGameManagerEnd.cpp (game over, rewards, rematch), CarromGameManagerChat.cpp
// (chat, emoji, blocking) and CarromGameManagerReconnect.cpp (a player coming back to the room).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "game/core/Puck.h"
#include "game/core/TurnOutcome.h"
#include "game/core/TurnRules.h"
#include "game/online/MatchSnapshot.h"
#include "game/online/OnlineMatchView.h"
#include "game/striker/StrikerHost.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/TurnManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BlockManager;

class RadialTimer;
class StrikerAnimator;
class StrikerMover;
class trajectoryScript;

class CarromGameManager : public engine::Component,
                          public StrikerHost,
                          public TurnOutcome,
                          public carrom::mp::MultiplayerCallbacks,
                          public carrom::mp::TurnListener {
  public:
    static inline CarromGameManager* Instance = nullptr;
    static constexpr int kViewId = 1;  // the controller's scene view
    static constexpr float kBaselineY = 1.741f;
    static constexpr int kSendRate = 30;
    static constexpr int kSerializationRate = 20;

    // ---- players: actor numbers (0 none) ----
    int player = 0;
    int opponentPlayer = 0;
    int playingPlayer = 0;

    // ---- turn state ----
    bool isPlayerTurn = true;
    bool isPlayerStriked = true;
    bool timesup = false;
    bool strikedAnyPucks = false;
    std::unique_ptr<carrom::mp::TurnManager> turnManager;
    float TURN_DELAY = 30;
    float OPPONENT_WAITING_TIME = 5;
    bool roundCompleteCalled = false;
    bool IsOntimeFixd = false;

    // ---- waiting countdown ----
    float duration = 60;
    float remainingTime = 0;
    bool isTimerRunning = false;

    // ---- turn timer display ----
    RadialTimer* currentLoader = nullptr;
    engine::Color startColor{0, 1, 0, 1};
    engine::Color endColor{1, 0, 0, 1};
    bool isLast5Seconds = false;
    double lastTickTime = 0;

    // ---- match ----
    bool IsGameStarted = false;
    bool IsLeftPlayer = false;
    bool deductedCoins = false;
    std::string PermanatRoomID_M;
    std::string opponentPhoneNumber;
    TurnRules rules{RulesVariant::Online()};
    std::vector<Puck> pucks;
    int winscore = 0;

    // ---- game over, rewards, rematch ----
    bool isGameOver = false;
    bool IsPlayerWon = false;
    int wonCoins = 0;
    int PermanatCoinScore = 0, PermanatGemScore = 0;
    int PermanatCoinScoreOpponnent = 0, PermanatGemScoreOpponnent = 0;
    int PermantUID = 0;
    float GameOverEndHomeRemainTime = 30;
    bool isRematchRequested = false;
    bool isRematchAccepted = false;
    int rematchRequester = 0;

    // ---- chat and blocking ----
    bool showCustomMessages = false;
    BlockManager* blockManager = nullptr;  // this device's own copy of the blocked numbers
    std::vector<std::string> blockedContactsList;
    std::string blockUserUrl, getBlockedUsersUrl;
    int currentEmoji = -1;         // index of the emoji on screen, -1 none
    bool currentEmojiOwn = false;  // at the own anchor
    double currentEmojiUntil = 0;
    std::string chatDraft;                    // the text typed into the chat input
    std::string leftChatFont, rightChatFont;  // font of each bubble's last text
    std::string inputFont = "EnglishFont";
    static constexpr float kEmojiSeconds = 2.5f;
    static constexpr float kChatBubbleSeconds = 4.0f;
    std::string blockStatusText;  // the status line after a block request
    engine::Color blockStatusColor = engine::Color::white();

    // ---- scene wiring ----
    OnlineMatchView view;
    StrikerMover* downStrikerMover = nullptr;  // the master client's handle
    StrikerMover* upStrikerMover = nullptr;    // the other player's
    engine::Transform* restPositionBottom = nullptr;
    engine::Transform* restPositionTop = nullptr;
    engine::Color enabledColor = engine::Color::white();
    engine::Color disabledColor = engine::Color::Rgb(120, 120, 120, 160);
    // Local display objects: a piece of a kind at a point (score and queen copies), a coin or gem.
    std::function<engine::GameObject&(const std::string& kind, engine::Vector3 position)> createPiece;
    std::function<engine::GameObject&(bool gem, engine::Vector3 position)> createIcon;
    std::function<engine::GameObject&(int index, engine::Vector3 position)> createEmoji;
    std::function<void(bool turned)> turnView;  // turns camera, board and HUD for the second player
    std::function<void()> onGameOver;           // autoplay and tests listen here
    std::string shareText;                      // the last text handed to the share sheet

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- called by the room manager ----
    void StopTimer() { isTimerRunning = false; }
    void setProfilePictureLog(const carrom::mp::Player& other);
    void CoinAnimStart();
    void OpponentJoined();
    void StartGame(int newPlayer);
    // The other player left for good (or its place ran out): the stayer wins.
    void OpponentLeft();
    void OpponentWentAway(int actor);
    void OpponentCameBack(int actor);
    void ConnectionLost();
    void Rejoined();
    // The room manager could not find the room a restart wanted back, or there was no match in it.
    void RejoinFailed();
    bool AwaitingSnapshot() const { return awaitingSnapshot_; }

    // ---- flow ----
    void ReStartGame(int newPlayer);
    void InstantiatePucks();
    void InstantiateOpponetStriker();
    void BeginGame(int first);
    void DeductBetCoins();
    void PlayerTurn();
    void RoundBegin();
    void NextPlayerTurn();
    void HandleOwnerShip();
    // Every piece's view to that player, in one message.
    void HandPiecesTo(int actor);
    void UpdateLoader(int id);
    void SynchPucks();
    void CheckPuckOwners();
    void BeginNewRound();
    void HideWaitingMessage();
    void RBStaticSet();
    void RBDinamicSet();
    void CheckPuckColliders();
    void RPC_setStatic();
    void RPC_setDinamic();
    void SavePlayerRoles();
    void RestorePlayerRoles();

    // ---- buttons ----
    void TryAgainBT();
    void ShowQuitDialog();
    void HideQuitDialog();
    void LeaveAndGoHome();
    void LeaveAndGoHomeWithLeft();
    void PlayOffline();
    void ShareMatchCode();
    void ShareMatchCodeFacebook();

    // ---- score receivers (every device) ----
    void OnPlayerScoredPoint(int playerId, int score, engine::Vector3 position, int puckcolor);
    void OnOpponentScoredPoint(int opponnentId, int score, engine::Vector3 position, int puckcolor);
    void OnPlayerLostPoint(int playerId, int score);
    void OnShowFoulMessage(const std::string& status);
    void QueenAcquired(int playerId);
    void QueenNotAcquired(int playerId);
    void OnAnimateQueenPuck(int playerId, engine::Vector3 position);
    void DestroyQueen();

    // ---- game over, rewards, rematch ----
    void GameOver(int playerId);
    void RewardPlayer(int coins);
    void CurtainClosed();
    // The reward panel over the game-over screen: the coins just paid and the experience earned.
    void showCoinRewardPanel(int coins, int xp);
    // The reward control: pays four stakes more, once, to the winner of a city-table match.
    void showDoubledCoins(int xp);
    void ShareScore();
    void AnimateCoinInScoreArea(int playerId, int Score);
    void AnimateGemInScoreArea(int playerId, int Score);
    void ParticalScoreDisplay(bool Value, int Score);
    void AnimateGem(int playerId);
    void BordanimationOff();
    void Rematch();
    void RequestRematch(int requesterId);
    void ShowRematchDialog(int requesterId);
    void AcceptRematch(int requesterId);
    void RejectRematch();
    void RematchRejected();
    void ResetScene();
    // The other device's rematch scene is up (it loads only after this one, following the master's
    // load): the master begins the rematch only once both scenes are there.
    void RematchSceneReady();
    // The shooter asks the master to remove a piece it pocketed but does not own yet.
    void DestroyPocketedPiece(int viewId, int sender);
    void ShowSnackbar(const std::string& text);

    // ---- chat, emoji, blocking ----
    void OpenChatWindow();
    void CloseChatWindow();
    void sendChatMessage();
    void sendChatMessage(const std::string& quickMessage);
    void sendChatMessageEmoji(const std::string& emojiCode);
    void ShowMessage(const std::string& message, int senderID);
    void ShowMessageButtton(const std::string& message, int senderID);
    void ShowMessageEmoji(const std::string& message, int senderID);
    void SpawnEmoji(int index, bool ownAnchor);
    void RemoveEmoji();
    void SaveBlockStatus(int status);
    void CheckOpponentBlocked();
    void addBlockList();
    void leveInBlockOkBT();
    bool ChatEnabled() const;

    // ---- queries ----
    bool IsMasterClient() const;
    bool InMatch() const { return IsGameStarted && !isGameOver; }
    bool opponentAway() const { return opponentAway_; }
    bool awaitingSnapshot() const { return awaitingSnapshot_; }
    int winnerActor() const { return winnerActor_; }
    const std::string& winnerNumber() const { return winnerNumber_; }
    // A pocketed queen waits for its cover (its display copy sits in a queen slot).
    bool pendingQueen() const { return pendingQueenActor_ != 0; }
    bool suspended() const { return suspended_; }
    // This device plays from the bottom baseline (the room's first player).
    bool IsBottomSeat() const;
    engine::Vector3 OwnBaselinePoint() const { return {0, IsBottomSeat() ? -kBaselineY : kBaselineY, 0}; }
    engine::Vector3 OwnRestPoint() const;
    StrikerMover* OwnMover() const;
    engine::GameObject* OwnStriker() const;
    trajectoryScript* OwnAim() const;
    StrikerAnimator* OwnStrikerAnimator() const;
    int Bet() const;
    bool IsCityMatch() const;
    // The match record's id: the room name, with "_Rematch_N" after N rematches when asked.
    std::string MatchId(bool withRematchSuffix) const;
    // Scores by seat of the room, as every device reads them.
    int MasterScore() const;
    int OtherScore() const;

    // A networked piece came to life on this device (PuckMovement tells).
    void AddPuck(int viewId, engine::Rigidbody2D* body, PuckColor* colour);
    // A networked object went away while its view lives on, or a view's object was built again:
    // a record of the old object would point at a destroyed body, so it goes.
    void ForgetPieceObject(int viewId);
    // A striker or a set of trajectory dots came to life (created here or by the other device, or
    // replayed after a rejoin): the own striker is bound to its handle, each striker to its dots.
    void StrikerArrived(int viewId, int creator);
    void DotsArrived(int viewId, int creator);
    // This device's striker was launched (its MoveStriker call ran here): a shot flies this turn.
    void ShotLaunched() { shotLaunched_ = true; }
    bool shotLaunched() const { return shotLaunched_; }

    // ---- StrikerHost ----
    bool IsPlayerTurn() const override;
    bool IsMatchOver() const override { return isGameOver; }
    bool IsChatPannelOpen() const override;
    bool CanSlideStriker() const override;
    void FinishTurn() override;
    void GoaledColor(const GoaledPuck& puck) override;
    void BeginWaitForOpponent() override;
    void RoundComplete() override;
    bool IsConnected() const override;
    std::vector<engine::Rigidbody2D*> PieceBodies() const override;

    // ---- TurnOutcome (the shooter's device) ----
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
    void GiveStreakReward(Seat seat, const StreakReward& reward) override;
    void AnimateQueenPuck(Seat seat, engine::Vector3 position) override;
    void CenterSliderHandle() override;
    void QueenCovered(Seat seat) override;
    void ShootAgain() override;
    void PassTurn(float delaySeconds) override;
    void GameOver(Seat winner) override;

    // ---- MultiplayerCallbacks / TurnListener ----
    void OnPlayerPropertiesUpdate(const carrom::mp::Player& target,
                                  const carrom::mp::Properties& changed) override;
    void OnTurnTimeEnds(int turn) override;

  private:
    carrom::mp::MultiplayerClient* Client() const;
    void Rpc(const std::string& method, carrom::mp::RpcTarget target, carrom::mp::Args args = {});
    void RpcTo(int actor, const std::string& method, carrom::mp::Args args = {});
    void RpcOnView(int viewId, const std::string& method, carrom::mp::RpcTarget target,
                   carrom::mp::Args args = {});
    void RegisterCalls();
    int ActorOf(Seat seat) const { return seat == Seat::Player ? player : opponentPlayer; }
    int ViewIdOf(const engine::GameObject* object) const;
    engine::Vector3 ShooterSliderPoint() const;
    engine::GameObject* CreateNetworked(const std::string& kind, engine::Vector3 position,
                                        float rotationDegrees = 0);
    void SetScoreText(bool local, int score);
    void ScoreDisplay(bool local, int score, engine::Vector3 position, int puckcolor);
    void ResetRingColours();
    void UpdateTurnTimer();
    void JudgeShot();
    bool IsLiveNetworked(const engine::GameObject* object) const;
    void UpdateWaitingCountdown();
    void UpdateGameOverCountdown();
    void UpdateFoulAndBanners();
    void GoToMenu();
    void LeaveRoom();
    void UploadResult(const std::string& matchId, const std::string& result);
    void AddExperience(bool won);  // the win or the loss award of the level rules
    engine::Sequence ReadOpponentNumberLater();
    engine::Sequence FetchBlockedUsers();
    engine::Sequence SendBlock(std::string blocker, std::string blocked);
    void ShowStatusLine(const std::string& text, engine::Color color, float seconds);

    // reconnect
    MatchSnapshot TakeSnapshot() const;
    void SendSnapshot(int actor);
    void ApplySnapshot(const MatchSnapshot& s);
    // Plays on the room's table (stake, target, board) whatever the menu had chosen.
    void UseTable(int city, bool cityMatch);
    // The top seat sees the board from the other side.
    void TurnViewForTopSeat();
    void ResumeAfterReturn();
    void FinishShotAlone();
    bool ShotInFlight() const;
    void StoreRejoinRecord();
    void ClearRejoinRecord();
    std::string StakeKey() const;

    int first_ = 0;
    bool bottomSeat_ = true;  // BeginGame's argument of this match
    int winnerActor_ = 0;
    std::string winnerNumber_;
    bool shotJudged_ = false;   // this shot's judgement ran (both ends of a shot may report its rest)
    // A shot flew in this device's current turn. Only then may the turn outlast its time: a turn
    // marked released whose release launched nothing is ended by its time-out like an idle one.
    bool shotLaunched_ = false;
    bool selfDeclare_ = false;  // the other device cannot report this shot's rest: declare it here
    bool rewarded_ = false;     // the match's award or refund was paid
    bool doubled_ = false;      // the reward control has paid
    bool opponentAway_ = false;
    bool suspended_ = false;         // our own connection is down: nothing may move on
    bool awaitingSnapshot_ = false;  // back in the room, waiting for the stayer's account
    bool pendingPass_ = false;       // a turn pass waits for the opponent to come back
    int pendingQueenActor_ = 0;
    int ownStrikerViewId_ = 0;
    int ownDotsViewId_ = 0;
    engine::Ref<engine::GameObject> queenDisplay_;  // display copy of the pending queen (local object)
    double foulBannerHide_ = 0;
    double streakBannerHide_ = 0;
    double statusLineHide_ = 0;
    double snackbarHide_ = 0;
    double leftBubbleHide_ = 0, rightBubbleHide_ = 0;
    engine::Ref<engine::GameObject> emojiObject_;
    double bordAnimEnd_ = 0;
    bool gameOverHandled_ = false;
    bool leavingAtEnd_ = false;
    bool resetSceneDone_ = false;
    bool rematchStartDue_ = false;    // this scene's rematch start has come
    bool otherRematchReady_ = false;  // the other device announced its rematch scene
    void BeginRematchWhenBothReady();
    std::string rejecterName_;
    bool turned_ = false;
    int lastTurnSeen_ = 0;
};

}  // namespace game
