#pragma once
// Feel of the board, in world units (1 unit ~ 14.5 cm) and seconds. One place for every value
// the striker, pieces and cushions are built with, each with the reason it has.
namespace game::tuning {

// Measured by bench/board_feel through the real scene; the figures below are what it printed.
//
// Launch: full power leaves the striker at 1.5 × 19.3 ≈ 29 units/s (~4.2 m/s, a firm break). On
// an empty board that straight shot runs 3.4 board lengths with its cushion bounces, a powdered
// board's 3.5, and the full-power break from the baseline centre sends pieces to all four
// cushions.
inline constexpr float kShootingPower = 19.3f;
// The one shot curve (AimMath::Launch), for every striker: the pull is measured from where the
// finger went down, and full power takes a quarter of the view's width, a thumb's comfortable
// reach on a phone held upright (about 135 px of a 540-px-wide screen). The first tenth of it is
// a dead zone (a tap or a shaky finger shoots nothing); beyond it the power rises as the pull's
// share to the power 1.6: half the reach gives a quarter of full power (a shot of about one board
// length on an empty board), and every pull up to about a third of the reach is a touch shot that
// stays within a quarter of the board.
inline constexpr float kFullPullShare = 0.25f;
inline constexpr float kDeadZoneShare = 0.1f;
inline constexpr float kPowerCurve = 1.6f;
// The reach of the reference 9:16 view (5.625 units wide), for code without a camera.
inline constexpr float kReferenceViewWidth = 5.625f;
// The powder: a constant deceleration of μ·g with μ ≈ 0.1 (6.8 units/s² at this scale) plus a
// little damping. Pieces glide, then stop crisply on their own; and when the rest check stops the
// last slow ones (below 0.71 units/s), none would have glided more than 0.03 units further, a
// quarter of a piece's radius, so nothing freezes visibly mid-glide or hanging over a pocket.
inline constexpr float kSurfaceFriction = 6.8f;
inline constexpr float kLinearDrag = 0.1f;
inline constexpr float kAngularDrag = 2.0f;
// Masses: the striker is about 2.8 times a piece (15 g against 5.5 g), so it drives through the
// pack and follows on, as a real striker does.
inline constexpr float kPieceMass = 1.0f;
inline constexpr float kStrikerMass = 2.8f;
// Restitution: discs are lively (0.9), the wooden frame soaks up more (0.75); a contact takes the
// smaller of the two, so a disc off the frame keeps 75% of its speed.
inline constexpr float kPieceBounciness = 0.9f;
inline constexpr float kCushionBounciness = 0.75f;
inline constexpr float kPieceFriction = 0.08f;  // between discs (powdered, slippery)
// Aim dots: the guide line from the striker to its first contact (AimGuide), 40 dots spread evenly
// along it, so that even a path across the whole board reads as a line (a dot every 0.12 units).
// Separation and shift place the dots of the old fixed-length line (AimMath::DotPosition).
inline constexpr int kNumberOfDots = 40;
inline constexpr float kDotSeparation = 0.2f;
inline constexpr float kDotShift = 0.5f;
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
inline constexpr float kHandleY = 3.25f;  // slider handles, below / above the frame
// The waiting player's striker rests in its own handle on the slider track (where the handle
// shows the same look), not on the board's frame: it glides out into the handle and back in.
inline constexpr float kRestX = 0.0f;
inline constexpr float kRestY = kHandleY;

}  // namespace game::tuning
