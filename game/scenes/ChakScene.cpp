/*
 * Builds the splash screen around a LogChek controller on the canvas. The logo is made of world
 * sprites and animated by a clip whose first event asks the controller for the start sound. The
 * title, loading bar, status line and offline offer are canvas widgets, and the controller gets
 * pointers to those it has to change. It also receives two anchors and two particle factories,
 * which it can call later to create bursts.
 */
#include "game/scenes/ChakScene.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/OpeningLayouts.h"
#include "game/core/PuckColor.h"
#include "game/presentation/UiKit.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LogChek.h"
#include "game/startup/PlayStoreVersionChecker.h"
#include "game/text/TextLocalizer.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

namespace {

constexpr float kLogoScale = 0.62f;
// The resting scale and height of the logo. The intro ends at this same scale, so changing the
// constant moves both together.
constexpr float kLogoY = 1.75f;

// The board with the opening pieces, springing in; the spring's start is the start sound.
GameObject& BuildLogo(engine::Scene& scene, LogChek& controller) {
    GameObject& logo = scene.CreateObject("Logo");
    logo.transform().SetPosition({0, kLogoY, 0});
    logo.transform().SetLocalScale({kLogoScale, kLogoScale, 1});
    logo.AddComponent<engine::SpriteRenderer>().sprite = look::Board();
    for (const CarromCoin& slot : OpeningLayouts::puckPositions()) {
        GameObject& piece = scene.CreateObject("Piece", &logo);
        // Local coordinates: the opening layout is in board units, and the logo's scale shrinks it
        // along with the board, also while the intro runs.
        piece.transform().SetLocalPosition({slot.x, slot.y, 0});
        // Anything other than "Red" or "White" is drawn as black.
        PuckColor::Color color = slot.slotPiece == "Red"     ? PuckColor::RED
                                 : slot.slotPiece == "White" ? PuckColor::WHITE
                                                             : PuckColor::BLACK;
        auto& sr = piece.AddComponent<engine::SpriteRenderer>();
        sr.sprite = look::Piece(color);
        sr.SetSortingOrder(1);
    }
    auto& anim = logo.AddComponent<Animator>();
    AnimationClip intro;
    // Grows from 0.248 to 0.62 in 0.7 seconds. The easing overshoots the final size briefly and
    // then settles, which gives the spring.
    intro.tweens.push_back(Tween::Scale(kLogoScale * 0.4f, kLogoScale, 0.7f, 0, Ease::OutBack));
    intro.events.push_back({0.0f, "PlayStartSound"});
    anim.AddClip("intro", intro);
    // The listener is in place before Play, because the event sits at time 0 and could otherwise
    // fire with nobody listening.
    anim.AddEventListener("PlayStartSound", [&controller] { controller.PlayStartSound(); });
    anim.Play("intro");
    return logo;
}

// Short bursts over the splash: gold sparks and pale rings.
LogChek::ParticleTemplate Burst(const char* name, engine::ParticleSystem::Look lookKind, Color from, Color to,
                                uint32_t seed) {
    // Returns a factory that runs long after this function has ended, so the settings are captured
    // by value. The name is copied as a pointer and has to be a string literal.
    return [=](GameObject& parent) -> GameObject& {
        GameObject& obj = parent.scene().CreateObject(name, &parent);
        auto& ps = obj.AddComponent<engine::ParticleSystem>();
        ps.look = lookKind;
        ps.duration = 1.2f;
        ps.startColor = from;
        ps.endColor = to;
        ps.startSize = {0.08f, 0.22f};
        ps.startSpeed = {0.8f, 2.6f};
        ps.startLifetime = {0.5f, 1.1f};
        ps.drag = 1.5f;
        ps.bursts = {{0, 14}};
        // The creation index shifts the seed, so bursts made from the same template don't repeat
        // one pattern: seed 11 at index 40 gives 51.
        ps.seed = seed + static_cast<uint32_t>(parent.scene().NextCreationIndex());
        // Drawn above the canvas, since the bursts play over the splash's widgets.
        ps.SetSortingOrder(Canvas::kUiSortingOrder + 20);
        return obj;
    };
}

// An element with no graphic of its own; just its position, measured from the canvas centre, is of
// use.
RectTransform& Anchor(GameObject& canvas, const char* name, Vector2 position) {
    GameObject& obj = CreateUIObject(name, canvas);
    auto& rt = *obj.GetComponent<RectTransform>();
    rt.Place({0.5f, 0.5f}, position, {10, 10});
    return rt;
}

}  // namespace

