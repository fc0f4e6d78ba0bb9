#pragma once
// Every key of the preference store with the value a reader takes when it is absent. Integer
// flags use 1 for yes and 0 for no. Game code names keys through this table, never by a loose
// string, so a key and its fallback are written once.
//
// Balances change only through ChangeBalance / SpendBalance: they read, change, store and flush
// in one call, so nothing between a read and its write can lose coins, and a crash right after
// the call keeps the new balance.
#include <string>

namespace game {

struct IntKey {
    const char* name;
    int fallback;
    int Get() const { return Get(fallback); }
    int Get(int otherFallback) const;
    void Set(int value) const;
    bool Has() const;
};

struct TextKey {
    const char* name;
    const char* fallback;
    std::string Get() const { return Get(fallback); }
    std::string Get(const std::string& otherFallback) const;
    void Set(const std::string& value) const;
    bool Has() const;
};

namespace keys {
inline constexpr TextKey name{"name", ""};
inline constexpr TextKey number{"number", ""};
inline constexpr IntKey avatar{"avatar", 0};
inline constexpr IntKey coins{"coins", 5000};
inline constexpr IntKey gems{"gems", 15};
inline constexpr IntKey xp{"xp", 0};
inline constexpr IntKey level{"level", 1};
inline constexpr IntKey level_up{"level_up", 0};
inline constexpr IntKey striker{"striker", 0};
inline constexpr TextKey strikers{"strikers", "0"};
inline constexpr TextKey master_strike_time{"master_strike_time", "636913312439118356"};
inline constexpr IntKey FristTimeUser{"FristTimeUser", 0};
inline constexpr IntKey Chak_FristJson{"Chak_FristJson", 0};
inline constexpr IntKey show_help{"show_help", 1};
inline constexpr IntKey existing_player_v1_5{"existing_player_v1.5", 1};
// The local date ("yyyy-MM-dd") of the menu's last visit: the welcome-back gift waits for the
// first visit of a day, not the return from a match.
inline constexpr TextKey menu_visit_day{"menu_visit_day", ""};
inline constexpr IntKey audio{"audio", 1};
inline constexpr IntKey audioBG{"audioBG", 1};
inline constexpr IntKey vibrate{"vibrate", 1};
inline constexpr IntKey ChatStatus{"ChatStatus", 1};
inline constexpr IntKey show_custom_message{"show_custom_message", 0};
inline constexpr IntKey enabled_custom_message{"enabled_custom_message", 0};
inline constexpr TextKey Language{"Language", "en"};
inline constexpr IntKey can_show_rate_us_Frist{"can_show_rate_us_Frist", 0};
inline constexpr IntKey last_day{"last_day", 100};
inline constexpr IntKey Reconnect{"Reconnect", 0};
inline constexpr IntKey rematch{"rematch", 0};
inline constexpr IntKey opponnentavatar{"opponnentavatar", 0};
inline constexpr TextKey EndOPNumber{"EndOPNumber", ""};
// The last opponent's number again, which a saved match upload leaves alone (it clears
// "EndOPNumber"): the report panel falls back to it.
inline constexpr TextKey LastOpponentNumber{"LastOpponentNumber", ""};
inline constexpr IntKey BlockStatus{"BlockStatus", 0};
inline constexpr TextKey BlockList{"BlockList", ""};
inline constexpr IntKey first_launch{"first_launch", 1};
inline constexpr IntKey hit_help{"hit_help", 1};
inline constexpr IntKey opponent_hit_help{"opponent_hit_help", 1};
inline constexpr IntKey user_turn{"user_turn", 1};
// The last way of playing offline the player chose (0 two players, 1 against the computer) and
// the computer's level (0 easy, 1 medium, 2 hard).
inline constexpr IntKey offline_opponent{"offline_opponent", 0};
inline constexpr IntKey computer_level{"computer_level", 1};
// Prizes won and not yet added to the balance (see PendingPrize.h).
inline constexpr IntKey pending_coins{"pending_coins", 0};
inline constexpr IntKey pending_gems{"pending_gems", 0};
// How many balance changes this device has made, and how many of them the backend has
// acknowledged (an upload that carried the balance succeeded). Kept across restarts: while they
// differ, the backend's coins are older than the local ones.
inline constexpr IntKey balance_changes{"balance_changes", 0};
inline constexpr IntKey balance_changes_pushed{"balance_changes_pushed", 0};

// Readers that take another fallback for "coins": the menu's label, the level-up and reward
// collections show 10000 on a very first visit; profile uploads send 0.
inline constexpr int kCoinsMenuFallback = 10000;
inline constexpr int kCoinsUploadFallback = 0;
}  // namespace keys

// Adds `delta` (negative to take) to the stored balance (the key's fallback when absent or the
// given one), stores and flushes it; returns the new balance. A sum past the integer range
// stops at its end rather than wrapping.
int ChangeBalance(const IntKey& key, int delta);
int ChangeBalance(const IntKey& key, int delta, int fallback);
// Takes `price` when the stored balance covers it (stores and flushes); false and nothing
// changed when it does not.
bool SpendBalance(const IntKey& key, int price, int fallback);

// Flushes the store; a failure is logged by the store itself.
void FlushStore();

// How many balance changes this device has made (kept in the store): a profile answer requested
// before a change must not overwrite it.
int BalanceChangeCount();
// Records that the backend holds the balance as it was after `changeCount` changes (an upload
// gathered then succeeded); an older acknowledgement than one already recorded changes nothing.
void AcknowledgeBalanceChanges(int changeCount);
// True while some local balance change has not reached the backend.
bool BalanceUnacknowledged();

}  // namespace game
