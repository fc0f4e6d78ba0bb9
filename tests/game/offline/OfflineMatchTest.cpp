#include <cmath>
#include <set>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/Time.h"
#include "game/backend/LinkManager.h"
#include "platform/device/ShareSheet.h"

#include "engine/Scene.h"
#include "game/menu/LevelManager.h"
#include "game/offline/BlockedSpotRetry.h"
#include "game/offline/OfflineAutoplay.h"
#include "game/offline/OfflineAvatar.h"
#include "game/presentation/HudWidgets.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/StrikerTuning.h"
#include "game/text/LocalizationManager.h"
#include "tests/game/offline/OfflineSceneFixture.h"

using namespace game;

namespace {
struct Census {
    int white = 0, black = 0, red = 0;
};
Census OnBoard(const OfflineGameManager& gm) {
    Census c;
    for (const Puck& p : gm.pucks) {
        if (!p.puckcolor) continue;
        c.white += p.puckcolor->suit == PuckColor::WHITE;
        c.black += p.puckcolor->suit == PuckColor::BLACK;
        c.red += p.puckcolor->suit == PuckColor::RED;
    }
    return c;
}
}  // namespace

using OfflineMatchTest = OfflineSceneFixture;

TEST_F(OfflineMatchTest, AComputerPlayedMatchEndsWithOneWinnerAndNoPieceLostOrDuplicated) {
    auto& bot = gm->gameObject().AddComponent<OfflineAutoplay>();
    bot.printResult = false;
    bot.quitWhenOver = false;
    int frames = 0, shotsSeen = 0;
    bool wasMoving = false;
    while (!gm->isGameOver && frames < 200000) {
        engine_->Step();
        ++frames;
        if (!gm->started) continue;
        // Board plus credits is the whole set at every frame: nine of each colour and one queen.
        Census c = OnBoard(*gm);
        ASSERT_EQ(c.white + gm->ScoreOf(Seat::Player), 9) << "frame " << frames;
        ASSERT_EQ(c.black + gm->ScoreOf(Seat::Opponent), 9) << "frame " << frames;
        ASSERT_EQ(c.red + ((gm->rules.playerPutQueen || gm->rules.queenAcquired) ? 1 : 0), 1) << "frame " << frames;
        bool moving = gm->CurrentAnimator() && gm->CurrentAnimator()->isMoving;
        shotsSeen += moving && !wasMoving;
        wasMoving = moving;
    }
    ASSERT_TRUE(gm->isGameOver) << "no winner after " << frames << " frames";
    EXPECT_GT(shotsSeen, 5);
    Seat winner = gm->winner();
    EXPECT_EQ(gm->ScoreOf(winner), gm->winscore);
    EXPECT_LT(gm->ScoreOf(OtherSeat(winner)), gm->winscore + 1);
    EXPECT_TRUE(engine::Scene::Current().FindIncludingInactive("GameOverPanel")->activeSelf());
}

TEST_F(OfflineMatchTest, TurnTimeOutPassesTheTurnWithNothingPocketedAndNotAfterGameOver) {
    LevelManager::instance->turnTime = 2;
    StartMatch();
    ASSERT_EQ(gm->playingPlayer, Seat::Player);
    ASSERT_TRUE(Until([&] { return gm->playingPlayer == Seat::Opponent; }, 60 * 4));
    EXPECT_EQ(gm->ScoreOf(Seat::Player), 0);
    EXPECT_EQ(gm->ScoreOf(Seat::Opponent), 0);
    EXPECT_EQ(gm->pucks.size(), 19u);

    gm->GameOver(Seat::Opponent);
    Frames(60 * 5);
    EXPECT_EQ(gm->playingPlayer, Seat::Opponent);  // the time-out did nothing
}

