/*
 * Runs one card game from deal to payout as a chain of coroutines. Dealing hands over to
 * StartGame, which gives the lead to the player or to ComputerLeads; a player's card goes through
 * PlayUserCard to ResolveUserCard, which ends in a finished trick or a hit, and these pass the
 * lead on or start ShowGameOver. `thrownCard`, `lastUserCard` and `lastCompCard` describe the
 * trick on the table. Table input counts just while CanAct holds, and PlayUserCard shuts it off
 * before the first wait. Cards change hands in the vectors first, and the table view then animates
 * the result.
 */
#include "game/cardgame/GameManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/cardgame/CardMover.h"
#include "game/cardgame/CardTexts.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StoredKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
using engine::WaitForSeconds;
using platform::PlayerPrefs;

namespace {
// The card game's coins fall back to this when "coins" was never stored.
constexpr int kCoinsFallback = 10000;

// Experience for the end of a game, win or loss: the profile's WIN_MATCH_XP, added through the
// level rules so a level-up is signalled (and paid by the menu) as for every other gain. The
// amount actually added, 0 without the profile's level table.
int PayExperience() {
    LeaderBoardManager* board = LeaderBoardManager::instance;
    if (!board) {
        engine::Log::Warning("No LeaderBoardManager: the card game's experience was not paid.");
        return 0;
    }
    const int award = board->WIN_MATCH_XP;
    // A negative result from the level rules counts as nothing added, so the end panel reports 0.
    return board->UpdatePlayerPoints(award) < 0 ? 0 : award;
}

// A help flag's stored value: 1 while the help has not been shown.
bool HelpShown(const char* key) {
    return PlayerPrefs::GetInt(key, 1) == 0;
}
void MarkHelpShown(const char* key) {
    PlayerPrefs::SetInt(key, 0);
}
}  // namespace

bool GameManager::Panel::shown() const {
    return panel && panel->activeSelf();
}

void GameManager::Awake() {
    Instance = this;
    // "show_help" stays as it is: only finishing the tutorial unlocks the full menu, and a player
    // who skipped it must not have it unlocked by a card game.
    LevelManager* levels = LevelManager::instance;
    // Help mode takes the game as a first launch and treats the help panels as unseen whatever is
    // stored, and it leaves "first_launch" untouched here.
    helpMode = levels && levels->gameMode == GameMode::HELP_MODE;
    if (helpMode) {
        firstLaunch = true;
        userTurnHelpShown = hitHelpShown = OpponentHitHelpShown = false;
    } else {
        firstLaunch = PlayerPrefs::GetInt("first_launch", 1) == 1;
        userTurnHelpShown = HelpShown("user_turn");
        hitHelpShown = HelpShown("hit_help");
        OpponentHitHelpShown = HelpShown("opponent_hit_help");
        // Cleared as soon as the scene wakes; the `firstLaunch` member keeps the old answer for
        // the rest of this game, and a game left halfway does not count as first again.
        PlayerPrefs::SetInt("first_launch", 0);
    }
    PlayerPrefs::Save();
    TOTAL_CARDS = engine::Random::Between(TOTAL_CARDS_LOW, TOTAL_CARDS_HIGH - 1);
    table.offsetMovement = OFFSET_MOVEMENT;
    table.cardVerticalOffset = CARD_VERTICAL_OFFSET;
}

void GameManager::OnDestroy() {
    // A later manager may already have taken over Instance, and that one must stay.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    if (quitText) quitText->text = cardtext::Get(helpMode ? cardtext::kQuitTutorial : cardtext::kQuitGame);
    if (quitButtonText) quitButtonText->text = cardtext::Get(helpMode ? cardtext::kExit : cardtext::kQuit);
    for (int id = 0; id < static_cast<int>(table.cards.size()); ++id) table.Retire(id);
    ShowComputerCards();
    if (firstLaunch) {
        phase = Phase::Intro;
        ShowPanel(introPanel, true);
    } else {
        AddCard();
    }
}

// ---- panels ----

