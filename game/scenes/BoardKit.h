#pragma once
// The board and everything a shot needs, shared by every scene that plays on it (offline match,
// master strike, tutorial): cushions and pockets, pieces, strikers, the trajectory dots and the
// baseline slider handles. Scenes pick the striker, motion and handle components to put on them.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/core/Seat.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/striker/StrikerMover.h"

namespace game {

class trajectoryScript;

// The main camera over the board's background colour.
void BuildCamera(engine::Scene& scene);
// Backdrop, the board of the chosen city table (surface, frame, art behind it), the four cushions
// and the four pockets.
void BuildBoard(engine::Scene& scene);
// "Trajectory Dots" with its dots, hidden.
engine::GameObject& BuildDots(engine::Scene& scene);
// A piece of a kind ("White", "Black", "Red") ready to play at `position`.
engine::GameObject& BuildPiece(engine::Scene& scene, const std::string& kind, engine::Vector3 position);

// "Help Gesture": the hand that shows an idle player how to pull (hidden until its animator's
// "Inactive" flag rises).
engine::GameObject& BuildHelpGesture(engine::Scene& scene);

// The striker's body, touch area (child 0), power arrow (child 1) and ring, parked on the rest
// point of `seat`'s side, with the store look `look`.
engine::GameObject& BuildStrikerBody(engine::Scene& scene, const std::string& name, Seat seat, int look);
// The feel values and aim arrows of a striker variant.
void SetUpStriker(engine::Scene& scene, OfflineStriker& striker, const std::string& name);
void SetUpStriker(engine::Scene& scene, trajectoryScript& striker, const std::string& name);
void SetUpStrikerMotion(OfflineStrikerAnimator& motion, Seat seat);

// A striker with the aiming component S and the motion component A.
template <class S = OfflineStriker, class A = OfflineStrikerAnimator>
engine::GameObject& BuildStriker(engine::Scene& scene, const std::string& name, Seat seat, int look) {
    engine::GameObject& ball = BuildStrikerBody(scene, name, seat, look);
    SetUpStriker(scene, ball.AddComponent<S>(), name);
    SetUpStrikerMotion(ball.AddComponent<A>(), seat);
    return ball;
}

// The track and handle below (Player) or above (Opponent) the board, with its baseline ends.
engine::GameObject& BuildHandleBody(engine::Scene& scene, Seat seat, int look);
void SetUpHandle(engine::Scene& scene, StrikerMover& mover, Seat seat);

// A slider handle driven by the component M (StrikerMover or a variant of it).
template <class M = StrikerMover>
M& BuildHandle(engine::Scene& scene, Seat seat, int look) {
    engine::GameObject& handle = BuildHandleBody(scene, seat, look);
    M& mover = handle.AddComponent<M>();
    SetUpHandle(scene, mover, seat);
    return mover;
}

}  // namespace game
