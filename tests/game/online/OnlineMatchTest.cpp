// The online scene on the headless engine against a real relay on loopback; where a second device is
// needed, a bare relay client in the test plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessFrontend.h"
#include "engine/LegacySinhala.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "game/core/Bord.h"
#include "game/core/FoulBanner.h"
#include "game/core/OpeningLayouts.h"
#include "game/menu/AvatarSlotScroll.h"
#include "game/menu/LevelManager.h"
#include "game/online/BlockManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/ChatFilter.h"
#include "game/online/GameOverAnimator.h"
#include "game/online/MatchSnapshot.h"
#include "game/online/NetworkRoomManager.h"
#include "game/online/NetworkService.h"
#include "game/online/OnlineLooks.h"
#include "game/online/OnlineStriker.h"
#include "game/online/RejoinRecord.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/trajectoryScript.h"
#include "game/profile/StoredKeys.h"
#include "game/scenes/CarromOnlineScene.h"
#include "game/startup/LaunchOptions.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/Vibration.h"
#include "platform/prefs/PlayerPrefs.h"
#include "protocol/Payload.h"
#include "tests/game/SceneTestKit.h"
#include "tests/game/online/OnlineSceneFixture.h"
#include "tests/services/relay/RelayHarness.h"

using namespace game;
using platform::PlayerPrefs;
namespace mp = carrom::mp;
namespace ct = carrom::testing;

TEST(ChatFilter, WholeListedWordsBecomeAsterisksAndWordsThatContainThemStay) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Classic", "Classic"},          {"ass", "***"},
        {"you ASS!", "you ***!"},        {"assistant passes", "assistant passes"},
        {"shit, damn", "****, ****"},    {"", ""},
        {"ගහන ass", "ගහන ***"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatFilter::Filter(c.in), c.out) << c.in;
}

class OnlineSceneTest : public OnlineSceneFixture {
  protected:
    // Opens the online scene as the menu leaves it: the surviving settings object carries the mode
    // (a city table unless told) and the room code.
    void Open(GameMode mode = GameMode::MULTIPLAYER, const std::string& roomName = "") {
        if (!LevelManager::instance) {
            engine::Scene::Register("settings", [](engine::Scene& scene) {
                scene.CreateObject("LevelManager").AddComponent<LevelManager>();
            });
            engine_->scene().LoadScene("settings");
            Frames(1);
        }
        ASSERT_NE(LevelManager::instance, nullptr);
        LevelManager::instance->gameMode = mode;
        LevelManager::instance->roomName = roomName;
        engine_->scene().LoadScene("CarromOnline");
        Frames(2);
        gm = CarromGameManager::Instance;
        ASSERT_NE(gm, nullptr);
        rooms = engine::Scene::Current().FindObjectOfType<NetworkRoomManager>();
        ASSERT_NE(rooms, nullptr);
    }
    // The bare client joins the scene's city room and the match begins; gives the drawn first
    // shooter (0 the scene's device, 1 the bare client).
    int StartMatch() {
        int first = -1;
        EXPECT_TRUE(Until([&] { return Client().InRoom(); }));
        EXPECT_TRUE(ct::Connect(other_, relay_.Port()));
        other_.client.AddSceneView(CarromGameManager::kViewId)->AddRpc(
            "BeginGame", [&first](const mp::Args& a, const mp::RpcInfo&) { first = a.at(0).get<int>(); });
        other_.client.SetPlayerProperties({{"pic", "2"}, {"PN", "0780000002"}});
        other_.client.JoinRoom(Client().CurrentRoom()->Name);
        EXPECT_TRUE(Until([&] { return gm->IsGameStarted && first >= 0; }, 2400));
        return first;
    }

    // The bare client hosts a room by its code (it is the master); the scene joins it by the code.
    void JoinHostedRoom(const std::string& code, bool visible = true) {
        ASSERT_TRUE(ct::Connect(other_, relay_.Port()));
        mp::RoomOptions o;
        o.MaxPlayers = 2;
        o.IsVisible = visible;
        other_.client.CreateRoom(code, o);
        ASSERT_TRUE(ct::PumpUntil({&other_}, [&] { return other_.client.InRoom(); }));
        Open(GameMode::JOIN_ROOM, code);
        ASSERT_TRUE(Until([&] { return other_.rec.Has("entered 2"); }));
    }

    CarromGameManager* gm = nullptr;
    NetworkRoomManager* rooms = nullptr;
};

TEST_F(OnlineSceneTest, AJoinerStartsTheMatchTheMasterShootsWhiteWhenDrawnAndTheStakeIsTakenOnce) {
    engine::LogCapture log;
    Open();
    ASSERT_TRUE(Until([&] { return Client().InRoom(); }));  // nobody searching: a city room was made
    EXPECT_TRUE(Shown(gm->view.searchingPanel));
    const std::string room = Client().CurrentRoom()->Name;
    EXPECT_EQ(room.rfind("Room_COLOMBO_", 0), 0u) << room;

    const int first = StartMatch();
    ASSERT_GE(first, 0);
    // The draw went to one side; whoever shoots first plays white.
    EXPECT_EQ(gm->isPlayerTurn, first == 0);
    EXPECT_EQ(gm->rules.playerColor, first == 0 ? PuckColor::WHITE : PuckColor::BLACK);
    EXPECT_TRUE(gm->IsBottomSeat());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1000 - gm->Bet());
    EXPECT_EQ(TextOf(gm->view.right.name), "Bea");
    // A second start of the same match (a rejoin's replay) takes nothing more.
    gm->BeginGame(first);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1000 - gm->Bet());
    // The stake goes to the backend as it is taken, once.
    EXPECT_EQ(log.Count("MatchId: Frist User"), 1);
    EXPECT_TRUE(log.Contains("Coins: " + std::to_string(1000 - gm->Bet()) + "\n"));
    EXPECT_EQ(gm->pucks.size(), 13u);  // the city table's opening: 6 white, 6 black and the queen, once
}

TEST_F(OnlineSceneTest, AJoinerByCodeLearnsFromBeginGameThatItShootsFirstAndPlaysFromTheTop) {
    // The bare client hosts a private room; the scene joins it by its code.
    ASSERT_NO_FATAL_FAILURE(JoinHostedRoom("4321", false));
    EXPECT_EQ(Client().CurrentRoom()->Name, "4321");
    EXPECT_FALSE(gm->IsGameStarted);

    other_.client.AddSceneView(CarromGameManager::kViewId);
    other_.client.Rpc(CarromGameManager::kViewId, "BeginGame", mp::RpcTarget::All, {1});
    ASSERT_TRUE(Until([&] { return gm->IsGameStarted && gm->OwnStriker() != nullptr; }));
    EXPECT_TRUE(gm->isPlayerTurn);
    EXPECT_EQ(gm->rules.playerColor, PuckColor::WHITE);
    EXPECT_EQ(gm->rules.opponentColor, PuckColor::BLACK);
    EXPECT_FALSE(gm->IsBottomSeat());
    EXPECT_GT(gm->OwnBaselinePoint().y, 0);  // its striker sits on the top baseline
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1000);  // a private room has no stake
    // Its striker and dots reach the other device.
    ASSERT_TRUE(Until([&] { return other_.instantiated.size() >= 2; }));
    EXPECT_EQ(other_.instantiated[0].first, "Ball");
    EXPECT_EQ(other_.instantiated[1].first, "Trajectory Dots");
}