void GameManager::ShowPanel(const Panel& p, bool show) {
    if (p.panel) p.panel->SetActive(show);
}

// Null means that none of these panels is open; CanAct relies on that to keep the table still
// behind a dialog.
const GameManager::Panel* GameManager::PanelInFront() const {
    // Later entries lie on top of earlier ones in the scene.
    for (const Panel* p :
         {&quitDialog, &dealDialog, &opponentHitHelpPanel, &hitHelpPanel, &userTurnHelpPanel,
          &dealButtonHelpPanel, &aceHelpPanel, &cardHelpPanel, &introPanelPage2, &introPanel})
        if (p->shown()) return p;
    return nullptr;
}

void GameManager::ShowDealDialog(const std::string& text) {
    if (dealDialogText) dealDialogText->text = text;
    ShowPanel(dealDialog, true);
}

void GameManager::ShowNote(const std::string& text) {
    if (noteText) noteText->text = text;
    if (notePanel) notePanel->SetActive(true);
    StartCoroutine(HideNoteLater(kNoteSeconds));
}

engine::Sequence GameManager::HideNoteLater(float seconds) {
    co_await WaitForSeconds(seconds);
    if (notePanel) notePanel->SetActive(false);
}

// A button's click: the click sound, then `from` closes and `to` (if any) opens.
void GameManager::SwitchPanel(const Panel& from, const Panel* to) {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    ShowPanel(from, false);
    if (to) ShowPanel(*to, true);
}

void GameManager::NextButtonHelpClicked() {
    SwitchPanel(introPanel, &introPanelPage2);
}

void GameManager::BeginClicked() {
    SwitchPanel(introPanelPage2, nullptr);
    ShowPanel(introPanel, false);
    // AddCard moves the phase on from Intro, so a second click cannot start another deal.
    if (phase == Phase::Intro) AddCard();
}

void GameManager::OKCardHelpClick() {
    bool holdsAce = std::find(usercards.begin(), usercards.end(), kAceOfSpades) != usercards.end();
    SwitchPanel(cardHelpPanel, holdsAce ? &aceHelpPanel : &dealButtonHelpPanel);
}

void GameManager::OKCardAceHelpClick() {
    SwitchPanel(aceHelpPanel, &dealButtonHelpPanel);
}
void GameManager::OKDealButtonHelpClicked() {
    SwitchPanel(dealButtonHelpPanel, nullptr);
}
void GameManager::OKDealDialogClick() {
    SwitchPanel(dealDialog, nullptr);
}
void GameManager::UserTurnOkClicked() {
    SwitchPanel(userTurnHelpPanel, nullptr);
}
void GameManager::HitHelpOkClicked() {
    SwitchPanel(hitHelpPanel, nullptr);
}
void GameManager::OpponentHitClicked() {
    SwitchPanel(opponentHitHelpPanel, nullptr);
}
void GameManager::CancelQuit() {
    SwitchPanel(quitDialog, nullptr);
}

void GameManager::showQuitDialog() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    ShowPanel(quitDialog, true);
}

void GameManager::GoBackToMenu() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    engine::Scene::Current().LoadScene("menu");
}

void GameManager::ReplayClicked() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    engine::Scene::Current().LoadScene("offline");
}

// ---- the deal ----

void GameManager::AddCard() {
    phase = Phase::Dealing;
    StartCoroutine(Dealing());
}

