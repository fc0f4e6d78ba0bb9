#pragma once
// Keeps `padding` clear at each side of the Text on the same object: every label is fitted to its
// rect (engine/ui/Text.h: drawn smaller, or on two lines, when a translation or a player's name
// makes it longer); this widens the margin the fit keeps, for captions on pill buttons and chips.
#include "engine/Component.h"

namespace engine::ui {

class TextFit : public Component {
  public:
    float padding = 12;  // canvas units kept clear at each side (the Text reads it when it fits)
};

}  // namespace engine::ui