TEST_F(OnlineSceneTest, ATimeOutOnTheDeviceThatDoesNotOwnThePiecesChangesNothing) {
    Open();
    const int first = StartMatch();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // Our turn first: hand it over as a finished shot would, then wait for the other side's turn.
        gm->NextPlayerTurn();
        ASSERT_TRUE(Until([&] { return !gm->isPlayerTurn && gm->playingPlayer == gm->opponentPlayer; }));
    }
    Frames(30);
    ASSERT_FALSE(gm->isPlayerTurn);
    const int playing = gm->playingPlayer, mine = gm->rules.playerScore, theirs = gm->rules.opponentScore;
    engine::LogCapture log;
    gm->OnTurnTimeEnds(1);
    Frames(30);
    EXPECT_FALSE(gm->isPlayerTurn);
    EXPECT_EQ(gm->playingPlayer, playing);
    EXPECT_EQ(gm->rules.playerScore, mine);
    EXPECT_EQ(gm->rules.opponentScore, theirs);
}

TEST_F(OnlineSceneTest, AfterThisDeviceShotTheOpponentsTurnStillRunsOut) {
    Open();
    ASSERT_GE(StartMatch(), 0);
    // This device shoots and its shot hands the turn over; the other device begins its turn.
    gm->isPlayerTurn = true;
    gm->FinishTurn();
    gm->NextPlayerTurn();
    ASSERT_TRUE(Until([&] { return !gm->isPlayerTurn && gm->playingPlayer == gm->opponentPlayer; }));
    gm->turnManager->TurnDuration = 1;
    const int turn = gm->turnManager->Turn() + 1;
    gm->turnManager->BeginTurn();
    ASSERT_TRUE(Until([&] { return gm->turnManager->Turn() == turn; }));
    // Its time is not renewed from here: the turn reaches its end and stays over.
    EXPECT_TRUE(Until([&] { return gm->turnManager->RemainingSecondsInTurn() <= 0; }, 3000));
    Frames(30);
    EXPECT_EQ(gm->turnManager->Turn(), turn);
}

// Starts the match with this device (the master) shooting, whoever the draw picked.
static void TakeTheFirstTurn(CarromGameManager* gm, int first) {
    if (first == 1) {
        gm->HandleOwnerShip();  // the pieces come back to this device
        gm->PlayerTurn();
    }
}

// A release that launches nothing (here: a pull that shows the aim on a striker with no power)
// leaves the turn to play; a real shot after it ends the turn.
TEST_F(OnlineSceneTest, AReleaseThatLaunchesNothingLeavesTheTurnToPlay) {
    Open();
    const int first = StartMatch();
    ASSERT_GE(first, 0);
    TakeTheFirstTurn(gm, first);
    engine::GameObject* ball = nullptr;
    ASSERT_TRUE(Until([&] { return gm->IsPlayerTurn() && (ball = gm->OwnStriker()); }));
    Frames(60);  // the striker is in on its baseline
    auto* aim = ball->GetComponent<trajectoryScript>();
    ASSERT_NE(aim, nullptr);
    auto screen = [](engine::Vector3 w) { return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(w)); };
    auto pullAndRelease = [&] {
        const engine::Vector3 at = ball->transform().position();
        const float back = gm->IsBottomSeat() ? -0.6f : 0.6f;
        frontend_.PointerDown(screen(at));
        for (int i = 1; i <= 6; ++i) frontend_.PointerMove(screen({at.x, at.y + back * i / 6, at.z}));
        Frames(20);
        frontend_.PointerUp();
        Frames(4);
    };

    const float power = aim->shootingPowerX;
    aim->shootingPowerX = aim->shootingPowerY = 0;
    pullAndRelease();
    EXPECT_FALSE(gm->shotLaunched());
    EXPECT_FALSE(aim->dotsShown());
    EXPECT_TRUE(gm->IsPlayerTurn()) << "a release that launched nothing used up the turn";

    aim->shootingPowerX = aim->shootingPowerY = power;
    pullAndRelease();
    EXPECT_TRUE(gm->shotLaunched());
    EXPECT_FALSE(gm->IsPlayerTurn());
}

// The turn timer ends a turn in which no shot flew, even one a release marked as used.
TEST_F(OnlineSceneTest, ATurnMarkedReleasedWithNoShotInFlightEndsWhenItsTimeRunsOut) {
    Open();
    const int first = StartMatch();
    ASSERT_GE(first, 0);
    TakeTheFirstTurn(gm, first);
    ASSERT_TRUE(Until([&] {
        if (!gm->IsPlayerTurn()) return false;
        for (const Puck& p : gm->pucks)
            if (!p.networkView() || p.networkView()->OwnerActorNr() != Client().LocalPlayer().ActorNumber)
                return false;
        return true;
    }));
    gm->FinishTurn();  // marked released; nothing launched
    ASSERT_FALSE(gm->shotLaunched());
    gm->turnManager->TurnDuration = 1;
    gm->turnManager->BeginTurn();
    EXPECT_TRUE(
        Until([&] { return !gm->isPlayerTurn && gm->playingPlayer == gm->opponentPlayer; }, 3000));
}

TEST_F(OnlineSceneTest, TheOpponentLeavingMakesTheStayerWin) {
    Open();
    ASSERT_GE(StartMatch(), 0);
    other_.client.LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return gm->isGameOver; }, 1200));
    EXPECT_TRUE(gm->IsPlayerWon);
    EXPECT_EQ(gm->winnerActor(), gm->player);
    EXPECT_TRUE(Shown(gm->view.gameOverPanel));
}

// The relay goes away mid-match (it shuts down and says so): this device loses its views, its
// striker among them, while the handle and the rest of the scene stay. Touching the board while it
// reconnects, and Home once it gives up, must find nothing that points at the destroyed striker.
TEST_F(OnlineSceneTest, ALostConnectionLeavesNothingPointingAtTheDestroyedStriker) {
    auto relay = std::make_unique<ct::RelayThread>(PatientRelay());
    LaunchOptions::Current().relayPort = relay->Port();
    Open();
    rooms->playerTtlMs = 2500;  // before the room is made: the reconnection gives up soon
    ASSERT_TRUE(Until([&] { return Client().InRoom(); }));
    ASSERT_TRUE(ct::Connect(other_, relay->Port()));
    other_.client.SetPlayerProperties({{"pic", "2"}, {"PN", "0780000002"}});
    other_.client.JoinRoom(Client().CurrentRoom()->Name);
    ASSERT_TRUE(Until([&] { return gm->IsGameStarted; }, 2400));
    StrikerMover* mover = nullptr;
    ASSERT_TRUE(Until([&] {
        for (StrikerMover* m : {gm->downStrikerMover, gm->upStrikerMover})
            if (m && m->striker && m->strikerCollider) mover = m;
        return mover != nullptr;
    }));
    auto screen = [](engine::Vector3 w) { return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(w)); };
    const engine::Vector2 handle = screen(mover->transform().position());

    relay.reset();  // shut down: every peer is told
    ASSERT_TRUE(Until([&] { return TextOf(gm->view.statusLine) == "Connection lost. Reconnecting..."; }, 2400));
    Frames(2);
    EXPECT_EQ(mover->striker, nullptr);
    EXPECT_EQ(mover->strikerCollider, nullptr);
    // A tap on the board, and a grab of the handle, while it reconnects.
    for (engine::Vector2 at : {screen({0, 0, 0}), handle}) {
        engine_->pointerScript().Down(at);
        engine_->pointerScript().Wait(3);
        engine_->pointerScript().Up();
        Frames(8);
    }
    EXPECT_FALSE(gm->isGameOver);
    // The reconnection gives up (its attempts to reach the dead relay time out sooner than a
    // phone's would); Home on the panel goes to the menu.
    Client().Peer().DisconnectTimeout = 1000;
    ASSERT_TRUE(Until([&] { return Shown(gm->view.disconnectedPanel); }, 20000));
    ASSERT_TRUE(scenetest::TapButton(*engine_, "DisconnectedHome"));
    ASSERT_TRUE(Until([&] { return engine::Scene::Current().name() == "menu"; }, 120));
}