engine::Sequence GameManager::Dealing() {
    DealtHands hands = cardrules::Deal(TOTAL_CARDS, firstLaunch);
    usercards = hands.usercards;
    comcards = hands.comcards;
    engine::Log::Info("cards: dealt " + std::to_string(usercards.size()) + " to the player and " +
                      std::to_string(comcards.size()) + " to the computer");
    if (deck) deck->SetActive(true);
    AudioManager::Play(AudioManager::PLAY_ADD_CARD);
    size_t n = usercards.size();
    for (size_t i = 0; i < n; ++i) {
        int id = usercards[i];
        if (engine::GameObject* o = table.ObjectOf(id)) {
            o->SetActive(true);
            table.SetOrder(id, 400);
            if (auto* mover = o->GetComponent<CardMover>())
                mover->MoveTo(table.SlotOf(usercards, id, false), 1, 0, kDealFlight, true,
                              [this, id] { table.PutInColumn(usercards, id, 0); });
        }
        // The computer's row grows in step with the player's cards and reaches its full size on
        // the last one: with 13 cards against 12 it shows 0 after the first, 6 after the seventh
        // and 12 after the thirteenth. An empty player hand skips the loop, so `n` is not zero
        // here.
        int shown = static_cast<int>(comcards.size() * (i + 1) / n);
        table.ShowComputerCards(shown);
        if (computerCardsText)
            computerCardsText->text = cardtext::Format(cardtext::kCardsCount, std::to_string(shown));
        co_await WaitForSeconds(kDealInterval);
    }
    ShowComputerCards();
    // The last card may still be in the air when the loop ends; the deck, the sound and the final
    // layout wait for it to land.
    co_await WaitForSeconds(kDealFlight);
    if (deck) deck->SetActive(false);
    AudioManager::Stop(AudioManager::PLAY_ADD_CARD);
    table.LayOutHand(usercards, std::nullopt, 0);
    StartGame();
}

void GameManager::StartGame() {
    bool holdsAce = std::find(usercards.begin(), usercards.end(), kAceOfSpades) != usercards.end();
    if (firstLaunch) {
        ShowPanel(cardHelpPanel, true);
        turnOne = true;
    } else {
        ShowNote(cardtext::Get(cardtext::kNotAllDealt));
    }
    // Whoever holds the ace of spades leads. The player's ace is chosen through Select, since
    // SelectCard would refuse while the first game's help panel is open.
    if (holdsAce) {
        PlayerLeads(false);
        Select(kAceOfSpades);
    } else {
        StartCoroutine(ComputerLeads(kAceOfSpades));
    }
}

void GameManager::StartFromHands(Hand user, Hand computer, bool playerLeads) {
    // Pending deals, tricks and banners stop first, or they would resume after their wait and act
    // on the new hands.
    StopAllCoroutines();
    for (int id = 0; id < static_cast<int>(table.cards.size()); ++id) table.Retire(id);
    std::sort(user.begin(), user.end());
    std::sort(computer.begin(), computer.end());
    usercards = std::move(user);
    comcards = std::move(computer);
    thrownCard.reset();
    lastUserCard.reset();
    lastCompCard.reset();
    draggedCard.reset();
    hitAnimating = false;
    turnOne = false;
    if (notePanel) notePanel->SetActive(false);
    for (int id : usercards)
        if (Card* card = table.CardOf(id)) card->faceUp = true;
    Select(std::nullopt);
    table.LayOutHand(usercards, std::nullopt, 0);
    ShowComputerCards();
    if (playerLeads)
        PlayerLeads(false);
    else
        computerRandomMove();
}

// ---- the player's move ----

bool GameManager::CanAct() const {
    // The turn flag alone is not enough: an open panel also blocks input, so a help panel shown at
    // the start of a turn must be closed before the player can move.
    return playerTurn && !hitAnimating && !isGameOver && !PanelInFront() && phase == Phase::PlayerTurn;
}

// The player must follow the led suit when holding it; with none of that suit, or with no card
// led, the whole hand may be played.
std::vector<int> GameManager::PlayableCards() const {
    if (thrownCard && cardrules::HasSuit(usercards, SuitOfCard(*thrownCard)))
        return cardrules::CardsOfSuit(usercards, SuitOfCard(*thrownCard));
    return usercards;
}

void GameManager::Select(std::optional<int> id) {
    // The three fields change together, so an empty id clears the choice. The layout that follows
    // sets each card's selected mark as well, leaving one card selected at most.
    lastCard = id;
    userTouchedCard = id.has_value();
    canPushCard = id.has_value();
    // The chosen card slides out of its column, the previous one back in.
    table.LayOutHand(usercards, id, kSelectSlide);
}

