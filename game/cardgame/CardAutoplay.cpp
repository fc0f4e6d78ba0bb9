/*
 * Plays the card game unaided by driving the engine's scripted finger. Update checks the situation
 * in a fixed order: finger busy, pause running, game over, panel in front, not able to act, deal
 * pending, and last a new card from Choose. It makes at most one press or drag per call.
 * `cooldown_` counts the updates to sit out between actions, and `pendingDeal_` carries a tapped
 * card over to the later update that presses the deal button.
 */
#include "game/cardgame/CardAutoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cardgame/GameManager.h"
#include "game/startup/LaunchOptions.h"

namespace game {

using engine::Vector2;

engine::Vector2 CardAutoplay::ScreenCentre(const engine::ui::Button& button) {
    auto* rt = button.GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return {};
    // The canvas rectangle is in canvas units; the scale factor turns it into pixels, so a centre
    // of (100, 50) at factor 2 becomes (200, 100).
    return rt->canvasRect().center() * canvas->scaleFactor();
}

int CardAutoplay::Choose(const GameManager& gm) {
    // Must not be empty, since both paths below pick an element from it.
    std::vector<int> playable = gm.PlayableCards();
    if (gm.thrownCard && cardrules::HasSuit(gm.usercards, SuitOfCard(*gm.thrownCard))) {
        // Sorted highest first: win with the top card when it beats the lead, else throw the lowest.
        int top = playable.front();
        // With the king of hearts (14) led, playable cards 13 and 20 give 13, the ace; 16 and 20
        // give 20, as the jack cannot win.
        return cardrules::Beats(top, *gm.thrownCard) ? top : playable.back();
    }
    return playable[static_cast<size_t>(engine::Random::Between(0, static_cast<int>(playable.size()) - 1))];
}

void CardAutoplay::Press(Vector2 screen) {
    engine::PointerScript& finger = engine::Engine::Instance()->pointerScript();
    finger.Down(screen);
    finger.Wait(2);
    finger.Up();
}

void CardAutoplay::Update() {
    GameManager* gm = GameManager::Instance;
    engine::Engine* eng = engine::Engine::Instance();
    if (!gm || !eng) return;
    engine::PointerScript& finger = eng->pointerScript();
    // Nothing new starts while the finger is still working, so the steps of two gestures do not
    // mix.
    if (finger.active()) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (gm->isGameOver) {
        // The result is final once the panel's buttons are live.
        if (reported_ || !gm->homeButton || !gm->homeButton->interactable || !gm->gameOverPanel ||
            !gm->gameOverPanel->activeSelf())
            return;
        // Keeps the result from being printed, and Quit from being called, on every later update.
        reported_ = true;
        if (printResult) {
            std::printf("match over: winner %s %zu-%zu\n", gm->playerWon ? "player" : "computer",
                        gm->usercards.size(), gm->comcards.size());
            std::fflush(stdout);
        }
        LaunchOptions::Current().autoplayFinished = true;
        if (quitWhenOver) eng->Quit();
        return;
    }
    if (const GameManager::Panel* panel = gm->PanelInFront()) {
        if (panel->button && panel->button->interactable) Press(ScreenCentre(*panel->button));
        // Set even when the button was not ready, so the panel is tried again after the pause.
        cooldown_ = 12;
        return;
    }
    if (!gm->CanAct()) {
        // A deal left over from a turn that has ended must not be pressed in the next one.
        pendingDeal_ = false;
        return;
    }
    if (pendingDeal_) {
        pendingDeal_ = false;
        if (gm->dealButton) Press(ScreenCentre(*gm->dealButton));
        cooldown_ = 10;
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    int card = Choose(*gm);
    engine::GameObject* o = gm->table.ObjectOf(card);
    if (!o) return;
    // Touch the card's visible strip (the top of the card), where a player's finger lands.
    Vector2 at = Vector2(gm->table.SlotOf(gm->usercards, card, gm->lastCard == card)) +
                 Vector2{0, CardTableView::kCardSize.y / 2 - gm->CARD_VERTICAL_OFFSET / 2};
    Vector2 screen = cam->WorldToScreenPoint(at);
    ++cardsPlayed;
    // The count was just raised, so the first card is tapped, the second dragged, and so on.
    if (cardsPlayed % 2 == 0) {
        // Drag it up past the play distance and let go.
        ++dragsUsed;
        finger.Down(screen);
        // Eight steps of 0.15 world units, ending 1.2 above the starting point.
        for (int i = 1; i <= 8; ++i) finger.Move(cam->WorldToScreenPoint(at + Vector2{0, 1.2f * i / 8}));
        finger.Wait(2);
        finger.Up();
    } else {
        Press(screen);
        // A tap needs the deal button to finish the play; a drag does not.
        pendingDeal_ = true;
    }
    cooldown_ = 8;
}

}  // namespace game
