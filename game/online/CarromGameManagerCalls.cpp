// Every remote call the match controller takes, with its argument check: a call whose arguments are
// missing or of the wrong kind is logged and ignored.
#include "engine/Log.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetValues.h"
#include "game/online/NetworkService.h"

namespace game {

namespace mp = carrom::mp;

// Binds each remote call name to its method on the controller's scene view. The name is plain text
// matched at run time, so renaming a method here leaves the call intact, while changing the string
// cuts off any sender that still uses the old one. The handlers hold a bare this, so they are only
// valid while this component lives.
void CarromGameManager::RegisterCalls() {
    mp::MultiplayerClient* c = Client();
    mp::NetworkView* v = c ? c->View(kViewId) : nullptr;
    // With no client, or no view under kViewId, nothing is registered and no warning is logged.
    if (!v) return;
    auto bad = [](const std::string& method) {
        engine::Log::Warning("Ignored " + method + ": malformed arguments");
    };
    // These helpers capture by reference because they are used only inside this function. The
    // handlers they store run after it has returned, so those copy the name, the target and the
    // logger instead.
    auto none = [&](const std::string& m, std::function<void()> f) {
        v->AddRpc(m, [f](const mp::Args&, const mp::RpcInfo&) { f(); });
    };
    auto oneInt = [&](const std::string& m, std::function<void(int)> f) {
        v->AddRpc(m, [m, f, bad](const mp::Args& a, const mp::RpcInfo&) {
            // The test is whether an integer is present, not its value, so an argument of 0 still
            // reaches the target.
            if (auto i = net::Int(a, 0))
                f(*i);
            else
                bad(m);
        });
    };
    auto intInt = [&](const std::string& m, std::function<void(int, int)> f) {
        v->AddRpc(m, [m, f, bad](const mp::Args& a, const mp::RpcInfo&) {
            auto i = net::Int(a, 0), j = net::Int(a, 1);
            if (i && j)
                f(*i, *j);
            else
                bad(m);
        });
    };
    // Arguments travel as actor, score, position, colour, at indexes 0 to 3. The position is read
    // last here, but its place in the call is still index 2.
    auto score = [&](const std::string& m, std::function<void(int, int, engine::Vector3, int)> f) {
        v->AddRpc(m, [m, f, bad](const mp::Args& a, const mp::RpcInfo&) {
            auto id = net::Int(a, 0), s = net::Int(a, 1), colour = net::Int(a, 3);
            auto pos = net::Vec3(a, 2);
            if (id && s && pos && colour)
                f(*id, *s, *pos, *colour);
            else
                bad(m);
        });
    };
    // Chat calls name their sender; the relay stamps who really sent them, and the two must agree.
    auto chat = [&](const std::string& m, std::function<void(const std::string&, int)> f) {
        v->AddRpc(m, [m, f, bad](const mp::Args& a, const mp::RpcInfo& info) {
            auto text = net::Text(a, 0);
            auto sender = net::Int(a, 1);
            if (!text || !sender) return bad(m);
            // Example: a message naming actor 1 that the relay stamps as sent by actor 2 is
            // dropped, so no bubble appears under the wrong player.
            if (*sender != info.Sender) {
                engine::Log::Warning("Ignored " + m + ": it names a sender other than the one who sent it");
                return;
            }
            f(*text, *sender);
        });
    };

    oneInt("BeginGame", [this](int first) { BeginGame(first); });
    none("PlayerTurn", [this] { PlayerTurn(); });
    none("BeginNewRound", [this] { BeginNewRound(); });
    none("HideWaitingMessage", [this] { HideWaitingMessage(); });
    v->AddRpc("ShowFoulMessage", [this, bad](const mp::Args& a, const mp::RpcInfo&) {
        if (auto s = net::Text(a, 0))
            OnShowFoulMessage(*s);
        else
            bad("ShowFoulMessage");
    });
    // The call shares its name with the TurnOutcome override that runs on the shooter's device,
    // which takes a Seat. What arrives here carries an actor number and goes to the On...
    // receiver.
    score("PlayerScoredPoint",
          [this](int id, int s, engine::Vector3 p, int col) { OnPlayerScoredPoint(id, s, p, col); });
    score("OpponentScoredPoint",
          [this](int id, int s, engine::Vector3 p, int col) { OnOpponentScoredPoint(id, s, p, col); });
    intInt("PlayerLostPoint", [this](int id, int s) { OnPlayerLostPoint(id, s); });
    v->AddRpc("ParticalScoreDisplay", [this, bad](const mp::Args& a, const mp::RpcInfo&) {
        auto shown = net::Bool(a, 0);
        auto picture = net::Int(a, 1);
        // Both tests are for presence, so false with a picture of 3 is a valid call and is passed
        // on as false.
        if (shown && picture)
            ParticalScoreDisplay(*shown, *picture);
        else
            bad("ParticalScoreDisplay");
    });
    intInt("AnimateCoinInScoreArea", [this](int id, int n) { AnimateCoinInScoreArea(id, n); });
    intInt("AnimateGemInScoreArea", [this](int id, int n) { AnimateGemInScoreArea(id, n); });
    v->AddRpc("AnimateQueenPuck", [this, bad](const mp::Args& a, const mp::RpcInfo&) {
        auto id = net::Int(a, 0);
        auto pos = net::Vec3(a, 1);
        if (id && pos)
            OnAnimateQueenPuck(*id, *pos);
        else
            bad("AnimateQueenPuck");
    });
    oneInt("QueenAcquired", [this](int id) { QueenAcquired(id); });
    oneInt("QueenNotAcquired", [this](int id) { QueenNotAcquired(id); });
    none("DestroyQueen", [this] { DestroyQueen(); });
    // GameOver has two overloads; the int argument selects the one taking an actor number, not the
    // Seat one.
    oneInt("GameOver", [this](int id) { GameOver(id); });
    none("HandleOwnerShip", [this] { HandleOwnerShip(); });
    oneInt("UpdateLoader", [this](int id) { UpdateLoader(id); });
    none("CheckPuckColliders", [this] { CheckPuckColliders(); });
    none("RBStaticSet", [this] { RBStaticSet(); });
    // Written out instead of using oneInt because the check needs the relay's sender, which that
    // helper discards.
    v->AddRpc("RequestRematch", [this, bad](const mp::Args& a, const mp::RpcInfo& info) {
        auto id = net::Int(a, 0);
        if (!id) return bad("RequestRematch");
        if (*id != info.Sender) {
            engine::Log::Warning("Ignored RequestRematch: it names a sender other than the one who sent it");
            return;
        }
        RequestRematch(*id);
    });
    // The call carries no arguments; the name comes from the relay's sender and is empty if that
    // player can't be found. It is stored before RematchRejected runs, so that method sees this
    // call's name and not an earlier one.
    v->AddRpc("RematchRejected", [this](const mp::Args&, const mp::RpcInfo& info) {
        const mp::Player* who = Client() ? Client()->GetPlayer(info.Sender) : nullptr;
        rejecterName_ = who ? who->NickName : "";
        RematchRejected();
    });
    none("ResetScene", [this] { ResetScene(); });
    none("RematchSceneReady", [this] { RematchSceneReady(); });
    v->AddRpc("DestroyPocketedPiece", [this, bad](const mp::Args& a, const mp::RpcInfo& info) {
        // The view id comes from the arguments but the requester comes from the relay, so a caller
        // cannot state who is asking.
        if (auto id = net::Int(a, 0))
            DestroyPocketedPiece(*id, info.Sender);
        else
            bad("DestroyPocketedPiece");
    });
    oneInt("SaveBlockStatus", [this](int status) { SaveBlockStatus(status); });
    chat("ShowMessage", [this](const std::string& m, int id) { ShowMessage(m, id); });
    chat("ShowMessageButtton", [this](const std::string& m, int id) { ShowMessageButtton(m, id); });
    chat("ShowMessageEmoji", [this](const std::string& m, int id) { ShowMessageEmoji(m, id); });
    v->AddRpc("RestoreMatch", [this, bad](const mp::Args& a, const mp::RpcInfo&) {
        // The empty check must come first, since a[0] on an empty list is undefined. An account
        // that FromValue cannot read ends in the same warning, and the match state is left
        // untouched.
        auto s = a.empty() ? std::nullopt : MatchSnapshot::FromValue(a[0]);
        if (s)
            ApplySnapshot(*s);
        else
            bad("RestoreMatch");
    });
}

}  // namespace game
