#pragma once
// Orthographic camera looking down on the board. orthographicSize is half the visible height in
// world units; the width follows the screen's aspect. Turning the camera's transform 180° about
// the normal shows the board from the other side (the second online player's view), and
// screen-to-world follows that turn.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Rgb(12, 64, 72);

    static Camera* main();
    float aspect() const;  // width / height of the screen
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    float pixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Camera* current_ = nullptr;
};

}  // namespace engine