// Returns true when the card is now the chosen one, which Update takes as leave to start a drag. A
// card that breaks the suit rule opens the dialog and leaves the earlier choice in place.
bool GameManager::SelectCard(int id) {
    if (!CanAct() || std::find(usercards.begin(), usercards.end(), id) == usercards.end()) return false;
    if (thrownCard) {
        Suit led = SuitOfCard(*thrownCard);
        if (cardrules::HasSuit(usercards, led)) {
            if (SuitOfCard(id) != led) {
                ShowDealDialog(cardtext::Get(cardtext::ChooseSuitColouredId(led)));
                return false;
            }
            // The first turn of a first game teaches with the ace (when the player has it).
            bool holdsAce = std::find(usercards.begin(), usercards.end(), CardIdOf(led, CardValue::ACE)) !=
                            usercards.end();
            if (turnOne && holdsAce && ValueOfCard(id) != CardValue::ACE) return false;
        }
    }
    Select(id);
    return true;
}

void GameManager::pushUserCard() {
    if (!CanAct()) return;
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (!lastCard) {
        bool mustFollow = thrownCard && cardrules::HasSuit(usercards, SuitOfCard(*thrownCard));
        ShowDealDialog(mustFollow ? cardtext::Get(cardtext::ChooseSuitPlainId(SuitOfCard(*thrownCard)))
                                  : cardtext::Get(cardtext::kChooseCardFirst));
        return;
    }
    PlayUserCard(*lastCard);
}

void GameManager::Update() {
    if (engine::Input::GetBackKeyDown()) {
        // Over: Back is the panel's home button, once the panel is up (all is paid by then).
        if (isGameOver) {
            if (gameOverPanel && gameOverPanel->activeSelf()) GoBackToMenu();
        } else if (quitDialog.shown()) {
            CancelQuit();
        } else {
            showQuitDialog();
        }
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // The turn can end or a dialog can open in the middle of a drag; the card then goes back to
    // its column unplayed.
    if (!CanAct()) {
        if (draggedCard) EndDrag(false);
        return;
    }
    Vector2 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0) && !engine::Input::pointerOverUI()) {
        std::optional<int> hit = table.CardAt(world, usercards);
        if (hit && SelectCard(*hit)) {
            draggedCard = hit;
            dragFrom_ = world;
            dragMoved_ = false;
        }
    }
    if (!draggedCard) return;
    Vector2 delta = world - dragFrom_;
    if (engine::Input::GetMouseButton(0)) {
        // A finger wobbles on a tap: only a real movement picks the card up.
        if (!dragMoved_ && delta.magnitude() > 0.08f) dragMoved_ = true;
        if (dragMoved_)
            if (engine::GameObject* o = table.ObjectOf(*draggedCard)) {
                if (auto* mover = o->GetComponent<CardMover>()) mover->Stop();
                table.SetOrder(*draggedCard, 400);
                // The finger's whole travel is added to the selected slot, not to the last
                // position, so the card keeps its distance from the finger. The mover is stopped
                // first, since a running slide would fight the drag.
                o->transform().SetPosition(table.SlotOf(usercards, *draggedCard, true) + Vector3(delta));
            }
    }
    // Just upward travel beyond `kDragToPlay` plays the card. A tap or a shorter drag leaves it
    // chosen, so pushUserCard can still play it.
    if (engine::Input::GetMouseButtonUp(0)) EndDrag(dragMoved_ && delta.y > kDragToPlay);
}

void GameManager::EndDrag(bool play) {
    // Call this with a card in `draggedCard`. The id is copied out before the reset because
    // PlayUserCard needs it.
    int id = *draggedCard;
    draggedCard.reset();
    if (play) {
        PlayUserCard(id);
        return;
    }
    table.LayOutHand(usercards, lastCard, kDragReturn);
}