TEST_F(OfflineMatchTest, APullOfTwoLaunchesAtTheHoldLimitOfOneAndAHalf) {
    StartMatch();
    auto* striker = gm->CurrentStriker()->GetComponent<OfflineStriker>();
    auto* rb = gm->CurrentStriker()->GetComponent<engine::Rigidbody2D>();
    Pull({0, -2.0f});
    ASSERT_TRUE(Until([&] { return gm->CurrentAnimator()->isMoving; }, 60));
    EXPECT_NEAR(striker->shotForce.x, 0, 1e-4);
    EXPECT_NEAR(striker->shotForce.y, 1.5f * striker->shootingPowerY, 1e-3);
    EXPECT_GT(rb->velocity().y, 1.5f * striker->shootingPowerY * 0.9f);
    EXPECT_FALSE(gm->isPlayerTurn);
}

TEST_F(OfflineMatchTest, ATouchWhileAPieceOverlapsTheStrikerDoesNothing) {
    StartMatch();
    engine::GameObject* strikerObj = gm->CurrentStriker();
    auto* striker = strikerObj->GetComponent<OfflineStriker>();
    // Park a piece on the striker's spot on the baseline.
    gm->pucks.front().gameObject()->transform().SetPosition(strikerObj->transform().position());
    Frames(3);
    EXPECT_FALSE(striker->canStrike);
    EXPECT_EQ(strikerObj->GetComponent<engine::SpriteRenderer>()->color(), striker->disabledColor);
    Pull({0, -1.0f});
    Frames(20);
    EXPECT_FALSE(gm->CurrentAnimator()->isMoving);
    EXPECT_TRUE(gm->isPlayerTurn);
}

// A piece on the spot the shooter picks: it must try further along and shoot in its own turn,
// not slide back to the covered spot until the turn runs out.
TEST_F(OfflineMatchTest, AShooterWhoseSpotIsCoveredShootsFromAnotherSpotInItsTurn) {
    struct Case {
        const char* name;
        bool computerOpponent;           // else the autoplay of every turn, whose first shot is the break
        std::vector<float> coveredSpots;  // x on the baseline of the seat to play
    };
    // The break goes up the middle; a computer that drives tries five fixed spots.
    for (const Case& c : {Case{"autoplay break", false, {0.0f}},
                          Case{"computer drive", true, {0.0f, -0.8f, 0.8f, -1.4f, 1.4f}}}) {
        SCOPED_TRACE(c.name);
        engine_->scene().LoadScene("CarromOffline");
        Frames(2);
        gm = OfflineGameManager::Instance;
        StartMatch();
        ASSERT_EQ(gm->playingPlayer, Seat::Player);
        float baselineY = gm->BaselinePoint(Seat::Player).y;
        for (size_t i = 0; i < c.coveredSpots.size(); ++i)
            gm->pucks[i].gameObject()->transform().SetPosition({c.coveredSpots[i], baselineY, 0});
        auto& bot = gm->gameObject().AddComponent<OfflineAutoplay>();
        bot.printResult = false;
        bot.quitWhenOver = false;
        if (c.computerOpponent) {
            bot.PlayAgainstPlayer(Seat::Player, 2);
            bot.driveChance = 1;
        }
        // Well inside the turn's time.
        EXPECT_TRUE(Until([&] { return gm->CurrentAnimator()->isMoving; }, 60 * 10));
        EXPECT_EQ(gm->playingPlayer, Seat::Player);
        EXPECT_EQ(bot.shotsTaken, 1);
    }
}

TEST_F(OfflineMatchTest, TheSliderStopsTheStrikerAtEitherEndOfTheBaseline) {
    StartMatch();
    StrikerMover* mover = gm->CurrentMover();
    for (float far : {9.0f, -9.0f}) {
        engine::Vector2 h = mover->transform().position();
        finger().Down(Screen(h));
        finger().Move(Screen({h.x + far * 0.1f, h.y}));
        finger().Move(Screen({far, h.y}));
        finger().Wait(2);
        finger().Up();
        Frames(8);
        EXPECT_NEAR(gm->CurrentStriker()->transform().position().x, far > 0 ? tuning::kBaselineEnd : -tuning::kBaselineEnd, 1e-4);
        EXPECT_NEAR(gm->CurrentStriker()->transform().position().y, -tuning::kBaselineY, 1e-4);
    }
}

