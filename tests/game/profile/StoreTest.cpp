// The striker store's taps, confirmations and balances on the headless engine.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/profile/StoreManager.h"
#include "game/profile/StoredKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using S = StrikerState;

// Builds a store of six strikers with its dialogs wired by hand. With the prefs cleared, balances
// start at their fallbacks, 5000 coins and 15 gems, and striker 0 is equipped.
class StoreTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::PlayerPrefs::DeleteAll();
        // Profile pushes go nowhere: nothing listens on port 1.
        LinkManager::SaveMAtchDataapiUrl = "http://127.0.0.1:1/save";
        MatchDataSaver::ForgetAddress();
        // A purchase pushes the profile through this component, and the first test finds that push
        // in the log.
        scene().CreateObject("MatchDataSaver").AddComponent<MatchDataSaver>();
        auto& obj = scene().CreateObject("Store");
        store = &obj.AddComponent<StoreManager>();
        store->noCoinsPanel = &scene().CreateObject("NoCoins");
        store->coinsMessage = &store->noCoinsPanel->AddComponent<engine::ui::Text>();
        store->buyConfirmDialog = &scene().CreateObject("Confirm");
        store->buyMessage = &store->buyConfirmDialog->AddComponent<engine::ui::Text>();
        // Both dialogs start hidden, so one found active later was opened by the store.
        store->noCoinsPanel->SetActive(false);
        store->buyConfirmDialog->SetActive(false);
        // Entry 3 costs 1000 coins, entry 4 10 gems, the others 2500 coins.
        for (int i = 0; i < 6; ++i) {
            StoreManager::Striker s;
            s.price = i == 3 ? 1000 : i == 4 ? 10 : 2500;
            s.buyMode = i == 4 ? StrikerBuyMode::GEM : StrikerBuyMode::COIN;
            store->strikers.push_back(s);
        }
        Frames(1);
        // Comes after the list is filled and the prefs are cleared, since it works out each
        // striker's state from the stored values.
        store->ShowStrore();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::PlayerPrefs::DeleteAll();
    }
    std::vector<S> States() const {
        std::vector<S> out;
        for (auto& s : store->strikers) out.push_back(s.state);
        return out;
    }
    // Taps a striker and confirms. It suits only one that is neither owned nor too expensive, as
    // otherwise no dialog opens. A failed assertion leaves this helper but not the calling test.
    void Buy(int index) {
        store->BoughtStriker(index);
        ASSERT_TRUE(store->buyConfirmDialog->activeSelf()) << index;
        store->BuyStriker();
    }
    StoreManager* store = nullptr;
};

TEST_F(StoreTest, BuyingWithCoinsOwnsAndEquipsAndPushesTheProfile) {
    EXPECT_EQ(States(), (std::vector<S>{S::EQIPPED, S::BUY, S::BUY, S::BUY, S::BUY, S::BUY}));
    store->BoughtStriker(3);
    EXPECT_EQ(store->buyMessage->text, "Buy this striker for 1000 coins?");
    // Starts after the tap, so the profile push it finds belongs to the confirmation.
    engine::LogCapture log;
    store->BuyStriker();
    EXPECT_EQ(keys::coins.Get(), 4000);
    EXPECT_EQ(keys::strikers.Get(), "0:3");
    EXPECT_EQ(keys::striker.Get(), 3);
    EXPECT_TRUE(log.Contains("MatchId: Frist User"));
    EXPECT_EQ(States(), (std::vector<S>{S::EQIP, S::BUY, S::BUY, S::EQIPPED, S::BUY, S::BUY}));

    // Equipping another gives the old one back as usable; tapping an owned one never buys.
    store->BoughtStriker(0);
    EXPECT_EQ(keys::striker.Get(), 0);
    EXPECT_EQ(States()[3], S::EQIP);
    store->BoughtStriker(3);
    // The striker is owned by now, so the tap equips it directly and the coins stay at 4000.
    EXPECT_FALSE(store->buyConfirmDialog->activeSelf());
    EXPECT_EQ(keys::striker.Get(), 3);
    EXPECT_EQ(keys::coins.Get(), 4000);
}

TEST_F(StoreTest, RepeatsInTheStoredListReadOnceAndANewOneIsAppended) {
    keys::strikers.Set("0:2:2");
    // The fixture has already shown the store once, so it is shown again to pick up the changed
    // list.
    store->ShowStrore();
    EXPECT_EQ(States()[2], S::EQIP);
    Buy(5);
    // The repeat is gone from what is written back: "0:2:2" reads as 0 and 2, and 5 goes on the
    // end.
    EXPECT_EQ(keys::strikers.Get(), "0:2:5");
}

TEST_F(StoreTest, GemStrikerSpendsTheStartingGems) {
    Buy(4);
    // 15 gems at the start less the price of 10.
    EXPECT_EQ(keys::gems.Get(), 5);
    // The fallback is passed in, so this holds whether the coins were never stored or are stored
    // as 5000.
    EXPECT_EQ(keys::coins.Get(5000), 5000);
    EXPECT_EQ(keys::striker.Get(), 4);
    // A second gem striker at that price is out of reach.
    store->strikers[5].buyMode = StrikerBuyMode::GEM;
    // Changed directly on the entry, and the next tap goes by it: 10 needed with 5 left makes the
    // message ask for 5 more.
    store->strikers[5].price = 10;
    store->BoughtStriker(5);
    EXPECT_TRUE(store->noCoinsPanel->activeSelf());
    EXPECT_EQ(store->coinsMessage->text, "You need 5 more gems");
}

TEST_F(StoreTest, ConfirmChecksTheBalanceAgain) {
    // The starting 5000 coins cover the price of 2500, so this first check passes and the dialog
    // opens.
    store->BoughtStriker(1);
    ASSERT_TRUE(store->buyConfirmDialog->activeSelf());
    keys::coins.Set(600);  // spent elsewhere while the dialog was open
    store->BuyStriker();
    EXPECT_EQ(keys::coins.Get(), 600);
    EXPECT_TRUE(store->noCoinsPanel->activeSelf());
    // The shortage is counted from the balance at confirmation: 2500 - 600 = 1900.
    EXPECT_EQ(store->coinsMessage->text, "You need 1900 more coins");
    EXPECT_EQ(keys::strikers.Get(), "0");
    EXPECT_EQ(States()[1], S::BUY);
}

}  // namespace
}  // namespace game
