/*
 * Assembles the playable scene of the strike challenge and hands its parts to one
 * MasterStrikeManager. The board, striker and slider are built first, then the manager, and the
 * HUD last, because the HUD writes its labels, icons and panels into the manager's fields and its
 * buttons call back into it. Two small components, the pocketed row and the result title, go the
 * other way: they poll the manager's instance each frame and redraw from its count of pocketed
 * pieces. The balances come from the stored preferences instead. The button callbacks and the
 * piece factory hold references, so the scene and the manager must outlive them.
 */
#include "game/scenes/CarromMasterStrikeScene.h"

#include <string>

#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/masterstrike/MasterStrikeAutoplay.h"
#include "game/masterstrike/MasterStrikeManager.h"
#include "game/masterstrike/MasterStrikeStrikerAnimator.h"
#include "game/scenes/BoardKit.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/HudKit.h"
#include "game/scenes/RewardLook.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/StrikerTuning.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector3;
using hud::At;
using hud::Button;
using hud::FitLabels;
using hud::Label;
using hud::Panel;
using hud::TextButton;
using hud::TextLabel;

namespace {

// The text ids of the scene's fixed labels (assets/Localization*.txt).
struct Texts {
    const char* banner = "ms_banner";
    const char* title = "ms_title";
    const char* home = "ms_home";
    const char* playFree = "ms_play_free";
    const char* nextAttempt = "ms_next_attempt";
    const char* comeBack = "ms_once_a_day";
    const char* earned = "ms_well_played";
    const char* collect = "ms_collect";
    const char* playAgain = "ms_play_again";
    const char* strikes = "ms_strikes";
    const char* threePieces = "ms_three_pieces";
    const char* twoPieces = "ms_two_pieces";
    const char* onePiece = "ms_one_piece";
    const char* masterStriker = "ms_master_striker";
    const char* attemptOver = "ms_attempt_over";
};
constexpr Texts kText;

constexpr Color kSoft = Color::Rgb(200, 220, 220);

// Candidate spots, one list per piece: left, middle and right of the board's lower half, in
// front of the baseline so every draw is a fair cut.
const std::vector<Vector3> kFirstSpots{
    {-1.3f, -0.5f, 0}, {-1.0f, 0.35f, 0}, {-1.6f, 0.9f, 0}, {-0.7f, -0.9f, 0}};
const std::vector<Vector3> kSecondSpots{{0, 0, 0}, {-0.25f, 0.8f, 0}, {0.3f, -0.55f, 0}, {0, 1.3f, 0}};
// The first list mirrored in x, (-1.3, -0.5) against (1.3, -0.5) and so on, so the left and right
// pieces get matching spots. Change both lists together to keep that symmetry.
const std::vector<Vector3> kThirdSpots{{1.3f, -0.5f, 0}, {1.0f, 0.35f, 0}, {1.6f, 0.9f, 0}, {0.7f, -0.9f, 0}};

// A coin or gem icon with its figure beside it.
WorldLabel& Amount(Scene& scene, const std::string& name, Vector3 at, bool gem, GameObject* parent,
                   float size, int order) {
    // The icon and the label are siblings under the same parent, so hiding the returned label
    // alone leaves the icon on screen. The label starts empty and is filled in by whoever keeps
    // the pointer.
    GameObject& icon = At(scene, name + "Icon", at, parent);
    icon.transform().SetLocalScale({size * 1.3f, size * 1.3f, 1});
    auto& sr = icon.AddComponent<engine::SpriteRenderer>();
    sr.sprite = gem ? look::Gem() : look::Coin();
    sr.SetSortingOrder(order);
    // The offset grows with the text size: at size 0.24 the icon is scaled to 0.312 and the figure
    // starts 0.252 to the right of the icon's centre.
    auto& label = Label(scene, name, {at.x + size * 1.05f, at.y, 0}, "", size,
                        gem ? Color::Rgb(120, 230, 250) : look::kGold, TextAlign::Left, parent, order);
    label.bold = true;
    return label;
}

// The balance in the corner, read from the store each frame so a collected prize shows at once.
class BalanceLabel : public WorldLabel {
  public:
    // The preference to read. It is set by the code that adds the component, before the first
    // Update runs.
    std::string key;
    int fallback = 0;
    void Update() override { SetText(std::to_string(platform::PlayerPrefs::GetInt(key, fallback))); }
};

// The challenge's pieces in a row, lit as they are pocketed.
class PocketedPieces : public engine::Component {
  public:
    // Pointers to renderers on the row's own child objects, in filling order from left to right.
    // The row doesn't own them separately.
    std::vector<engine::SpriteRenderer*> icons;
    void Update() override {
        // Without a manager the count is 0 and the row shows just its empty slots.
        int goaled = MasterStrikeManager::Instance ? MasterStrikeManager::Instance->goaled : 0;
        // With two pieces pocketed, icons 0 and 1 turn opaque and icon 2 stays transparent. Alpha
        // is used rather than switching the object off, because the slot ring is a child of the
        // icon and would vanish with it.
        for (size_t i = 0; i < icons.size(); ++i)
            icons[i]->SetColor(static_cast<int>(i) < goaled ? Color::white() : Color::white().WithAlpha(0));
    }
};

void PocketedRow(Scene& scene, const std::string& name, Vector3 centre, GameObject* parent, float scale,
                 int order) {
    auto& row = At(scene, name, centre, parent).AddComponent<PocketedPieces>();
    for (int i = 0; i < 3; ++i) {
        // The middle icon sits on the centre and the others one step to either side. At scale 1.6
        // the step is 0.416, so a row centred on x 1.8 has its icons at 1.384, 1.8 and 2.216.
        GameObject& icon = At(scene, name + " " + std::to_string(i),
                              {centre.x + (i - 1) * 0.26f * scale, centre.y, 0}, &row.gameObject());
        icon.transform().SetLocalScale({scale, scale, 1});
        // An empty slot until its piece is pocketed.
        auto& slot = At(scene, name + " slot " + std::to_string(i), icon.transform().position(), &icon)
                         .AddComponent<engine::SpriteRenderer>();
        slot.sprite = engine::Sprite::Ring(tuning::kPieceRadius, 0.02f,
                                           look::kCream.WithAlpha(0.45f));  // scaled with the icon
        // One order below the piece, so a lit piece is drawn over its ring.
        slot.SetSortingOrder(order);
        auto& sr = icon.AddComponent<engine::SpriteRenderer>();
        sr.sprite = look::Piece(PuckColor::BLACK);
        sr.SetSortingOrder(order + 1);
        row.icons.push_back(&sr);
    }
    // Run once by hand so that pieces not yet pocketed are transparent from the moment the row is
    // built, without waiting for the first frame.
    row.Update();
}

// The result's title: every piece pocketed makes a master striker.
class ResultTitle : public engine::Component {
  public:
    // Two labels that share one spot on the panel. This component sits on the panel itself, so
    // switching a label off doesn't touch the object that runs the check.
    GameObject* master = nullptr;
    GameObject* over = nullptr;
    void Update() override {
        const MasterStrikeManager* ms = MasterStrikeManager::Instance;
        // The test for a positive total matters before any piece exists: 0 pocketed of 0 would
        // otherwise count as a full clear. With 3 of 3 the master title shows, with 2 of 3 the
        // other one.
        bool all = ms && ms->totalPucks() > 0 && ms->goaled == ms->totalPucks();
        if (master) master->SetActive(all);
        if (over) over->SetActive(!all);
    }
};

// The figures of the table by row: row 0 is the larger coin prize, row 1 the gems and row 2 the
// smaller coin prize. The initialiser at the end of PrizeRows fills the fields by position, so
// their order here must follow the rows.
struct PrizeRowsOut {
    WorldLabel *maxCoins, *gems, *minCoins;
};

// The three rows of the prize table: pieces pocketed and what they pay.
PrizeRowsOut PrizeRows(Scene& scene, const std::string& prefix, GameObject* parent, float top, float step,
                       float size, int order) {
    const char* rows[3] = {kText.threePieces, kText.twoPieces, kText.onePiece};
    WorldLabel* out[3];
    for (int i = 0; i < 3; ++i) {
        // Rows go downwards: a top of 0.75 and a step of 0.6 give y 0.75, 0.15 and -0.45.
        float y = top - step * i;
        TextLabel(scene, prefix + "Row" + std::to_string(i), {-1.55f, y, 0}, rows[i], size, Color::white(),
                  TextAlign::Left, parent, order);
        // Only the middle row, for two pieces, pays in gems, so only it gets the gem icon and
        // colour.
        out[i] =
            &Amount(scene, prefix + "Amount" + std::to_string(i), {0.55f, y, 0}, i == 1, parent, size, order);
    }
    return {out[0], out[1], out[2]};
}

// Fills in the manager's widget pointers group by group. Each panel is switched off right after it
// is made, before its children are added, and is reached later through the pointer stored in the
// manager. Sorting orders keep the layers apart: strips at 150 with their contents at 160, the top
// home button at 250, and panel contents from 320 to 340.
void BuildHud(Scene& scene, MasterStrikeManager& ms, int look) {
    // Top bar: home, title, balances.
    auto& home = TextButton(scene, "HomeButton", {-2.2f, 4.55f, 0}, kText.home, {0.95f, 0.42f}, nullptr, 250);
    home.onClick = [&ms] { ms.GoToHome(); };
    // Only this home button joins the list; the home buttons inside the panels are not in it.
    ms.hudButtons.push_back(&home.gameObject());
    auto& title = TextLabel(scene, "Title", {0, 4.55f, 0}, kText.banner, 0.32f, look::kGold);
    title.bold = true;
    title.maxWidth = 2.8f;  // between the home button and the balances
    for (int i = 0; i < 2; ++i) {
        bool gem = i == 1;
        // Coins at y 4.7 and gems 0.36 lower at 4.34, each figure 0.22 to the right of its icon.
        Vector3 at{1.85f, 4.7f - 0.36f * i, 0};
        GameObject& icon = At(scene, gem ? "GemsIcon" : "CoinsIcon", at);
        icon.transform().SetLocalScale({0.26f, 0.26f, 1});
        icon.AddComponent<engine::SpriteRenderer>().sprite = gem ? look::Gem() : look::Coin();
        auto& balance = At(scene, gem ? "GemsBalance" : "CoinsBalance", {at.x + 0.22f, at.y, 0})
                            .AddComponent<BalanceLabel>();
        balance.key = gem ? "gems" : "coins";
        // The figure shown while the store holds no value under that key: 15 gems or 5000 coins.
        balance.fallback = gem ? 15 : 5000;
        balance.size = 0.2f;
        balance.align = TextAlign::Left;
        balance.color = gem ? Color::Rgb(120, 230, 250) : look::kGold;
        balance.bold = true;
    }

    // Strike markers and the pocketed count above the board.
    GameObject& bar = At(scene, "StrikeBar", {0, 3.45f, 0});
    auto& barPanel = bar.AddComponent<WorldPanel>();
    barPanel.size = {5.3f, 0.8f};
    barPanel.order = 150;
    barPanel.border = Color::Rgb(242, 190, 60, 150);
    TextLabel(scene, "StrikesCaption", {-2.45f, 3.45f, 0}, kText.strikes, 0.19f, kSoft, TextAlign::Left,
              nullptr, 160)
        .maxWidth = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // The markers stand at x -1.1, -0.6 and -0.1, between the caption on the left and the
        // pocketed row on the right.
        GameObject& marker = At(scene, "Chance " + std::to_string(i), {-1.1f + 0.5f * i, 3.45f, 0});
        marker.transform().SetLocalScale({0.52f, 0.52f, 1});
        auto& sr = marker.AddComponent<engine::SpriteRenderer>();
        sr.sprite = StrikerPicture(look);
        sr.SetSortingOrder(160);
        // Added from left to right, so index 0 is the leftmost marker. Code that uses the list by
        // index depends on this order.
        ms.chanceSprites.push_back(&sr);
    }
    PocketedRow(scene, "Pocketed", {1.8f, 3.45f, 0}, nullptr, 1.6f, 160);