TEST_F(OnlineSceneTest, AStreakPopupVibratesForAnEighthOfASecondUnlessVibrationIsSwitchedOff) {
    platform::VibrationRecorder& motor = platform::VibrationRecorder::Install();
    Open();
    ASSERT_GE(StartMatch(), 0);
    // The other device's streak pop-up reaches this one as a call to all.
    other_.client.Rpc(CarromGameManager::kViewId, "ParticalScoreDisplay", mp::RpcTarget::All, {true, 1});
    ASSERT_TRUE(Until([&] { return !motor.requests().empty(); }));
    EXPECT_EQ(motor.requests(), std::vector<int>{125});
    // Hiding the banner does not vibrate; with the switch off a pop-up only shows and sounds.
    keys::vibrate.Set(0);
    const int sounds = engine::AudioRecorder::Count(std::string(AudioManager::PLAY_Score_Legendary));
    other_.client.Rpc(CarromGameManager::kViewId, "ParticalScoreDisplay", mp::RpcTarget::All, {false, 0});
    other_.client.Rpc(CarromGameManager::kViewId, "ParticalScoreDisplay", mp::RpcTarget::All, {true, 2});
    ASSERT_TRUE(Until([&] { return engine::AudioRecorder::Count(std::string(AudioManager::PLAY_Score_Legendary)) > sounds; }));
    EXPECT_EQ(motor.requests().size(), 1u);
    platform::Vibration::Use(nullptr);
}

TEST_F(OnlineSceneTest, ADroppedOpponentIsWaitedForWithTheTurnTimerHeldThenCountsAsLeft) {
    Open();
    rooms->playerTtlMs = 2500;  // before the room is made
    ASSERT_GE(StartMatch(), 0);
    gm->turnManager->TurnDuration = 1;
    gm->turnManager->BeginTurn();
    const int playing = gm->playingPlayer;
    other_.client.Disconnect();
    ASSERT_TRUE(Until([&] { return gm->opponentAway(); }, 1200));
    EXPECT_EQ(TextOf(gm->view.statusLine), "Opponent reconnecting...");
    EXPECT_FALSE(gm->IsPlayerTurn());  // nothing may be shot while the other side is away
    Frames(90);                        // past the one-second turn: it does not run out
    EXPECT_EQ(gm->playingPlayer, playing);
    EXPECT_FALSE(gm->isGameOver);
    ASSERT_TRUE(Until([&] { return gm->isGameOver; }, 1200));  // the place ran out
    EXPECT_TRUE(gm->IsPlayerWon);
    EXPECT_FALSE(gm->opponentAway());
}

TEST_F(OnlineSceneTest, ARestartWhoseKeptRoomHoldsNobodyElseMakesANewRoom) {
    // This device's last match: both players dropped out of room 5555, which still keeps their places.
    PlayerPrefs::SetString(NetworkService::kUserIdKey, "ann-device");
    ct::TestClient before{"Ann"};
    before.client.UserId = "ann-device";
    ASSERT_TRUE(ct::Connect(other_, relay_.Port()));
    ASSERT_TRUE(ct::Connect(before, relay_.Port()));
    mp::RoomOptions o;
    o.MaxPlayers = 2;
    o.IsVisible = false;
    o.PlayerTtl = 60000;
    o.EmptyRoomTtl = 60000;
    other_.client.CreateRoom("5555", o);
    ASSERT_TRUE(ct::PumpUntil({&other_}, [&] { return other_.client.InRoom(); }));
    before.client.JoinRoom("5555");
    ASSERT_TRUE(ct::PumpUntil({&other_, &before}, [&] { return before.client.InRoom(); }));
    before.client.Disconnect();
    other_.client.Disconnect();
    ct::PumpFor({&other_, &before}, 200);
    PlayerPrefs::SetString("rejoin_room", "5555");

    Open(GameMode::CREATE_ROOM);
    // Nobody there holds the match: it is given up and a new private room is made as asked.
    ASSERT_TRUE(Until([&] { return Client().InRoom() && Client().CurrentRoom()->Name != "5555"; }));
    EXPECT_TRUE(Shown(gm->view.sharePanel));
    EXPECT_EQ(PlayerPrefs::GetString("rejoin_room", ""), Client().CurrentRoom()->Name);
    const float countdown = gm->remainingTime;  // the search's countdown runs again
    Frames(30);
    EXPECT_LT(gm->remainingTime, countdown);
}

TEST_F(OnlineSceneTest, AReturnAskedForAMatchThatIsGoneGoesBackToTheMenuWithoutANewSearch) {
    PlayerPrefs::SetString("rejoin_room", "9876");  // the room has closed since
    engine::Scene::Register("settings", [](engine::Scene& scene) {
        scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    });
    engine_->scene().LoadScene("settings");
    Frames(1);
    LevelManager::instance->rejoinOnly = true;  // "Return to your match?" answered yes
    Open();
    ASSERT_TRUE(Until([&] { return engine::Scene::Current().name() == "menu"; }));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1000) << "no new search, no stake";
    EXPECT_EQ(PlayerPrefs::GetString("rejoin_room", ""), "");
    EXPECT_FALSE(LevelManager::instance->rejoinOnly);
}

TEST_F(OnlineSceneTest, ARunningMatchKeepsItsRejoinRecordFreshAndItsEndClearsIt) {
    ASSERT_NO_FATAL_FAILURE(StartMatchWithBea());
    gm = CarromGameManager::Instance;
    ASSERT_TRUE(Until([&] { return !RejoinRecord::FreshRoom().empty(); }));
    EXPECT_EQ(RejoinRecord::FreshRoom(), Client().CurrentRoom()->Name);
    gm->GameOver(gm->player);
    EXPECT_FALSE(PlayerPrefs::HasKey(RejoinRecord::kSeenKey));
    EXPECT_EQ(RejoinRecord::FreshRoom(), "");
}

TEST_F(OnlineSceneTest, TheSearchReelRollsUntilTheOpponentArrivesThenStopsOnItsAvatar) {
    Open();
    auto* reel = engine::Scene::Current().Find("SearchReel")->GetComponent<AvatarSlotScroll>();
    ASSERT_NE(reel, nullptr);
    EXPECT_TRUE(reel->isScrolling);
    EXPECT_EQ(TextOf(reel->entruCoin), std::to_string(2 * gm->Bet()));  // the entry: both stakes
    ASSERT_GE(StartMatch(), 0);                                          // the other device shows avatar 2
    EXPECT_FALSE(reel->isScrolling);
    EXPECT_EQ(reel->targetIndex, 2);
}

