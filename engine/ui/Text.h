#pragma once
// A UI label: UTF-8 text (Latin and Sinhala mixed freely; see engine/Text.h for fonts and
// shaping), font size in canvas units, colour, alignment in its rect, bold, word wrap, and with
// richText the subset <color=#rrggbbaa>, <b>, <u>, <link="id">, <noparse>, <br>.
//
// Fitting: a label keeps inside its rect. When the text at fontSize (its design size) is wider or
// taller than the rect (less fitPadding at each side), it is drawn smaller, down to
// kMinFitScale of the design size; a one-line label that still does not fit wraps to a second
// line before going smaller. Below that floor it stays at the floor and spills (the scene
// tests walk every label for that). A label whose rect grows with its text sets fitToRect off.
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
    bool fitToRect = true;
    float fitPadding = 0;  // canvas units kept clear at the left and right (a TextFit beside it wins)
    static constexpr float kMinFitScale = 0.7f;

    Text() { raycastTarget = false; }

    void DrawGraphic(Renderer& renderer, const Rect& rect) override;
    // Link id under a screen point (pixels, bottom-left origin), or "".
    std::string LinkAt(Vector2 screenPoint);
    // Size the text needs at its design size and the current canvas scale, in canvas units
    // (unwrapped width when wrap is off or the rect is empty).
    Vector2 preferredSize();
    // The layout drawn at a pixel scale (screen pixels per canvas unit), fitted, cached.
    const text::TextLayout& LayoutAt(float pixelScale);
    // The font size that layout is drawn at, in canvas units (fontSize unless fitting shrank it).
    float drawnFontSize(float pixelScale);
    // Whether that layout keeps inside the rect (less fitPadding), within a pixel.
    bool FitsRect(float pixelScale);

  private:
    struct Placed {
        Rect localBox;  // canvas units, local to the rect's space
        const text::LaidOutRun* run;
    };
    std::vector<Placed> Place(const Rect& rect, float pixelScale);
    int PixelSize(float pixelScale) const;
    text::TextLayout LayoutWith(int px, float maxWidth) const;
    void Fit(float pixelScale);
    float Padding() const;

    text::TextLayout layout_;
    std::string layoutKey_;
    int drawnPx_ = 0;  // pixel size of layout_
    text::TextLayout natural_;  // at the design size, unfitted (preferredSize)
    std::string naturalKey_;
};

}  // namespace engine::ui
