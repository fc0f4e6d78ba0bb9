#pragma once
// Everything the online match shows, as the scene built it: panels, labels, rings, banners and
// anchors. The match controller decides; this only draws what it is told. Each pointer may be
// null (a test scene without the HUD) and every method then does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
namespace ui {
class InputField;
}
}

namespace game {

class AvatarBadge;
class GameOverAnimator;
class RadialTimer;
class WorldButton;
class WorldLabel;

// One side's corner (left: the local player, right: the other).
struct OnlineSideView {
    AvatarBadge* avatar = nullptr;
    RadialTimer* loader = nullptr;
    WorldLabel* name = nullptr;
    WorldLabel* score = nullptr;
    WorldLabel* scoreOf = nullptr;  // the table's target under the score
    WorldLabel* coinScore = nullptr;
    WorldLabel* gemScore = nullptr;
    WorldLabel* queenStatus = nullptr;       // "Red recovered" / "Red not recovered"
    engine::GameObject* coinIcon = nullptr;  // piece colour swatch beside the score
    WorldLabel* chatBubble = nullptr;
    engine::GameObject* chatPanel = nullptr;
    engine::Vector3 scoreIcon{};
    engine::Vector3 queenSlot{};
    engine::Vector3 coinAnchor{};
    engine::Vector3 gemAnchor{};
    engine::Vector3 emojiAnchor{};
};

struct OnlineMatchView {
    OnlineSideView left, right;

    // Searching for an opponent.
    engine::GameObject* searchingPanel = nullptr;
    WorldLabel* searchingText = nullptr;
    WorldLabel* timerText = nullptr;
    AvatarBadge* searchOwnAvatar = nullptr;
    WorldLabel* searchOwnName = nullptr;
    // The opponent slot's avatar reel: rolls while the search runs, stops on the opponent's avatar.
    std::function<void()> startSearchReel;
    std::function<void(int)> stopSearchReel;
    WorldLabel* searchOpponentName = nullptr;
    WorldLabel* searchCity = nullptr;
    engine::GameObject* coinAnimPanel = nullptr;  // the stake flying to the table
    WorldLabel* coinAnimText = nullptr;
    engine::GameObject* tryAgainPanel = nullptr;
    engine::GameObject* sharePanel = nullptr;
    WorldLabel* matchCodeText = nullptr;
    engine::GameObject* joinFailedPanel = nullptr;
    WorldLabel* joinFailedText = nullptr;
    engine::GameObject* disconnectedPanel = nullptr;
    WorldLabel* disconnectedText = nullptr;
    engine::GameObject* playOfflineButton = nullptr;

    // Match.
    WorldLabel* pieceBanner = nullptr;  // "Collect WHITE coins"
    WorldLabel* prizeText = nullptr;
    engine::GameObject* foulBanner = nullptr;
    WorldLabel* foulText = nullptr;
    engine::GameObject* streakBanner = nullptr;
    WorldLabel* streakText = nullptr;
    engine::GameObject* opponentTurnBanner = nullptr;
    engine::GameObject* waitingBanner = nullptr;  // the deal banner ("show")
    engine::GameObject* bordAnimPanel = nullptr;  // queen cover
    WorldLabel* bordAnimText = nullptr;
    engine::GameObject* opponentLeftSign = nullptr;
    WorldLabel* statusLine = nullptr;  // reconnecting / block result
    engine::GameObject* chatButton = nullptr;
    engine::GameObject* homeButton = nullptr;  // quit during the match
    engine::GameObject* bottomPad = nullptr;
    engine::GameObject* topPad = nullptr;

    // Dialogs.
    engine::GameObject* quitPanel = nullptr;
    WorldLabel* quitTitle = nullptr;
    WorldLabel* quitSubText = nullptr;
    WorldButton* quitButton = nullptr;
    engine::GameObject* chatPanel = nullptr;
    engine::GameObject* chatInputRow = nullptr;
    WorldLabel* chatInput = nullptr;
    engine::ui::InputField* chatField = nullptr;  // what the player types; Send sends it
    engine::GameObject* blockPanel = nullptr;
    engine::GameObject* rematchPanel = nullptr;
    WorldLabel* rematchText = nullptr;
    engine::GameObject* notEnoughCoinsPanel = nullptr;
    engine::GameObject* snackbar = nullptr;
    WorldLabel* snackbarText = nullptr;

    // Game over.
    engine::GameObject* gameOverPanel = nullptr;
    WorldLabel* gameOverTitle = nullptr;
    WorldLabel* gameOverCoins = nullptr;  // coins won
    WorldLabel* gameOverCountdown = nullptr;
    WorldLabel* permanatCoinCount = nullptr;
    WorldLabel* permanatGemCount = nullptr;
    AvatarBadge* winnerAvatar = nullptr;  // left avatar on the panel
    AvatarBadge* loserAvatar = nullptr;   // right avatar
    GameOverAnimator* leftEndAvatar = nullptr;  // their slides to the winner's and loser's places
    GameOverAnimator* rightEndAvatar = nullptr;
    engine::GameObject* rematchButton = nullptr;
    engine::GameObject* shareButton = nullptr;
    engine::GameObject* gameOverHome = nullptr;
    engine::GameObject* rewardPanel = nullptr;  // "You have received ... coins."
    WorldLabel* rewardText = nullptr;
    WorldLabel* rewardXpText = nullptr;
    engine::GameObject* rewardDoubleButton = nullptr;

    // Objects turned for the second player.
    std::vector<engine::GameObject*> turnWithView;

    OnlineSideView& Side(bool local) { return local ? left : right; }
};

// Small helpers shared by the controller's files.
void Show(engine::GameObject* object, bool shown);
bool Shown(const engine::GameObject* object);
void SetText(WorldLabel* label, const std::string& text);
std::string TextOf(const WorldLabel* label);

}  // namespace game
