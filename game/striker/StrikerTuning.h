#pragma once
// Feel of the board, in world units (1 unit ~ 14.5 cm) and seconds. One place for every value
// the striker, pieces and cushions are built with, each with the reason it has.
namespace game::tuning {

// Pull × power = launch speed. A full 1.5-unit pull gives 12 units/s (~1.7 m/s): enough to break
// the opening and carry a piece to the far cushion and back, as on a powdered board.
inline constexpr float kShootingPower = 8.0f;
// The powder: a constant deceleration (units/s²) plus a little damping, so pieces glide, then stop
// crisply instead of creeping.
inline constexpr float kSurfaceFriction = 2.2f;
inline constexpr float kLinearDrag = 0.25f;
inline constexpr float kAngularDrag = 2.0f;
// Masses: the striker is about 2.8 times a piece (15 g against 5.5 g).
inline constexpr float kPieceMass = 1.0f;
inline constexpr float kStrikerMass = 2.8f;
// Restitution: discs are lively, the wooden frame soaks up more.
inline constexpr float kPieceBounciness = 0.9f;
inline constexpr float kCushionBounciness = 0.75f;
inline constexpr float kPieceFriction = 0.08f;  // between discs (powdered, slippery)
// Aim dots: dot i sits at ball + force × 0.02 × (separation × i + shift); at full power 20 dots
// span about 2.5 units, and the line shortens as the pull does.
inline constexpr int kNumberOfDots = 20;
inline constexpr float kDotSeparation = 0.5f;
inline constexpr float kDotShift = 0.6f;
inline constexpr float kInitialDotSize = 1.0f;

// The striker's trail: long enough to read the shot's line, short enough not to clutter the board.
inline constexpr float kTrailSeconds = 0.25f;

// Board geometry (international proportions, baseline centre line at y = ±1.741).
inline constexpr float kSurfaceHalf = 2.55f;
inline constexpr float kFrameHalf = 2.80f;
inline constexpr float kPocketRadius = 0.153f;
inline constexpr float kPocketCentre = 2.397f;
inline constexpr float kPieceRadius = 0.1096f;
inline constexpr float kStrikerRadius = 0.1423f;
inline constexpr float kStrikerScale = 0.4f;  // the striker's normal scale; its sprite and collider are built for it
inline constexpr float kBaselineY = 1.741f;
inline constexpr float kBaselineInner = 1.631f;
inline constexpr float kBaselineOuter = 1.851f;
inline constexpr float kBaselineEnd = 1.62f;
inline constexpr float kBaseCircleX = 1.522f;
inline constexpr float kCentreCircle = 0.1096f;
inline constexpr float kOuterCircle = 0.586f;
// The waiting player's striker lies on the frame beside the board, out of the pieces' way.
inline constexpr float kRestX = 2.64f;
inline constexpr float kRestY = 2.0f;
inline constexpr float kHandleY = 3.25f;  // slider handles, below / above the frame

}  // namespace game::tuning
