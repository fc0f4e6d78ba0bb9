/*
 * Tracks one current camera and converts points between screen pixels and world units. A camera
 * claims the shared pointer in OnEnable and gives it up in OnDisable, and main() searches the
 * scene when the pointer is null or its camera is inactive. Both conversions scale by
 * pixelsPerUnit, turn about the camera's z angle and pass z through unchanged.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace engine {

Camera* Camera::main() {
    if (current_ && current_->isActiveAndEnabled()) return current_;
    if (GameObject* tagged = Scene::Current().FindWithTag("MainCamera"))
        if (Camera* c = tagged->GetComponent<Camera>(); c && c->enabled()) return current_ = c;
    current_ = Scene::Current().FindObjectOfType<Camera>();
    return current_;
}

void Camera::OnEnable() {
    if (!current_ || CompareTag("MainCamera")) current_ = this;
}

void Camera::OnDisable() {
    if (current_ == this) current_ = nullptr;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

// Pixels per world unit: at height 1000 and orthographicSize 5 this is 1000 / 10 = 100.
float Camera::pixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2.0f * orthographicSize); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float ppu = pixelsPerUnit();
    // View space: camera centre at the middle of the screen.
    float vx = (screen.x - Screen::width() * 0.5f) / ppu;
    float vy = (screen.y - Screen::height() * 0.5f) / ppu;
    float r = transform().eulerZ() * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vector3 cam = transform().position();
    return {cam.x + vx * c - vy * s, cam.y + vx * s + vy * c, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform().position();
    float dx = world.x - cam.x, dy = world.y - cam.y;
    // The negated angle undoes the turn ScreenToWorldPoint applies, which makes the two inverses.
    float r = -transform().eulerZ() * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    float vx = dx * c - dy * s, vy = dx * s + dy * c;
    float ppu = pixelsPerUnit();
    return {vx * ppu + Screen::width() * 0.5f, vy * ppu + Screen::height() * 0.5f, world.z};
}

}  // namespace engine
