/*
 * Builds the guided lesson as one wired set of objects: board, pieces, striker, handle, panels and
 * hints. HelpManager is the hub; it receives pointers to everything it shows or hides, while the
 * striker, the handle and the buttons point back to it. The order matters, because the panels need
 * a manager that already knows its striker. Two small components here draw the moving finger and
 * the speech bubble from code, without textures. Apart from the welcome panel, the panels and
 * hints are switched off before building ends.
 */
#include "game/scenes/CarromHelpScene.h"

#include <cmath>
#include <string>

#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/core/OpeningLayouts.h"
#include "game/scenes/BoardKit.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/HudKit.h"
#include "game/scenes/SceneKit.h"
#include "game/striker/StrikerTuning.h"
#include "game/tutorial/HelpManager.h"
#include "game/tutorial/HelpStriker.h"
#include "game/tutorial/HelpStrikerMover.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Renderer;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;
using engine::Vector3;
using hud::At;
using hud::Button;
using hud::FitLabels;
using hud::Label;
using hud::Panel;
using hud::TextButton;
using hud::TextLabel;
namespace t = tuning;

namespace {

// The text ids of the scene's labels (assets/Localization*.txt).
struct Texts {
    const char* welcomeTitle = "help_welcome_title";
    const char* welcomeBody1 = "help_welcome_body1";
    const char* welcomeBody2 = "help_welcome_body2";
    const char* welcomeSteps = "help_welcome_steps";
    // Named cont because continue is a C++ keyword.
    const char* cont = "help_continue";
    const char* language = "language_button";
    const char* howTo = "help_title";
    const char* dragStep = "help_step1";
    const char* drag = "help_drag";
    const char* pullStep = "help_step2";
    const char* pull = "help_pull";
    const char* bubble = "help_bubble";
    const char* doneTitle = "help_done_title";
    const char* doneBody1 = "help_done_body1";
    const char* doneBody2 = "help_done_body2";
    const char* play = "help_play";
};
// A constexpr object without an initialiser needs a default for each member, so a new text id must
// be given its value in the struct.
constexpr Texts kText;

constexpr Color kSoft = Color::Rgb(200, 220, 220);

// A finger that keeps showing a move: it presses at `from`, glides along `travel` and lifts,
// leaving a fading track and an arrow head where it goes.
class HintFinger : public engine::Component {
  public:
    Vector2 travel{1, 0};
    // Seconds for one full gesture. It is a divisor in Update and Draw, so it must stay above
    // zero.
    float period = 1.6f;
    int order = 210;
    engine::Transform* follow = nullptr;  // starts from this object wherever it is
    void Update() override {
        // Keeps the remainder instead of restarting at zero, so the loop stays even: 1.5 + 0.2
        // with a period of 1.6 continues at 0.1.
        t_ = std::fmod(t_ + engine::Time::deltaTime(), period);
        if (follow) transform().SetPosition(follow->position());
    }
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(Renderer& r) override {
        // Takes just the object's position, so its scale and rotation do not affect the finger.
        Renderer::TransformScope at(r, r.WorldSpace() * engine::Affine2::Translate(transform().position()));
        // With a period of 1.6 s the finger rests until 0.24, glides until 1.2, holds until 1.36
        // and then fades to the end.
        float u = engine::Clamp01((t_ / period - 0.15f) / 0.6f);
        // Smoothstep: slow at both ends, so u = 0.25 gives about 0.16 and u = 0.5 gives 0.5.
        float ease = u * u * (3 - 2 * u);
        float fade = t_ / period > 0.85f ? 1 - (t_ / period - 0.85f) / 0.15f : 1;
        Vector2 tip = travel * ease;
        Color gold = look::kGold;
        r.DrawLine({0, 0}, tip, 0.05f, gold.WithAlpha(0.45f * fade), true);
        Vector2 dir = travel.normalized(), side{-dir.y, dir.x};
        Vector2 head = travel * 1.12f;
        // The arrow sits past the end of the glide, at 112% of travel, and does not take part in
        // the fade, so the direction can be read throughout the loop.
        r.FillTriangle(head + dir * 0.16f, head + side * 0.11f, head - side * 0.11f, gold.WithAlpha(0.85f));
        r.FillSoftCircle(tip, 0.32f, Color::Rgb(255, 255, 255, static_cast<int>(90 * fade)));
        r.FillCircle(tip, 0.13f, Color::Rgb(255, 255, 255, static_cast<int>(230 * fade)));
        r.StrokeCircle(tip, 0.17f, 0.03f, gold.WithAlpha(fade));
    }

