/*
 * Fills a scene with the card table's objects and hands GameManager plain pointers to them. The
 * camera and the felt come first, then the GameManager, because the deck, the cards and the
 * face-down backs are registered on it as they are made. Deck, cards and backs start inactive, so
 * they stay out of sight until something activates them. The HUD is built after that, against the
 * filled manager.
 */
#include "game/scenes/CardGameScene.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "game/cardgame/Card.h"
#include "game/cardgame/CardAutoplay.h"
#include "game/cardgame/CardMover.h"
#include "game/cardgame/GameManager.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/CardLook.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LaunchOptions.h"

namespace game {

using engine::GameObject;
using engine::Scene;

namespace {
// Keeps the table's width on screen: on a phone taller than 9:16 the camera shows more height
// instead of cutting off the outer card columns. One world unit stays 192 canvas units, so the
// panels placed from the centre line up with the cards on every shape.
class KeepTableWidth : public engine::Component {
  public:
    float minWidth = 5.625f;
    float minSize = 5.0f;
    void Update() override {
        if (auto* cam = GetComponent<engine::Camera>()) {
            float aspect = cam->aspect();
            // The width shown is 2 * size * aspect, so this solves for the size that keeps
            // minWidth: 9:16 gives 5.625 / 1.125 = 5, 9:20 gives 6.25, and wider screens stay at
            // 5. A zero aspect must not reach the division.
            cam->orthographicSize = aspect > 0 ? std::max(minSize, minWidth / (2 * aspect)) : minSize;
        }
    }
};
}  // namespace

void BuildCardGameScene(Scene& scene) {
    EnsureServices(scene);
    GameObject& camObject = scene.CreateObject("Main Camera");
    camObject.tag = "MainCamera";
    camObject.AddComponent<engine::Camera>().backgroundColor = look::kBackground;
    // Run once by hand so the size is set before the first frame; it looks up the Camera, which
    // therefore has to be added first.
    camObject.AddComponent<KeepTableWidth>().Update();

    GameObject& felt = scene.CreateObject("Table");
    auto& feltSprite = felt.AddComponent<engine::SpriteRenderer>();
    feltSprite.sprite = look::TableFelt();
    feltSprite.SetSortingOrder(-10);

    GameObject& controller = scene.CreateObject("GameManager");
    auto& gm = controller.AddComponent<GameManager>();

    GameObject& deck = scene.CreateObject("Deck");
    deck.transform().SetPosition(CardTableView::kDeckPosition);
    auto& deckSprite = deck.AddComponent<engine::SpriteRenderer>();
    deckSprite.sprite = look::Deck();
    deckSprite.SetSortingOrder(390);
    deck.SetActive(false);
    gm.deck = &deck;

    for (int id = 0; id < kDeckSize; ++id) {
        GameObject& o = scene.CreateObject("Card " + std::to_string(id));
        auto& card = o.AddComponent<Card>();
        card.SetId(id);
        card.faceUp = false;
        // The sprite keeps this card's address and reads its flags at each draw, so the component
        // has to outlive it.
        o.AddComponent<engine::SpriteRenderer>().sprite = look::CardSprite(card);
        o.AddComponent<CardMover>();
        o.transform().SetPosition(CardTableView::kDeckPosition);
        o.SetActive(false);
        // Pushed in id order, so table.cards[id] is the card with that id.
        gm.table.cards.push_back(&o);
    }
    for (int i = 0; i < kDeckSize; ++i) {
        GameObject& o = scene.CreateObject("DefaultCard " + std::to_string(i));
        o.AddComponent<engine::SpriteRenderer>().sprite = look::CardBack();
        o.SetActive(false);
        gm.table.defaultCards.push_back(&o);
    }

    BuildCardGameHud(scene, gm);
    if (LaunchOptions::Current().autoplay) controller.AddComponent<CardAutoplay>();
}

}  // namespace game