TEST_F(OnlineSceneTest, TheEndSlidesTheWinnerToItsPlaceWithItsTagAndShowsTheRewardOnce) {
    for (bool won : {true, false}) {
        PlayerPrefs::SetInt("coins", 5000);
        PlayerPrefs::SetInt("BlockStatus", 0);
        Open();
        OnlineMatchView& v = gm->view;
        const int bet = gm->Bet();
        gm->player = 1;
        gm->DeductBetCoins();
        gm->GameOver(won ? 1 : 2);
        GameOverAnimator* winner = won ? v.leftEndAvatar : v.rightEndAvatar;
        GameOverAnimator* loser = won ? v.rightEndAvatar : v.leftEndAvatar;
        ASSERT_TRUE(winner && loser);
        EXPECT_FALSE(winner->winnerTag->activeSelf()) << won;  // the tag comes once it has arrived
        Frames(120);                                            // past the slide and the curtain
        EXPECT_LT((winner->transform().localPosition() - winner->winPosition).sqrMagnitude(), 1e-4f) << won;
        EXPECT_LT((loser->transform().localPosition() - loser->looserPosition).sqrMagnitude(), 1e-4f) << won;
        EXPECT_TRUE(winner->winnerTag->activeSelf()) << won;
        EXPECT_FALSE(loser->winnerTag->activeSelf()) << won;
        EXPECT_EQ(Shown(v.rewardPanel), won) << won;  // a loss paid nothing: no reward to show
        if (!won) {
            gm->showDoubledCoins(0);
            EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 5000 - bet);
            continue;
        }
        EXPECT_EQ(TextOf(v.rewardText), "You have received " + std::to_string(2 * bet) + " coins.");
        EXPECT_EQ(TextOf(v.rewardXpText), "+50 XP");
        EXPECT_TRUE(Shown(v.rewardDoubleButton));
        gm->showDoubledCoins(50);
        gm->showDoubledCoins(50);  // the control pays once
        EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 5000 + bet + 4 * bet);
        EXPECT_EQ(TextOf(v.rewardText), "You have received " + std::to_string(4 * bet) + " coins.");
        EXPECT_FALSE(Shown(v.rewardDoubleButton));
    }
}

TEST_F(OnlineSceneTest, AStakeLargerThanTheBalanceIsNotTaken) {
    PlayerPrefs::SetInt("coins", 100);
    Open();
    gm->DeductBetCoins();
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 100);
}

TEST_F(OnlineSceneTest, GameOverPaysCoinsOnceAndExperienceThroughTheLevelRules) {
    struct Case {
        bool won;
        int blockStatus;
        int stakesBack;  // how many stakes the end pays back
        int xp;
    } cases[] = {{true, 0, 2, 240}, {true, 1, 1, 240}, {false, 0, 0, 215}, {false, 1, 1, 215}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("coins", 1000);
        keys::xp.Set(190);  // both awards cross the first threshold (200)
        keys::level.Set(1);
        keys::level_up.Set(0);
        Open();
        const int bet = gm->Bet();
        gm->player = 1;
        gm->DeductBetCoins();
        PlayerPrefs::SetInt("BlockStatus", c.blockStatus);
        const int changes = BalanceChangeCount();
        gm->GameOver(c.won ? 1 : 2);
        gm->GameOver(c.won ? 2 : 1);  // the second report of the end changes nothing
        gm->RewardPlayer(bet);        // nor a refund after the award
        EXPECT_EQ(keys::coins.Get(), 1000 - bet + c.stakesBack * bet) << c.won << c.blockStatus;
        EXPECT_EQ(keys::xp.Get(), c.xp) << c.won;
        EXPECT_EQ(keys::level_up.Get(), 1) << c.won;  // the menu pays the level-up
        EXPECT_EQ(BalanceChangeCount() - changes, c.stakesBack > 0 ? 1 : 0) << c.won << c.blockStatus;
    }
}

TEST_F(OnlineSceneTest, LeavingUploadsNothingBeforeTheStartAndADrawAfterIt) {
    Open();
    gm->PermanatRoomID_M = "Room_COLOMBO_1234";
    {
        engine::LogCapture log;
        gm->LeaveAndGoHome();
        Frames(2);
        EXPECT_FALSE(log.Contains("Result:"));
    }
    Open();
    gm->PermanatRoomID_M = "Room_COLOMBO_1234";
    gm->IsGameStarted = true;
    engine::LogCapture log;
    gm->LeaveAndGoHome();
    EXPECT_TRUE(log.Contains("Result: draw"));
    EXPECT_TRUE(log.Contains("MatchId: Room_COLOMBO_1234"));
}

TEST_F(OnlineSceneTest, RematchesSuffixTheMatchIdOnlyWhereAsked) {
    Open();
    gm->PermanatRoomID_M = "Room_GALLE_4321";
    EXPECT_EQ(gm->MatchId(true), "Room_GALLE_4321");
    PlayerPrefs::SetInt("rematch", 2);
    EXPECT_EQ(gm->MatchId(true), "Room_GALLE_4321_Rematch_2");
    EXPECT_EQ(gm->MatchId(false), "Room_GALLE_4321");
}

TEST_F(OnlineSceneTest, ARematchBegunBeforeItsSceneRestoresTheRolesKeepsTheOtherDeviceAsOpponent) {
    ASSERT_NO_FATAL_FAILURE(JoinHostedRoom("6060"));
    const int bea = other_.client.LocalPlayer().ActorNumber, me = Client().LocalPlayer().ActorNumber;
    int credited = 0;
    other_.client.AddSceneView(CarromGameManager::kViewId)
        ->AddRpc("OpponentScoredPoint", [&](const mp::Args& a, const mp::RpcInfo&) { credited = a.at(0).get<int>(); });

    // The last match ended on this device's shot: the master saved both roles naming this device.
    other_.client.SetRoomProperties({{"playingPlayer", me}, {"opponentPlayer", me}});
    PlayerPrefs::SetInt("rematch", 1);
    other_.client.LoadLevel("CarromOnline");
    ASSERT_TRUE(Until([&] { return CarromGameManager::Instance && CarromGameManager::Instance != gm; }));
    gm = CarromGameManager::Instance;
    Frames(5);
    // The master's scene was loaded first: its BeginGame comes before this scene's rematch start.
    other_.client.Rpc(CarromGameManager::kViewId, "BeginGame", mp::RpcTarget::All, {1});
    ASSERT_TRUE(Until([&] { return gm->IsGameStarted; }));
    Frames(180);  // past the rematch start, two seconds in
    EXPECT_EQ(gm->opponentPlayer, bea);

    // A foul of this device credits a pocketed piece of the other side to the other device.
    gm->OpponentScoredPoint(Seat::Opponent, 1, {}, PuckColor::BLACK);
    ASSERT_TRUE(Until([&] { return credited != 0; }));
    EXPECT_EQ(credited, bea);
    Frames(10);
    EXPECT_EQ(gm->rules.playerScore, 0);
    EXPECT_EQ(gm->rules.opponentScore, 0);  // the judging side counts it in its rules, not here
}

TEST_F(OnlineSceneTest, TheMasterRemovesAPieceTheShooterPocketedButDidNotOwnOnlyInThatShootersTurn) {
    Open();
    StartMatch();
    const int bea = other_.client.LocalPlayer().ActorNumber, me = Client().LocalPlayer().ActorNumber;
    struct Case {
        int turnOf;
        bool removed;
    } cases[] = {{me, false}, {bea, true}};
    for (const Case& k : cases) {
        int id = 0;
        for (const Puck& p : gm->pucks)
            if (p.networkView()) id = p.viewId();
        ASSERT_NE(id, 0);
        gm->playingPlayer = k.turnOf;
        other_.client.Rpc(CarromGameManager::kViewId, "DestroyPocketedPiece", mp::RpcTarget::MasterClient, {id});
        Until([&] { return Client().View(id) == nullptr; }, 240);
        EXPECT_EQ(Client().View(id) == nullptr, k.removed) << "turn of " << k.turnOf;
    }
}

