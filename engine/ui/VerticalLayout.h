#pragma once
// Stacks the active children of its object from the top down, each centred across, with
// `spacing` between them and `padding` above the first and below the last; children keep their
// own heights. With fitHeight the object's own height follows what it holds (a scroll view's
// content grows as rows arrive). Runs after every Update, so rows added this frame are placed
// before they are drawn.
#include "engine/Component.h"

namespace engine::ui {

class VerticalLayout : public Component {
  public:
    float spacing = 20;
    float padding = 20;
    bool fitHeight = true;

    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace engine::ui
