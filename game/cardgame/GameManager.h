#pragma once
// The card game's controller (scene "offline"): the deal, the player's taps and drags, the
// computer's answers, hits and leads, the trick timing, the help panels of a first game, the end
// with its coins and experience, quit and replay.
//
// Flow. Wake: the help flags and the number of cards are settled. Start: a first game opens the
// introduction, any other deals at once. The holder of the ace of spades opens. Each trick one
// side leads and the other follows suit; a side without the suit hits instead (see the rules in
// CardRules.h). After every trick a side with no cards left wins. All input outside the player's
// turn, during a hit or behind a panel is ignored.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "game/cardgame/Card.h"
#include "game/cardgame/CardRules.h"
#include "game/cardgame/CardTableView.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
  public:
    enum class Phase {
        Waking,
        Intro,
        Dealing,
        PlayerTurn,
        CardFlying,
        Resolving,
        ComputerLead,
        HitAnimation,
        GameOver
    };

    // A panel of the scene and the button that closes it.
    struct Panel {
        engine::GameObject* panel = nullptr;
        engine::ui::Button* button = nullptr;
        bool shown() const;
    };

    static inline GameManager* Instance = nullptr;

    // Number of cards dealt: drawn from LOW to HIGH - 1 when the scene wakes.
    int TOTAL_CARDS_LOW = 39;
    int TOTAL_CARDS_HIGH = 46;
    int TOTAL_CARDS = 42;

    Hand usercards;
    Hand comcards;
    SuitBelief userSuitAvailablity = cardrules::FreshBelief();
    std::optional<int> thrownCard;    // lying in the centre, waiting for an answer
    std::optional<int> lastUserCard;  // this trick's cards; no computer card means the player led
    std::optional<int> lastCompCard;
    bool playerTurn = false;  // the player may act
    bool userTurn = false;    // the computer has led and waits for the player
    bool turnOne = false;     // first turn of a first game

    // Help flow: a first game, and which one-time help panels have been shown.
    bool firstLaunch = false;
    bool userTurnHelpShown = true;
    bool hitHelpShown = true;
    bool OpponentHitHelpShown = true;
    bool helpMode = false;  // the tutorial game mode: every help again

    // The player's selection and drag.
    bool userTouchedCard = false;
    std::optional<int> lastCard;     // the selected card
    std::optional<int> draggedCard;  // the card under the finger
    bool canPushCard = false;        // a card is selected and may be dealt

    bool hitAnimating = false;
    bool isGameOver = false;
    bool playerWon = false;
    int coinsAwarded = 0;
    int experienceAwarded = 0;
    Phase phase = Phase::Waking;

    // Layout and timing (seconds, world units).
    float OFFSET_MOVEMENT = 0.25f;                 // sideways slide of the selected card
    float CARD_VERTICAL_OFFSET = 0.35f;            // gap between the cards of a column
    float CARD_DRAG_DURATION = 0.5f;               // a played card's flight to the centre
    float CARD_HIT_DRAG_DURATION = 2.0f;           // the cards of the player's hit flying to the computer
    static constexpr float kDragToPlay = 0.5f;     // upward drag that plays the card
    static constexpr float kDragReturn = 0.25f;    // a short drag springs back
    static constexpr float kSelectSlide = 0.12f;   // a tapped card slides out
    static constexpr float kDealInterval = 0.05f;  // one card into the columns every ...
    static constexpr float kDealFlight = 0.3f;     // ... flying this long from the deck
    static constexpr float kComputerPlayFlight = 0.4f;  // the computer's card to the centre
    static constexpr float kTrickClear = 1.0f;          // a finished trick slides away
    static constexpr float kPlayerLeadsAfterOwnLead = 1.7f;
    static constexpr float kNextLead = 1.6f;
    static constexpr float kHitFlight = 1.0f;  // the computer's hit: cards into the columns
    static constexpr float kLeadAfterHit = 0.25f;
    static constexpr float kHitCardsGone = 2.1f;  // the player's hit: cards vanish into the row
    static constexpr float kLeadAfterOwnHit = 2.2f;
    static constexpr float kNoteSeconds = 3.5f;
    static constexpr float kGameOverAfterWin = 2.0f;
    static constexpr float kGameOverButtonsAfter = 1.0f;

    // Scene wiring.
    CardTableView table;
    engine::GameObject* deck = nullptr;  // the stack the deal comes from
    engine::ui::Button* dealButton = nullptr;
    engine::ui::Text* computerCardsText = nullptr;
    Panel introPanel;       // first page, "Next"
    Panel introPanelPage2;  // "Begin"
    Panel cardHelpPanel;
    Panel aceHelpPanel;
    Panel dealButtonHelpPanel;
    Panel dealDialog;  // messages about what to choose
    engine::ui::Text* dealDialogText = nullptr;
    Panel userTurnHelpPanel;
    Panel hitHelpPanel;
    Panel opponentHitHelpPanel;
    engine::GameObject* notePanel = nullptr;
    engine::ui::Text* noteText = nullptr;
    Panel quitDialog;  // button: leave
    engine::ui::Text* quitText = nullptr;
    engine::ui::Text* quitButtonText = nullptr;
    engine::GameObject* winPanel = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::ui::Text* gameOverTitle = nullptr;
    engine::ui::Text* playerNameText = nullptr;
    engine::ui::Text* coinsText = nullptr;
    engine::ui::Text* xpText = nullptr;
    engine::GameObject* trophy = nullptr;
    engine::ui::Button* homeButton = nullptr;
    engine::ui::Button* replayButton = nullptr;

    // Buttons of the scene.
    void pushUserCard();  // "DEAL"
    void NextButtonHelpClicked();
    void BeginClicked();
    void OKCardHelpClick();
    void OKCardAceHelpClick();
    void OKDealButtonHelpClicked();
    void OKDealDialogClick();
    void UserTurnOkClicked();
    void HitHelpOkClicked();
    void OpponentHitClicked();
    void showQuitDialog();
    void CancelQuit();
    void GoBackToMenu();
    void ReplayClicked();

    // The player's tap on a card (the finger's press leads here): selects it, or explains which
    // suit to choose. False when the card was not selected.
    bool SelectCard(int id);
    // Deals the hands and lays out the player's cards.
    void AddCard();
    // The computer leads a card of its choosing.
    void computerRandomMove();
    // Plays on from the given hands with nothing on the table (a chosen position: tests, demos).
    void StartFromHands(Hand user, Hand computer, bool playerLeads);

    // The player may act now: the player's turn, no hit running, no panel in front.
    bool CanAct() const;
    // The panel in front that waits for a button (help, message, quit), if any.
    const Panel* PanelInFront() const;
    // Cards of the player that may be played now (the led suit when held, else all).
    std::vector<int> PlayableCards() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Sequence Dealing();
    engine::Sequence ResolveUserCard(int id);
    engine::Sequence FinishTrick(bool playerHigher, bool playerLed);
    engine::Sequence ComputerHitsPlayer(int played);
    engine::Sequence PlayerHitsComputer(int played);
    engine::Sequence ComputerLeads(std::optional<int> card);
    engine::Sequence ShowGameOver();
    engine::Sequence HideNoteLater(float seconds);

    void StartGame();
    void PlayerLeads(bool afterWinningTrick);
    void PlayUserCard(int id);
    void Select(std::optional<int> id);
    void ShowPanel(const Panel& p, bool show);
    void SwitchPanel(const Panel& from, const Panel* to);
    void ShowDealDialog(const std::string& text);
    void ShowNote(const std::string& text);
    void ShowComputerCards();
    void RefreshPlayable();
    void FlyToCentre(int id, bool fromComputer, float duration);
    void SlideAway(int id);
    // A side with no cards left wins; true when the game is over.
    bool TestGameEnd();
    void EndDrag(bool play);

    engine::Vector2 dragFrom_{};
    bool dragMoved_ = false;
};

}  // namespace game