TEST_F(OfflineMatchTest, TheWaitingPlayersHandleMovesNothingFromTheFirstTurnOn) {
    StartMatch();
    ASSERT_EQ(gm->playingPlayer, Seat::Player);
    engine::GameObject* waiting = gm->opponentStriker;
    engine::Vector3 strikerBefore = waiting->transform().position();
    engine::Vector3 handleBefore = gm->upStrikerMover->transform().position();
    engine::Vector2 h = handleBefore;
    finger().Down(Screen(h));
    for (int i = 1; i <= 6; ++i) finger().Move(Screen({h.x + 0.2f * i, h.y}));
    finger().Up();
    Frames(5);
    EXPECT_EQ(waiting->transform().position(), strikerBefore);
    EXPECT_EQ(gm->upStrikerMover->transform().position(), handleBefore);
    EXPECT_EQ(gm->upStrikerMover->GetComponent<engine::SpriteRenderer>()->color(), gm->disabledColor);
}

TEST_F(OfflineMatchTest, WhileAimingNoDotLiesOnTheQueen) {
    StartMatch();
    // Aim up and to the left: the line passes nowhere near the centre.
    engine::Vector2 s = gm->CurrentStriker()->transform().position();
    finger().Down(Screen(s));
    for (int i = 1; i <= 6; ++i) finger().Move(Screen(s + engine::Vector2{1.0f, -0.6f} * (i / 6.0f)));
    Frames(6);
    ASSERT_TRUE(gm->CurrentStriker()->GetComponent<OfflineStriker>()->dotsShown());
    engine::GameObject* dots = engine::Scene::Current().Find("Trajectory Dots");
    ASSERT_NE(dots, nullptr);
    int shown = 0;
    for (int i = 0; i < dots->childCount(); ++i) {
        engine::GameObject* dot = dots->GetChild(i);
        if (!dot->activeInHierarchy() || !dot->GetComponent<engine::SpriteRenderer>()->enabled()) continue;
        ++shown;
        EXPECT_GT(engine::Vector2(dot->transform().position()).magnitude(), 0.5f) << dot->name;
    }
    EXPECT_GT(shown, 0);
    finger().Up();
}

TEST_F(OfflineMatchTest, ARapidSlideSendsAtMostOnePositionEveryTenthOfASecond) {
    StartMatch();
    StrikerMover* mover = gm->CurrentMover();
    std::vector<double> sentAt;
    mover->raiseMoveEvent = [&](engine::Vector3) { sentAt.push_back(engine::Time::time()); };
    engine::Vector2 h = mover->transform().position();
    finger().Down(Screen(h));
    for (int i = 1; i <= 60; ++i) finger().Move(Screen({h.x + 1.5f * std::sin(i * 0.3f), h.y}));  // one second
    finger().Up();
    Frames(70);
    ASSERT_GE(sentAt.size(), 5u);
    EXPECT_LE(sentAt.size(), 10u);
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GT(sentAt[i] - sentAt[i - 1], 0.1 - 1e-6);
}

TEST_F(OfflineMatchTest, TheBoardIgnoresTouchesBeforeTheStartAndBehindTheQuitPanel) {
    auto tryShot = [&] {
        Pull({0, -1.2f});
        Frames(12);
        return gm->CurrentAnimator()->isMoving;
    };
    EXPECT_FALSE(tryShot());  // the start panel is still up
    StartMatch();
    gm->OnQuitClicked();
    EXPECT_FALSE(tryShot());
    gm->OnCancelQuitClicked();
    EXPECT_TRUE(tryShot());
}

