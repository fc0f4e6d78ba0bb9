/*
 * Turns hands of card ids into positions, draw orders and highlights on the table's scene objects.
 * A card's slot and draw order both come from its suit and its place among the same-suit cards
 * before it, so the hand passed in must be sorted. CardAt reads positions and orders back from the
 * objects to find the card under a point. The class keeps no copy of either hand, just the number
 * of face-down cards last shown, which ComputerCardOrigin uses.
 */
#include "game/cardgame/CardTableView.h"

#include <algorithm>
#include <cmath>

#include "engine/SpriteRenderer.h"
#include "game/cardgame/CardMover.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Draw orders: columns 100..130 (front card highest), the computer's row 40.., trick and flights above.
constexpr int kColumnOrder = 100;
constexpr int kRowOrder = 40;

// Counts the cards of the same suit ahead of `id`, so the front card of a column gets 0 and the
// third gets 2. An id the hand lacks gets the suit's full count, one place past the column's end.
int IndexInColumn(const Hand& hand, int id) {
    int index = 0;
    for (int c : hand) {
        if (c == id) return index;
        if (SuitOfCard(c) == SuitOfCard(id)) ++index;
    }
    return index;
}
}  // namespace

Card* CardTableView::CardOf(int id) const {
    engine::GameObject* o = ObjectOf(id);
    return o ? o->GetComponent<Card>() : nullptr;
}

engine::GameObject* CardTableView::ObjectOf(int id) const {
    return id >= 0 && id < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(id)] : nullptr;
}

Vector3 CardTableView::SlotOf(const Hand& usercards, int id, bool selected) const {
    // Suits 0 to 3 become columns -1.5 to 1.5, centred on x = 0: with 1.3 spacing the first lies
    // at -1.95 and the last at 1.95.
    float column = static_cast<float>(SuitOfCard(id)) - 1.5f;
    float x = column * kColumnSpacing + (selected ? offsetMovement : 0.0f);
    float y = kColumnBaseY + static_cast<float>(IndexInColumn(usercards, id)) * cardVerticalOffset;
    return {x, y, 0};
}

void CardTableView::SetOrder(int id, int order) {
    if (engine::GameObject* o = ObjectOf(id))
        if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(order);
}

void CardTableView::LayOutHand(const Hand& usercards, std::optional<int> selected, float duration) {
    for (int id : usercards) {
        engine::GameObject* o = ObjectOf(id);
        if (!o) continue;
        o->SetActive(true);
        SetOrder(id, kColumnOrder + 2 * (kCardsPerSuit - IndexInColumn(usercards, id)));
        if (auto* mover = o->GetComponent<CardMover>())
            mover->MoveTo(SlotOf(usercards, id, selected == id), 1, 0, duration);
    }
    SetSelected(usercards, selected);
}

void CardTableView::PutInColumn(const Hand& usercards, int id, float duration) {
    engine::GameObject* o = ObjectOf(id);
    if (!o) return;
    o->SetActive(true);
    if (Card* card = CardOf(id)) card->faceUp = true;
    SetOrder(id, kColumnOrder + 2 * (kCardsPerSuit - IndexInColumn(usercards, id)));
    if (auto* mover = o->GetComponent<CardMover>())
        mover->MoveTo(SlotOf(usercards, id, false), 1, 0, duration);
}

std::optional<int> CardTableView::CardAt(Vector2 world, const Hand& usercards) const {
    auto contains = [&](int id) {
        engine::GameObject* o = ObjectOf(id);
        if (!o || !o->activeInHierarchy()) return false;
        // The test uses where the card is now, not its slot, so a sliding card is hit where it is
        // seen. At scale 1 a point may be up to 0.525 sideways and 0.735 up or down from the
        // centre.
        Vector2 c = o->transform().position();
        float s = o->transform().localScale().y;
        return std::fabs(world.x - c.x) <= kCardSize.x * s / 2 &&
               std::fabs(world.y - c.y) <= kCardSize.y * s / 2;
    };
    // The card drawn on top wins: the highest order, then the later one drawn (the higher id).
    std::optional<int> best;
    int bestOrder = 0;
    for (int id : usercards) {
        if (!contains(id)) continue;
        auto* sr = ObjectOf(id)->GetComponent<engine::SpriteRenderer>();
        int order = sr ? sr->sortingOrder() : 0;
        if (!best || order >= bestOrder) {
            best = id;
            bestOrder = order;
        }
    }
    return best;
}

void CardTableView::ShowComputerCards(int count) {
    int total = static_cast<int>(defaultCards.size());
    count = std::clamp(count, 0, total);
    shown_ = count;
    // The gap is 0.42 until the row would outgrow its width: 5 cards start at -0.84, while 23
    // cards get 4.4 / 22 = 0.2 and start at -2.2. With one card or none the division is skipped.
    float spacing = count > 1 ? std::min(0.42f, kComputerRowWidth / static_cast<float>(count - 1)) : 0.0f;
    float left = -spacing * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < total; ++i) {
        engine::GameObject* o = defaultCards[static_cast<size_t>(i)];
        // Hidden objects come first: with 26 objects and a count of 5, number 21 becomes j = 0.
        // The last object is thus the rightmost one whenever a card shows, as ComputerCardOrigin
        // expects.
        int j = i - (total - count);
        o->SetActive(j >= 0);
        if (j < 0) continue;
        o->transform().SetPosition({left + spacing * static_cast<float>(j), kComputerRowY, 0});
        o->transform().SetLocalScale({kComputerCardScale, kComputerCardScale, 1});
        if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(kRowOrder + j);
    }
}

Vector3 CardTableView::ComputerCardOrigin() const {
    if (shown_ > 0 && !defaultCards.empty()) return defaultCards.back()->transform().position();
    return ComputerRowCentre();
}

void CardTableView::MarkPlayable(const Hand& usercards, std::optional<Suit> onlySuit, bool playerMayAct) {
    for (int id : usercards)
        if (Card* card = CardOf(id)) card->dimmed = playerMayAct && onlySuit && card->suit != *onlySuit;
}

void CardTableView::SetSelected(const Hand& usercards, std::optional<int> selected) {
    for (int id : usercards)
        if (Card* card = CardOf(id)) card->selected = selected == id;
}

void CardTableView::Retire(int id) {
    engine::GameObject* o = ObjectOf(id);
    if (!o) return;
    // The flight stops first, so it cannot pull the card away from the deck position set below.
    if (auto* mover = o->GetComponent<CardMover>()) mover->Stop();
    if (Card* card = CardOf(id)) {
        card->faceUp = false;
        card->dimmed = card->selected = false;
    }
    o->transform().SetPosition(kDeckPosition);
    o->transform().SetLocalScale({1, 1, 1});
    o->transform().SetEulerZ(0);
    o->SetActive(false);
}

}  // namespace game