  private:
    float t_ = 0;
};

// A rounded note with a tail pointing at `tail` (relative to the note's centre).
class SpeechBubble : public engine::Component {
  public:
    Vector2 size{1.8f, 0.5f};
    Vector2 tail{0, 0.5f};
    int order = 215;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(Renderer& r) override {
        Renderer::TransformScope at(r, r.WorldSpace() * engine::Affine2::Translate(transform().position()));
        // Moves the drawing by up to 0.04 units and leaves the transform alone, so a label
        // parented to the bubble does not bob along.
        float bob = 0.04f * std::sin(static_cast<float>(engine::Time::time()) * 5.0f);
        Renderer::TransformScope lift(r, r.transform() * engine::Affine2::Translate({0, bob}));
        Color fill = look::kCream;
        // The tail's base starts 0.02 inside the note, at 0.23 for a height of 0.5, so no gap
        // opens between the two. The sign of tail.y picks the upper or lower edge.
        float edge = tail.y > 0 ? size.y / 2 - 0.02f : -size.y / 2 + 0.02f;
        r.FillTriangle({-0.14f, edge}, {0.14f, edge}, tail, fill);
        r.FillRoundedRect(engine::Rect::FromCenter({0, 0}, size), size.y / 2, fill);
    }
};

// Confetti raining over the screen around the completion panel.
GameObject& Confetti(Scene& scene, const std::string& name, GameObject* parent, Color color,
                     engine::ParticleSystem::Look look, uint32_t seed) {
    GameObject& o = At(scene, name, {0, 4.8f, 0}, parent);
    o.SetActive(false);  // it starts when first shown, with its own seed
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.bursts = {{0, 10}};  // every cycle
    // Ten pieces at the start of each one-second cycle plus six per second, living 2.2 to 3.4 s,
    // keep roughly 45 in the air per system.
    p.loop = true;
    p.duration = 1.0f;
    p.rateOverTime = 6;
    p.startLifetime = {2.2f, 3.4f};
    p.startSpeed = {0.4f, 1.4f};
    p.startSize = {0.08f, 0.15f};
    p.direction = -90;
    p.spread = 120;
    p.gravity = 1.2f;
    p.drag = 0.6f;
    p.radius = 2.8f;
    p.startColor = color;
    // Same colour at zero alpha, so a piece fades out without changing its tint.
    p.endColor = color.WithAlpha(0);
    p.endSizeFactor = 0.9f;
    p.look = look;
    p.seed = seed;
    p.SetSortingOrder(345);  // falls in front of everything
    // A child is switched back on in its own right and then waits for its parent, so activating
    // the root starts the whole group. The root itself stays off.
    if (parent) o.SetActive(true);
    return o;
}

// Needs hm.striker to be set already, since the pull hint takes its transform. The button
// callbacks hold hm by reference, so the manager has to live as long as the buttons do.
void BuildPanels(Scene& scene, HelpManager& hm) {
    // Welcome, over the whole board.
    GameObject& welcome = Panel(scene, "WelcomePanel", {4.9f, 4.6f}, true);
    TextLabel(scene, "WelcomeTitle", {0, 1.7f, 0}, kText.welcomeTitle, 0.38f, look::kGold, TextAlign::Center,
              &welcome, 330)
        .bold = true;
    // The pieces and the striker, as a small picture of the game.
    const PuckColor::Color row[3] = {PuckColor::WHITE, PuckColor::RED, PuckColor::BLACK};
    // The pieces stand at x -0.9, -0.35 and 0.2, and the striker closes the row at 0.95.
    for (int i = 0; i < 3; ++i) {
        GameObject& piece =
            At(scene, "WelcomePiece " + std::to_string(i), {-0.9f + 0.55f * i, 0.95f, 0}, &welcome);
        piece.transform().SetLocalScale({2.2f, 2.2f, 1});
        auto& sr = piece.AddComponent<engine::SpriteRenderer>();
        sr.sprite = look::Piece(row[i]);
        sr.SetSortingOrder(335);
    }
    GameObject& ball = At(scene, "WelcomeStriker", {0.95f, 0.95f, 0}, &welcome);
    ball.transform().SetLocalScale({0.85f, 0.85f, 1});
    auto& bsr = ball.AddComponent<engine::SpriteRenderer>();
    // Uses the equipped striker, so the picture matches the ball and handle of the lesson.
    bsr.sprite = StrikerPicture(EquippedStrikerIndex());
    bsr.SetSortingOrder(335);
    TextLabel(scene, "WelcomeBody1", {0, 0.28f, 0}, kText.welcomeBody1, 0.2f, Color::white(),
              TextAlign::Center, &welcome, 330);
    TextLabel(scene, "WelcomeBody2", {0, 0.02f, 0}, kText.welcomeBody2, 0.2f, Color::white(),
              TextAlign::Center, &welcome, 330);
    TextLabel(scene, "WelcomeSteps", {0, -0.55f, 0}, kText.welcomeSteps, 0.18f, kSoft, TextAlign::Center,
              &welcome, 330);
    TextButton(scene, "ContinueButton", {0, -1.25f, 0}, kText.cont, {2.6f, 0.7f}, &welcome, 340).onClick =
        [&hm] { hm.ContinueTutorial(); };
    auto& lang =
        TextButton(scene, "LanguageButton", {0, -1.95f, 0}, kText.language, {1.9f, 0.5f}, &welcome, 340);
    lang.fill = Color::Rgb(60, 130, 140);
    lang.textColor = Color::white();
    lang.onClick = [&hm] { hm.lanPannelOpen(); };
    // Works on the panel as a whole, so it comes after its labels are added. The limit of 4.4
    // leaves a margin inside the 4.9-wide panel.
    FitLabels(welcome, 4.4f);
    hm.welcomePanel = &welcome;

    // Has no parent, so hiding a panel does not hide this title.
    TextLabel(scene, "HelpTitle", {0, 4.55f, 0}, kText.howTo, 0.32f, look::kGold, TextAlign::Center, nullptr,
              160)
        .bold = true;
    // The hint strip above the board.
    // Panels shown later start hidden, so their labels wake in the language chosen by then.
    GameObject& help = At(scene, "HelpPanel", {0, 3.55f, 0});
    help.SetActive(false);
    auto& hp = help.AddComponent<WorldPanel>();
    hp.size = {5.3f, 1.25f};
    hp.order = 150;
    GameObject& drag = At(scene, "DragText", {0, 3.55f, 0}, &help);
    TextLabel(scene, "DragStep", {0, 3.8f, 0}, kText.dragStep, 0.17f, kSoft, TextAlign::Center, &drag, 160);
    TextLabel(scene, "DragLine", {0, 3.4f, 0}, kText.drag, 0.22f, Color::white(), TextAlign::Center, &drag,
              160)
        .bold = true;
    // Lies on the same spot as DragText with its lines at the same heights, so the two groups
    // would overprint if both were shown.
    GameObject& pull = At(scene, "PullText", {0, 3.55f, 0}, &help);
    TextLabel(scene, "PullStep", {0, 3.8f, 0}, kText.pullStep, 0.17f, kSoft, TextAlign::Center, &pull, 160);
    TextLabel(scene, "PullLine", {0, 3.4f, 0}, kText.pull, 0.22f, Color::white(), TextAlign::Center, &pull,
              160)
        .bold = true;
    FitLabels(help, 5.0f);
    hm.helpPanel = &help;
    hm.dragText = &drag;
    hm.pullText = &pull;

    // The hints on the board.
    GameObject& bubble = At(scene, "DragBubble", {0, -4.2f, 0});
    bubble.SetActive(false);
    auto& sb = bubble.AddComponent<SpeechBubble>();
    sb.size = {1.7f, 0.5f};
    // Points up: the tip is 0.52 above the centre, 0.27 beyond the note's upper edge.
    sb.tail = {0, 0.52f};
    // Order 216 is one above the bubble's own 215, which keeps the text in front of its fill.
    TextLabel(scene, "DragBubbleText", {0, -4.2f, 0}, kText.bubble, 0.22f, look::kInk, TextAlign::Center,
              &bubble, 216)
        .bold = true;
    FitLabels(bubble, 1.5f);
    hm.dragBubble = &bubble;
    GameObject& right = At(scene, "DragHelpRight", {0, -t::kHandleY, 0});
    right.AddComponent<HintFinger>().travel = {1.3f, 0};
    hm.dragHelpRight = &right;
    GameObject& down = At(scene, "DragHelpDown", {0, -t::kBaselineY, 0});
    auto& df = down.AddComponent<HintFinger>();
    df.travel = {0, -0.8f};
    // Overrides the starting position at every Update, so the pull hint begins at the striker
    // wherever the player has moved it.
    df.follow = &hm.striker->transform();
    hm.dragHelpDown = &down;

    // Completion, with confetti.
    GameObject& done = Panel(scene, "CompletionPanel", {4.7f, 3.6f}, true);
    done.SetActive(false);
    TextLabel(scene, "DoneTitle", {0, 1.05f, 0}, kText.doneTitle, 0.44f, look::kGold, TextAlign::Center,
              &done, 330)
        .bold = true;
    TextLabel(scene, "DoneBody1", {0, 0.33f, 0}, kText.doneBody1, 0.21f, Color::white(), TextAlign::Center,
              &done, 330);
    TextLabel(scene, "DoneBody2", {0, 0.05f, 0}, kText.doneBody2, 0.21f, Color::white(), TextAlign::Center,
              &done, 330);
    TextButton(scene, "PlayButton", {0, -1.0f, 0}, kText.play, {2.6f, 0.7f}, &done, 340).onClick = [&hm] {
        hm.PlayGame();
    };
    // Not a child of the completion panel, so showing that panel does not start the confetti. The
    // two coloured systems hang under this one and start with it; the different seeds keep the
    // three from falling in the same pattern.
    GameObject& sparks =
        Confetti(scene, "CompletionParticles", nullptr, look::kGold, engine::ParticleSystem::Look::Circle, 3);
    Confetti(scene, "CompletionConfettiCyan", &sparks, Color::Rgb(110, 225, 245),
             engine::ParticleSystem::Look::Square, 5);
    Confetti(scene, "CompletionConfettiRed", &sparks, Color::Rgb(230, 70, 80),
             engine::ParticleSystem::Look::Square, 9);
    FitLabels(done, 4.3f);
    hm.completionPanel = &done;
    hm.completionParticles = sparks.GetComponent<engine::ParticleSystem>();

    // The two fingers were active while being built; the help panel, the bubble and the completion
    // panel were hidden earlier.
    for (GameObject* o : {&right, &down, &sparks}) o->SetActive(false);
}

}  // namespace