    // The prize table under the slider while the attempt runs.
    GameObject& overflow = At(scene, "OverflowInfoPanel", {0, -4.3f, 0});
    overflow.SetActive(false);
    auto& op = overflow.AddComponent<WorldPanel>();
    op.size = {5.3f, 0.95f};
    op.order = 150;
    const char* rows[3] = {kText.threePieces, kText.twoPieces, kText.onePiece};
    WorldLabel* figures[3];
    for (int i = 0; i < 3; ++i) {
        // Columns at x -1.75, 0 and 1.75. Child positions are written in board coordinates, not as
        // offsets from the strip: the strip is at y -4.3, its captions at -4.1 and its figures at
        // -4.45.
        float x = -1.75f + 1.75f * i;
        TextLabel(scene, "OverflowRow" + std::to_string(i), {x, -4.1f, 0}, rows[i], 0.17f, kSoft,
                  TextAlign::Center, &overflow, 160);
        // Same order as the help table: index 1 is the gem prize. The icon is shifted left by 0.35
        // so that icon and figure together sit under the centred caption.
        figures[i] = &Amount(scene, "OverflowAmount" + std::to_string(i), {x - 0.35f, -4.45f, 0}, i == 1,
                             &overflow, 0.2f, 160);
    }
    // The width limit of 1.6 is below the column pitch of 1.75, so captions kept within it cannot
    // run into each other.
    FitLabels(overflow, 1.6f);
    ms.overflowInfoPanel = &overflow;
    ms.overFlowMaxCoinsText = figures[0];
    ms.overFlowMaxGemText = figures[1];
    ms.overFlowMinCoinsText = figures[2];

