/*
 * Runs the shop from two stored values, the equipped index and the owned list: opening the panel
 * derives each entry's state from them and then draws the entry from that state. A tap equips an
 * owned entry at once, while one for sale leads to the confirm dialog or the shortfall panel.
 * Confirming spends the price, records the ownership and then equips. The tap leaves
 * clickedStriker and strikerIndex behind for the confirm step, so it has to come first.
 */
#include "game/profile/StoreManager.h"

#include <algorithm>
#include <charconv>

#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/PanelSwitch.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/StoredKeys.h"
#include "game/text/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
// Any mode other than GEM is charged to coins, in step with InGems, so the sentence shown and the
// balance charged name the same currency.
const IntKey& BalanceKey(StrikerBuyMode mode) {
    return mode == StrikerBuyMode::GEM ? keys::gems : keys::coins;
}
bool InGems(StrikerBuyMode mode) { return mode == StrikerBuyMode::GEM; }

// A store sentence with its amount, in the current language.
std::string Sentence(const char* coinsId, const char* coinsEnglish, const char* gemsId, const char* gemsEnglish,
                     StrikerBuyMode mode, int amount) {
    const bool gems = InGems(mode);
    return LocalizationManager::Fill(LocalizationManager::TextOr(gems ? gemsId : coinsId, gems ? gemsEnglish : coinsEnglish),
                                     std::to_string(amount));
}
}  // namespace

void StoreManager::OnDestroy() {
    // A newer object's Awake may already have replaced the instance; the check keeps an older one
    // from clearing it on its way out.
    if (instance == this) instance = nullptr;
}

std::vector<int> StoreManager::ParseOwned(const std::string& stored) {
    std::vector<int> owned;
    size_t start = 0;
    // The last piece ends at the text's length, which moves start one past it and ends the loop.
    // An empty text makes one pass and adds nothing.
    while (start <= stored.size()) {
        size_t end = stored.find(':', start);
        if (end == std::string::npos) end = stored.size();
        int value = 0;
        auto [p, ec] = std::from_chars(stored.data() + start, stored.data() + end, value);
        // The whole piece has to convert, so "12a" is skipped rather than read as 12. For example,
        // "3:x:1:3" gives 3 and 1.
        if (ec == std::errc() && p == stored.data() + end && end > start &&
            std::find(owned.begin(), owned.end(), value) == owned.end())
            owned.push_back(value);
        start = end + 1;
    }
    return owned;
}

std::vector<StrikerState> StoreManager::States(size_t count, int equipped, const std::string& stored) {
    std::vector<StrikerState> states(count, StrikerState::BUY);
    const auto owned = ParseOwned(stored);
    for (size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        const bool isOwned = std::find(owned.begin(), owned.end(), index) != owned.end();
        // With no purchase recorded, the equipped entry is the only one not offered for sale.
        if (stored.empty())
            states[i] = index == equipped ? StrikerState::EQIPPED : StrikerState::BUY;
        else if (isOwned)
            states[i] = index == equipped ? StrikerState::EQIPPED : StrikerState::EQIP;
        else
            states[i] = index == 0 ? StrikerState::EQIP : StrikerState::BUY;  // the first is always owned
    }
    return states;
}

// Changes the states in memory only; UpdateButtonText has to follow before the panel shows them.
void StoreManager::UpdateButtonStates() {
    const auto states = States(strikers.size(), keys::striker.Get(), keys::strikers.Get());
    for (size_t i = 0; i < strikers.size(); ++i) strikers[i].state = states[i];
}

// Each case sets the label, marker, icon, button picture and state text again, since the same
// widgets are reused when an entry moves from one state to another.
void StoreManager::Draw(Striker& s) {
    switch (s.state) {
        case StrikerState::EQIPPED:
            SetLabel(s.text, "");
            ShowPanel(s.selector, true);
            if (s.coinImage) s.coinImage->gameObject().SetActive(false);
            if (s.buttonImage) s.buttonImage->SetSprite(inUseSprite);
            SetLabel(s.stateText, LocalizationManager::TextOr("store_in_use", "IN USE"));
            break;
        case StrikerState::EQIP:
            SetLabel(s.text, "");
            ShowPanel(s.selector, false);
            if (s.coinImage) s.coinImage->gameObject().SetActive(false);
            if (s.buttonImage) s.buttonImage->SetSprite(useSprite);
            SetLabel(s.stateText, LocalizationManager::TextOr("store_use", "USE"));
            break;
        case StrikerState::BUY:
            ShowPanel(s.selector, false);
            if (s.coinImage) s.coinImage->gameObject().SetActive(true);
            SetLabel(s.text, std::to_string(s.price));
            if (s.buttonImage) s.buttonImage->SetSprite(buySprite);
            SetLabel(s.stateText, "");
            break;
    }
}

void StoreManager::UpdateButtonText() {
    for (auto& s : strikers) Draw(s);
}

void StoreManager::ShowBalances() {
    SetLabel(coinsText, MenuManager::getRepresentationcoins(keys::coins.Get()));
    SetLabel(gemText, MenuManager::getRepresentationcoins(keys::gems.Get()));
    if (MenuManager::Instance) MenuManager::Instance->RefreshBalances();
}

