#pragma once
// Small widgets of the match screens, drawn in world space around the board: labels, the turn
// timer ring, rounded panels and buttons. Buttons react to the same pointer a finger uses and
// claim it, so a press on a button never reaches the board.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace game {

// World units at `position`, upright on the screen whichever way the camera is turned: the space
// every widget below draws in.
engine::Affine2 UprightAt(const engine::Renderer& r, engine::Vector3 position);

// How a line of world-space text is drawn within a width: at `size` when it fits, else smaller
// down to kMinScale of it, else on two lines (split at the space that balances them best), never
// below that floor. `fits` is false when even the floor spills.
struct WorldTextFit {
    static constexpr float kMinScale = 0.7f;
    float size = 0;
    std::vector<std::string> lines;
    bool fits = true;
};
WorldTextFit FitWorldText(const std::string& line, float size, bool bold, float maxWidth);
// The gap between the baselines of two lines of world text of `size`.
inline float WorldLineGap(float size) { return size * 1.3f; }

class WorldLabel : public engine::Component {
  public:
    std::string text;
    float size = 0.2f;  // text height in world units
    engine::Color color = engine::Color::white();
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = false;
    int order = 200;
    // World units a line may take (see FitWorldText); 0: the width left inside the panel the
    // label sits on, or no limit when it sits on none.
    float maxWidth = 0;
    // engine::text::kLegacyFmFamily: `text` is legacy FM Sinhala, drawn as Unicode Sinhala.
    std::string fontFamily;

    void SetText(const std::string& t) { text = t; }
    // maxWidth, or the room inside the nearest WorldPanel above the label (0: none).
    float FitWidth() const;
    // The text as drawn: legacy FM text converted, one fit per '\n'-separated line.
    std::vector<WorldTextFit> Fitted() const;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
};

// A ring that empties clockwise as the turn runs out; while it runs, a bubble at its lower right
// counts the seconds left (when totalSeconds is known).
class RadialTimer : public engine::Component {
  public:
    float fillAmount = 1;
    float radius = 0.42f;
    float thickness = 0.07f;
    engine::Color color = engine::Color::Rgb(90, 220, 120);
    engine::Color lateColor = engine::Color::Rgb(240, 80, 60);
    bool running = false;
    bool showTrack = true;   // the dark ring under the fill
    float totalSeconds = 0;  // the turn's length; 0 hides the count
    int order = 190;

    // Whole seconds left, rounded up (what the bubble shows).
    int SecondsLeft() const;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
};

// A player's card behind the name, avatar and score. It is lit while that player's turn timer
// runs and dimmed otherwise, so whose turn it is reads at a glance; `accent` is the player's
// avatar colour, which tints the lit card.
class PlayerPanel : public engine::Component {
  public:
    engine::Vector2 size{5.3f, 1.05f};
    engine::Color accent = engine::Color::Rgb(60, 140, 200);
    RadialTimer* timer = nullptr;
    int order = 180;

    bool lit() const { return timer && timer->running; }
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
    void Update() override;

  private:
    float glow_ = 0;  // eases toward 1 when lit, 0 when not
};

// Drawn over a card's contents while its player waits (the other half of PlayerPanel).
class PanelShade : public engine::Component {
  public:
    PlayerPanel* panel = nullptr;
    int order = 215;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
};

class WorldPanel : public engine::Component {
  public:
    engine::Vector2 size{4, 2};
    float corner = 0.2f;
    engine::Color fill = engine::Color::Rgb(16, 40, 48, 235);
    engine::Color border = engine::Color::Rgb(242, 190, 60);
    bool dimBackground = false;
    int order = 300;

    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
};

class WorldButton : public engine::Component {
  public:
    std::string label;
    engine::Vector2 size{1.6f, 0.5f};
    engine::Color fill = engine::Color::Rgb(242, 190, 60);
    engine::Color textColor = engine::Color::Rgb(40, 28, 22);
    std::function<void()> onClick;
    int order = 310;

    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
    void Update() override;
    bool Contains(engine::Vector2 world) const;
    // The caption as drawn within the button's face.
    WorldTextFit FittedLabel() const;
    // Centre of the button on the screen (pixels): where a scripted finger presses it.
    engine::Vector2 ScreenCentre() const;

  private:
    bool pressed_ = false;
};

// Marks an object whose widgets face the far side of the table (player 2 of Pass & Play, who
// sits across the device): they draw turned half a turn about their own position.
class FacesAcross : public engine::Component {};

// Avatar disc showing the player's picture (initials while it has none); "winner"/"loser" make
// it pulse or fade.
class AvatarBadge : public engine::Component {
  public:
    engine::Sprite picture;  // Shape::None: the initials on the colour
    std::string initials = "P1";
    engine::Color color = engine::Color::Rgb(60, 140, 200);
    float radius = 0.38f;
    int order = 195;
    void SetTrigger(const std::string& trigger);

    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
    void Update() override;

  private:
    std::string state_;
    float t_ = 0;
};

}  // namespace game