void BuildChakScene(engine::Scene& scene) {
    EnsureServices(scene);
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().backgroundColor = look::kBackground;

    GameObject& canvas = CreateCanvas("Canvas");
    auto& controller = canvas.AddComponent<LogChek>();
    controller.canvas = &canvas;
    // The controller is created before the logo, because the intro's sound event calls into it.
    BuildLogo(scene, controller);

    // This and the other lower texts are anchored to the bottom centre, so their y values count
    // upwards from the screen's lower edge.
    CreateLabel(canvas, "Title", {0.5f, 0}, {0, 740}, {1000, 170}, 130, look::kGold, true)
        .gameObject()
        .AddComponent<TextLocalizer>("splash_title");
    CreateLabel(canvas, "Tagline", {0.5f, 0}, {0, 630}, {1000, 90}, 50, look::kCream, false)
        .gameObject()
        .AddComponent<TextLocalizer>("splash_tagline");

    // Loading bar: a dark track and a gold fill that grows over the two seconds.
    GameObject& track = CreateUIObject("LoadingTrack", canvas);
    track.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 330}, {760, 56});
    auto& trackImage = track.AddComponent<Image>();
    trackImage.shape = Image::Shape::RoundedRect;
    // Half the track's height of 56, for fully rounded ends. The fill, inset by 8 on each side, is
    // 40 high and takes a radius of 20 for the same reason.
    trackImage.cornerRadius = 28;
    trackImage.SetColor(Color::Rgb(6, 36, 42));
    trackImage.outlineWidth = 4;
    trackImage.outlineColor = Color::Rgb(242, 190, 60, 160);
    GameObject& fill = CreateUIObject("LoadingFill", track);
    fill.GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.shape = Image::Shape::RoundedRect;
    fillImage.cornerRadius = 20;
    fillImage.SetColor(look::kGold);
    fillImage.type = Image::Type::Filled;
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.fillOrigin = Image::Origin::Left;
    // Starts empty; the controller gets this image as its loading bar and makes progress visible
    // by raising the amount.
    fillImage.fillAmount = 0;
    controller.loadingBar = &fillImage;

    // The fill is a child of the track, so switching the track off hides the whole bar.
    controller.loadingTrack = &track;

    // Offered when the server keeps everyone waiting: Pass & Play and the computer need no server.
    GameObject& offer = kit::Node(canvas, "OfflineOffer", {0.5f, 0}, {0, 275}, {1000, 300});
    kit::LabelAt(offer, "splash_offline_hint", "Pass & Play and the computer work without the server.",
                 {0.5f, 0}, {0, 225}, {960, 90}, {34, look::kCream, TextAnchor::MiddleCenter});
    kit::PillButton(
        offer, "PlayOffline", "splash_play_offline", "PLAY OFFLINE", {0.5f, 0}, {0, 100}, {620, 130},
        kit::Style::Green, [&controller] { controller.PlayOffline(); }, Icon::Device);
    // Hidden only after its contents are built, and handed over so the controller can show the
    // hint and the button together.
    offer.SetActive(false);
    controller.offlineOffer = &offer;

    Text& status = CreateLabel(canvas, "Status", {0.5f, 0}, {0, 430}, {1000, 80}, 44, look::kCream, false);
    status.gameObject().AddComponent<TextLocalizer>("splash_waiting");
    controller.statusText = &status;

    controller.VertionNumber = &CreateLabel(canvas, "VertionNumber", {0.5f, 0}, {0, 120}, {600, 60}, 36,
                                            Color::Rgb(244, 232, 205, 170), false);

    // The particles burst between two anchors spanning the board logo.
    controller.Pos1 = &Anchor(canvas, "Pos1", {-380, 20});
    // Opposite corner to Pos1: the two span an area 760 wide and 630 high, from (-380, 20) to
    // (380, 650) above the canvas centre.
    controller.Pos2 = &Anchor(canvas, "Pos2", {380, 650});
    controller.Hit_particlePrefab = Burst("Hit_particle", engine::ParticleSystem::Look::Star, look::kGold,
                                          Color::Rgb(255, 120, 60, 0), 11);
    // A different base seed from the stars, so both effects don't scatter alike. The end colour is
    // the same tint at alpha 0, so the rings fade without changing hue.
    controller.Curcle_particlePrefab = Burst("Curcle_particle", engine::ParticleSystem::Look::Circle,
                                             Color::Rgb(120, 230, 240), Color::Rgb(120, 230, 240, 0), 29);

    // Lives on its own object, apart from the canvas and the controller.
    scene.CreateObject("PlayStoreVersionChecker").AddComponent<PlayStoreVersionChecker>();
}

}  // namespace game
