#pragma once
// The aim's guide line: the striker's straight path from where it lies to its first contact with
// a piece or a cushion, found by sweeping its disc along the aim. It shows where the shot goes
// first and whom it meets there, not what the pieces do after.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

struct GuideDisc {
    engine::Vector2 centre;
    float radius = 0;
};

struct GuideContact {
    float distance = 0;  // how far the striker's centre travels to the contact
    engine::Vector2 at{};  // the striker's centre at the contact
    int disc = -1;         // the disc it meets, or -1 for a cushion
};

// The first contact of a disc of `radius` leaving `from` along the unit `dir` with one of `discs`
// or with the cushions, whose inner faces lie at ±wallHalf on both axes. Discs it already overlaps
// or that lie behind it are passed by.
GuideContact SweepToFirstContact(engine::Vector2 from, engine::Vector2 dir, float radius,
                                 const std::vector<GuideDisc>& discs, float wallHalf);

// The pieces on the board now (objects tagged "Puck" whose collider is on).
std::vector<GuideDisc> BoardDiscs();

// A ring where the striker meets what it meets first; drawn while its object (the dots) shows.
class ContactMark : public engine::Component {
  public:
    engine::Vector2 at{};
    float radius = 0;
    bool visible = false;
    engine::Color color = engine::Color::Rgb(255, 255, 255, 200);

    bool IsDrawable() const override { return visible && radius > 0; }
    int sortingOrder() const override { return 24; }
    void Draw(engine::Renderer& r) override;
};

}  // namespace game
