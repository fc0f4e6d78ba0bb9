/*
 * Assembles in code the objects that a playable board consists of, and wires their components
 * together. The Build functions create objects with their pictures, colliders and bodies; the
 * SetUp functions then fill in the striker, motion or slider component that the header's
 * BuildStriker and BuildHandle templates add. The body therefore has to exist first, because
 * set-up looks up its ring or its renderer. Both seats share the same code and differ in the sign
 * of their coordinates. Feel and size values come mostly from the tuning constants, and sorting
 * orders decide what covers what.
 */
#include "game/scenes/BoardKit.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "game/core/BackgroundColorHandler.h"
#include "game/core/Bord.h"
#include "game/core/PuckColor.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/MotionTrail.h"
#include "game/presentation/PocketDrop.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/SceneKit.h"
#include "game/striker/AimGuide.h"
#include "game/striker/BoardEdge.h"
#include "game/striker/HoleHandler.h"
#include "game/striker/MaskScriptChildren.h"
#include "game/striker/PuckAnimator.h"
#include "game/striker/StrikerTuning.h"
#include "game/striker/trajectoryScript.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;
namespace t = tuning;

void BuildCamera(Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().backgroundColor = look::kBackground;
}

GameObject& BuildStrikerBody(Scene& scene, const std::string& name, Seat seat, int look) {
    // The opponent's rest point is the player's turned half way round the board: both x and y
    // change sign.
    Vector3 rest =
        seat == Seat::Player ? Vector3{t::kRestX, -t::kRestY, 0} : Vector3{-t::kRestX, t::kRestY, 0};
    GameObject& ball = scene.CreateObject(name);
    // Both seats' strikers carry this tag, so it tells a striker from a piece ("Puck") but not
    // whose striker it is.
    ball.tag = "Player";
    ball.transform().SetPosition(rest);
    ball.transform().SetLocalScale({t::kStrikerScale, t::kStrikerScale, t::kStrikerScale});
    auto& sr = ball.AddComponent<engine::SpriteRenderer>();
    sr.sprite = StrikerPicture(look);
    // Layers on the board, from below: trails 19, pieces 20 and 21, dots 24, power arrow 25,
    // direction arrow 26, ring 29, striker 30, power gauge 31. The slider handle at 40 and the
    // help hand at 45 lie over them all.
    sr.SetSortingOrder(30);
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.mass = t::kStrikerMass;
    rb.drag = t::kLinearDrag;
    rb.angularDrag = t::kAngularDrag;
    rb.surfaceFriction = t::kSurfaceFriction;
    // Continuous collision: without it a hard shot could jump past a piece between two physics
    // steps.
    rb.SetBullet(true);
    rb.interpolation = true;
    // The touch area, arrow and ring are children of this body and would spin with it after every
    // glancing hit.
    rb.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    auto& col = ball.AddComponent<engine::CircleCollider2D>();
    // A collider's radius is in local units and the transform is scaled, so the world radius is
    // divided by the scale. CatalogueStriker does the same, which keeps the picture and the
    // collider equal in size.
    col.SetRadius(t::kStrikerRadius / t::kStrikerScale);
    col.SetBounciness(t::kPieceBounciness);
    col.SetFriction(t::kPieceFriction);
    // Starts as a trigger, so a striker being placed overlaps pieces without pushing them. It has
    // to be made solid before a shot can hit anything.
    col.SetTrigger(true);
    AddSound(ball, AudioManager::PLAY_REDPOT_PUCKHIT);

    // Child 0: the touch area (a generous finger target).
    GameObject& touch = scene.CreateObject("BallMaster", &ball);
    // The radius is local too: in the world it reaches 0.75 times kStrikerScale. Create this child
    // and the arrow first and in this order, since they are known by their positions 0 and 1.
    auto& tc = touch.AddComponent<engine::CircleCollider2D>();
    tc.SetRadius(0.75f);
    tc.SetTrigger(true);
    // Child 1: the power arrow (a glow that grows with the pull).
    GameObject& arrow = scene.CreateObject("Arrow", &ball);
    auto& asr = arrow.AddComponent<engine::SpriteRenderer>();
    asr.sprite = look::PowerArrow();
    asr.SetSortingOrder(25);
    arrow.SetActive(false);
    // The trail the striker draws while it moves.
    auto& trail = ball.AddComponent<engine::TrailRenderer>();
    trail.time = t::kTrailSeconds;
    // Starts at 80% of the striker's diameter and tapers to nothing while its alpha falls from 110
    // to 0.
    trail.startWidth = 2 * t::kStrikerRadius * 0.8f;
    trail.endWidth = 0;
    trail.startColor = Color::Rgb(255, 255, 255, 110);
    trail.endColor = Color::Rgb(255, 255, 255, 0);
    trail.SetSortingOrder(19);
    // The touchability ring.
    GameObject& ring = scene.CreateObject("Ring", &ball);
    auto& rsr = ring.AddComponent<engine::SpriteRenderer>();
    rsr.sprite = look::Ring();
    rsr.SetSortingOrder(29);
    return ball;
}

