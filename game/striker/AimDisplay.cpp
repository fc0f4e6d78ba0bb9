/*
 * Places and toggles what is drawn during aiming: the line of dots, the hand and the arrow. Bind
 * comes first, because it fills dots with raw child pointers; the methods that touch those
 * pointers call Live beforehand, which empties the list once the dots object is gone. Place spaces
 * the dots by force, while PlaceGuide fits them to a swept contact. Contacts switch sprite
 * renderers and not objects, so their hiding is separate from SetShown and SetEachActive.
 */
#include "game/striker/AimDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "game/striker/AimGuide.h"
#include "game/striker/AimMath.h"
#include "game/striker/StrikerTuning.h"
#include "game/striker/MaskScriptChildren.h"
#include "game/striker/Tint.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void TrajectoryDots::Bind(engine::GameObject* dotsObject, int count, float size) {
    object = dotsObject;
    dots.clear();
    if (!object) return;
    Vector3 s = object->transform().localScale();
    // Only x and y take the new size; the z scale is kept.
    object->transform().SetLocalScale({size, size, s.z});
    for (int i = 0; i < object->childCount(); ++i) {
        engine::GameObject* dot = object->GetChild(i);
        if (i < count)
            dots.push_back(dot);
        else
            dot->SetActive(
                false);  // a spare dot would sit at the origin, on the queen, whenever the line shows
    }
}

bool TrajectoryDots::Live() {
    if (!object) dots.clear();
    return object != nullptr;
}

void TrajectoryDots::SetShown(bool shown, TrajectoryClip* clip) {
    if (!Live()) return;
    object->SetActive(shown);
    // The clip is handed over at each show, so the dots report to the one passed last; hiding
    // leaves it in place.
    if (shown)
        for (auto* d : dots)
            if (auto* m = d->GetComponent<MaskScriptChildren>()) m->player = clip;
}

void TrajectoryDots::Place(Vector3 ballPos, Vector2 force, float separation, float shift, bool keepZ) {
    Live();
    float step = engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < dots.size(); ++i) {
        Vector3 p = AimMath::DotPosition(ballPos, force, step, separation, shift, static_cast<int>(i));
        // DotPosition returns z = 0, so the dot's own depth has to be put back before the position
        // is set.
        if (keepZ) p.z = dots[i]->transform().position().z;
        dots[i]->transform().SetPosition(p);
    }
}

void TrajectoryDots::PlaceGuide(Vector3 ballPos, Vector2 launch, float strikerRadius) {
    Live();
    auto* mark = object ? object->GetComponent<ContactMark>() : nullptr;
    // A zero launch, which AimMath::Launch returns inside the dead zone, has no direction to sweep
    // along. The dots then stay where they were and only the ring is hidden.
    if (launch.sqrMagnitude() <= 0 || dots.empty()) {
        if (mark) mark->visible = false;
        return;
    }
    const Vector2 from(ballPos);
    const Vector2 dir = launch.normalized();
    GuideContact contact = SweepToFirstContact(from, dir, strikerRadius, BoardDiscs(), tuning::kSurfaceHalf);
    // From the striker's rim to the contact; a contact closer than the rim gathers them there.
    const float start = std::min(strikerRadius + 0.04f, contact.distance);
    const float span = contact.distance - start;
    const float n = static_cast<float>(dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        // The half step centres each dot in its slice of the span: ten dots over a span of 2 sit
        // 0.1, 0.3 and so on up to 1.9 past start.
        Vector2 p = from + dir * (start + span * (static_cast<float>(i) + 0.5f) / n);
        dots[i]->transform().SetPosition({p.x, p.y, 0});
    }
    if (mark) {
        mark->at = contact.at;
        mark->radius = strikerRadius;
        mark->visible = true;
    }
}

void TrajectoryDots::ResetPositions() {
    Live();
    for (auto* d : dots) d->transform().SetPosition({0, 0, 0});
    if (auto* mark = object ? object->GetComponent<ContactMark>() : nullptr) mark->visible = false;
}

void TrajectoryDots::SetEachActive(bool active) {
    Live();
    for (auto* d : dots) d->SetActive(active);
}