TEST_F(OnlineSceneTest, TheMastersRematchBeginsOnlyOnceTheOtherDevicesRematchSceneIsUp) {
    Open();
    StartMatch();
    int begun = 0;
    other_.client.AddSceneView(CarromGameManager::kViewId)
        ->AddRpc("BeginGame", [&begun](const mp::Args&, const mp::RpcInfo&) { ++begun; });
    gm->GameOver(gm->player);
    gm->Rematch();
    // The other device's accept reloads this scene; that device itself has not followed yet.
    other_.client.Rpc(CarromGameManager::kViewId, "ResetScene", mp::RpcTarget::All, {});
    ASSERT_TRUE(Until([&] { return CarromGameManager::Instance && CarromGameManager::Instance != gm; }));
    gm = CarromGameManager::Instance;
    Frames(300);  // well past the rematch start
    EXPECT_FALSE(gm->IsGameStarted);
    EXPECT_EQ(begun, 0);

    other_.client.Rpc(CarromGameManager::kViewId, "RematchSceneReady", mp::RpcTarget::MasterClient, {});
    ASSERT_TRUE(Until([&] { return gm->IsGameStarted && begun == 1; }));
}

TEST_F(OnlineSceneTest, ChatIsHiddenWhenSwitchedOffAndASecondEmojiReplacesTheFirst) {
    Open();
    gm->player = 1;
    gm->ShowMessageEmoji("2", 1);
    gm->ShowMessageEmoji("5", 2);
    Frames(2);
    EXPECT_EQ(gm->currentEmoji, 4);
    EXPECT_FALSE(gm->currentEmojiOwn);

    PlayerPrefs::SetInt("ChatStatus", 0);
    EXPECT_FALSE(gm->ChatEnabled());
    gm->ShowMessage("hello", 2);
    EXPECT_FALSE(Shown(gm->view.right.chatPanel));
    PlayerPrefs::SetInt("ChatStatus", 1);
    gm->ShowMessage("hello", 2);
    EXPECT_TRUE(Shown(gm->view.right.chatPanel));
    EXPECT_EQ(gm->rightChatFont, "EnglishFont");
    gm->ShowMessage("ආයුබෝවන්", 1);  // a Sinhala text picks the Sinhala font on its own side
    EXPECT_EQ(gm->leftChatFont, "sinhalaUnicode");
}

TEST_F(OnlineSceneTest, TheOtherPlayersNameAndChatAreShownAsPlainText) {
    Open();
    const std::string markup = "<color=red>Eve</color>";
    EXPECT_EQ(OnlineLooks::DisplayName(markup).rfind("<color=red>", 0), 0u);
    gm->player = 1;
    gm->ShowMessage("<b>hi</b> <link=\"x\">there</link>", 2);
    EXPECT_EQ(TextOf(gm->view.right.chatBubble), "<b>hi</b> <link=\"x\">there</link>");
}

TEST_F(OnlineSceneTest, TypedChatIsSentThroughTheFilterAndShownAsTyped) {
    Open(GameMode::CREATE_ROOM);  // free text is for private rooms
    ASSERT_GE(StartMatch(), 0);
    gm->OpenChatWindow();
    Frames(2);
    ASSERT_TRUE(Shown(gm->view.chatInputRow));
    ASSERT_TRUE(scenetest::TapButton(*engine_, "ChatInputBox"));
    ASSERT_TRUE(Until([&] { return gm->view.chatField->isFocused(); }, 20));
    frontend_.TypeText("you ass <b>x</b>");
    Frames(3);
    EXPECT_EQ(gm->chatDraft, "you ass <b>x</b>");
    EXPECT_EQ(TextOf(gm->view.chatInput).rfind("you ass <b>x</b>", 0), 0u) << TextOf(gm->view.chatInput);
    // A tap beside the field ends the typing: keys no longer reach the draft, which stays for Send.
    const engine::GameObject* title = engine::Scene::Current().Find("ChatTitle");
    engine_->pointerScript().Down(engine::Vector2(engine::Camera::main()->WorldToScreenPoint(title->transform().position())));
    engine_->pointerScript().Wait(2);
    engine_->pointerScript().Up();
    ASSERT_TRUE(Until([&] { return !gm->view.chatField->isFocused(); }, 20));
    frontend_.TypeText("zz");
    Frames(3);
    EXPECT_EQ(gm->chatDraft, "you ass <b>x</b>");
    EXPECT_TRUE(Shown(gm->view.chatPanel));
    ASSERT_TRUE(scenetest::TapButton(*engine_, "ChatSend"));
    ASSERT_TRUE(Until([&] { return Shown(gm->view.left.chatPanel); }));
    EXPECT_EQ(TextOf(gm->view.left.chatBubble), "you *** <b>x</b>");
    EXPECT_FALSE(Shown(gm->view.chatPanel));
    EXPECT_EQ(gm->chatDraft, "");
    EXPECT_EQ(TextOf(gm->view.chatInput), "");
}

TEST_F(OnlineSceneTest, FoulBannersInSinhalaAreTheLegacyTextsDrawnAsSinhala) {
    Open();
    ASSERT_NE(LocalizationManager::Instance, nullptr);
    LocalizationManager::Instance->SetLanguage("si");
    gm->OnShowFoulMessage(std::string(FoulBanner::STRIKER_POCKETED));
    EXPECT_TRUE(Shown(gm->view.foulBanner));
    EXPECT_EQ(TextOf(gm->view.foulText), FoulBanner::Sinhala(FoulBanner::STRIKER_POCKETED));
    EXPECT_EQ(gm->view.foulText->fontFamily, engine::text::kLegacyFmFamily);
    Show(gm->view.searchingPanel, false);  // the banner as it shows over the board
    scenetest::SaveFrame(frontend_, *engine_, "online_foul_si.png");
    LocalizationManager::Instance->SetLanguage("en");
    gm->OnShowFoulMessage(std::string(FoulBanner::STRIKER_POCKETED));
    EXPECT_EQ(TextOf(gm->view.foulText), FoulBanner::English(FoulBanner::STRIKER_POCKETED));
    EXPECT_EQ(gm->view.foulText->fontFamily, "");
}

TEST_F(OnlineSceneTest, PanelsAndMessagesFollowTheGamesLanguageAndKeepTheirEnglishWording) {
    struct Shown {
        std::string city, of, quitTitle, quitButton, giveUpTitle, giveUpLine, giveUpButton, waiting, over, endTime;
    };
    auto play = [&](const char* language) {
        // Chosen before the scene opens, as in the menu (the text table outlives the scene).
        PlayerPrefs::SetString("Language", language);
        if (LocalizationManager::Instance) LocalizationManager::Instance->SetLanguage(language);
        Open();
        Shown s;
        s.city = TextOf(gm->view.searchCity);
        s.of = TextOf(engine::Scene::Current().Find("PlayerOf")->GetComponent<WorldLabel>());
        gm->ShowQuitDialog();  // while searching
        s.quitTitle = TextOf(gm->view.quitTitle);
        s.quitButton = gm->view.quitButton->label;
        gm->IsGameStarted = true;
        gm->ShowQuitDialog();
        s.giveUpTitle = TextOf(gm->view.quitTitle);
        s.giveUpLine = TextOf(gm->view.quitSubText);
        s.giveUpButton = gm->view.quitButton->label;
        gm->player = 1;
        gm->GameOver(1);
        gm->Rematch();
        s.waiting = TextOf(gm->view.snackbarText);
        s.over = TextOf(gm->view.gameOverTitle);
        Frames(1);
        s.endTime = TextOf(gm->view.gameOverCountdown);
        return s;
    };
    const Shown en = play("en");
    const std::string bet = std::to_string(gm->Bet());
    EXPECT_EQ(en.city, "COLOMBO");
    EXPECT_EQ(en.quitTitle, "Do you want to quit the game?");
    EXPECT_EQ(en.quitButton, "Quit");
    EXPECT_EQ(en.giveUpTitle, "Do you want to Give Up?");
    EXPECT_EQ(en.giveUpLine, "You will lose " + bet + " bet coins");
    EXPECT_EQ(en.giveUpButton, "Give Up");
    EXPECT_EQ(en.waiting, "Waiting for the opponent to accept...");
    EXPECT_EQ(en.over, "You won!");
    EXPECT_EQ(en.endTime.rfind("End Time : ", 0), 0u) << en.endTime;
    const Shown si = play("si");
    for (const std::string& text : {si.city, si.of, si.quitTitle, si.quitButton, si.giveUpTitle, si.giveUpLine,
                                    si.giveUpButton, si.waiting, si.over, si.endTime})
        EXPECT_TRUE(engine::text::ContainsSinhala(text)) << text;
    EXPECT_NE(si.giveUpLine.find(bet), std::string::npos) << si.giveUpLine;
    LocalizationManager::Instance->SetLanguage("en");
}

