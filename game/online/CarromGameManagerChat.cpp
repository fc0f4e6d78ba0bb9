// Chat, quick messages, emoji and blocking. Everything the other player sends is shown as plain
// text: the labels draw characters as they are and never read markup.
#include "engine/GameObject.h"
#include "engine/LegacySinhala.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "game/backend/BackendRecords.h"
#include "game/backend/DeviceKey.h"
#include "game/backend/ReportUserManager.h"
#include "game/online/BlockManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/ChatFilter.h"
#include "game/online/NetworkService.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/text/LocalizationManager.h"
#include "game/text/ScriptDetection.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace mp = carrom::mp;
using platform::PlayerPrefs;

// A missing preference counts as on, and only the value 1 keeps chat on. The three Show handlers
// below ask this on arrival while the senders do not, so a player who has switched chat off can
// still send but sees no bubble or emoji, not even their own.
bool CarromGameManager::ChatEnabled() const {
    return PlayerPrefs::GetInt("ChatStatus", 1) == 1;
}

// The input font follows the script of the draft left from last time. The typing row is hidden
// only in a city match with showCustomMessages off.
void CarromGameManager::OpenChatWindow() {
    inputFont = GetFontType(chatDraft) == "Sinhala Unicode" ? "sinhalaUnicode" : "EnglishFont";
    Show(view.chatInputRow, !(IsCityMatch() && !showCustomMessages));
    AudioManager::Play(AudioManager::PLAY_CLICK);
    Show(view.chatPanel, true);
}

void CarromGameManager::CloseChatWindow() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    Show(view.chatPanel, false);
}

// Nothing is drawn here: the RPC also runs on this device, and ShowMessage puts up the sender's
// own bubble. The text is filtered before it goes out, so both players see the same filtered
// words. An empty draft returns first and leaves the panel open.
void CarromGameManager::sendChatMessage() {
    if (chatDraft.empty()) return;
    std::string filtered = ChatFilter::Filter(chatDraft);
    Show(view.chatPanel, false);
    AudioManager::Play(AudioManager::PLAY_CLICK);
    inputFont = "EnglishFont";
    Rpc("ShowMessage", mp::RpcTarget::All, {filtered, player});
    chatDraft.clear();
    if (view.chatField) view.chatField->SetText("");
    SetText(view.chatInput, "");
}

// Uses its own RPC because the text is in the legacy FM encoding and the receiver has to convert
// it. The typed draft stays as it is.
void CarromGameManager::sendChatMessage(const std::string& quickMessage) {
    Show(view.chatPanel, false);
    AudioManager::Play(AudioManager::PLAY_CLICK);
    Rpc("ShowMessageButtton", mp::RpcTarget::All, {quickMessage, player});
}

// The code is one digit as text, "1" to "6"; ShowMessageEmoji drops anything else.
void CarromGameManager::sendChatMessageEmoji(const std::string& emojiCode) {
    Show(view.chatPanel, false);
    AudioManager::Play(AudioManager::PLAY_CLICK);
    Rpc("ShowMessageEmoji", mp::RpcTarget::All, {emojiCode, player});
}

namespace {
// hideAt is a point in time, not a remaining duration: shown at time 40 for 3 seconds, it becomes
// 43. A newer message on the same side replaces the text and pushes the deadline back.
void Bubble(OnlineSideView& side, const std::string& text, double& hideAt, float seconds) {
    SetText(side.chatBubble, text);
    Show(side.chatPanel, true);
    hideAt = engine::Time::time() + seconds;
    AudioManager::Play(AudioManager::PLAY_CHAT);
}
}  // namespace

// The sender's actor number picks the side: this device's player is on the left, the other on the
// right. The font is chosen from the received text, so it does not depend on what the sender had
// set.
void CarromGameManager::ShowMessage(const std::string& message, int senderID) {
    if (!ChatEnabled()) return;
    bool own = senderID == player;
    std::string font =
        GetFontType(message) == "Sinhala Unicode" ? "sinhalaUnicode" : "EnglishFont";
    (own ? leftChatFont : rightChatFont) = font;
    // Each side has its own deadline, so an answer from the other player does not cut this
    // bubble's time short.
    Bubble(view.Side(own), message, own ? leftBubbleHide_ : rightBubbleHide_, kChatBubbleSeconds);
}

void CarromGameManager::ShowMessageButtton(const std::string& message, int senderID) {
    if (!ChatEnabled()) return;
    bool own = senderID == player;
    (own ? leftChatFont : rightChatFont) = "FMsinhala";
    // Quick messages are written for the legacy FM font; no such font is installed, so the text is
    // shown as the Unicode Sinhala it stands for.
    Bubble(view.Side(own), engine::text::LegacyFmToUnicode(message), own ? leftBubbleHide_ : rightBubbleHide_,
           kChatBubbleSeconds);
}

void CarromGameManager::ShowMessageEmoji(const std::string& message, int senderID) {
    if (!ChatEnabled()) return;
    // The length is tested first, so message[0] is not read from an empty string. "1" gives index
    // 0 and "6" gives index 5, while "", "7" and "12" are dropped without a log line.
    if (message.size() != 1 || message[0] < '1' || message[0] > '6') return;
    SpawnEmoji(message[0] - '1', senderID == player);
}

// Can be called with no emoji showing. The pointer is cleared so that a second call does not
// destroy the same object again, and -1 stands for no emoji.
void CarromGameManager::RemoveEmoji() {
    if (emojiObject_) engine::GameObject::Destroy(emojiObject_);
    emojiObject_ = nullptr;
    currentEmoji = -1;
}