    // Help: the rules and the prize table, and the free attempt.
    GameObject& help = Panel(scene, "HelpPanel", {4.9f, 5.0f}, true);
    help.SetActive(false);  // its labels wake in the language of the moment it shows
    TextLabel(scene, "HelpTitle", {0, 1.95f, 0}, kText.title, 0.4f, look::kGold, TextAlign::Center, &help,
              330)
        .bold = true;
    ms.helpMessage =
        &Label(scene, "HelpMessage", {0, 1.35f, 0}, "", 0.22f, Color::white(), TextAlign::Center, &help, 330);
    // A backdrop only; the rows are parented to the help panel, not to this object. It covers y
    // -0.8 to 1.1, which centres it on the rows at 0.75, 0.15 and -0.45, and its order 320 keeps
    // it under their text at 330.
    GameObject& table = At(scene, "HelpPrizes", {0, 0.15f, 0}, &help);
    auto& tp = table.AddComponent<WorldPanel>();
    tp.size = {4.1f, 1.9f};
    tp.fill = Color::Rgb(8, 28, 34, 235);
    tp.border = Color::Rgb(242, 190, 60, 120);
    tp.order = 320;
    PrizeRowsOut helpRows = PrizeRows(scene, "Help", &help, 0.75f, 0.6f, 0.24f, 330);
    // The initial and the regular field point to the same label, so a write through either one
    // changes the same row and the last write stays. The next two pairs are tied in the same way.
    ms.initialMaxCoinsText = ms.maxCoinsText = helpRows.maxCoins;
    ms.initialMaxGemText = ms.maxGemText = helpRows.gems;
    ms.initialMinCoinsText = ms.minCoinsText = helpRows.minCoins;
    TextButton(scene, "PlayFreeButton", {0, -1.4f, 0}, kText.playFree, {2.6f, 0.7f}, &help, 340).onClick =
        [&ms] { ms.PlayFree(); };
    TextButton(scene, "HelpHomeButton", {0, -2.15f, 0}, kText.home, {1.6f, 0.5f}, &help, 340).onClick =
        [&ms] { ms.GoToHome(); };
    FitLabels(help, 4.4f);
    ms.helpPanel = &help;

