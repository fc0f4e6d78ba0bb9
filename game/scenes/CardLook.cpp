/*
 * Draws cards in two stages. A face or back is painted once in texel coordinates into a cached
 * texture, and each sprite then places that texture in world units over a shadow. What changes
 * during play, the dimming and the selection outline, is drawn live on top and never enters the
 * cache. The sprites are closures that run at draw time; the one for a real card reads the Card
 * through a pointer, while the others hold no state.
 */
#include "game/scenes/CardLook.h"

#include <string>
#include <vector>

#include "game/cardgame/CardTableView.h"
#include "game/scenes/BoardLook.h"

namespace game::look {

using engine::Affine2;
using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Sprite;
using engine::Vector2;

namespace {
constexpr Color kPaper = Color::Rgb(252, 248, 238);
constexpr Color kPaperEdge = Color::Rgb(196, 186, 168);
constexpr Color kBack = Color::Rgb(118, 30, 40);
constexpr Color kBackDark = Color::Rgb(78, 18, 26);
// Panel colour of black court cards; red ones get a pinker tone in DrawFace.
constexpr Color kCourtFill = Color::Rgb(250, 234, 196);

// Texture size of one card: about twice its size on a 540×960 screen, so it stays sharp.
constexpr int kTexW = 256;
// The texture is fitted to a kSize rectangle, so this ratio has to follow the card's world
// proportions or faces look stretched.
constexpr int kTexH = 358;
constexpr float kCorner = 18;

const Vector2 kSize = CardTableView::kCardSize;

Color SuitColor(Suit s) {
    return IsRedSuit(s) ? kCardRed : kCardBlack;
}

// Symbols are drawn in a unit box (-0.5..0.5) and scaled.
void UnitSuit(Renderer& r, Suit suit, Color c) {
    // Each symbol is several overlapping shapes in one colour, so a translucent colour would show
    // the overlaps. The heart's circles reach 0.235 + 0.265 = 0.5 sideways, just filling the unit
    // box.
    switch (suit) {
        case Suit::HEART:
            r.FillCircle({-0.235f, 0.2f}, 0.265f, c);
            r.FillCircle({0.235f, 0.2f}, 0.265f, c);
            r.FillConvexPolygon({{-0.485f, 0.13f}, {0.485f, 0.13f}, {0, -0.5f}}, c);
            break;
        case Suit::DIAMOND:
            r.FillConvexPolygon({{0, 0.5f}, {0.37f, 0}, {0, -0.5f}, {-0.37f, 0}}, c);
            break;
        case Suit::SPADE:
            r.FillCircle({-0.235f, -0.06f}, 0.245f, c);
            r.FillCircle({0.235f, -0.06f}, 0.245f, c);
            r.FillConvexPolygon({{-0.47f, 0.0f}, {0.47f, 0.0f}, {0, 0.5f}}, c);
            r.FillConvexPolygon({{0, -0.12f}, {0.17f, -0.5f}, {-0.17f, -0.5f}}, c);
            break;
        case Suit::CLUB:
            r.FillCircle({0, 0.25f}, 0.215f, c);
            r.FillCircle({-0.255f, -0.07f}, 0.215f, c);
            r.FillCircle({0.255f, -0.07f}, 0.215f, c);
            r.FillCircle({0, 0.03f}, 0.13f, c);
            r.FillConvexPolygon({{0, 0.0f}, {0.16f, -0.5f}, {-0.16f, -0.5f}}, c);
            break;
    }
}

// Pip places for 2..10 as (column -1/0/1, row 0 bottom .. 1 top), as printed cards have them.
std::vector<Vector2> PipLayout(int n) {
    const float t3 = 2.0f / 3.0f, b3 = 1.0f / 3.0f;
    switch (n) {
        case 2:
            return {{0, 1}, {0, 0}};
        case 3:
            return {{0, 1}, {0, 0.5f}, {0, 0}};
        case 4:
            return {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
        case 5:
            return {{-1, 1}, {1, 1}, {0, 0.5f}, {-1, 0}, {1, 0}};
        case 6:
            return {{-1, 1}, {1, 1}, {-1, 0.5f}, {1, 0.5f}, {-1, 0}, {1, 0}};
        case 7:
            return {{-1, 1}, {1, 1}, {0, 0.75f}, {-1, 0.5f}, {1, 0.5f}, {-1, 0}, {1, 0}};
        case 8:
            return {{-1, 1}, {1, 1}, {0, 0.75f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.25f}, {-1, 0}, {1, 0}};
        case 9:
            return {{-1, 1}, {1, 1}, {-1, t3}, {1, t3}, {0, 0.5f}, {-1, b3}, {1, b3}, {-1, 0}, {1, 0}};
        case 10:
            // The two single pips sit halfway between the outer rows: (1 + 2/3) / 2 = 5/6 at the
            // top, and 1/6 at the bottom.
            return {{-1, 1},  {1, 1},  {0, 5.0f / 6}, {-1, t3}, {1, t3},
                    {-1, b3}, {1, b3}, {0, 1.0f / 6}, {-1, 0},  {1, 0}};
        default:
            return {};
    }
}

// The corner index: rank over nothing, the small suit beside it, so the 0.35-unit strip a
// column shows carries both.
void DrawIndex(Renderer& r, const Card& card) {
    Color c = SuitColor(card.suit);
    std::string rank = ValueLabel(card.value);
    float y = kTexH - 40;
    float w = r.DrawText(rank, {16, y}, 60, c, engine::TextAlign::Left, true);
    // Placed from the measured text width, so "10" pushes the suit further right than "7". The
    // 42-texel box is centred 26 past the text, which leaves a gap of 5.
    DrawSuit(r, card.suit, {16 + w + 26, y}, 42, c);
}

// Paints in layers: paper, corner marks, then one of three bodies. Number cards and aces return
// early, so whatever reaches the end is drawn as a court card.
void DrawFace(Renderer& r, const Card& card) {
    Rect whole{0, 0, kTexW, kTexH};
    r.FillRoundedRect(whole, kCorner, kPaperEdge);
    r.FillRoundedRect({2, 2, kTexW - 4, kTexH - 4}, kCorner - 2, kPaper);
    Color c = SuitColor(card.suit);
    DrawIndex(r, card);
    DrawSuit(r, card.suit, {kTexW - 34, kTexH - 40}, 38, c);
    {
        // The same index upside down at the bottom right.
        Renderer::TransformScope turn(r, r.transform() *
                                             Affine2::TRS({kTexW / 2.0f, kTexH / 2.0f}, 180, {1, 1}) *
                                             Affine2::Translate({-kTexW / 2.0f, -kTexH / 2.0f}));
        // The transform moves the card's centre to the origin, turns by 180 degrees and moves it
        // back, so (16, 318) lands on (240, 40). The scope ends with this block, leaving the body
        // upright.
        DrawIndex(r, card);
    }
    int n = static_cast<int>(card.value);
    // The body lies below the top strip, leaving the index clear.
    Rect body{46, 66, kTexW - 92, kTexH - 168};
    if (n >= 2 && n <= 10) {
        // Nine and ten have side rows only 190 / 3, about 63 texels, apart, so their pips are
        // smaller.
        float pip = n >= 9 ? 44 : 50;
        for (Vector2 p : PipLayout(n)) {
            // The body is 164 by 190 texels from (46, 66), which puts the columns at x 69, 128 and
            // 187 and the rows between y 66 and 256.
            Vector2 at{body.center().x + p.x * body.width * 0.36f, body.y + p.y * body.height};
            // Pips below the middle are turned about their own centre; a row at exactly 0.5 stays
            // upright.
            if (p.y < 0.5f) {
                Renderer::TransformScope down(r, r.transform() * Affine2::TRS(at, 180, {1, 1}));
                DrawSuit(r, card.suit, {0, 0}, pip, c);
            } else {
                DrawSuit(r, card.suit, at, pip, c);
            }
        }
        return;
    }
    if (card.value == CardValue::ACE) {
        Vector2 centre{kTexW / 2.0f, kTexH / 2.0f - 14};
        if (card.suit == Suit::SPADE) {
            r.StrokeCircle(centre, 78, 3, look::kGold);
            r.StrokeCircle(centre, 70, 1.5f, look::kGold);
        }
        // The spade's 112-texel symbol reaches 56 from the centre and so fits inside the inner
        // ring of radius 70.
        DrawSuit(r, card.suit, centre, card.suit == Suit::SPADE ? 112 : 96, c);
        return;
    }
    // Court cards: a framed panel with the letter and the suit.
    Rect frame{40, 62, kTexW - 80, kTexH - 150};
    r.FillRoundedRect(frame, 10, IsRedSuit(card.suit) ? Color::Rgb(250, 226, 214) : kCourtFill);
    r.StrokeRoundedRect(frame, 10, 3, c);
    r.StrokeRoundedRect({frame.x + 8, frame.y + 8, frame.width - 16, frame.height - 16}, 6, 1.5f,
                        look::kGold);
    Vector2 mid = frame.center();
    // A small crown over the letter.
    float cy = mid.y + 56;
    // With mid.y at 166 the crown runs from y 210 to 250, below the frame's inner gold line at
    // 262.
    r.FillConvexPolygon(
        {{mid.x - 30, cy - 12}, {mid.x + 30, cy - 12}, {mid.x + 30, cy + 4}, {mid.x - 30, cy + 4}},
        look::kGold);
    for (float dx : {-30.0f, 0.0f, 30.0f}) {
        r.FillTriangle({mid.x + dx - 10, cy + 2}, {mid.x + dx + 10, cy + 2}, {mid.x + dx, cy + 22},
                       look::kGold);
        r.FillCircle({mid.x + dx, cy + 24}, 4, look::kGold);
    }
    r.DrawText(ValueLabel(card.value), {mid.x, mid.y + 4}, 92, c, engine::TextAlign::Center, true);
    DrawSuit(r, card.suit, {mid.x, mid.y - 58}, 44, c);
}

void DrawBack(Renderer& r) {
    Rect whole{0, 0, kTexW, kTexH};
    r.FillRoundedRect(whole, kCorner, kPaperEdge);
    r.FillRoundedRect({2, 2, kTexW - 4, kTexH - 4}, kCorner - 2, kPaper);
    Rect inner{12, 12, kTexW - 24, kTexH - 24};
    r.FillRoundedRect(inner, kCorner - 6, kBack);
    r.PushClip(inner);
    // A lattice of small diamonds.
    for (float y = inner.y - 20; y < inner.yMax() + 20; y += 28)
        for (float x = inner.x - 20; x < inner.xMax() + 20; x += 28) {
            // Every other row shifts by half the 28-texel step. Truncation gives both the row at
            // -20 and the one at 8 an index of 0, but the first lies wholly outside the clip, so
            // the visible rows still alternate.
            float ox = (static_cast<int>((y - inner.y) / 28) % 2) ? 14.0f : 0.0f;
            Vector2 p{x + ox, y};
            r.FillConvexPolygon({{p.x, p.y + 9}, {p.x + 7, p.y}, {p.x, p.y - 9}, {p.x - 7, p.y}}, kBackDark);
        }
    r.PopClip();
    r.StrokeRoundedRect({20, 20, kTexW - 40, kTexH - 40}, kCorner - 10, 3, look::kGold);
    // The medallion: a carrom piece in gold.
    Vector2 c{kTexW / 2.0f, kTexH / 2.0f};
    r.FillCircle(c, 50, kBackDark);
    r.StrokeCircle(c, 50, 4, look::kGold);
    r.StrokeCircle(c, 34, 2.5f, look::kGold);
    r.FillCircle(c, 14, look::kGold);
}

// One key serves all backs, so the deck, the computer's hand and face-down cards share a texture.
engine::TexturePtr BackTexture(Renderer& r) {
    return r.CachedTexture("card::back", kTexW, kTexH, DrawBack, kPaperEdge);
}

// Draws around the origin of the current space; callers move the transform instead. Without a
// texture only the shadow appears.
void DrawCardAt(Renderer& r, const engine::TexturePtr& tex) {
    Rect rect = Rect::FromCenter({0, 0}, kSize);
    r.FillRoundedRect(Rect::FromCenter({0.025f, -0.04f}, kSize), 0.08f, Color::Rgb(0, 0, 0, 70));
    if (tex) r.DrawTexture(*tex, rect);
}
}  // namespace

// Composes with the current transform, so it also works inside a turned scope; the scope's end
// restores the caller's space.
void DrawSuit(Renderer& r, Suit suit, Vector2 centre, float size, Color color) {
    Renderer::TransformScope scope(r, r.transform() * Affine2::TRS(centre, 0, {size, size}));
    UnitSuit(r, suit, color);
}

// Captures the card's address, not its values: flag changes show at the next draw, and the card
// must outlive the sprite.
Sprite CardSprite(const Card& card) {
    const Card* c = &card;
    return Sprite::Custom("card", [c](Renderer& r) {
        // Returning here keeps the dimming and the outline off face-down cards.
        if (!c->faceUp) {
            DrawCardAt(r, BackTexture(r));
            return;
        }
        std::string key = "card::face" + std::to_string(c->id);
        // The face is painted from a fresh card that has just the id, so no passing flag can be
        // baked into the texture kept under that id. The painter refers to this local, so it has
        // to run before the call returns.
        Card copy;
        copy.SetId(c->id);
        DrawCardAt(r, r.CachedTexture(
                          key, kTexW, kTexH, [&copy](Renderer& t) { DrawFace(t, copy); }, kPaperEdge));
        Rect rect = Rect::FromCenter({0, 0}, kSize);
        if (c->dimmed) r.FillRoundedRect(rect, 0.07f, Color::Rgb(10, 30, 36, 130));
        if (c->selected) {
            r.StrokeRoundedRect(Rect::FromCenter({0, 0}, {kSize.x + 0.05f, kSize.y + 0.05f}), 0.09f, 0.05f,
                                look::kGold);
        }
    });
}

Sprite CardBack() {
    return Sprite::Custom("card back", [](Renderer& r) { DrawCardAt(r, BackTexture(r)); });
}

Sprite Deck() {
    return Sprite::Custom("deck", [](Renderer& r) {
        engine::TexturePtr tex = BackTexture(r);
        // Drawn from the furthest card, at (-0.08, 0.1), to the one at the origin, so each covers
        // the one behind it.
        for (int i = 4; i >= 0; --i) {
            Renderer::TransformScope s(r, r.transform() * Affine2::Translate({-0.02f * i, 0.025f * i}));
            DrawCardAt(r, tex);
        }
    });
}

Sprite TableFelt() {
    return Sprite::Custom("felt", [](Renderer& r) {
        r.FillSoftCircle({0, 1.6f}, 2.6f, Color::Rgb(40, 130, 130, 90));
        r.StrokeCircle({0, 1.6f}, 1.75f, 0.025f, Color::Rgb(242, 190, 60, 70));
        r.StrokeCircle({0, 1.6f}, 1.65f, 0.012f, Color::Rgb(242, 190, 60, 45));
    });
}

}  // namespace game::look
