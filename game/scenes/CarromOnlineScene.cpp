/*
 * Builds the online match in two parts: objects that exist on this device from the start, and
 * templates for those that arrive through the network. Pieces, strikers and trajectory dots are
 * registered as builders by name, and each runs when an object of that name is instantiated. The
 * rest points, pads, HUD and CarromGameManager are made directly. The striker builder finds the
 * rest points by name and the dots report to the manager's instance, so templates and scene depend
 * on each other. The manager also receives factories for pieces, icons and emojis, and a callback
 * that turns the view for the second player.
 */
#include "game/scenes/CarromOnlineScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/online/BlockManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/FlyingIcon.h"
#include "game/online/NetView.h"
#include "game/online/NetworkBody.h"
#include "game/online/NetworkRoomManager.h"
#include "game/online/NetworkService.h"
#include "game/online/RejoinRecord.h"
#include "game/online/NetworkTemplates.h"
#include "game/online/OnlineAutoplay.h"
#include "game/online/OnlineLooks.h"
#include "game/online/OnlineStriker.h"
#include "game/online/PuckMovement.h"
#include "game/scenes/BoardKit.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/RewardLook.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/StrikerAnimator.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/StrikerTuning.h"
#include "game/striker/trajectoryScript.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;
namespace mp = carrom::mp;
namespace t = tuning;

namespace {

// Destroys a companion object (the striker's direction arrow) together with its owner.
class DestroyWith : public engine::Component {
  public:
    explicit DestroyWith(GameObject* companion) : companion_(companion) {}
    void OnDestroy() override {
        // An empty reference is skipped, so a striker without an arrow can be destroyed as well.
        if (GameObject* c = companion_) GameObject::Destroy(c);
    }