TEST_F(OfflineMatchTest, MoreThanFortyDotsConfiguredPlacesForty) {
    StartMatch();
    auto* striker = gm->CurrentStriker()->GetComponent<OfflineStriker>();
    striker->numberOfDots = 55;
    Frames(1);
    EXPECT_EQ(striker->numberOfDots, 40);
}

TEST_F(OfflineMatchTest, ShareHandsTheBragAndTheLinkToTheShareSheet) {
    StartMatch();
    gm->GameOver(Seat::Player);
    gm->ShareScore();
    Frames(1);  // the share goes out at the end of the frame
    EXPECT_EQ(platform::ShareSheet::last().text,
              "I'm playing Tovenmar.\nDownload today and join me!\n" + LinkManager::ShareURL);
    EXPECT_EQ(engine::Clipboard::GetText(), platform::ShareSheet::last().text);
}

TEST_F(OfflineMatchTest, AfterGameOverTheHomeButtonLeadsToTheMenu) {
    engine::Scene::Register("menu", [](engine::Scene& s) { s.CreateObject("menu marker"); });
    StartMatch();
    gm->GameOver(Seat::Opponent);
    Frames(120);  // the curtain closes and shows home and share
    auto* home = engine::Scene::Current().Find("HomeButton");
    ASSERT_NE(home, nullptr);
    finger().Down(home->GetComponent<WorldButton>()->ScreenCentre());
    finger().Wait(2);
    finger().Up();
    Frames(5);
    EXPECT_EQ(engine::Scene::Current().name(), "menu");
    EXPECT_EQ(OfflineGameManager::Instance, nullptr);
}

TEST_F(OfflineMatchTest, PlayAgainAfterGameOverStartsAFreshMatchOfTheSameKind) {
    StartMatch();
    gm->GameOver(Seat::Player);
    Frames(120);  // the curtain closes and shows the buttons
    engine::Scene::Current().CreateObject("old match");
    auto* again = engine::Scene::Current().Find("PlayAgainButton");
    ASSERT_NE(again, nullptr);
    finger().Down(again->GetComponent<WorldButton>()->ScreenCentre());
    finger().Wait(2);
    finger().Up();
    // The old scene's objects go with the reload (the new controller may reuse the old one's address).
    ASSERT_TRUE(Until([&] { return !engine::Scene::Current().Find("old match") && OfflineGameManager::Instance; }, 30));
    Frames(2);
    gm = OfflineGameManager::Instance;
    EXPECT_EQ(engine::Scene::Current().name(), "CarromOffline");
    EXPECT_FALSE(gm->isGameOver);
    EXPECT_FALSE(gm->started);  // its start panel waits for the players
    EXPECT_EQ(gm->GetComponent<OfflineAutoplay>(), nullptr) << "Pass & Play stays Pass & Play";
}

// Player 2 sits across the device: their card reads the right way up for them, mirrored about
// its centre; both players show avatar pictures, never initials.
TEST_F(OfflineMatchTest, InPassAndPlayPlayerTwosCardFacesAcrossAndBothCardsShowAvatars) {
    auto at = [](const char* name) { return engine::Scene::Current().FindIncludingInactive(name); };
    for (const char* part : {"OpponentPanel", "OpponentAvatar", "OpponentName", "OpponentScore", "OpponentColour"}) {
        ASSERT_NE(at(part), nullptr) << part;
        EXPECT_NE(at(part)->GetComponent<FacesAcross>(), nullptr) << part;
    }
    for (const char* part : {"PlayerPanel", "PlayerAvatar", "PlayerName", "PlayerScore"})
        EXPECT_EQ(at(part)->GetComponent<FacesAcross>(), nullptr) << part;
    // Player 1 sees the avatar at the left of their card; player 2 at the left of theirs, which is
    // the right as player 1 looks at it.
    EXPECT_LT(at("PlayerAvatar")->transform().position().x, at("PlayerName")->transform().position().x);
    EXPECT_GT(at("OpponentAvatar")->transform().position().x, at("OpponentName")->transform().position().x);
    EXPECT_LT(at("OpponentName")->transform().position().y, at("OpponentPanel")->transform().position().y)
        << "the name sits above the card's middle as player 2 reads it";
    for (const char* badge : {"PlayerAvatar", "OpponentAvatar", "WinnerLeft", "WinnerRight"})
        EXPECT_EQ(at(badge)->GetComponent<AvatarBadge>()->picture.name, "avatar") << badge;
}

