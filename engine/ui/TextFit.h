#pragma once
// Shrinks the Text on the same object so one line of it fits its rect's width: a caption or a
// name that a translation or a player made longer is drawn smaller instead of spilling out of its
// button. Checked after every Update (LateUpdate), so a changed text is fitted before it is drawn;
// the size the label was given stays the largest it is drawn at.
#include <string>

#include "engine/Component.h"

namespace engine::ui {

class TextFit : public Component {
  public:
    float padding = 12;      // canvas units kept clear at each side
    float minFontSize = 14;  // never smaller than this

    // Fits now (LateUpdate calls it when the text or the width changed).
    void Fit();
    void LateUpdate() override;

  private:
    float baseSize_ = 0;
    std::string fittedText_;
    float fittedWidth_ = -1;
};

}  // namespace engine::ui