  private:
    engine::Ref<GameObject> companion_;
};

// Reads the look from the creator's own properties, so each device shows the striker its owner
// equipped. Without a client, a known player, the property or an integer value it returns look 0;
// the type check comes before the conversion because the value comes from another device.
int StrikerLookOf(int creator) {
    mp::MultiplayerClient* c = NetworkService::ClientOrNull();
    const mp::Player* p = c ? c->GetPlayer(creator) : nullptr;
    if (!p) return 0;
    auto it = p->CustomProperties.find("striker");
    return it != p->CustomProperties.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The piece builders capture the kind as a pointer to a string literal, which stays valid long
// after the loop has ended.
void RegisterTemplates() {
    for (const char* kind : {"White", "Black", "Red"})
        NetworkTemplates::Register(
            kind, [kind](Scene& scene, const mp::InstantiateInfo& info) -> GameObject& {
                GameObject& piece = BuildPiece(scene, kind, {info.Position.x, info.Position.y, 0});
                piece.AddComponent<NetworkBody>();
                piece.AddComponent<PuckMovement>();
                return piece;
            });
    NetworkTemplates::Register("Ball", [](Scene& scene, const mp::InstantiateInfo& info) -> GameObject& {
        int look = StrikerLookOf(info.Creator);
        // The seat follows from where the striker was placed: a positive y is the top half, so the
        // opponent's seat.
        bool top = info.Position.y > 0;
        GameObject& ball = BuildStrikerBody(scene, "Ball", top ? Seat::Opponent : Seat::Player, look);
        if (auto* sr = ball.GetComponent<engine::SpriteRenderer>()) sr->sprite = StrikerPicture(look);
        auto& aim = ball.AddComponent<trajectoryScript>();
        // The creator's number goes into the name, so the helpers of two strikers differ, such as
        // "Ball 1" and "Ball 2".
        SetUpStriker(scene, aim, "Ball " + std::to_string(info.Creator));
        auto& motion = ball.AddComponent<StrikerAnimator>();
        motion.strikerScale = t::kStrikerScale;
        // White is a neutral tint, so this animator doesn't dim the sprite; the grey used for
        // disabling is set on the match controller.
        motion.disabledColor = Color::white();
        // If the rest point is not in the scene, the field is left as it was. The scene builder
        // creates both points under these exact names.
        if (GameObject* rest = scene.Find("RestPositionTop")) motion.restPositionTop = &rest->transform();
        if (GameObject* rest = scene.Find("RestPositionBottom"))
            motion.restPositionBottom = &rest->transform();
        ball.AddComponent<NetworkBody>();
        ball.AddComponent<OnlineStriker>();
        // Takes the arrow as it stands at this moment, so it has to follow SetUpStriker.
        ball.AddComponent<DestroyWith>(aim.arrowN);
        return ball;
    });
    NetworkTemplates::Register(
        "Trajectory Dots", [](Scene& scene, const mp::InstantiateInfo&) -> GameObject& {
            GameObject& dots = BuildDots(scene);
            // Awake while it is made, so its view is on record before the match controller looks it
            // up to hand it to its striker (a view that never woke is not); hidden again right after.
            dots.SetActive(true);
            // Runs on arrival, when the view id and the creator are known. The controller is told
            // first and the dots are hidden after that; without a controller they are still
            // hidden.
            dots.AddComponent<NetworkArrival>([](NetView& view, const mp::InstantiateInfo& info) {
                if (CarromGameManager* gm = CarromGameManager::Instance)
                    gm->DotsArrived(view.viewId(), info.Creator);
                view.gameObject().SetActive(false);
            });
            return dots;
        });
}

// Returns the pad and passes the handle back through the reference parameter. BuildHandle has to
// run before the track is looked up by name, and a track that isn't found is simply not attached.
GameObject& Pad(Scene& scene, Seat seat, int look, StrikerMover*& mover) {
    GameObject& pad = scene.CreateObject(seat == Seat::Player ? "BottomPad" : "TopPad");
    mover = &BuildHandle<>(scene, seat, look);
    // The handle and its track switch on and off together.
    for (const char* name : {seat == Seat::Player ? "TrackDown" : "TrackUp"})
        if (GameObject* track = scene.Find(name)) track->transform().SetParent(&pad.transform(), true);
    mover->transform().SetParent(&pad.transform(), true);
    pad.SetActive(false);
    return pad;
}

}  // namespace

void BuildCarromOnlineScene(Scene& scene) {
    EnsureServices(scene);
    NetworkService::Ensure(scene);
    // Registered before the room manager is added, so the builders are in place when networked
    // objects start to arrive.
    RegisterTemplates();
    BuildCamera(scene);
    BuildBoard(scene);
    int look = EquippedStrikerIndex();

    GameObject& restBottom = scene.CreateObject("RestPositionBottom");
    restBottom.transform().SetPosition({t::kRestX, -t::kRestY, 0});
    GameObject& restTop = scene.CreateObject("RestPositionTop");
    restTop.transform().SetPosition({-t::kRestX, t::kRestY, 0});

    GameObject& controller = scene.CreateObject("CarromGameManager");
    auto& gm = controller.AddComponent<CarromGameManager>();
    gm.blockManager = &controller.AddComponent<BlockManager>();
    gm.restPositionBottom = &restBottom.transform();
    gm.restPositionTop = &restTop.transform();
    gm.disabledColor = Color::Rgb(120, 120, 120, 150);
    // One call fills two fields: the pad is the result, and the slider handle is written straight
    // into the manager.
    gm.view.bottomPad = &Pad(scene, Seat::Player, look, gm.downStrikerMover);
    gm.view.topPad = &Pad(scene, Seat::Opponent, look, gm.upStrikerMover);
    // Plain pieces without NetworkBody or PuckMovement, unlike the templates registered for the
    // same kinds.
    gm.createPiece = [&scene](const std::string& kind, Vector3 pos) -> GameObject& {
        return BuildPiece(scene, kind, pos);
    };
    gm.createIcon = [&scene](bool gem, Vector3 pos) -> GameObject& {
        GameObject& icon = scene.CreateObject(gem ? "Gem" : "Coin");
        icon.transform().SetPosition(pos);
        auto& sr = icon.AddComponent<engine::SpriteRenderer>();
        sr.sprite = gem ? look::Gem() : look::Coin();
        sr.SetSortingOrder(370);
        auto& fly = icon.AddComponent<FlyingIcon>();
        // The target starts as the icon's own position, so it has nowhere to fly until the caller
        // sets another one.
        fly.target = pos;
        fly.flight = 0.9f;
        fly.startScale = 0.5f;
        fly.endScale = 0.2f;
        auto& burst = icon.AddComponent<engine::ParticleSystem>();
        burst.startColor = gem ? Color::Rgb(90, 230, 240) : look::kGold;
        burst.bursts = {{0, 18}};
        burst.startSpeed = {0.6f, 1.6f};
        return icon;
    };
    gm.createEmoji = [&scene](int index, Vector3 pos) -> GameObject& {
        // Names count from 1 while the index counts from 0: index 0 becomes "1_Emoji".
        GameObject& emoji = scene.CreateObject(std::to_string(index + 1) + "_Emoji");
        emoji.transform().SetPosition(pos);
        emoji.AddComponent<EmojiFace>().index = index;
        return emoji;
    };

    // The second player sees the board from the other side; the HUD turns with the camera and
    // the points the HUD marks turn with it.
    GameObject* camera = scene.Find("Main Camera");
    GameObject& hudRoot = scene.CreateObject("HUD");
    // As a child of the camera the HUD keeps its place on screen when the view turns.
    if (camera) hudRoot.transform().SetParent(&camera->transform(), true);
    BuildOnlineHud(scene, gm, hudRoot);
    // The angles are set outright, but the points are negated on each call, so call it once per
    // real change of side. A point at (1.5, 2) moves to (-1.5, -2), and the next call brings it
    // back.
    gm.turnView = [&scene, &gm](bool turned) {
        float angle = turned ? 180.0f : 0.0f;
        if (GameObject* cam = scene.Find("Main Camera")) cam->transform().SetEulerZ(angle);
        if (GameObject* board = scene.Find("Bord")) board->transform().SetEulerZ(angle);
        for (OnlineSideView* side : {&gm.view.left, &gm.view.right})
            for (Vector3* p : {&side->scoreIcon, &side->queenSlot, &side->coinAnchor, &side->gemAnchor,
                               &side->emojiAnchor})
                *p = Vector3{-p->x, -p->y, p->z};
    };

    // Added after the manager and its HUD are wired, so the room code is given a controller that
    // is ready to use.
    auto& rooms = controller.AddComponent<NetworkRoomManager>();
    rooms.gamemanager = &gm;
    controller.AddComponent<RejoinHeartbeat>().match = &gm;

    if (LaunchOptions::Current().autoplay) controller.AddComponent<OnlineAutoplay>();
}

}  // namespace game
