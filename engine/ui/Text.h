#pragma once
// A UI label: UTF-8 text (Latin and Sinhala mixed freely; see engine/Text.h for fonts and
// shaping), font size in canvas units, colour, alignment in its rect, bold, word wrap, and with
// richText the subset <color=#rrggbbaa>, <b>, <u>, <link="id">, <noparse>, <br>.
//
// LinkAt(screenPoint) answers which link id is under a pointer position ("" for none): chat
// messages and agreement texts use it to open links. Text from other players must be passed
// through text::EscapeRichText before it is shown with richText on.
#include <string>

#include "engine/Text.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool richText = true;
    bool wrap = true;  // wrap words at the rect's width
    float lineSpacing = 1.0f;
    // Font family for Latin runs ("" = the default Noto Sans); Sinhala runs always use the
    // Sinhala font, whatever is set here. text::kLegacyFmFamily marks legacy FM Sinhala text,
    // shown converted to Unicode Sinhala (engine/LegacySinhala.h).
    std::string fontFamily;

    Text() { raycastTarget = false; }

    void DrawGraphic(Renderer& renderer, const Rect& rect) override;
    // Link id under a screen point (pixels, bottom-left origin), or "".
    std::string LinkAt(Vector2 screenPoint);
    // Size the text needs at the current canvas scale, in canvas units (unwrapped width when
    // wrap is off or the rect is empty).
    Vector2 preferredSize();
    // The layout at a pixel scale (screen pixels per canvas unit), cached.
    const text::TextLayout& LayoutAt(float pixelScale);

  private:
    struct Placed {
        Rect localBox;  // canvas units, local to the rect's space
        const text::LaidOutRun* run;
    };
    std::vector<Placed> Place(const Rect& rect, float pixelScale);
    int PixelSize(float pixelScale) const;

    text::TextLayout layout_;
    std::string layoutKey_;
};

}  // namespace engine::ui
