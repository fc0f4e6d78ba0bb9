/*
 * Fills a scene with a camera, a walled square box, nine moving discs and a canvas of widgets.
 * BuildDemoScene only sets things up: motion then comes from the rigidbodies and colliders,
 * drawing from sprites whose lambdas paint shapes around the object's own centre, and interaction
 * from the two button listeners. One listener logs and spawns a particle burst, the other loads
 * the CarromOffline scene. Walls and painted board share one half-size constant, so physics and
 * picture stay aligned.
 */
#include "game/scenes/DemoScene.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Half the inner side in world units, so the play area runs from -2.4 to 2.4 on both axes. The
// wall loop, the painted surface and the pocket positions all follow from it.
constexpr float kBoxHalf = 2.4f;

// Every measure is a fraction of r, so the look scales with the disc and matches a collider given
// the same radius. The lambda copies r and the colours because the sprite keeps it after this call
// has returned. Paint order matters: shadow, body, rings, then the highlight on top.
engine::Sprite Piece(float r, Color body, Color ring) {
    return engine::Sprite::Custom("piece", [r, body, ring](engine::Renderer& ren) {
        ren.FillSoftCircle({0, 0}, r * 1.3f, Color{0, 0, 0, 0.45f});
        ren.FillCircle({0, 0}, r, body);
        ren.StrokeCircle({0, 0}, r * 0.68f, r * 0.08f, ring);
        ren.StrokeCircle({0, 0}, r * 0.35f, r * 0.06f, ring);
        ren.FillCircle({r * 0.3f, r * 0.5f}, r * 0.12f, Color{1, 1, 1, 0.25f});
    });
}

void BuildBox(engine::Scene& scene) {
    auto& box = scene.CreateObject("Box");
    // The cushions: a closed loop of edges the pieces bounce off.
    auto& walls = box.AddComponent<engine::EdgeCollider2D>();
    // The first corner is repeated as the fifth point, which closes the loop; without it the left
    // side would have no wall.
    walls.SetPoints({{-kBoxHalf, -kBoxHalf},
                     {kBoxHalf, -kBoxHalf},
                     {kBoxHalf, kBoxHalf},
                     {-kBoxHalf, kBoxHalf},
                     {-kBoxHalf, -kBoxHalf}});
    walls.SetBounciness(0.9f);
    walls.SetFriction(0);
    auto& sr = box.AddComponent<engine::SpriteRenderer>();
    sr.SetSortingOrder(-10);
    sr.sprite = engine::Sprite::Custom("box", [](engine::Renderer& ren) {
        float h = kBoxHalf;
        // The frame extends 0.25 beyond the walls on each side: 2 * 2.4 + 0.5 = 5.3 units wide,
        // with the 4.8 unit playing surface painted over its middle.
        ren.FillRoundedRect({-h - 0.25f, -h - 0.25f, 2 * h + 0.5f, 2 * h + 0.5f}, 0.2f,
                            Color::Rgb(92, 40, 28));
        ren.FillRect({-h, -h, 2 * h, 2 * h}, Color::Rgb(232, 196, 140));
        ren.StrokeCircle({0, 0}, 0.586f, 0.02f, Color::Rgb(70, 40, 25));
        ren.FillCircle({0, 0}, 0.11f, Color::Rgb(190, 30, 40));
        for (int i = 0; i < 4; ++i) {
            // The two low bits of i pick the corner: bit 0 flips x and bit 1 flips y, so i = 1
            // gives (1, -1). Centres at 2.4 - 0.16 = 2.24 make each pocket touch two walls.
            // Pockets are paint only, with no collider.
            float sx = (i & 1) ? 1.f : -1.f, sy = (i & 2) ? 1.f : -1.f;
            ren.FillCircle({sx * (h - 0.16f), sy * (h - 0.16f)}, 0.16f, Color::Rgb(20, 16, 14));
            ren.StrokeCircle({sx * (h - 0.16f), sy * (h - 0.16f)}, 0.16f, 0.025f, Color::Rgb(60, 40, 30));
        }
    });
}

