#pragma once
// A scripted player for --autoplay: it presses every help and message button and plays each turn
// through the scripted finger, the path a player's touch takes: a tap on a card then DEAL, or every
// other time a drag of the card upwards. It follows suit when it can (the highest card when that
// wins the trick, else the lowest) and leads a random card. When the game is over it prints
// "match over: winner <player|computer> <player's cards>-<computer's cards>" and quits.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {
class Button;
}

namespace game {

class GameManager;

class CardAutoplay : public engine::Component {
  public:
    bool quitWhenOver = true;
    bool printResult = true;
    int cardsPlayed = 0;
    int dragsUsed = 0;

    void Update() override;

    // The card it would play now.
    static int Choose(const GameManager& gm);
    // Where a finger presses a UI button (screen pixels).
    static engine::Vector2 ScreenCentre(const engine::ui::Button& button);

  private:
    void Press(engine::Vector2 screen);
    int cooldown_ = 20;
    bool reported_ = false;
    bool pendingDeal_ = false;
};

}  // namespace game