namespace {
// A template because the two striker types are filled in purely by field name. A field renamed in
// one of them stops that overload from compiling.
template <class S>
void SetUpAnyStriker(Scene& scene, S& striker, const std::string& name) {
    striker.shootingPowerX = t::kShootingPower;
    striker.shootingPowerY = t::kShootingPower;
    striker.numberOfDots = t::kNumberOfDots;
    striker.dotSeparation = t::kDotSeparation;
    striker.dotShift = t::kDotShift;
    striker.initialDotSize = t::kInitialDotSize;
    // Found by name, so BuildStrikerBody must have run on this object and the name has to match
    // the one given there.
    striker.circuleAnim = striker.gameObject().FindChild("Ring");
    striker.disabledColor = Color::Rgb(150, 150, 150, 210);
    striker.strikerInHoleColor = Color::Rgb(110, 110, 110, 255);

    // Direction arrow group, drawn from the striker toward the shot.
    GameObject& arrowN = scene.CreateObject(name + " ArrowN");
    // The group has no parent, so it does not inherit the striker's scale or position and has to
    // be placed in world space. The striker's name in the group's name keeps two strikers' arrows
    // apart.
    GameObject& body = scene.CreateObject("ArrowBody", &arrowN);
    auto& bsr = body.AddComponent<engine::SpriteRenderer>();
    bsr.sprite = look::ArrowBody();
    bsr.SetSortingOrder(26);
    GameObject& head = scene.CreateObject("ArrowHead", &arrowN);
    auto& hsr = head.AddComponent<engine::SpriteRenderer>();
    hsr.sprite = look::ArrowHead();
    hsr.SetSortingOrder(26);
    // Plain pointers into the scene: these objects must live as long as the striker uses them.
    striker.arrowN = &arrowN;
    striker.arrowBody = &body.transform();
    striker.arrowHead = &head.transform();
}

}  // namespace

// The offline striker gets a power gauge on top of the common set-up. It is created after the
// body's own children, so the touch area and the arrow keep positions 0 and 1.
void SetUpStriker(Scene& scene, OfflineStriker& striker, const std::string& name) {
    SetUpAnyStriker(scene, striker, name);
    GameObject& gauge = scene.CreateObject("PowerGauge", &striker.gameObject());
    auto& ring = gauge.AddComponent<RadialTimer>();
    // Thick enough to read at a glance, over a dark track that shows how much power is left.
    ring.radius = t::kStrikerRadius + 0.08f;
    ring.thickness = 0.065f;
    ring.showTrack = true;
    ring.order = 31;  // just over the striker
    striker.powerGauge = &ring;
}
// BuildStriker reaches this overload through its component type S; this variant gets the aim
// arrows but no gauge.
void SetUpStriker(Scene& scene, trajectoryScript& striker, const std::string& name) { SetUpAnyStriker(scene, striker, name); }