// The names, the score's target, the queen's status and the winner line come from the language
// files, in the language chosen before the match.
TEST_F(OfflineMatchTest, TheMatchsOwnTextsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* player1;
        const char* of;
        const char* wins;
        const char* notRecovered;
        const char* recovered;
    };
    // English last: the choice is stored and must not leak into other tests.
    for (const Case& c : {Case{"si", "ක්‍රීඩක 1", "9 න්", "ක්‍රීඩක 2 ජයග්‍රහණය කළා!", "රෙඩ් එක ආවරණය කළේ නැත",
                               "රෙඩ් එක ආවරණය කළා"},
                          Case{"en", "Player 1", "of 9", "Player 2 wins!", "Red not recovered", "Red recovered"}}) {
        SCOPED_TRACE(c.language);
        LocalizationManager::Instance->SetLanguage(c.language);
        engine_->scene().LoadScene("CarromOffline");
        Frames(2);
        gm = OfflineGameManager::Instance;
        StartMatch();
        EXPECT_EQ(gm->playerNameText->text, c.player1);
        auto* of = engine::Scene::Current().Find("PlayerOf");
        ASSERT_NE(of, nullptr);
        EXPECT_EQ(of->GetComponent<WorldLabel>()->text, c.of);
        gm->RespawnQueen();
        EXPECT_EQ(gm->playerQueenText->text, c.notRecovered);
        gm->AnimateQueenPuck(Seat::Player, {0, 0, 0});
        gm->QueenCovered(Seat::Player);
        EXPECT_EQ(gm->playerQueenText->text, c.recovered);
        gm->GameOver(Seat::Opponent);
        EXPECT_EQ(gm->gameOverText->text, c.wins);
    }
}

// Near an end of the reach the retries never leave it, never come back to the covered spot, and
// try every other spot before any twice.
TEST(BlockedSpotRetryTest, RetriesStayInReachAndTryEachSpotOnceARound) {
    const float reach = tuning::kBaselineEnd;
    for (float planned : {1.5f, -1.62f, 0.0f}) {
        SCOPED_TRACE(planned);
        BlockedSpotRetry retry;
        EXPECT_FLOAT_EQ(retry.SpotFor(planned, -reach, reach), planned);
        std::vector<float> round;
        for (int i = 0; i < 20; ++i) {
            retry.Blocked();
            float x = retry.SpotFor(planned, -reach, reach);
            EXPECT_GE(x, -reach);
            EXPECT_LE(x, reach);
            EXPECT_GT(std::fabs(x - planned), 0.2f);  // well off the covered spot
            if (!round.empty() && std::fabs(x - round.front()) < 1e-4f) break;
            for (float seen : round) EXPECT_GT(std::fabs(x - seen), 0.2f) << x;
            round.push_back(x);
        }
        EXPECT_GE(round.size(), 6u);  // the baseline holds at least six spots a step apart from any spot
        retry.Reset();
        EXPECT_FLOAT_EQ(retry.SpotFor(planned, -reach, reach), planned);
    }
}

TEST(OfflineAvatarTest, TheSecondAvatarIsNeverTheFirst) {
    OfflineAvatar avatars;
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        const auto& a = avatars.getFirstOfflinePlayer();
        const auto& b = avatars.getSecondOfflinePlayer();
        ASSERT_NE(&a, &b);
    }
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        avatars.getFirstOfflinePlayer();
        seen.insert(avatars.getSecondOfflinePlayer().name);
    }
    EXPECT_EQ(seen.size(), avatars.offlineAvatars.size());  // every entry can come second
}
