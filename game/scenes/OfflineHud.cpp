/*
 * Builds the HUD of an offline match and hands the game manager pointers to the parts it will
 * update. PlayerCorner lays out one player's card, and BuildOfflineHud calls it twice before
 * adding the quit, foul, queen, game-over and start displays. Nothing here follows the match:
 * widgets are created once, and taps go back to the manager through lambdas holding it by
 * reference, so the manager must outlive the buttons. Children of a panel are still given world
 * positions.
 */
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "game/core/OpeningLayouts.h"
#include "game/offline/OfflineAvatar.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OflinePannelOFF.h"
#include "game/presentation/AvatarArt.h"
#include "game/presentation/HudWidgets.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/HudKit.h"
#include "game/scenes/SceneKit.h"
#include "game/striker/StrikerTuning.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;

namespace {
using hud::At;
using hud::Button;
using hud::Label;
using hud::Panel;
using hud::TextButton;
using hud::TextLabel;

// One player's card: avatar in the turn ring (with the seconds left), name, colour, queen status
// and score. The card lights up while it is that player's turn. A card `turned` toward the far
// side of the device (player 2 of Pass & Play) is laid out and drawn half a turn round.
void PlayerCorner(Scene& scene, OfflineGameManager& gm, Seat seat, const OfflineAvatar::Entry& avatar,
                  const engine::Sprite& picture, bool turned) {
    // The first player sits at the bottom edge, the opponent at the same distance at the top. For
    // a turned card, place mirrors both offsets: the name's (-1.45, 0.17) lands at (1.45, 4.05)
    // instead of (-1.45, 4.39).
    float y = seat == Seat::Player ? -4.22f : 4.22f;
    // A point of the card, from its centre as the card's reader sees it.
    auto place = [y, turned](float dx, float dy) { return turned ? Vector3{-dx, y - dy, 0} : Vector3{dx, y + dy, 0}; };
    // Mirrored positions alone would leave the widgets upright, so each widget of a turned card
    // also gets FacesAcross. A new part of the card needs both place and face.
    auto face = [turned](GameObject& o) -> GameObject& {
        if (turned) o.AddComponent<FacesAcross>();
        return o;
    };
    std::string tagName = seat == Seat::Player ? "Player" : "Opponent";
    auto& card = face(At(scene, tagName + "Panel", place(0, 0))).AddComponent<PlayerPanel>();
    card.accent = avatar.color;
    auto& badge = face(At(scene, tagName + "Avatar", place(-2.05f, 0))).AddComponent<AvatarBadge>();
    badge.color = avatar.color;
    badge.picture = picture;
    badge.initials = seat == Seat::Player ? "P1" : "P2";
    auto& timer = face(At(scene, tagName + "Loader", place(-2.05f, 0))).AddComponent<RadialTimer>();
    timer.order = 196;  // over the avatar's rim, so the ring reads as the avatar's own
    card.timer = &timer;
    face(At(scene, tagName + "Shade", place(0, 0))).AddComponent<PanelShade>().panel = &card;
    auto& name = Label(scene, tagName + "Name", place(-1.45f, 0.17f),
                       seat == Seat::Player ? gm.player.name : gm.opponentPlayer.name, 0.24f, Color::white(),
                       engine::TextAlign::Left);
    face(name.gameObject());
    name.bold = true;
    name.maxWidth = 1.4f;  // a long name (the computer's, a Sinhala one) stops short of the queen's status
    auto& piece = face(At(scene, tagName + "ColourPiece", place(-1.36f, -0.2f))).AddComponent<engine::SpriteRenderer>();
    // Colours are fixed by seat: the player has white, the opponent black. The colour text and the
    // score piece further down repeat the same test and must agree with it.
    piece.sprite = look::Piece(seat == Seat::Player ? PuckColor::WHITE : PuckColor::BLACK);
    piece.transform().SetLocalScale({0.75f, 0.75f, 1});
    piece.SetSortingOrder(200);
    face(TextLabel(scene, tagName + "Colour", place(-1.2f, -0.2f),
                   seat == Seat::Player ? "offline_white_pieces" : "offline_black_pieces", 0.17f,
                   Color::Rgb(200, 220, 220), engine::TextAlign::Left)
             .gameObject());
    // The text columns are packed tightly: the name starts at -1.45 and may run 1.4 units, to
    // -0.05, then this text starts at 0 and may run to 1.3, short of the score piece centred at
    // 1.45.
    auto& queen = Label(scene, tagName + "Queen", place(0.0f, 0.17f), "", 0.17f, look::kGold, engine::TextAlign::Left);
    face(queen.gameObject());
    queen.maxWidth = 1.3f;  // up to the score's piece
    Vector3 icon = place(1.45f, 0);
    auto& scorePiece = face(At(scene, tagName + "ScorePiece", icon)).AddComponent<engine::SpriteRenderer>();
    scorePiece.sprite = look::Piece(seat == Seat::Player ? PuckColor::WHITE : PuckColor::BLACK);
    scorePiece.SetSortingOrder(200);
    auto& score = Label(scene, tagName + "Score", place(2.12f, 0.06f), "0", 0.42f, look::kGold);
    face(score.gameObject());
    score.bold = true;
    // The goal becomes a string when the HUD is built, so gm.winscore has to be set before that;
    // zero or less falls back to the score worked out from the number of pucks in the opening
    // layout. The localizer captures the string by value, so a language change refills the same
    // number.
    const std::string target = std::to_string(
        gm.winscore > 0 ? gm.winscore : OpeningLayouts::WinScore(OpeningLayouts::puckPositions().size()));
    auto& of = Label(scene, tagName + "Of", place(2.12f, -0.33f), "", 0.15f, Color::Rgb(200, 220, 220));
    face(of.gameObject());
    of.gameObject().AddComponent<TextLocalizer>(
        OfflineGameManager::kScoreOfText, [&of, target](const std::optional<std::string>& text, const std::string&) {
            if (text) of.SetText(LocalizationManager::Fill(*text, target));
        });
    // The manager gets pointers to widgets, and plain positions that are already mirrored: on a
    // turned card the icon offset (1.45, 0) is stored as (-1.45, 4.22).
    if (seat == Seat::Player) {
        // Holds only until BuildOfflineHud points both avatar animators at the game-over badges,
        // so the cards have to be built before that step.
        gm.playerAvatarAnimator = &badge;
        gm.playerLoader = &timer;
        gm.playerNameText = &name;
        gm.playerQueenText = &queen;
        gm.playerScoreText = &score;
        gm.playerScoreIcon = icon;
        gm.playerQueenSlot = place(0.12f, -0.2f);  // under the status, clear of its text
    } else {
        gm.opponentAvatarAnimator = &badge;
        gm.opponentLoader = &timer;
        gm.opponentNameText = &name;
        gm.opponentQueenText = &queen;
        gm.opponentScoreText = &score;
        gm.opponentScoreIcon = icon;
        gm.opponentQueenSlot = place(0.12f, -0.2f);
    }
}

}  // namespace

