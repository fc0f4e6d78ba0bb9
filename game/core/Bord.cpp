/*
 * Dresses the board for the current city: start looks up the renderers and images on the scene
 * objects, then reads the city from the level manager and applies its pictures. World objects get
 * the sprite directly, while UI images go through a conversion that uses either a plain texture or
 * a custom draw function. The level manager instance must exist before this component starts, or
 * the scene's own pictures stay.
 */
#include "game/core/Bord.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "game/menu/LevelManager.h"

namespace game {

namespace {

bool InRange(int index, const std::vector<engine::Sprite>& pictures) {
    return index >= 0 && index < static_cast<int>(pictures.size());
}

template <class T>
T* Lookup(engine::GameObject* object) {
    // An unassigned scene object gives null here, and the code that applies the pictures skips
    // null targets.
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void Bord::ShowOn(engine::ui::Image& image, const engine::Sprite& picture) {
    if (picture.shape == engine::Sprite::Shape::Texture && picture.texture) {
        image.shape = engine::ui::Image::Shape::Texture;
        image.texture = picture.texture;
        // Drops any draw function left by an earlier picture that was not a texture.
        image.customDraw = nullptr;
        return;
    }
    image.shape = engine::ui::Image::Shape::Custom;
    // The picture is captured by value, so the draw function stays valid even if the city lists
    // change later.
    image.customDraw = [picture](engine::Renderer& renderer, const engine::Rect& rect) {
        // A picture 4 units wide in a rect 200 wide gives a factor of 50. A size of zero keeps
        // factor 1 and avoids dividing by zero.
        const float sx = picture.size.x > 0 ? rect.width / picture.size.x : 1.0f;
        const float sy = picture.size.y > 0 ? rect.height / picture.size.y : 1.0f;
        const engine::Affine2 place =
            renderer.transform() * engine::Affine2::Translate(rect.center()) * engine::Affine2::Scale(sx, sy);
        engine::Renderer::TransformScope scope(renderer, place);
        engine::DrawSprite(renderer, picture);
    };
}

void Bord::SetCitySprite(int city) {
    constexpr const char* kBoard = "Invalid city index or citySprites array not set!";
    constexpr const char* kEdge = "Invalid city index or EgescitySprites array not set!";
    constexpr const char* kArt = "Invalid city index or BgartSprite array not set!";

    // The range is tested before the target, so a bad index is logged even when there is no
    // renderer to change.
    if (!InRange(city, bordSprites))
        engine::Log::Error(kBoard);
    else if (spriteRenderer)
        spriteRenderer->sprite = bordSprites[city];

    if (AnimBordComponnent) {
        if (!InRange(city, bordSprites))
            engine::Log::Error(kBoard);
        else
            ShowOn(*AnimBordComponnent, bordSprites[city]);
    }

    if (!InRange(city, EgescitySprites))
        engine::Log::Error(kEdge);
    else if (spriteRenderereges)
        spriteRenderereges->sprite = EgescitySprites[city];

    if (!InRange(city, BGartsprites))
        engine::Log::Error(kArt);
    else if (BGartComponnent)
        BGartComponnent->sprite = BGartsprites[city];

    if (SerchcityartComponnent) {
        if (!InRange(city, BGartsprites))
            engine::Log::Error(kArt);
        else
            ShowOn(*SerchcityartComponnent, BGartsprites[city]);
    }
}

void Bord::Start() {
    spriteRenderer = Lookup<engine::SpriteRenderer>(bordSprite);
    spriteRenderereges = Lookup<engine::SpriteRenderer>(bordEgesSprite);
    BGartComponnent = Lookup<engine::SpriteRenderer>(BGart);
    SerchcityartComponnent = Lookup<engine::ui::Image>(SerchPannelCityartSprite);
    AnimBordComponnent = Lookup<engine::ui::Image>(AnimBordSprite);
    // One of these four is enough to go on, since each target is checked for null again when its
    // picture is applied.
    if (!spriteRenderer && !spriteRenderereges && !BGartComponnent && !SerchcityartComponnent) {
        engine::Log::Error("SpriteRenderer not found on bordSprite!");
        return;
    }
    if (!LevelManager::instance) {
        engine::Log::Error("LevelManager instance not found!");
        return;
    }
    SetCitySprite(static_cast<int>(LevelManager::instance->city));
}

}  // namespace game