void GameManager::PlayUserCard(int id) {
    if (thrownCard && cardrules::HasSuit(usercards, SuitOfCard(*thrownCard)) &&
        SuitOfCard(id) != SuitOfCard(*thrownCard))
        return;  // the selection no longer fits the trick
    // Remove fails when the card has left the hand, so a repeated call cannot play it twice.
    if (!cardrules::Remove(usercards, id)) return;
    if (Card* card = table.CardOf(id)) card->selected = card->dimmed = false;
    lastUserCard = id;
    // Input closes here, before the flight, so no second card can be played while this one is in
    // the air. `thrownCard` stays as it was: ResolveUserCard sets it for a lead once the flight is
    // over.
    playerTurn = false;
    userTurn = false;
    turnOne = false;
    draggedCard.reset();
    Select(std::nullopt);
    phase = Phase::CardFlying;
    table.MarkPlayable(usercards, std::nullopt, false);
    table.LayOutHand(usercards, std::nullopt, kSelectSlide);
    AudioManager::Play(AudioManager::PLAY_PLACE_CARD);
    FlyToCentre(id, false, CARD_DRAG_DURATION);
    StartCoroutine(ResolveUserCard(id));
}

void GameManager::FlyToCentre(int id, bool fromComputer, float duration) {
    engine::GameObject* o = table.ObjectOf(id);
    if (!o) return;
    if (fromComputer) {
        if (Card* card = table.CardOf(id)) card->faceUp = false;
        o->transform().SetPosition(table.ComputerCardOrigin());
        o->transform().SetLocalScale(
            {CardTableView::kComputerCardScale, CardTableView::kComputerCardScale, 1});
        o->transform().SetEulerZ(0);
        o->SetActive(true);
    }
    // The answer lies over the lead.
    table.SetOrder(id, thrownCard ? 320 : 310);
    if (auto* mover = o->GetComponent<CardMover>())
        mover->MoveTo(
            fromComputer ? CardTableView::kComputerCentre : CardTableView::kUserCentre,
            CardTableView::kTrickScale,
            fromComputer ? CardTableView::kComputerCentreDegrees : CardTableView::kUserCentreDegrees,
            duration, fromComputer);
}

void GameManager::SlideAway(int id) {
    engine::GameObject* o = table.ObjectOf(id);
    if (!o) return;
    if (auto* mover = o->GetComponent<CardMover>())
        mover->MoveTo(CardTableView::kDiscardPosition, CardTableView::kTrickScale, 30, 0.45f, false,
                      [this, id] { table.Retire(id); });
}

void GameManager::ShowComputerCards() {
    table.ShowComputerCards(static_cast<int>(comcards.size()));
    if (computerCardsText)
        computerCardsText->text = cardtext::Format(cardtext::kCardsCount, std::to_string(comcards.size()));
}

void GameManager::RefreshPlayable() {
    std::optional<Suit> only;
    // Dimming applies just when the player holds the led suit; without it any card is a legal hit
    // and nothing is dimmed.
    if (thrownCard && cardrules::HasSuit(usercards, SuitOfCard(*thrownCard))) only = SuitOfCard(*thrownCard);
    table.MarkPlayable(usercards, only, playerTurn);
}

void GameManager::PlayerLeads(bool afterWinningTrick) {
    // The trick is emptied before RefreshPlayable, which would otherwise dim cards by the old led
    // suit.
    thrownCard.reset();
    lastUserCard.reset();
    lastCompCard.reset();
    userTurn = false;
    playerTurn = true;
    phase = Phase::PlayerTurn;
    RefreshPlayable();
    AudioManager::Play(AudioManager::PLAY_PLAYER_TURN);
    if (afterWinningTrick && !userTurnHelpShown) {
        userTurnHelpShown = true;
        MarkHelpShown("user_turn");
        ShowPanel(userTurnHelpPanel, true);
    }
}

// ---- resolution ----

