#pragma once
// The striker shop of the menu: each striker can be bought once, for coins or gems, and any owned
// one equipped. The equipped index is stored under "striker"; the owned ones under "strikers" as
// indices joined with ":" in the order bought. The confirm step checks the balance again, so a
// balance spent elsewhere meanwhile shows the not-enough panel instead of going negative.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/StrikerCatalogue.h"

namespace game {

enum class StrikerState { BUY = 0, EQIP = 1, EQIPPED = 2 };

class StoreManager : public engine::Component {
  public:
    struct Striker {
        engine::ui::Text* text = nullptr;          // price label
        engine::GameObject* selector = nullptr;    // marker on the equipped entry
        engine::ui::Image* buttonImage = nullptr;  // the entry's button
        engine::ui::Image* coinImage = nullptr;    // currency icon beside the price
        engine::ui::Text* stateText = nullptr;     // "USE" / "IN USE" on the button
        StrikerState state = StrikerState::BUY;
        int price = 0;
        StrikerBuyMode buyMode = StrikerBuyMode::COIN;
    };

    engine::GameObject* storePanel = nullptr;
    engine::GameObject* noCoinsPanel = nullptr;
    engine::ui::Text* coinsMessage = nullptr;
    engine::GameObject* buyConfirmDialog = nullptr;
    engine::ui::Text* buyMessage = nullptr;
    engine::ui::Image* buyPreview = nullptr;  // the striker being bought, on the confirm dialog
    engine::ui::Text* coinsText = nullptr;
    engine::ui::Text* gemText = nullptr;
    engine::Sprite buySprite, useSprite, inUseSprite;
    engine::ui::Animator* anim = nullptr;
    static inline StoreManager* instance = nullptr;
    std::vector<Striker> strikers;
    Striker* clickedStriker = nullptr;
    int strikerIndex = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    void ShowStrore();
    void CloseStore();
    void BoughtStriker(int index);
    void BuyStriker();
    void CanceBuyStriker();
    void OnStrikerPurchased(int index);
    void EquipStriker(int index);
    void CloseBuyCoins();
    void Clear();
    void SetPurchasePrice(int, int) {}
    void UpdateButtonStates();
    void UpdateButtonText();

    // The owned list as stored: pieces in order, first occurrences only (unreadable pieces skipped).
    static std::vector<int> ParseOwned(const std::string& stored);
    // Each entry's state from the equipped index and the stored owned list.
    static std::vector<StrikerState> States(size_t count, int equipped, const std::string& stored);

  private:
    using engine::Component::Draw;  // the drawing hook stays visible beside this overload
    void Draw(Striker& s);
    void ShowBalances();
    void ShowShortfall(const Striker& s, int balance);
};

}  // namespace game