// Creates the striker and handle before the manager, then links them in both directions, and only
// then builds the panels that rely on those links.
void BuildCarromHelpScene(Scene& scene) {
    EnsureServices(scene);
    BuildCamera(scene);
    BuildBoard(scene);
    // Read once and passed to the ball, the handle and the mover, so all three agree on the
    // striker.
    int look = EquippedStrikerIndex();
    GameObject& dots = BuildDots(scene);
    GameObject& ball = BuildStriker<HelpStriker>(scene, "Ball", Seat::Player, look);
    ball.transform().SetPosition({0, -t::kBaselineY, 0});
    auto* striker = ball.GetComponent<HelpStriker>();
    striker->trajectoryDots = &dots;
    HelpStrikerMover& mover = BuildHandle<HelpStrikerMover>(scene, Seat::Player, look);

    GameObject& controller = scene.CreateObject("HelpManager");
    auto& hm = controller.AddComponent<HelpManager>();
    // One piece per opening slot, in the layout's order. A piece without a rigid body would still
    // stand on the board but would not be listed in hm.pieces.
    for (const CarromCoin& slot : OpeningLayouts::puckPositions())
        if (auto* rb = BuildPiece(scene, std::string(slot.slotPiece), {slot.x, slot.y, 0})
                           .GetComponent<engine::Rigidbody2D>())
            hm.pieces.push_back(rb);
    // These links have to be in place before BuildPanels, which dereferences hm.striker.
    hm.striker = &ball;
    hm.strikerHandler = &mover.gameObject();
    striker->gameManager = &hm;
    mover.helpManager = &hm;
    mover.strikerIndex = look;
    mover.SetStriker(&ball);
    BuildPanels(scene, hm);
    // Hidden last, once all wiring is done, so the lesson opens without a striker or handle on the
    // board.
    ball.SetActive(false);
    mover.gameObject().SetActive(false);
}

}  // namespace game