engine::Sequence GameManager::ResolveUserCard(int id) {
    // An empty `lastCompCard` means the computer has not played to this trick yet. It is read here
    // because the computer's answer below fills it in.
    bool playerLed = !lastCompCard;
    co_await WaitForSeconds(CARD_DRAG_DURATION);
    phase = Phase::Resolving;
    if (playerLed) {
        // The computer follows when it can, and hits otherwise.
        thrownCard = id;
        std::optional<int> answer = cardrules::FollowCard(comcards, SuitOfCard(id));
        if (!answer) {
            co_await ComputerHitsPlayer(id);
            co_return;
        }
        cardrules::Remove(comcards, *answer);
        lastCompCard = *answer;
        FlyToCentre(*answer, true, kComputerPlayFlight);
        ShowComputerCards();
        AudioManager::Play(AudioManager::PLAY_PLACE_CARD);
        co_await WaitForSeconds(kComputerPlayFlight);
        // The trick is judged once the answer has landed; Beats gets the player's card first, so
        // its result says whether the player leads next.
        co_await FinishTrick(cardrules::Beats(id, *answer), true);
        co_return;
    }
    // The computer led, so a card of another suit means the player could not follow, and both
    // cards go to the computer.
    if (SuitOfCard(id) == SuitOfCard(*lastCompCard))
        co_await FinishTrick(cardrules::Beats(id, *lastCompCard), false);
    else
        co_await PlayerHitsComputer(id);
}

bool GameManager::TestGameEnd() {
    if (isGameOver) return true;
    // The game goes on while both hands hold cards. When the last trick empties both, `usercards`
    // decides and the player wins. Further calls return true from the first line and keep that
    // result.
    if (!usercards.empty() && !comcards.empty()) return false;
    isGameOver = true;
    playerWon = usercards.empty();
    playerTurn = false;
    phase = Phase::GameOver;
    engine::Log::Info(std::string("cards: game over, ") + (playerWon ? "the player" : "the computer") +
                      " wins");
    return true;
}

engine::Sequence GameManager::FinishTrick(bool playerHigher, bool playerLed) {
    // Copied because the members are cleared before the end; both must be set, which holds once
    // each side has played.
    int user = *lastUserCard, comp = *lastCompCard;
    thrownCard.reset();
    // Tested before the cards slide off, so the deciding trick stays in the centre.
    if (TestGameEnd()) {
        StartCoroutine(ShowGameOver());
        co_return;
    }
    co_await WaitForSeconds(kTrickClear);
    SlideAway(user);
    SlideAway(comp);
    lastUserCard.reset();
    lastCompCard.reset();
    if (playerHigher) {
        // The trick has already lain for `kTrickClear`, so that part is taken off and the
        // constants measure the whole pause from the trick's end.
        co_await WaitForSeconds((playerLed ? kPlayerLeadsAfterOwnLead : kNextLead) - kTrickClear);
        PlayerLeads(true);
    } else {
        co_await WaitForSeconds(kNextLead - kTrickClear);
        co_await ComputerLeads(std::nullopt);
    }
}