    // Countdown while the day is closed.
    GameObject& timerPanel = Panel(scene, "TimerPanel", {4.7f, 3.8f}, true);
    timerPanel.SetActive(false);
    TextLabel(scene, "TimerTitle", {0, 1.35f, 0}, kText.title, 0.4f, look::kGold, TextAlign::Center,
              &timerPanel, 330)
        .bold = true;
    TextLabel(scene, "TimerCaption", {0, 0.7f, 0}, kText.nextAttempt, 0.22f, kSoft, TextAlign::Center,
              &timerPanel, 330);
    auto& timerText =
        Label(scene, "Timer", {0, 0.05f, 0}, "", 0.5f, Color::white(), TextAlign::Center, &timerPanel, 330);
    timerText.bold = true;
    TextLabel(scene, "TimerNote", {0, -0.6f, 0}, kText.comeBack, 0.18f, kSoft, TextAlign::Center, &timerPanel,
              330);
    TextButton(scene, "TimerHomeButton", {0, -1.35f, 0}, kText.home, {1.8f, 0.55f}, &timerPanel, 340)
        .onClick = [&ms] { ms.GoToHome(); };
    FitLabels(timerPanel, 4.2f);
    ms.timerPanel = &timerPanel;
    // The label starts empty; the manager gets both it and the panel around it, so the text and
    // the visibility can be changed separately.
    ms.timer = &timerText;

