#pragma once
// Where the card game's cards lie on the table and how they get there: the player's hand in four
// suit columns (spades, hearts, clubs, diamonds) at the bottom, each card a little above the one
// before and the lowest card of a column in front; the computer's hand as a row of face-down
// cards at the top; the two cards of a trick in the centre. World units, the camera showing ten
// units of height.
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/cardgame/Card.h"
#include "game/cardgame/CardRules.h"

namespace game {

class CardTableView {
  public:
    // Layout, world units.
    // The gap between columns is as wide as a selected card's slide, so it never covers the next column.
    static constexpr engine::Vector2 kCardSize{1.05f, 1.47f};
    static constexpr float kColumnSpacing = 1.3f;
    static constexpr float kColumnBaseY = -4.05f;  // centre of the front card of each column
    static constexpr float kComputerRowY = 3.5f;
    static constexpr float kComputerRowWidth = 4.4f;
    static constexpr float kComputerCardScale = 0.62f;
    static constexpr float kTrickScale = 0.8f;
    static constexpr engine::Vector3 kUserCentre{0.5f, 1.45f, 0};
    static constexpr engine::Vector3 kComputerCentre{-0.5f, 1.8f, 0};
    static constexpr float kUserCentreDegrees = -5;
    static constexpr float kComputerCentreDegrees = 7;
    static constexpr engine::Vector3 kDeckPosition{0, 1.6f, 0};
    static constexpr engine::Vector3 kDiscardPosition{-4.2f, 1.6f, 0};

    // Scene objects: the deck by card id, and the computer's face-down cards.
    std::vector<engine::GameObject*> cards;
    std::vector<engine::GameObject*> defaultCards;
    // Column lift of a selected card and the gap between cards of a column.
    float offsetMovement = 0.25f;
    float cardVerticalOffset = 0.35f;

    Card* CardOf(int id) const;
    engine::GameObject* ObjectOf(int id) const;

    // The slot of `id` in the player's columns (with the sideways shift when selected).
    engine::Vector3 SlotOf(const Hand& usercards, int id, bool selected) const;
    // Moves every card of the hand to its slot over `duration` seconds and orders the drawing.
    void LayOutHand(const Hand& usercards, std::optional<int> selected, float duration);
    // Places the card at its slot at once, face up and visible (the deal's first frame).
    void PutInColumn(const Hand& usercards, int id, float duration);
    // The card of the hand drawn topmost under a world point.
    std::optional<int> CardAt(engine::Vector2 world, const Hand& usercards) const;

    // Shows the last `count` face-down cards, spread evenly across the row.
    void ShowComputerCards(int count);
    int computerCardsShown() const { return shown_; }
    // Where a card leaving the computer's hand starts (its rightmost face-down card).
    engine::Vector3 ComputerCardOrigin() const;
    // Where a card entering the computer's hand goes.
    engine::Vector3 ComputerRowCentre() const { return {0, kComputerRowY, 0}; }

    // Dims every card of the hand that may not be played now (none dimmed when `onlySuit` is empty).
    void MarkPlayable(const Hand& usercards, std::optional<Suit> onlySuit, bool playerMayAct);
    void SetSelected(const Hand& usercards, std::optional<int> selected);
    // Draw order: flying cards above the table, the trick's second card over the first.
    void SetOrder(int id, int order);

    // Hides a card (it left the table) and resets it face down at the deck.
    void Retire(int id);

  private:
    int shown_ = 0;
};

}  // namespace game