// One emoji shows at a time for both sides together, so a new one replaces the other player's as
// well.
void CarromGameManager::SpawnEmoji(int index, bool ownAnchor) {
    if (index < 0 || index >= 6) {
        engine::Log::Warning("Invalid emoji index: " + std::to_string(index));
        return;
    }
    // Has to come before the assignments below, because it sets currentEmoji back to -1.
    RemoveEmoji();
    currentEmoji = index;
    currentEmojiOwn = ownAnchor;
    currentEmojiUntil = engine::Time::time() + kEmojiSeconds;
    // The factory is optional: without it the state and the sound still follow, and emojiObject_
    // stays null.
    if (createEmoji) emojiObject_ = &createEmoji(index, view.Side(ownAnchor).emojiAnchor);
    // One sound for each index from 0 to 5. The range check above must change together with this
    // table.
    static constexpr std::string_view sounds[] = {AudioManager::PLAY_EMOJI_1, AudioManager::PLAY_EMOJI_2,
                                                  AudioManager::PLAY_EMOJI_3, AudioManager::PLAY_EMOJI_4,
                                                  AudioManager::PLAY_EMOJI_5, AudioManager::PLAY_EMOJI_6};
    AudioManager::Play(sounds[index]);
}

// ---- blocking ----

void CarromGameManager::SaveBlockStatus(int status) {
    // Stored as a preference, so the value outlives the match. With 1, GameOver pays the winner
    // one stake instead of two and gives the loser's stake back.
    PlayerPrefs::SetInt("BlockStatus", status);
}

// A failed request, an unreadable reply or a status other than "success" leaves the previous list
// in force.
engine::Sequence CarromGameManager::FetchBlockedUsers() {
    std::string own = PlayerPrefs::GetString("number", "");
    auto request = platform::HttpClient::Instance().Get(BlockedListRequestUrl(getBlockedUsersUrl, own),
                                                         DeviceAuthorization());
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    const platform::HttpResult& r = request->Result();
    if (!r.completed) {
        engine::Log::Warning("Error fetching blocked users: " + r.error);
        co_return;
    }
    std::string why;
    auto parsed = ParseBlockedUsersResponse(r.text, &why);
    if (!parsed) {
        engine::Log::Warning("Error fetching blocked users: " + why);
        co_return;
    }
    if (parsed->status == "success") {
        // The list is replaced, not merged, so a number missing from the reply is no longer
        // blocked here.
        blockedContactsList = parsed->blockedContacts;
        if (blockManager) blockManager->KeepInStepWith(blockedContactsList);
    }
}

// The other player's "PN" property may not be there at once. The check runs a single time after
// the wait and is not repeated.
engine::Sequence CarromGameManager::ReadOpponentNumberLater() {
    co_await engine::WaitForSeconds(1);
    CheckOpponentBlocked();
}

// Looks only at this device's own list, for each other player in the room.
void CarromGameManager::CheckOpponentBlocked() {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    for (const mp::Player* p : c->PlayerListOthers()) {
        auto pn = p->CustomProperties.find("PN");
        if (pn == p->CustomProperties.end() || !pn->is_string()) continue;
        std::string number = pn->get<std::string>();
        bool blocked = std::find(blockedContactsList.begin(), blockedContactsList.end(), number) !=
                       blockedContactsList.end();
        if (blocked) {
            // Sent to all, so that both devices settle the stake by the same rule.
            Rpc("SaveBlockStatus", mp::RpcTarget::All, {1});
            Show(view.blockPanel, true);
        } else {
            // Clears a 1 left over from an earlier match, on this device only.
            PlayerPrefs::SetInt("BlockStatus", 0);
        }
        ReportUserManager::RememberOpponent(number);
        opponentPhoneNumber = number;
        if (blockManager) blockManager->joiningPhoneNumber = number;
    }
}

// RewardPlayer gives back one stake, and pays nothing if none was taken or the match is already
// settled.
void CarromGameManager::leveInBlockOkBT() {
    RewardPlayer(Bet());
    LeaveAndGoHome();
}

// A long time keeps the line up until another call replaces it; an empty text with a tiny time
// takes it down. The reconnect code uses both.
void CarromGameManager::ShowStatusLine(const std::string& text, engine::Color color, float seconds) {
    blockStatusText = text;
    blockStatusColor = color;
    if (view.statusLine) {
        view.statusLine->SetText(text);
        view.statusLine->color = color;
        Show(&view.statusLine->gameObject(), true);
    }
    statusLineHide_ = engine::Time::time() + seconds;
}

// The numbers are taken by value because the coroutine outlives the call: addBlockList passes a
// temporary, and a reference to it would dangle after the first wait.
engine::Sequence CarromGameManager::SendBlock(std::string blocker, std::string blocked) {
    auto request =
        platform::HttpClient::Instance().Post(blockUserUrl, BlockBody(blocker, blocked), "application/json",
                                              DeviceAuthorization());
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    if (request->Result().completed)
        ShowStatusLine(LocalizationManager::Text("online_block_done"), engine::Color{0, 1, 0, 1}, 5);
    else
        ShowStatusLine(LocalizationManager::Text("online_block_failed"), engine::Color{1, 0, 0, 1}, 5);
}

// The refund marks the stake as settled, so a later game-over award does not pay on top of it.
// Leaving waits one second, after the request and the status RPC have been issued.
void CarromGameManager::addBlockList() {
    StartCoroutine(SendBlock(PlayerPrefs::GetString("number", ""), opponentPhoneNumber));
    if (blockManager) blockManager->AddToBlockList(opponentPhoneNumber);
    RewardPlayer(Bet());
    Rpc("SaveBlockStatus", mp::RpcTarget::All, {1});
    Invoke([this] { LeaveAndGoHome(); }, 1.0f);
}

}  // namespace game