void SetUpStrikerMotion(OfflineStrikerAnimator& anim, Seat seat) {
    // The same point BuildStrikerBody parks the body on. Change both together, or the motion
    // component and the body will disagree about where rest is.
    anim.restPosition =
        seat == Seat::Player ? Vector3{t::kRestX, -t::kRestY, 0} : Vector3{-t::kRestX, t::kRestY, 0};
    anim.baseline = {0, seat == Seat::Player ? -t::kBaselineY : t::kBaselineY, 0};
    anim.strikerScale = t::kStrikerScale;
    anim.disabledColor = Color::white();
}

GameObject& BuildHandleBody(Scene& scene, Seat seat, int look) {
    float y = seat == Seat::Player ? -t::kHandleY : t::kHandleY;
    // The track is a separate object and not the handle's parent, so it stays put while the handle
    // slides.
    GameObject& track = scene.CreateObject(seat == Seat::Player ? "TrackDown" : "TrackUp");
    track.transform().SetPosition({0, y, 0});
    track.AddComponent<engine::SpriteRenderer>().sprite = look::HandleTrack();

    GameObject& handle = scene.CreateObject(seat == Seat::Player ? "StrikerHandleDown" : "StrikerHandleUp");
    handle.transform().SetPosition({0, y, 0});
    handle.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto& sr = handle.AddComponent<engine::SpriteRenderer>();
    sr.sprite = StrikerPicture(look);
    sr.SetSortingOrder(40);
    auto& col = handle.AddComponent<engine::CircleCollider2D>();
    // The handle is scaled by 0.5, so this touch circle is 0.35 in world units.
    col.SetRadius(0.7f);
    col.SetTrigger(true);
    AddSound(handle, AudioManager::PLAY_STRIKER_DRAG);
    return handle;
}

// Places three empty markers for the slider: two ends at the handle's height and one on the
// baseline. The handle runs outside the board while its striker moves on it, so the two share a
// direction but not a y.
void SetUpHandle(Scene& scene, StrikerMover& mover, Seat seat) {
    float y = seat == Seat::Player ? -t::kHandleY : t::kHandleY;
    GameObject& left = scene.CreateObject("LeftEnd");
    left.transform().SetPosition({-t::kBaselineEnd, y, 0});
    GameObject& right = scene.CreateObject("RightEnd");
    right.transform().SetPosition({t::kBaselineEnd, y, 0});
    GameObject& strikerPos = scene.CreateObject("StrikerPosition");
    strikerPos.transform().SetPosition({0, seat == Seat::Player ? -t::kBaselineY : t::kBaselineY, 0});
    mover.leftEnd = &left.transform();
    mover.rightEnd = &right.transform();
    mover.strikerPosition = &strikerPos.transform();
    auto* sr = mover.GetComponent<engine::SpriteRenderer>();
    // Lets the mover change its picture by striker number without knowing how pictures are made.
    // The captured renderer belongs to the handle itself, so the callback must not be used after
    // the handle is destroyed.
    mover.applyStrikerLook = [sr](int index) {
        if (sr) sr->sprite = StrikerPicture(index);
    };
}