engine::Sequence GameManager::ComputerHitsPlayer(int played) {
    phase = Phase::HitAnimation;
    hitAnimating = true;
    AudioManager::Play(AudioManager::PLAY_HIT_CARD);
    // A player with 5 cards led one and takes back two, ending with 6, while the computer goes
    // from, say, 3 to 2. HitCard may also note that the player now holds the sent suit.
    int sent = cardrules::HitCard(comcards, userSuitAvailablity);
    cardrules::Remove(comcards, sent);
    cardrules::Insert(usercards, played);
    cardrules::Insert(usercards, sent);
    thrownCard.reset();
    lastUserCard.reset();
    engine::Log::Info("cards: the computer hits with the " + CardName(sent));
    // The sent card leaves the computer's row face down and turns over on its way.
    if (engine::GameObject* o = table.ObjectOf(sent)) {
        if (Card* card = table.CardOf(sent)) card->faceUp = false;
        o->transform().SetPosition(table.ComputerCardOrigin());
        o->transform().SetLocalScale(
            {CardTableView::kComputerCardScale, CardTableView::kComputerCardScale, 1});
        o->SetActive(true);
    }
    ShowComputerCards();
    table.LayOutHand(usercards, std::nullopt, kHitFlight);
    // LayOutHand has just sent these two to their slots as ordinary cards; this second order lifts
    // them over the columns and lets the sent one turn face up.
    for (int id : {played, sent}) {
        table.SetOrder(id, 400);
        if (engine::GameObject* o = table.ObjectOf(id))
            if (auto* mover = o->GetComponent<CardMover>())
                mover->MoveTo(table.SlotOf(usercards, id, false), 1, 0, kHitFlight, id == sent);
    }
    // The result is fixed now, since the sent card may have been the computer's last, but the end
    // is shown after the flight. The player holds at least two cards here, so this can end just in
    // the computer's win.
    bool over = TestGameEnd();
    co_await WaitForSeconds(kHitFlight);
    // Brings the two cards down from draw order 400 to their place in the column.
    table.LayOutHand(usercards, std::nullopt, 0);
    hitAnimating = false;
    if (over) {
        StartCoroutine(ShowGameOver());
        co_return;
    }
    if (!hitHelpShown) {
        hitHelpShown = true;
        MarkHelpShown("hit_help");
        ShowPanel(hitHelpPanel, true);
    }
    co_await WaitForSeconds(kLeadAfterHit);
    PlayerLeads(false);
}

engine::Sequence GameManager::PlayerHitsComputer(int played) {
    phase = Phase::HitAnimation;
    hitAnimating = true;
    AudioManager::Play(AudioManager::PLAY_HIT_CARD);
    int led = *lastCompCard;
    // The computer takes back its own lead and the player's card: leading from 4 cards leaves 3,
    // and the hit makes it 5.
    cardrules::Insert(comcards, led);
    cardrules::Insert(comcards, played);
    // The player could not follow, so LeadCard counts this suit as 0 until HitCard sends the
    // player a card of it.
    userSuitAvailablity[SuitOfCard(led)] = false;
    thrownCard.reset();
    lastUserCard.reset();
    lastCompCard.reset();
    engine::Log::Info("cards: the player hits with the " + CardName(played));
    for (int id : {led, played}) {
        table.SetOrder(id, 400);
        if (engine::GameObject* o = table.ObjectOf(id))
            if (auto* mover = o->GetComponent<CardMover>())
                mover->MoveTo(table.ComputerRowCentre(), CardTableView::kComputerCardScale, 0,
                              CARD_HIT_DRAG_DURATION);
    }
    bool over = TestGameEnd();
    // The row keeps its old size while the cards fly; after this wait they are retired and it
    // grows by two.
    co_await WaitForSeconds(kHitCardsGone);
    table.Retire(led);
    table.Retire(played);
    ShowComputerCards();
    hitAnimating = false;
    co_await WaitForSeconds(kLeadAfterOwnHit - kHitCardsGone);
    if (over) {
        StartCoroutine(ShowGameOver());
        co_return;
    }
    co_await ComputerLeads(std::nullopt);
}

void GameManager::computerRandomMove() {
    StartCoroutine(ComputerLeads(std::nullopt));
}

engine::Sequence GameManager::ComputerLeads(std::optional<int> card) {
    if (isGameOver || comcards.empty()) co_return;
    phase = Phase::ComputerLead;
    int id = card ? *card : cardrules::LeadCard(comcards, userSuitAvailablity);
    cardrules::Remove(comcards, id);
    lastUserCard.reset();
    lastCompCard = id;
    FlyToCentre(id, true, kComputerPlayFlight);
    // Set after FlyToCentre, which takes an empty `thrownCard` as the sign of a lead and draws the
    // card at 310 rather than 320.
    thrownCard = id;
    ShowComputerCards();
    AudioManager::Play(AudioManager::PLAY_PLACE_CARD);
    co_await WaitForSeconds(kComputerPlayFlight);
    // The player may answer once the card has landed. If this lead was the computer's last card
    // the game still runs, as a hit can hand it cards again.
    userTurn = true;
    playerTurn = true;
    phase = Phase::PlayerTurn;
    RefreshPlayable();
    AudioManager::Play(AudioManager::PLAY_PLAYER_TURN);
    // A player without the led suit is about to hit, whatever card is played, so the help for it
    // comes up the first time.
    if (!cardrules::HasSuit(usercards, SuitOfCard(id)) && !OpponentHitHelpShown) {
        OpponentHitHelpShown = true;
        MarkHelpShown("opponent_hit_help");
        ShowPanel(opponentHitHelpPanel, true);
    }
}