// Finds the dot by name, and callers use the number as an index into dots, so the children's order
// must match the numbers in their names.
int TrajectoryDots::IndexOf(const engine::GameObject& dot, int numberOfDots) const {
    for (int p = 0; p < numberOfDots; ++p)
        if (dot.name == "Dot (" + std::to_string(p) + ")") return p;
    return -1;
}

void TrajectoryDots::collided(const engine::GameObject& dot, int numberOfDots) {
    Live();
    int p = IndexOf(dot, numberOfDots);
    if (p < 0) return;
    // Begins after the touched dot, which stays visible: a contact at dot 3 of 8 turns off dots 4
    // to 7.
    for (int k = p + 1; k < static_cast<int>(dots.size()); ++k)
        if (auto* sr = dots[static_cast<size_t>(k)]->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
}

void TrajectoryDots::uncollided(const engine::GameObject& dot, int numberOfDots) {
    Live();
    int p = IndexOf(dot, numberOfDots);
    // The index comes from a name and numberOfDots, which may exceed the number of dots bound, so
    // it is checked before the renderers are read.
    if (p < 0 || p >= static_cast<int>(dots.size())) return;
    auto rendererOf = [&](int k) { return dots[static_cast<size_t>(k)]->GetComponent<engine::SpriteRenderer>(); };
    // Stops at 1 because collided starts at p + 1 and so never turns dot 0 off.
    for (int k = p - 1; k >= 1; --k)
        if (auto* sr = rendererOf(k); sr && !sr->enabled()) return;  // an earlier contact still hides them
    if (p >= 1)
        if (auto* sr = rendererOf(p); sr && !sr->enabled())
            for (int k = p; k >= 1; --k)
                if (auto* r = rendererOf(k)) r->SetEnabled(true);
}

void PlaceHelpGesture(engine::GameObject* gesture, Vector3 ballPos) {
    if (!gesture) return;
    gesture->transform().SetPosition(ballPos);
    // A striker on the top baseline pulls toward the top: the hand turns with it.
    gesture->transform().SetEulerZ(ballPos.y > 0 ? 180.0f : 0.0f);
}

void SetHelpGestureInactive(engine::GameObject* gesture, bool inactive) {
    if (!gesture) return;
    if (auto* animator = gesture->GetComponentInChildren<engine::ui::Animator>(true))
        animator->SetBool("Inactive", inactive);
}

// Lengths are on the display scale, where AimMath::DisplayPull makes a full reach 1.5 long.
void DirectionArrow::Update(Vector3 strikerPosition, Vector3 pull) {
    if (!arrowBody || !arrowHead) return;
    float len = Vector2(pull).magnitude();
    // A pull of almost no length gets a zero direction instead of a division by zero; both parts
    // then sit on the striker.
    Vector3 dir = len > 0.00001f ? Vector3{pull.x / len, pull.y / len, 0} : Vector3{};
    float a = std::clamp(len, 0.2f, 1.5f);
    Vector3 s = arrowBody->localScale();
    arrowBody->SetLocalScale({s.x, a, s.z});
    float angle = std::atan2(dir.y, dir.x) * engine::kRad2Deg - 90.0f;  // up axis along dir
    // At a = 1.5 the body's position is 0.3 + 0.11 = 0.41 from the striker, and the head lies
    // another 0.33 further on.
    arrowBody->SetPosition(strikerPosition + dir * (a / 5 + 0.11f));
    arrowBody->SetEulerZ(angle);
    // Reads the body's new position, so it has to come after the body is moved.
    arrowHead->SetPosition(arrowBody->position() + dir * ((a - 0.5f) / 3));
    arrowHead->SetEulerZ(angle);
    // Takes the raw length because the colour function clamps it to the same 0.2 to 1.5 itself;
    // 1.5 gives highPowerColor.
    engine::Color c = AimMath::DirectionArrowColor(len, lowPowerColor, mediumPowerColor, highPowerColor);
    SetTint(arrowBody->gameObject(), c);
    SetTint(arrowHead->gameObject(), c);
}

}  // namespace game