void BuildBoard(Scene& scene) {
    // Backdrop behind everything, scaled to the screen's shape.
    GameObject& backdrop = scene.CreateObject("Background");
    auto& backdropSprite = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropSprite.sprite = look::Backdrop();
    // The table is layered backdrop -100, art -90, frame -10, with the playing surface at the
    // renderer's default order.
    backdropSprite.SetSortingOrder(-100);
    backdrop.AddComponent<BackgroundColorHandler>().sprites = {look::Backdrop()};

    // The board of the table chosen in the menu: art behind it, the frame, the playing surface.
    GameObject& art = scene.CreateObject("BGart");
    art.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-90);
    GameObject& edges = scene.CreateObject("BordEges");
    edges.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-10);
    GameObject& board = scene.CreateObject("Bord");
    board.AddComponent<engine::SpriteRenderer>().sprite = look::BoardSurface(0);
    auto& bord = board.AddComponent<Bord>();
    bord.bordSprite = &board;
    bord.bordEgesSprite = &edges;
    bord.BGart = &art;
    // The three lists grow together, so one table number picks a matching surface, frame and art.
    for (int city = 0; city < look::CityLookCount(); ++city) {
        bord.bordSprites.push_back(look::BoardSurface(city));
        bord.EgescitySprites.push_back(look::BoardFrame(city));
        bord.BGartsprites.push_back(look::BackgroundArt(city));
    }
    // Table 0 is the starting look, as for the surface above. front() needs a filled list, so
    // there must be at least one city look.
    edges.GetComponent<engine::SpriteRenderer>()->sprite = bord.EgescitySprites.front();
    art.GetComponent<engine::SpriteRenderer>()->sprite = bord.BGartsprites.front();

    // Cushions just outside the playing surface.
    float s = t::kSurfaceHalf, w = 0.3f;
    struct Edge {
        const char* name;
        Vector2 pos, size;
    };
    // Each box is centred half its thickness outside the surface, so its inner face lies exactly
    // on the edge: the right one spans s to s + 0.3. The extra 2 w of length makes neighbours
    // overlap at the corners and leaves no gap to escape through.
    for (const Edge& e : {Edge{"EdgeBottom", {0, -s - w / 2}, {2 * s + 2 * w, w}},
                          Edge{"EdgeTop", {0, s + w / 2}, {2 * s + 2 * w, w}},
                          Edge{"EdgeLeft", {-s - w / 2, 0}, {w, 2 * s + 2 * w}},
                          Edge{"EdgeRight", {s + w / 2, 0}, {w, 2 * s + 2 * w}}}) {
        GameObject& edge = scene.CreateObject(e.name);
        edge.transform().SetPosition(e.pos);
        auto& box = edge.AddComponent<engine::BoxCollider2D>();
        box.SetSize(e.size);
        box.SetBounciness(t::kCushionBounciness);
        box.SetFriction(0.1f);
        AddSound(edge, AudioManager::PLAY_REDPOT_PUCKHIT);
        edge.AddComponent<BoardEdge>();
    }

    // Pockets: the trigger reaches a piece's radius beyond the mouth so the catch test sees a
    // piece coming; child 1 marks the centre it is pinned to.
    int i = 0;
    // Numbering runs up the left side, then up the right: 0 bottom left, 1 top left, 2 bottom
    // right, 3 top right.
    for (float x : {-t::kPocketCentre, t::kPocketCentre})
        for (float y : {-t::kPocketCentre, t::kPocketCentre}) {
            GameObject& hole = scene.CreateObject("Hole " + std::to_string(i++));
            hole.transform().SetPosition({x, y, 0});
            auto& trig = hole.AddComponent<engine::CircleCollider2D>();
            trig.SetRadius(t::kPocketRadius + t::kStrikerRadius);
            trig.SetTrigger(true);
            // Created first so that "Center" becomes child 1.
            scene.CreateObject("Shadow", &hole);
            scene.CreateObject("Center", &hole);
            AddSound(hole, AudioManager::PLAY_REDPOT_HOLKHIT);
            auto& h = hole.AddComponent<HoleHandler>();
            // Only the mouth itself, smaller than the trigger by kStrikerRadius: touching the
            // trigger is not yet a catch.
            h.captureRadius = t::kPocketRadius;
            h.delected = Color::Rgb(120, 120, 120, 255);
        }
}

GameObject& BuildDots(Scene& scene) {
    GameObject& dots = scene.CreateObject("Trajectory Dots");
    // Makes the full pool of kMaxDots, whatever number a striker is tuned to show. Dot i is child
    // i, because the dots are created before anything else joins the group.
    for (int i = 0; i < OfflineStriker::kMaxDots; ++i) {
        GameObject& d = scene.CreateObject("Dot (" + std::to_string(i) + ")", &dots);
        auto& sr = d.AddComponent<engine::SpriteRenderer>();
        sr.sprite = look::Dot();
        sr.SetSortingOrder(24);
        auto& c = d.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(0.03f);
        // The dots lie across the board in front of the pieces, so their colliders may sense but
        // never push.
        c.SetTrigger(true);
        d.AddComponent<MaskScriptChildren>();
    }
    dots.AddComponent<ContactMark>();  // the ring at the guide's first contact
    // One switch on the parent hides every dot, so none has to be turned off by itself.
    dots.SetActive(false);
    return dots;
}

