#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

// The board's look per city table: board, edge, background art, the city art of the opponent-search
// panel and the board picture of the queen-cover animation. All pictures are scene data, indexed by
// the City value (COLOMBO 0 ... ELLA 5).
class Bord : public engine::Component {
  public:
    engine::GameObject* bordSprite = nullptr;      // the board
    engine::GameObject* bordEgesSprite = nullptr;  // the board's edge
    std::vector<engine::Sprite> bordSprites;       // board picture per city
    std::vector<engine::Sprite> EgescitySprites;   // edge picture per city
    std::vector<engine::Sprite> BGartsprites;      // background art per city
    engine::GameObject* BGart = nullptr;
    engine::GameObject* SerchPannelCityartSprite = nullptr;  // UI image in the search panel
    engine::GameObject* AnimBordSprite = nullptr;            // UI image of the queen-cover animation

    // Looked up on the objects above when the board starts.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* spriteRenderereges = nullptr;
    engine::SpriteRenderer* BGartComponnent = nullptr;
    engine::ui::Image* SerchcityartComponnent = nullptr;
    engine::ui::Image* AnimBordComponnent = nullptr;

    // Applies one city's pictures, each by itself; an index outside a picture list leaves that
    // picture as the scene made it and logs why.
    void SetCitySprite(int city);

    void Start() override;

    // Shows a picture on a UI image (the picture keeps its proportions inside the image's rect).
    static void ShowOn(engine::ui::Image& image, const engine::Sprite& picture);
};

}  // namespace game