// ---- the end ----

engine::Sequence GameManager::ShowGameOver() {
    phase = Phase::GameOver;
    playerTurn = false;
    // The quit dialog is not in this list, so a player about to leave can still answer it.
    for (const Panel* p : {&dealDialog, &opponentHitHelpPanel, &hitHelpPanel, &userTurnHelpPanel,
                           &dealButtonHelpPanel, &aceHelpPanel, &cardHelpPanel})
        ShowPanel(*p, false);
    table.MarkPlayable(usercards, std::nullopt, false);
    // Paid the moment the game ends, before the banner's pause, so leaving or a killed game
    // during it loses nothing; the panel then shows what was paid.
    if (playerWon) {
        coinsAwarded = LevelManager::OFFLINE_WIN_COINS;
        ChangeBalance(keys::coins, coinsAwarded, kCoinsFallback);
    }
    experienceAwarded = PayExperience();
    // The backend's copy must hold them, or the next profile refresh would take them back.
    FacebookLogin::PushProfile();
    if (playerWon) {
        if (winPanel) winPanel->SetActive(true);
        auto& burst = engine::GameObject::Create("WinParticles");
        burst.transform().SetPosition({0, 1.2f, 0});
        auto& ps = burst.AddComponent<engine::ParticleSystem>();
        ps.look = engine::ParticleSystem::Look::Star;
        ps.startColor = engine::Color::Rgb(255, 226, 120);
        ps.endColor = engine::Color::Rgb(255, 250, 210, 0);
        ps.startSize = {0.12f, 0.3f};
        ps.startSpeed = {1.5f, 4.5f};
        ps.startLifetime = {0.9f, 1.6f};
        ps.gravity = 3;
        ps.drag = 0.8f;
        ps.bursts = {{0, 70}, {0.5f, 50}};
        // The burst is an object apart from the win panel, so hiding the panel does not cut it
        // short, and it removes itself when its stars are gone.
        ps.destroyWhenDone = true;
        ps.SetSortingOrder(engine::ui::Canvas::kUiSortingOrder + 50);
        AudioManager::Play(AudioManager::PLAY_WIN);
        AudioManager::Play(AudioManager::GAME_OVER);
        co_await WaitForSeconds(kGameOverAfterWin);
        if (winPanel) winPanel->SetActive(false);
    } else {
        AudioManager::Play(AudioManager::PLAY_LOSE);
    }
    std::string name = PlayerPrefs::GetString("name");
    if (playerNameText) playerNameText->text = name.empty() ? cardtext::Get(cardtext::kGuest) : name;
    if (gameOverTitle) gameOverTitle->text = cardtext::Get(playerWon ? cardtext::kWon : cardtext::kLost);
    if (coinsText) coinsText->text = cardtext::Format(cardtext::kCoinsAmount, std::to_string(coinsAwarded));
    if (xpText) xpText->text = cardtext::Format(cardtext::kXpAmount, std::to_string(experienceAwarded));
    if (trophy) trophy->SetActive(playerWon);
    // The buttons take no clicks for the first moment of the panel, so a tap meant for the table
    // does not leave or restart the game.
    for (engine::ui::Button* b : {homeButton, replayButton})
        if (b) b->interactable = false;
    if (gameOverPanel) gameOverPanel->SetActive(true);
    co_await WaitForSeconds(kGameOverButtonsAfter);
    for (engine::ui::Button* b : {homeButton, replayButton})
        if (b) b->interactable = true;
}

}  // namespace game