    // The prize, with a burst of sparkle.
    GameObject& rewarded = Panel(scene, "RewardedPanel", {4.5f, 4.0f}, true);
    rewarded.SetActive(false);
    TextLabel(scene, "RewardTitle", {0, 1.45f, 0}, kText.earned, 0.4f, look::kGold, TextAlign::Center,
              &rewarded, 330)
        .bold = true;
    // Both icons are made at the same spot and handed over separately, so the one that matches the
    // prize can be shown while the other is switched off.
    for (bool gem : {false, true}) {
        GameObject& icon = At(scene, gem ? "RewardGem" : "RewardCoin", {0, 0.45f, 0}, &rewarded);
        icon.transform().SetLocalScale({1.1f, 1.1f, 1});
        auto& sr = icon.AddComponent<engine::SpriteRenderer>();
        sr.sprite = gem ? look::Gem() : look::Coin();
        sr.SetSortingOrder(335);
        (gem ? ms.rewardGemIcon : ms.rewardCoinIcon) = &icon;
    }
    auto& sparkle =
        At(scene, "RewardParticles", {0, 0.45f, 0}, &rewarded).AddComponent<engine::ParticleSystem>();
    sparkle.bursts = {{0, 50}};
    sparkle.loop = true;
    sparkle.duration = 1.0f;
    sparkle.rateOverTime = 30;
    sparkle.startLifetime = {0.6f, 1.1f};
    sparkle.startSpeed = {0.9f, 2.2f};
    sparkle.startSize = {0.09f, 0.2f};
    sparkle.radius = 0.35f;
    sparkle.startColor = Color::Rgb(255, 236, 150);
    // The end colour has alpha 0, so the stars fade out instead of popping away.
    sparkle.endColor = Color::Rgb(255, 190, 60, 0);
    sparkle.drag = 1.5f;
    sparkle.look = engine::ParticleSystem::Look::Star;
    // One below the icons' 335, so the sparkle stays behind the prize.
    sparkle.SetSortingOrder(334);
    ms.rewardMessage = &Label(scene, "RewardMessage", {0, -0.55f, 0}, "", 0.27f, Color::white(),
                              TextAlign::Center, &rewarded, 330);
    ms.rewardMessage->bold = true;
    TextButton(scene, "CollectButton", {0, -1.4f, 0}, kText.collect, {2.4f, 0.65f}, &rewarded, 340).onClick =
        [&ms] { ms.CollectReward(); };
    FitLabels(rewarded, 4.1f);
    ms.rewardedPanel = &rewarded;