GameObject& BuildPiece(Scene& scene, const std::string& kind, Vector3 position) {
    // The match is exact and any other text gives a black piece: "Red" is red, "red" is black.
    PuckColor::Color color = kind == "White" ? PuckColor::WHITE
                             : kind == "Red" ? PuckColor::RED
                                             : PuckColor::BLACK;
    GameObject& piece = scene.CreateObject(kind);
    // Pieces of one kind share a name, so this common tag is what marks an object as a piece.
    piece.tag = "Puck";
    piece.transform().SetPosition(position);
    auto& sr = piece.AddComponent<engine::SpriteRenderer>();
    sr.sprite = look::Piece(color);
    // Red is drawn over the others where pictures overlap.
    sr.SetSortingOrder(color == PuckColor::RED ? 21 : 20);
    auto& trail = piece.AddComponent<MotionTrail>();
    trail.radius = t::kPieceRadius;
    trail.order = 19;
    piece.AddComponent<PocketDrop>();
    auto& rb = piece.AddComponent<engine::Rigidbody2D>();
    rb.mass = t::kPieceMass;
    rb.drag = t::kLinearDrag;
    rb.angularDrag = t::kAngularDrag;
    rb.surfaceFriction = t::kSurfaceFriction;
    rb.interpolation = true;
    auto& col = piece.AddComponent<engine::CircleCollider2D>();
    // No division by a scale here, unlike the striker: a piece keeps its scale of 1. Its collider
    // is solid from the start.
    col.SetRadius(t::kPieceRadius);
    col.SetBounciness(t::kPieceBounciness);
    col.SetFriction(t::kPieceFriction);
    piece.AddComponent<PuckColor>().suit = color;
    AddSound(piece, AudioManager::PLAY_REDPOT_PUCKHIT);
    piece.AddComponent<PuckAnimator>();
    return piece;
}

GameObject& BuildHelpGesture(Scene& scene) {
    // The strikers move (and turn) the gesture; its hand child plays the pull inside it.
    GameObject& gesture = scene.CreateObject("Help Gesture");
    // The clips move only this child, in the parent's space, so a gesture can be placed and turned
    // while the pull is playing.
    GameObject& hand = scene.CreateObject("Hand", &gesture);
    auto& sr = hand.AddComponent<engine::SpriteRenderer>();
    sr.sprite = look::HelpHand();
    sr.SetSortingOrder(45);
    // Invisible until the "pull" clip fades it in.
    sr.SetColor(Color::white().WithAlpha(0));
    auto& animator = hand.AddComponent<engine::ui::Animator>();
    engine::ui::AnimationClip show;
    show.loop = true;
    // One round lasts 1.6 s: fade in until 0.25, pull down 0.9 units from 0.3 to 1.2, fade out
    // from 1.3 to 1.6, then again from the start.
    show.tweens = {engine::ui::Tween::Alpha(0, 1, 0.25f),
                   engine::ui::Tween::Move({0, 0}, {0, -0.9f}, 0.9f, 0.3f, engine::ui::Ease::InOutQuad),
                   engine::ui::Tween::Alpha(1, 0, 0.3f, 1.3f)};
    animator.AddClip("pull", show);
    engine::ui::AnimationClip hide;
    // The 0.01 s move puts the hand back at the gesture's origin, so the next pull starts from
    // there.
    hide.tweens = {engine::ui::Tween::Alpha(1, 0, 0.15f), engine::ui::Tween::Move({0, 0}, {0, 0}, 0.01f)};
    animator.AddClip("hidden", hide);
    // The flag speaks of the player, not the hand: "Inactive" true shows the gesture and false
    // hides it.
    animator.MapBool("Inactive", true, "pull");
    animator.MapBool("Inactive", false, "hidden");
    return gesture;
}

}  // namespace game