TEST_F(OnlineSceneTest, AnOpponentOnTheBlockedListIsDetected) {
    Open();
    ASSERT_TRUE(Until([&] { return Client().InRoom(); }));
    ASSERT_TRUE(ct::Connect(other_, relay_.Port()));
    other_.client.SetPlayerProperties({{"PN", "0780000002"}});
    other_.client.JoinRoom(Client().CurrentRoom()->Name);
    ASSERT_TRUE(Until([&] { return Client().PlayerListOthers().size() == 1 &&
                                   Client().PlayerListOthers()[0]->CustomProperties.contains("PN"); }));
    gm->blockedContactsList = {"0711111111"};
    gm->CheckOpponentBlocked();
    EXPECT_FALSE(Shown(gm->view.blockPanel));
    EXPECT_EQ(PlayerPrefs::GetInt("BlockStatus", -1), 0);
    // The opponent is on record for a report, also under the key a saved upload leaves alone.
    EXPECT_EQ(PlayerPrefs::GetString("EndOPNumber"), "0780000002");
    EXPECT_EQ(PlayerPrefs::GetString("LastOpponentNumber"), "0780000002");
    gm->blockedContactsList.push_back("0780000002");
    gm->CheckOpponentBlocked();
    EXPECT_TRUE(Shown(gm->view.blockPanel));
    EXPECT_EQ(PlayerPrefs::GetInt("BlockStatus", -1), 1);
}

TEST_F(OnlineSceneTest, TheStoredBlockListDropsEmptyEntriesAndFollowsTheBackendAndTheBlockAction) {
    engine::LogCapture log;
    Open();
    ASSERT_NE(gm->blockManager, nullptr);
    BlockManager& blocks = *gm->blockManager;
    PlayerPrefs::SetString("BlockList", ",0711111111,,0722222222,");
    EXPECT_EQ(blocks.GetBlockList(), (std::vector<std::string>{"0711111111", "0722222222"}));
    EXPECT_TRUE(blocks.IsNumberBlocked("0722222222"));
    EXPECT_FALSE(blocks.IsNumberBlocked(""));
    blocks.AddToBlockList("0711111111");
    EXPECT_TRUE(log.Contains("0711111111 is already in the block list."));
    blocks.AddToBlockList("0733333333");
    EXPECT_TRUE(log.Contains("0733333333 added to block list."));
    EXPECT_EQ(PlayerPrefs::GetString("BlockList"), "0711111111,0722222222,0733333333");
    blocks.AddToBlockList("07,44");  // another player's number with the separator in it: not stored
    blocks.AddToBlockList("");
    EXPECT_EQ(blocks.GetBlockList().size(), 3u);
    // The backend's list replaces it; the match's own block adds the opponent at once.
    blocks.KeepInStepWith({"0755555555", "0755555555", "bad,one"});
    EXPECT_EQ(PlayerPrefs::GetString("BlockList"), "0755555555");
    gm->opponentPhoneNumber = "0780000002";
    gm->addBlockList();
    EXPECT_EQ(blocks.GetBlockList(), (std::vector<std::string>{"0755555555", "0780000002"}));
}

TEST_F(OnlineSceneTest, AFailedRoomCreationIsRetriedAfterGrowingPausesThenJoinFailedShows) {
    Open();
    ASSERT_TRUE(Until([&] { return Client().InRoom(); }));
    Client().LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return !Client().InRoom() && Client().IsConnectedAndReady(); }));
    engine::LogCapture log;
    double lastRetry = -1, lastPause = 0;
    for (int failure = 1; failure <= NetworkRoomManager::kCreateRetries; ++failure) {
        rooms->OnCreateRoomFailed(0, "refused");
        EXPECT_FALSE(Shown(gm->view.joinFailedPanel)) << failure;
        const double failedAt = engine::Time::time();
        ASSERT_TRUE(Until([&] { return Client().State() == mp::ClientState::Joining || Client().InRoom(); }));
        const double pause = engine::Time::time() - failedAt;
        EXPECT_GT(pause, lastPause) << "pause " << failure << " did not grow";
        lastPause = pause;
        lastRetry = failedAt;
        ASSERT_TRUE(Until([&] { return Client().InRoom(); }));
        Client().LeaveRoom(false);
        ASSERT_TRUE(Until([&] { return !Client().InRoom() && Client().IsConnectedAndReady(); }));
    }
    EXPECT_GT(lastRetry, 0);
    EXPECT_EQ(log.Count("Room creation failed. Retrying..."), NetworkRoomManager::kCreateRetries);
    rooms->OnCreateRoomFailed(0, "refused");
    EXPECT_TRUE(Shown(gm->view.joinFailedPanel));
    EXPECT_EQ(TextOf(gm->view.joinFailedText), "refused");
}

TEST_F(OnlineSceneTest, LeavingARoomDoesNotCreateAnotherWhenTheClientIsBackOnTheMaster) {
    Open();
    ASSERT_TRUE(Until([&] { return Client().InRoom(); }));
    Client().LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return !Client().InRoom() && Client().IsConnectedAndReady(); }));
    rooms->OnConnectedToMaster();  // as the client reports after every left room
    Frames(120);
    EXPECT_FALSE(Client().InRoom());
    EXPECT_NE(Client().State(), mp::ClientState::Joining);
}

TEST_F(OnlineSceneTest, AMalformedStrikerEventOrShotCallIsLoggedAndIgnored) {
    Open();
    ASSERT_TRUE(Until([&] { return Client().InRoom(); }));
    ASSERT_TRUE(ct::Connect(other_, relay_.Port()));
    other_.client.JoinRoom(Client().CurrentRoom()->Name);
    ASSERT_TRUE(Until([&] { return other_.client.InRoom(); }));
    // The other device's striker arrives here as the opponent's copy.
    mp::NetworkView* theirs = other_.client.Instantiate("Ball", {-0.5f, 1.741f, 0}, {0, 0, 0, 1});
    ASSERT_NE(theirs, nullptr);
    ASSERT_TRUE(Until([&] { return NetworkService::Instance->ObjectOf(theirs->ViewID()) != nullptr; }));
    engine::GameObject* copy = NetworkService::Instance->ObjectOf(theirs->ViewID());
    Frames(10);
    const engine::Vector3 before = copy->transform().position();

    engine::LogCapture log;
    for (const mp::Value& payload : {mp::Value::array(), mp::Value("x"), mp::Value::array({"a", 2}),
                                     mp::Value::array({mp::Value::array({1})})})
        other_.client.RaiseEvent(OnlineStriker::MOVE_STRIKER, payload, true);
    for (const mp::Args& args : {mp::Args{}, mp::Args{"fast"}, mp::Args{mp::Value::array({1, 2}), 3}})
        other_.client.Rpc(theirs->ViewID(), "MoveStriker", mp::RpcTarget::Others, args);
    ASSERT_TRUE(Until([&] { return log.Count("MoveStriker: malformed arguments") == 3 &&
                                   log.Count("striker position event with a malformed payload") == 4; }));
    Frames(10);
    EXPECT_EQ(copy->transform().position().x, before.x);
    EXPECT_EQ(copy->transform().position().y, before.y);

    // A well-formed event still moves the copy along the baseline.
    other_.client.RaiseEvent(OnlineStriker::MOVE_STRIKER, mp::Value::array({carrom::protocol::ToValue(carrom::protocol::Vector3{0.7f, 1.741f, 0})}), true);
    EXPECT_TRUE(Until([&] { return std::abs(copy->transform().position().x - 0.7f) < 1e-3f; }));
}