    // The end of the attempt.
    GameObject& result = Panel(scene, "ResultPanel", {4.5f, 3.3f}, true);
    result.SetActive(false);
    auto& titles = result.AddComponent<ResultTitle>();
    // Both titles are built at the same position, and ResultTitle keeps exactly one of them active
    // once it updates.
    titles.master = &TextLabel(scene, "ResultMaster", {0, 1.05f, 0}, kText.masterStriker, 0.36f, look::kGold,
                               TextAlign::Center, &result, 330)
                         .gameObject();
    titles.over = &TextLabel(scene, "ResultOver", {0, 1.05f, 0}, kText.attemptOver, 0.36f, look::kGold,
                             TextAlign::Center, &result, 330)
                       .gameObject();
    titles.master->GetComponent<WorldLabel>()->bold = titles.over->GetComponent<WorldLabel>()->bold = true;
    // A second, larger row that reads the same count as the one above the board, so the two always
    // agree. At scale 2.2 its pieces are 0.572 apart.
    PocketedRow(scene, "ResultPocketed", {0, 0.35f, 0}, &result, 2.2f, 335);
    TextLabel(scene, "ResultNote", {0, -0.3f, 0}, kText.comeBack, 0.18f, kSoft, TextAlign::Center, &result,
              330);
    TextButton(scene, "ResultHomeButton", {-1.05f, -1.0f, 0}, kText.home, {1.8f, 0.55f}, &result, 340)
        .onClick = [&ms] { ms.GoToHome(); };
    TextButton(scene, "PlayAgainButton", {1.05f, -1.0f, 0}, kText.playAgain, {1.8f, 0.55f}, &result, 340)
        .onClick = [&ms] { ms.PlayAgain(); };
    FitLabels(result, 4.1f);
    ms.resultPanel = &result;
}

}  // namespace

void BuildCarromMasterStrikeScene(Scene& scene) {
    EnsureServices(scene);
    BuildCamera(scene);
    BuildBoard(scene);
    // One index dresses the striker, the slider handle and the strike markers, so all three show
    // the equipped striker.
    int look = EquippedStrikerIndex();
    GameObject& dots = BuildDots(scene);
    GameObject& ball =
        BuildStriker<OfflineStriker, MasterStrikeStrikerAnimator>(scene, "Ball", Seat::Player, look);
    // Used below without a null check: the component is one of the two types that BuildStriker was
    // just asked for.
    auto* striker = ball.GetComponent<OfflineStriker>();
    striker->trajectoryDots = &dots;
    StrikerMover& down = BuildHandle<>(scene, Seat::Player, look);

    GameObject& controller = scene.CreateObject("MasterStrikeManager");
    auto& ms = controller.AddComponent<MasterStrikeManager>();
    ms.firstPucks = kFirstSpots;
    ms.secondPucks = kSecondSpots;
    ms.thirdPucks = kThirdSpots;
    // Every piece made through this factory is black, which matches the black icons of the
    // pocketed rows. The scene is captured by reference because the factory runs after this
    // function has returned.
    ms.puck = [&scene](Vector3 at) -> GameObject& { return BuildPiece(scene, "Black", at); };
    ms.strikerPicture = StrikerPicture;
    ms.striker = striker;
    ms.ballRB = ball.GetComponent<engine::Rigidbody2D>();
    ms.playerStriker = &ball;
    ms.strikerMoverDown = &down;
    // The link back from the animator can only be made here, once the manager exists.
    ball.GetComponent<MasterStrikeStrikerAnimator>()->manager = &ms;
    BuildHud(scene, ms, look);

    // Sits on the manager's object, and is added last so that everything the manager refers to is
    // already in place.
    if (LaunchOptions::Current().autoplay) controller.AddComponent<MasterStrikeAutoplay>();
}

}  // namespace game
