/*
 * Builds the offline match for two seats and wires it to one OfflineGameManager, either for two
 * people on one device or for a player against the computer. The choice is made first, because it
 * decides how the top striker and its handle look and which HUD is built. Strikers, handles and
 * rest points come next, then the manager that receives them, then the HUD. The last step adds the
 * automatic player where one is wanted and rewrites names and start texts, which works only after
 * the HUD has created those labels.
 */
#include "game/scenes/CarromOfflineScene.h"

#include <algorithm>
#include <string>

#include "engine/Scene.h"
#include "game/menu/LevelManager.h"
#include "game/offline/OfflineAutoplay.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/presentation/HudWidgets.h"
#include "game/scenes/BoardKit.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/StrikerTuning.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;
namespace t = tuning;

void BuildCarromOfflineScene(Scene& scene) {
    EnsureServices(scene);
    BuildCamera(scene);

    BuildBoard(scene);
    int strikerLook = platform::PlayerPrefs::GetInt("striker", 0);
    // May be null, in which case the scene falls back to two players and level 0.
    const LevelManager* settings = LevelManager::instance;
    // Autoplay wins over the menu's choice: with it on, this is false whatever the settings say.
    // When it is true, settings is known to be non-null.
    const bool vsComputer = !LaunchOptions::Current().autoplay && settings && settings->vsComputer &&
                            settings->gameMode == GameMode::OFFLINE_MODE;
    // Two players on one device share the equipped striker; the computer brings its own, one per
    // level and never the player's, on its striker and on its slider's handle alike.
    const int computerLevel = settings ? std::clamp(settings->computerLevel, 0, 2) : 0;
    // Levels 0, 1 and 2 map to looks 1, 2 and 3, and look 0 is the spare. At level 1 the computer
    // gets look 2, but if the player has look 2 equipped it gets 0.
    const int computerLook = 1 + computerLevel == strikerLook ? 0 : 1 + computerLevel;
    const int topLook = vsComputer ? computerLook : strikerLook;
    GameObject& dots = BuildDots(scene);
    GameObject& p1 = BuildStriker<>(scene, "Ball", Seat::Player, strikerLook);
    GameObject& p2 = BuildStriker<>(scene, "Ball Top", Seat::Opponent, topLook);
    GameObject& gesture = BuildHelpGesture(scene);
    // Both strikers share one set of trajectory dots and one help gesture, so a change made for
    // one side shows for the other too.
    for (GameObject* ball : {&p1, &p2}) {
        ball->GetComponent<OfflineStrikerAnimator>()->hideWhenDocked = true;
        auto* striker = ball->GetComponent<OfflineStriker>();
        striker->trajectoryDots = &dots;
        striker->usingHelpGesture = true;
        striker->helpGesture = &gesture;
    }
    StrikerMover& down = BuildHandle<>(scene, Seat::Player, strikerLook);
    StrikerMover& up = BuildHandle<>(scene, Seat::Opponent, topLook);
    GameObject& restBottom = scene.CreateObject("RestPositionBottom");
    restBottom.transform().SetPosition({t::kRestX, -t::kRestY, 0});
    GameObject& restTop = scene.CreateObject("RestPositionTop");
    // The bottom point turned half a circle about the board's centre: both x and y change sign, so
    // each side finds its rest point at the same place from its own seat.
    restTop.transform().SetPosition({-t::kRestX, t::kRestY, 0});

    GameObject& controller = scene.CreateObject("OfflineGameManager");
    auto& gm = controller.AddComponent<OfflineGameManager>();
    gm.createPiece = [&scene](const std::string& kind, Vector3 pos) -> GameObject& {
        return BuildPiece(scene, kind, pos);
    };
    gm.playerStriker = &p1;
    gm.opponentStriker = &p2;
    gm.playerStrikerAnimator = p1.GetComponent<OfflineStrikerAnimator>();
    gm.opponentStrikerAnimator = p2.GetComponent<OfflineStrikerAnimator>();
    gm.downStrikerMover = &down;
    gm.restPositionBottom = &restBottom.transform();
    gm.restPositionTop = &restTop.transform();
    gm.upStrikerMover = &up;
    gm.playerStrikerLook = strikerLook;
    gm.opponentStrikerLook = topLook;
    gm.disabledColor = Color::Rgb(120, 120, 120, 150);

    // Must come before the code below, which looks up the name labels and the start panel's texts.
    BuildOfflineHud(scene, gm, vsComputer);

    if (LaunchOptions::Current().autoplay) {
        controller.AddComponent<OfflineAutoplay>();
    } else if (vsComputer) {
        // The menu's match against the computer: it plays player 2 (black, from the top).
        controller.AddComponent<OfflineAutoplay>().PlayAgainstPlayer(Seat::Opponent, settings->computerLevel);
        // Indexed by level, so the order has to stay easy, medium, hard. The clamp below keeps a
        // stored level outside 0 to 2 within the array.
        static constexpr const char* kLevelTexts[] = {"offline_choice_easy", "offline_choice_medium",
                                                      "offline_choice_hard"};
        gm.opponentPlayer.name = LocalizationManager::Format(
            "offline_computer_name", LocalizationManager::Text(kLevelTexts[std::clamp(settings->computerLevel, 0, 2)]));
        // An empty stored name leaves the manager's default name in place.
        if (const std::string own = platform::PlayerPrefs::GetString("name"); !own.empty())
            gm.player.name = own;
        // The corner cards show who plays from the start, not only once the match begins.
        if (gm.playerNameText) gm.playerNameText->SetText(gm.player.name);
        if (gm.opponentNameText) gm.opponentNameText->SetText(gm.opponentPlayer.name);
        // The start panel names this match, not Pass & Play.
        for (auto [label, id] : {std::pair{"StartTitle", "offline_computer_title"},
                                 std::pair{"StartText", "offline_computer_line1"},
                                 std::pair{"StartText2", "offline_computer_line2"}})
            if (GameObject* o = scene.FindIncludingInactive(label))
                if (auto* localizer = o->GetComponent<TextLocalizer>()) {
                    // Changing the id alone would leave the old words on screen, so the text is
                    // refreshed at once. The lookup includes inactive objects because the panel
                    // may be hidden, and a label that is not found is skipped.
                    localizer->textID = id;
                    localizer->UpdateText();
                }
    }
}

}  // namespace game