// A match this device left behind when it was closed: Bea hosts the room, this device's earlier run
// (a bare client under the stored user id) sat in it as actor 2, left its striker there and went
// away without a word. The store says to go back to it.
class LeftBehindMatchTest : public OnlineSceneTest {
  protected:
    void LeaveMatchBehind(const std::string& room, const mp::Properties& roomProperties = mp::Properties::object()) {
        ASSERT_TRUE(ct::Connect(other_, relay_.Port()));
        mp::RoomOptions o;
        o.MaxPlayers = 2;
        o.PlayerTtl = 60000;
        o.EmptyRoomTtl = 60000;
        o.CustomRoomProperties = roomProperties;
        other_.client.CreateRoom(room, o);
        ASSERT_TRUE(ct::PumpUntil({&other_}, [&] { return other_.client.InRoom(); }))
            << other_.rec.lastError << " " << (other_.warnings.empty() ? "" : other_.warnings.back());
        ct::TestClient earlier{"Ann"};
        earlier.client.UserId = "ann-device";
        ASSERT_TRUE(ct::Connect(earlier, relay_.Port()));
        earlier.client.JoinRoom(room);
        ASSERT_TRUE(ct::PumpUntil({&other_, &earlier}, [&] { return earlier.client.InRoom(); }));
        ASSERT_EQ(earlier.client.LocalPlayer().ActorNumber, 2);
        earlier.client.Instantiate("Ball", {-2.64f, 2.0f, 0}, {0, 0, 0, 1});
        earlier.client.Service();
        earlier.client.Disconnect();
        ASSERT_TRUE(ct::PumpUntil({&other_, &earlier}, [&] { return other_.rec.Has("left 2"); }));
        PlayerPrefs::SetString(NetworkService::kUserIdKey, "ann-device");
        PlayerPrefs::SetString("rejoin_room", room);
    }
};

TEST_F(LeftBehindMatchTest, ARestartedJoinerPlaysTheRoomsTableFromItsTurnedSeatWhateverTheMenuChose) {
    const std::string room = "Room_DAMBULLA_4321";
    ASSERT_NO_FATAL_FAILURE(LeaveMatchBehind(room, {{"city", "DAMBULLA"}}));
    PlayerPrefs::SetString("rejoin_stake", room + "#0");  // the earlier run took the stake
    Open();  // the menu's default table: COLOMBO, 250
    ASSERT_EQ(LevelManager::instance->city, City::COLOMBO);
    ASSERT_TRUE(Until([&] { return Client().InRoom() && other_.rec.Has("entered 2"); }));
    EXPECT_EQ(Client().CurrentRoom()->Name, room);
    EXPECT_EQ(Client().LocalPlayer().ActorNumber, 2);

    // Bea stayed: it tells the match, played on its table.
    MatchSnapshot s;
    s.begun = true;
    s.playingPlayer = 1;
    s.city = static_cast<int>(City::DAMBULLA);
    s.cityMatch = true;
    other_.client.AddSceneView(CarromGameManager::kViewId);
    other_.client.Rpc(CarromGameManager::kViewId, "RestoreMatch", 2, {s.ToValue()});
    ASSERT_TRUE(Until([&] { return gm->IsGameStarted; }));

    const int target = OpeningLayouts::WinScore(OpeningLayouts::ForCity(static_cast<int>(City::DAMBULLA)).size());
    EXPECT_EQ(LevelManager::instance->city, City::DAMBULLA);
    EXPECT_EQ(gm->Bet(), 500);
    EXPECT_EQ(gm->winscore, target);
    EXPECT_EQ(TextOf(gm->view.prizeText), LocalizationManager::Format("online_prize", "1000"));
    EXPECT_EQ(TextOf(gm->view.left.scoreOf), "of " + std::to_string(target));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1000);  // taken once, by the earlier run
    auto* bord = engine::Scene::Current().FindObjectOfType<Bord>();
    ASSERT_NE(bord, nullptr);
    EXPECT_EQ(bord->spriteRenderereges->sprite.name, bord->EgescitySprites.at(1).name);
    // The seat: the top one, seen from its own side, though its striker was found in the room.
    EXPECT_FALSE(gm->IsBottomSeat());
    EXPECT_FALSE(gm->isPlayerTurn);
    EXPECT_FLOAT_EQ(engine::Scene::Current().Find("Main Camera")->transform().eulerZ(), 180.0f);
    EXPECT_EQ(gm->OwnMover(), gm->upStrikerMover);
}

TEST_F(LeftBehindMatchTest, ARestartWhoseStayerNeverTellsTheMatchCreatesTheRoomAskedFor) {
    ASSERT_NO_FATAL_FAILURE(LeaveMatchBehind("8102"));
    Open(GameMode::CREATE_ROOM);
    // The room asked for instead: its code shown, its search countdown running, the old room forgotten.
    ASSERT_TRUE(Until([&] { return Shown(gm->view.sharePanel); }, 2400));
    const std::string code = Client().CurrentRoom()->Name;
    EXPECT_NE(code, "8102");
    EXPECT_EQ(TextOf(gm->view.matchCodeText), code);
    EXPECT_EQ(PlayerPrefs::GetString("rejoin_room", ""), code);
    EXPECT_FALSE(gm->AwaitingSnapshot());
    const float before = gm->remainingTime;
    Frames(30);
    EXPECT_TRUE(gm->isTimerRunning);
    EXPECT_LT(gm->remainingTime, before);
    // Gone from the old room for good, not merely away: the stayer need not wait for it.
    EXPECT_TRUE(Until([&] { return other_.client.GetPlayer(2) == nullptr; }));
}

TEST_F(OnlineSceneTest, ScreenOfTheShareCode) {
    Open(GameMode::CREATE_ROOM);
    ASSERT_TRUE(Until([&] { return Shown(gm->view.sharePanel); }));
    Frames(20);
    scenetest::SaveFrame(frontend_, *engine_, "online_share_room_id.png");
}

TEST_F(OnlineSceneTest, ScreenOfTheJoinersTurnedBoard) {
    // The bare client hosts, the scene joins and is told it shoots second.
    ASSERT_NO_FATAL_FAILURE(JoinHostedRoom("5555"));
    other_.client.AddSceneView(CarromGameManager::kViewId);
    other_.client.Rpc(CarromGameManager::kViewId, "BeginGame", mp::RpcTarget::All, {0});
    ASSERT_TRUE(Until([&] { return gm->IsGameStarted && gm->OwnStriker() != nullptr; }));
    Frames(60);
    scenetest::SaveFrame(frontend_, *engine_, "online_match_top_seat.png");
}