void BuildPieces(engine::Scene& scene) {
    struct Look {
        Color body, ring;
        float r;
    };
    const Look looks[] = {{Color::Rgb(240, 226, 196), Color::Rgb(180, 150, 110), 0.11f},
                          {Color::Rgb(36, 30, 28), Color::Rgb(110, 90, 70), 0.11f},
                          {Color::Rgb(200, 30, 45), Color::Rgb(250, 180, 180), 0.11f},
                          {Color::Rgb(235, 235, 240), Color::Rgb(40, 120, 200), 0.142f}};
    for (int i = 0; i < 9; ++i) {
        // Index 8 takes the larger striker look, 4 the red one, and the rest alternate light for
        // even and dark for odd.
        const Look& look = looks[i == 8 ? 3 : i == 4 ? 2 : i % 2];
        auto& obj = scene.CreateObject("Piece " + std::to_string(i));
        // The row starts at x = -1.5 and ends at 1.7, inside the walls. Neighbours are 0.4 apart
        // in x, more than the largest pair of radii, 0.11 + 0.142 = 0.252, so no two discs start
        // overlapping.
        obj.transform().SetPosition({-1.5f + 0.4f * i, 0.3f * std::sin(i * 1.3f), 0});
        auto& sr = obj.AddComponent<engine::SpriteRenderer>();
        sr.sprite = Piece(look.r, look.body, look.ring);
        auto& collider = obj.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(look.r);
        collider.SetBounciness(0.95f);
        collider.SetFriction(0.05f);
        auto& body = obj.AddComponent<engine::Rigidbody2D>();
        body.mass = i == 8 ? 2.8f : 1.0f;
        // The direction is random, and cosine and sine of one angle form a unit vector, so the
        // disc starts at exactly the drawn speed.
        float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDeg2Rad;
        float speed = engine::Random::Range(0.8f, 2.0f);
        body.SetVelocity({std::cos(angle) * speed, std::sin(angle) * speed});
        if (i == 8) {  // the striker leaves a trail
            auto& trail = obj.AddComponent<engine::TrailRenderer>();
            trail.time = 0.35f;
            trail.startWidth = look.r * 1.6f;
            trail.startColor = Color{0.6f, 0.85f, 1.0f, 0.55f};
            trail.endColor = Color{0.6f, 0.85f, 1.0f, 0};
            trail.SetSortingOrder(-1);
        }
    }
}

void BuildUi() {
    using namespace engine::ui;
    engine::GameObject& canvas = CreateCanvas();

    auto& title = CreateUIObject("Title", canvas);
    title.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -120}, {900, 140});
    auto& t = title.AddComponent<Text>();
    t.text = "Carrom";
    t.fontSize = 96;
    t.bold = true;

    auto& label = CreateUIObject("Sinhala Label", canvas);
    label.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -270}, {900, 140});
    auto& s = label.AddComponent<Text>();
    s.text = "කැරම් <color=#ffd166ff>ක්‍රීඩාව</color>";
    s.fontSize = 84;

    auto& button = CreateUIObject("Play Button", canvas);
    button.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 200}, {560, 150});
    auto& img = button.AddComponent<Image>();
    img.shape = Image::Shape::RoundedRect;
    img.cornerRadius = 75;
    img.SetColor(Color::Rgb(255, 176, 59));
    img.outlineWidth = 6;
    img.outlineColor = Color::Rgb(150, 90, 20);
    auto& btn = button.AddComponent<Button>();
    // The listener captures nothing, so it depends on no local of this function. Each tap creates
    // its own Stars object, and destroyWhenDone removes it once its burst has ended; without that,
    // objects would pile up with every tap.
    btn.onClick.AddListener([] {
        engine::Log::Info("demo: button clicked");
        // A burst of gold stars over the board, drawn above the UI.
        auto& burst = engine::GameObject::Create("Stars");
        auto& ps = burst.AddComponent<engine::ParticleSystem>();
        ps.look = engine::ParticleSystem::Look::Star;
        ps.startColor = Color::Rgb(255, 209, 102);
        ps.endColor = Color::Rgb(255, 120, 60, 0);
        ps.startSize = {0.12f, 0.3f};
        ps.startSpeed = {1.5f, 4.0f};
        ps.gravity = 4;
        ps.drag = 1;
        ps.bursts = {{0, 40}};
        ps.destroyWhenDone = true;
        ps.SetSortingOrder(engine::ui::Canvas::kUiSortingOrder + 10);
    });
    auto& caption = CreateUIObject("Caption", button);
    caption.GetComponent<RectTransform>()->Stretch();
    auto& ct = caption.AddComponent<Text>();
    ct.text = "Tap me  /  ඔබන්න";
    ct.fontSize = 56;
    ct.bold = true;
    ct.SetColor(Color::Rgb(60, 30, 10));

    // Until the menu exists, the splash leads straight to the playable match.
    auto& play = CreateUIObject("Pass And Play Button", canvas);
    play.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 400}, {560, 150});
    auto& pimg = play.AddComponent<Image>();
    pimg.shape = Image::Shape::RoundedRect;
    pimg.cornerRadius = 75;
    pimg.SetColor(Color::Rgb(90, 200, 150));
    pimg.outlineWidth = 6;
    pimg.outlineColor = Color::Rgb(30, 110, 80);
    play.AddComponent<Button>().onClick.AddListener([] { engine::Scene::Current().LoadScene("CarromOffline"); });
    auto& pcap = CreateUIObject("Caption", play);
    pcap.GetComponent<RectTransform>()->Stretch();
    auto& pt = pcap.AddComponent<Text>();
    pt.text = "Pass & Play";
    pt.fontSize = 60;
    pt.bold = true;
    pt.SetColor(Color::Rgb(10, 50, 35));

    auto& ring = CreateUIObject("Timer", canvas);
    ring.GetComponent<RectTransform>()->Place({1, 1}, {-60, -60}, {120, 120});
    auto& ri = ring.AddComponent<Image>();
    ri.shape = Image::Shape::Circle;
    ri.type = Image::Type::Filled;
    ri.fillAmount = 0.7f;
    ri.fillOrigin = Image::Origin::Top;
    ri.SetColor(Color::Rgb(90, 220, 230));
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = Color::Rgb(12, 64, 72);
    BuildBox(scene);
    BuildPieces(scene);
    BuildUi();
}

}  // namespace game