void StoreManager::ShowStrore() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    // States come first because drawing reads them, and the panel is shown last, once its entries
    // and balances are up to date.
    UpdateButtonStates();
    UpdateButtonText();
    ShowBalances();
    ShowPanel(storePanel, true);
}

void StoreManager::CloseStore() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (anim) anim->SetTrigger("fade");
    ShowPanel(storePanel, false);
}

// Names the missing amount, not the price: a price of 500 against a balance of 320 shows 180.
void StoreManager::ShowShortfall(const Striker& s, int balance) {
    SetLabel(coinsMessage, Sentence("store_short_coins", "You need {0} more coins", "store_short_gems",
                                    "You need {0} more gems", s.buyMode, s.price - balance));
    ShowPanel(noCoinsPanel, true);
}

void StoreManager::BoughtStriker(int index) {
    if (index < 0 || static_cast<size_t>(index) >= strikers.size()) return;
    Striker& s = strikers[static_cast<size_t>(index)];
    // Points into the strikers vector, and BuyStriker reads the price through it, so the vector
    // must not be resized between the tap and the confirmation.
    clickedStriker = &s;
    switch (s.state) {
        case StrikerState::EQIP:
            AudioManager::Play(AudioManager::PLAY_CLICK);
            EquipStriker(index);
            return;
        case StrikerState::EQIPPED:
            return;
        case StrikerState::BUY:
            break;
    }
    // Kept for BuyStriker, which takes no argument and hands this index to OnStrikerPurchased.
    // Nothing is spent or stored until then.
    strikerIndex = index;
    AudioManager::Play(AudioManager::PLAY_CLICK);
    const int balance = BalanceKey(s.buyMode).Get();
    if (balance < s.price) {
        ShowShortfall(s, balance);
        return;
    }
    if (buyPreview) buyPreview->SetSprite(CatalogueStriker(index));
    SetLabel(buyMessage, Sentence("buy_question_coins", "Buy this striker for {0} coins?", "buy_question_gems",
                                  "Buy this striker for {0} gems?", s.buyMode, s.price));
    ShowPanel(buyConfirmDialog, true);
}

void StoreManager::BuyStriker() {
    ShowPanel(buyConfirmDialog, false);
    AudioManager::Play(AudioManager::PLAY_CLICK);
    if (!clickedStriker) return;
    const Striker& s = *clickedStriker;
    // Passing the key's own fallback makes a balance that was never stored count as that default
    // in the check and in the subtraction alike.
    const IntKey& key = BalanceKey(s.buyMode);
    // The balance may have changed since the tap: spend only what is there.
    if (!SpendBalance(key, s.price, key.fallback)) {
        ShowShortfall(s, key.Get());
        return;
    }
    ShowBalances();
    AudioManager::Play(AudioManager::PLAY_COIN_COLLECT);
    OnStrikerPurchased(strikerIndex);
}

void StoreManager::CanceBuyStriker() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    ShowPanel(buyConfirmDialog, false);
}

// Records ownership and equips without charging, so the price has to be taken beforehand, as
// BuyStriker does.
void StoreManager::OnStrikerPurchased(int index) {
    const std::string stored = keys::strikers.Get();
    if (stored.empty()) {
        // The first purchase stores its index alone. Entry 0 need not be listed, because States
        // does not offer it for sale once the list has content.
        keys::strikers.Set(std::to_string(index));
    } else {
        // The list is rebuilt from its parsed form, which drops unreadable and repeated pieces;
        // "3:1" plus a purchase of 5 becomes "3:1:5". An index already present is not added again.
        auto owned = ParseOwned(stored);
        if (std::find(owned.begin(), owned.end(), index) == owned.end()) owned.push_back(index);
        std::string text;
        for (int o : owned) text += (text.empty() ? "" : ":") + std::to_string(o);
        keys::strikers.Set(text);
    }
    EquipStriker(index);
    keys::striker.Set(index);
    FlushStore();
    // Comes last, when the new list and the equipped index have both been stored and flushed.
    FacebookLogin::PushProfile();
}

// Does not check ownership; its callers here pass an entry already in the EQIP state or one just
// paid for. The choice is flushed at once.
void StoreManager::EquipStriker(int index) {
    keys::striker.Set(index);
    FlushStore();
    for (size_t i = 0; i < strikers.size(); ++i) {
        Striker& s = strikers[i];
        if (static_cast<int>(i) == index) {
            s.state = StrikerState::EQIPPED;
            // Only the newly equipped entry and the one it replaces are redrawn; entries for sale
            // are left alone.
            Draw(s);
        } else if (s.state == StrikerState::EQIPPED) {
            s.state = StrikerState::EQIP;
            Draw(s);
        }
    }
}

void StoreManager::CloseBuyCoins() {
    ShowPanel(noCoinsPanel, false);
}

void StoreManager::Clear() {
    // Wipes every stored preference, not just the shop's, so balances and experience go too. The
    // entries in memory keep their states until UpdateButtonStates runs again.
    platform::PlayerPrefs::DeleteAll();
    FlushStore();
}

}  // namespace game