// Every panel of the online match as the player meets it, in both languages at the phone sizes the
// layout is made for. Each label of a shown panel must lie inside it (and on the screen); with
// CARROM_SHOTS set to a folder each state is also drawn there as a PNG to look at.
struct ScreenSize {
    int w, h;
    const char* language;
};

class OnlineScreensTest : public OnlineSceneTest, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        OnlineSceneTest::SetUp();
        const ScreenSize s = GetParam();
        PlayerPrefs::SetString("Language", s.language);
        if (const char* dir = std::getenv("CARROM_SHOTS")) {
            shots_ = std::string(dir) + "/online_" + std::to_string(s.w) + "x" + std::to_string(s.h) + "_" +
                     s.language;
            std::filesystem::create_directories(shots_);
        }
        // The two sizes share one layout (the same aspect, one world): undrawn, the larger one
        // would only repeat the smaller.
        if (shots_.empty() && s.w != 540) GTEST_SKIP() << "drawn only with CARROM_SHOTS";
    }
    void OpenIn(GameMode mode = GameMode::MULTIPLAYER, const std::string& room = "") {
        // The text table outlives the scene: it is told the language as the menu would.
        if (LocalizationManager::Instance) LocalizationManager::Instance->SetLanguage(GetParam().language);
        Open(mode, room);
    }
    // Expects `panel` shown with its labels inside it, and writes the screen when asked.
    void Expect(const std::string& state, engine::GameObject* panel) {
        Frames(3);
        ASSERT_NE(panel, nullptr) << state;
        EXPECT_TRUE(panel->activeInHierarchy()) << state;
        if (auto* wp = panel->GetComponent<WorldPanel>()) {
            engine::Vector2 c = panel->transform().position();
            ExpectLabelsWithin(state, *panel, {c - wp->size * 0.5f, c + wp->size * 0.5f});
        }
        engine::Camera* cam = engine::Camera::main();
        engine::Vector2 a = cam->ScreenToWorldPoint({0, 0, 0}),
                        b = cam->ScreenToWorldPoint({static_cast<float>(frontend_.screenWidth()),
                                                     static_cast<float>(frontend_.screenHeight()), 0});
        ExpectLabelsWithin(state + " (screen)", *engine::Scene::Current().Find("HUD"),
                           {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
        if (shots_.empty()) return;
        const ScreenSize s = GetParam();
        frontend_.SetRenderer(engine::RendererSdl::CreateOffscreen(s.w, s.h));
        engine_->Step();
        EXPECT_TRUE(frontend_.renderer()->SavePng(shots_ + "/" + state + ".png"));
        frontend_.SetRenderer(nullptr);
    }
    // Each shown label's text, at the size it is drawn, between the corners `box`.
    static void ExpectLabelsWithin(const std::string& state, engine::GameObject& root,
                                   std::pair<engine::Vector2, engine::Vector2> box) {
        constexpr float kSlack = 0.04f;  // the panel's rounded border
        for (WorldLabel* l : root.GetComponentsInChildren<WorldLabel>()) {
            if (l->text.empty()) continue;
            constexpr int kProbe = 64;
            float width = engine::text::MeasureLine(l->text, kProbe, l->bold).x / kProbe * l->size;
            if (l->maxWidth > 0) width = std::min(width, l->maxWidth);
            float x = l->transform().position().x;
            float left = l->align == engine::TextAlign::Left    ? x
                         : l->align == engine::TextAlign::Right ? x - width
                                                                : x - width / 2;
            EXPECT_GE(left, box.first.x - kSlack) << state << ": " << l->gameObject().name << " \"" << l->text << "\"";
            EXPECT_LE(left + width, box.second.x + kSlack)
                << state << ": " << l->gameObject().name << " \"" << l->text << "\"";
        }
    }
    std::string shots_;
};

TEST_P(OnlineScreensTest, SearchingAndItsDialogs) {
    OpenIn(GameMode::JOIN_ROOM, "9876");  // a code nobody made
    ASSERT_TRUE(Until([&] { return Shown(gm->view.joinFailedPanel); }));
    Expect("01_join_failed", gm->view.joinFailedPanel);

    OpenIn();
    Frames(30);
    OnlineMatchView& v = gm->view;
    Expect("02_searching", v.searchingPanel);
    v.stopSearchReel(5);
    Frames(40);
    Expect("02_reel_stopped", v.searchingPanel);
    gm->ShowQuitDialog();
    Expect("03_quit_search", v.quitPanel);
    gm->HideQuitDialog();
    gm->remainingTime = 0.01f;  // nobody came
    Expect("04_try_again", v.tryAgainPanel);
    Show(v.tryAgainPanel, false);
    rooms->OnDisconnected(mp::DisconnectCause::ClientTimeout);
    Expect("05_disconnected", v.disconnectedPanel);
}

TEST_P(OnlineScreensTest, TheMatchItsChatAndItsEnd) {
    const bool si = std::string(GetParam().language) == "si";
    OpenIn();
    gm->showCustomMessages = true;  // typed chat at a city table too, to see the field
    ASSERT_GE(StartMatch(), 0);
    Frames(60);
    OnlineMatchView& v = gm->view;
    Expect("10_match", engine::Scene::Current().Find("HUD"));
    gm->OpenChatWindow();
    Frames(2);
    ASSERT_TRUE(scenetest::TapButton(*engine_, "ChatInputBox"));
    ASSERT_TRUE(Until([&] { return v.chatField->isFocused(); }, 20));
    frontend_.TypeText(si ? "ආයුබෝවන් යාළුවා" : "Good game, well played");
    Expect("11_chat_typing", v.chatPanel);
    gm->CloseChatWindow();
    gm->player = Client().LocalPlayer().ActorNumber;
    gm->ShowMessage(si ? "හොඳ පහරක්!" : "Nice shot!", gm->opponentPlayer);
    gm->ShowMessageButtton("fyd|hs", gm->player);
    gm->ShowMessageEmoji("3", gm->player);
    Expect("12_chat_bubbles", v.left.chatPanel);
    gm->ShowQuitDialog();
    Expect("13_give_up", v.quitPanel);
    gm->HideQuitDialog();
    gm->blockedContactsList = {"0780000002"};
    gm->CheckOpponentBlocked();
    Expect("14_block", v.blockPanel);
    Show(v.blockPanel, false);
    other_.client.LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return gm->isGameOver; }, 1200));
    Frames(100);  // the curtain closes: home and share come up
    Expect("15_game_over", v.gameOverPanel);
    Expect("15_game_over_reward", v.rewardPanel);
    Show(v.rewardPanel, false);
    Expect("15_game_over_won", v.gameOverPanel);
    gm->ShowRematchDialog(gm->opponentPlayer);
    Expect("16_rematch_asked", v.rematchPanel);
    Show(v.rematchPanel, false);
    gm->Rematch();
    Expect("17_rematch_waiting", v.snackbar);
}

TEST_P(OnlineScreensTest, TheLostEnd) {
    OpenIn();
    ASSERT_GE(StartMatch(), 0);
    gm->GameOver(gm->opponentPlayer);
    Frames(100);
    Expect("18_game_over_lost", gm->view.gameOverPanel);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnlineScreensTest,
                         ::testing::Values(ScreenSize{540, 960, "en"}, ScreenSize{1080, 1920, "en"},
                                           ScreenSize{540, 960, "si"}, ScreenSize{1080, 1920, "si"}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
                                    info.param.language;
                         });
