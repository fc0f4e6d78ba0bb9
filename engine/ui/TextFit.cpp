/*
 * Scales a label's font down when its text is wider than the rect less the padding, checking each
 * LateUpdate whether text or width changed.
 */
#include "engine/ui/TextFit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void TextFit::Fit() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    if (baseSize_ <= 0) baseSize_ = text->fontSize;
    float available = text->rectTransform().rect().width - 2 * padding;
    fittedText_ = text->text;
    fittedWidth_ = available;
    // Measuring starts from the base size, so repeated fits do not compound and shorter text grows
    // back.
    text->fontSize = baseSize_;
    if (available <= 0 || text->text.empty()) return;
    float width = text->preferredSize().x;
    if (width > available) text->fontSize = std::max(minFontSize, baseSize_ * available / width);
}

void TextFit::LateUpdate() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    if (text->text != fittedText_ || text->rectTransform().rect().width - 2 * padding != fittedWidth_) Fit();
}

}  // namespace engine::ui