// vsComputer decides two things: which picture the opponent gets, and whether the far card is
// turned for a second person sitting opposite.
void BuildOfflineHud(Scene& scene, OfflineGameManager& gm, bool vsComputer) {
    auto& avatars = At(scene, "OfflineAvatar", {0, 0, 0}).AddComponent<OfflineAvatar>();
    const OfflineAvatar::Entry& first = avatars.getFirstOfflinePlayer();
    const OfflineAvatar::Entry& second = avatars.getSecondOfflinePlayer();
    // Player 1 is the device's own player with the chosen avatar; the computer has its robot and a
    // second player on the device another avatar.
    const int own = platform::PlayerPrefs::GetInt("avatar", 0);
    const engine::Sprite firstPicture = AvatarPicture(own);
    // Subtracting data() from the address of second gives its index in offlineAvatars. That works
    // only while getSecondOfflinePlayer returns a reference to an element of that vector; with a
    // copy the subtraction would be meaningless.
    const engine::Sprite secondPicture =
        vsComputer ? ComputerPicture()
                   : AvatarPicture(OtherAvatar(own, static_cast<int>(&second - avatars.offlineAvatars.data())));
    PlayerCorner(scene, gm, Seat::Player, first, firstPicture, false);
    PlayerCorner(scene, gm, Seat::Opponent, second, secondPicture, !vsComputer);

    // Quit.
    GameObject& quitPanel = Panel(scene, "QuitPanel", {4.2f, 2.2f}, true);
    TextLabel(scene, "QuitTitle", {0, 0.5f, 0}, "offline_quit_title", 0.3f, Color::white(), engine::TextAlign::Center,
              &quitPanel, 330);
    TextButton(scene, "QuitYes", {-0.95f, -0.45f, 0}, "offline_leave", {1.6f, 0.55f}, &quitPanel).onClick = [&gm] {
        gm.LeaveAndGoHome();
    };
    TextButton(scene, "QuitNo", {0.95f, -0.45f, 0}, "offline_stay", {1.6f, 0.55f}, &quitPanel).onClick = [&gm] {
        gm.OnCancelQuitClicked();
    };
    // Hidden once its children are in place; gm.quitPanel is the manager's way to show it.
    quitPanel.SetActive(false);
    gm.quitPanel = &quitPanel;
    TextButton(scene, "QuitButton", {2.25f, tuning::kHandleY, 0}, "offline_quit", {1.05f, 0.42f}, nullptr, 250)
        .onClick = [&gm] { gm.OnQuitClicked(); };

    // Foul banner.
    GameObject& foul = At(scene, "FoulBanner", {0, 0.95f, 0});
    auto& fp = foul.AddComponent<WorldPanel>();
    fp.size = {4.9f, 0.95f};
    fp.fill = Color::Rgb(150, 24, 30, 235);
    fp.border = Color::white();
    fp.order = 280;
    // The text sits at y 1.05, slightly above the banner's centre of 0.95, and order 285 keeps it
    // over the banner's 280.
    auto& fl = Label(scene, "FoulText", {0, 1.05f, 0}, "", 0.21f, Color::white(), engine::TextAlign::Center, &foul, 285);
    fl.bold = true;
    foul.SetActive(false);
    gm.foulBanner = &foul;
    gm.foulText = &fl;

    // Queen cover flash.
    GameObject& bord = At(scene, "BordAnim", {0, -0.95f, 0});
    auto& bp = bord.AddComponent<WorldPanel>();
    bp.size = {3.2f, 0.8f};
    bp.order = 280;
    TextLabel(scene, "BordAnimText", {0, -0.95f, 0}, "offline_red_recovered", 0.26f, look::kGold,
              engine::TextAlign::Center, &bord, 285)
        .bold = true;
    gm.bordAnim = &bord;

    // Game over.
    GameObject& over = Panel(scene, "GameOverPanel", {4.6f, 3.6f}, true);
    TextLabel(scene, "GameOverTitle", {0, 1.25f, 0}, "offline_game_over", 0.38f, look::kGold, engine::TextAlign::Center,
              &over, 330)
        .bold = true;
    auto& winText = Label(scene, "GameOverText", {0, 0.65f, 0}, "", 0.3f, Color::white(), engine::TextAlign::Center, &over, 330);
    // The final score shows with the panel; only the buttons wait for the curtain.
    auto& finalScore = Label(scene, "GameOverScore", {0, -0.1f, 0}, "", 0.5f, look::kGold,
                             engine::TextAlign::Center, &over, 330);
    finalScore.bold = true;
    gm.gameOverScoreText = &finalScore;
    gm.gameOverPlayerName = &Label(scene, "WinnerLeftName", {-1.3f, -0.68f, 0}, "", 0.19f, Color::white(),
                                   engine::TextAlign::Center, &over, 330);
    gm.gameOverOpponentName = &Label(scene, "WinnerRightName", {1.3f, -0.68f, 0}, "", 0.19f, Color::white(),
                                     engine::TextAlign::Center, &over, 330);
    // Both result badges reuse the colours and pictures of the corner cards, so a player looks the
    // same in both places. Their order of 330 matches the panel's labels, above the confetti at
    // 310.
    auto& left = At(scene, "WinnerLeft", {-1.3f, -0.1f, 0}, &over).AddComponent<AvatarBadge>();
    left.color = first.color;
    left.picture = firstPicture;
    left.initials = "P1";
    left.order = 330;
    auto& right = At(scene, "WinnerRight", {1.3f, -0.1f, 0}, &over).AddComponent<AvatarBadge>();
    right.color = second.color;
    right.picture = secondPicture;
    right.initials = "P2";
    right.order = 330;
    // Home, a new match of the same kind, and sharing the score.
    GameObject& home =
        TextButton(scene, "HomeButton", {-1.48f, -1.3f, 0}, "common_home", {1.36f, 0.55f}, &over, 340)
            .gameObject();
    // The manager's button pointers are GameObjects, so the object is what the variable keeps, and
    // the click handler is reached through GetComponent.
    home.GetComponent<WorldButton>()->onClick = [&gm] { gm.LeaveAndGoHome(); };
    GameObject& again =
        TextButton(scene, "PlayAgainButton", {0, -1.3f, 0}, "offline_play_again", {1.44f, 0.55f}, &over, 340)
            .gameObject();
    again.GetComponent<WorldButton>()->onClick = [&gm] { gm.PlayAgain(); };
    GameObject& share =
        TextButton(scene, "ShareButton", {1.48f, -1.3f, 0}, "offline_share", {1.36f, 0.55f}, &over, 340)
            .gameObject();
    share.GetComponent<WorldButton>()->onClick = [&gm] { gm.ShareScore(); };
    // Confetti over the panel when the match ends; the result stays readable through it.
    auto& confetti =
        At(scene, "GameOverParticles", {0, 1.6f, 0}, &over).AddComponent<engine::ParticleSystem>();
    confetti.playOnAwake = false;
    confetti.duration = 2.5f;
    // 90 stars at once and 60 more at 0.6 seconds, plus 20 a second over 2.5 seconds, make about
    // 200 in one run. The last of them are gone at most 2.4 seconds after they were emitted.
    confetti.bursts = {{0, 90}, {0.6f, 60}};
    confetti.rateOverTime = 20;
    confetti.radius = 1.8f;
    confetti.direction = 90;
    confetti.spread = 120;
    confetti.startSpeed = {1.5f, 4.0f};
    confetti.startLifetime = {1.4f, 2.4f};
    confetti.startSize = {0.06f, 0.14f};
    confetti.gravity = 3.5f;
    confetti.drag = 0.8f;
    confetti.look = engine::ParticleSystem::Look::Star;
    confetti.startColor = Color::Rgb(255, 214, 90);
    confetti.endColor = Color::Rgb(255, 110, 160, 0);
    confetti.SetSortingOrder(310);  // over the panel, under its words, avatars and buttons
    confetti.Stop(true);  // it woke playing; it waits for the end of the match
    gm.gameOverParticles = &confetti;
    // Each button is switched off on its own as well as with the panel, so turning the panel on
    // does not bring them up; each has to be activated through the pointers stored below.
    home.SetActive(false);
    again.SetActive(false);
    share.SetActive(false);
    over.SetActive(false);
    gm.gameOverPanel = &over;
    gm.gameOverText = &winText;
    gm.homeButton = &home;
    gm.shareButton = &share;
    gm.playAgainButton = &again;
    // The game-over avatars play the winner/loser animation.
    gm.playerAvatarAnimator = &left;
    gm.opponentAvatarAnimator = &right;

    // Start panel.
    GameObject& start = Panel(scene, "SerchPannelOff", {4.6f, 3.0f}, true);
    TextLabel(scene, "StartTitle", {0, 0.9f, 0}, "offline_title", 0.38f, look::kGold, engine::TextAlign::Center, &start,
              330)
        .bold = true;
    // Two labels: a language file's text is one line.
    TextLabel(scene, "StartText", {0, 0.42f, 0}, "offline_start_line1", 0.18f, Color::white(), engine::TextAlign::Center,
              &start, 330);
    TextLabel(scene, "StartText2", {0, 0.18f, 0}, "offline_start_line2", 0.18f, Color::white(),
              engine::TextAlign::Center, &start, 330);
    // The start panel's controller lives on an object of its own outside the panel, so hiding the
    // panel does not switch off the controller. Unlike the quit and game-over panels, the start
    // panel is left active when the build ends.
    auto& panelOff = At(scene, "OflinePannelOFF", {0, 0, 0}).AddComponent<OflinePannelOFF>();
    panelOff.SerchPannelOff = &start;
    TextButton(scene, "StartButton", {0, -0.85f, 0}, "offline_start", {2.0f, 0.6f}, &start, 340).onClick = [&panelOff] {
        panelOff.StartGameOffline();
    };
}

}  // namespace game
