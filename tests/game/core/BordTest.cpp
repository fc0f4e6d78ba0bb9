/*
 * Checks that the board takes the pictures of the chosen city, and what it leaves alone when
 * something is missing. Build sets up a LevelManager that holds the city, the five picture objects
 * and a Bord wired to them. The pictures are applied on the first frame, so a test may still
 * change the lists between Build and that frame. Results are read from the sprite names, the
 * images' customDraw and the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/Bord.h"
#include "game/menu/LevelManager.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;

// The index is part of each name, so a sprite called board3 proves that entry 3 of the board list
// was used.
std::vector<Sprite> Pictures(const std::string& prefix, int count) {
    std::vector<Sprite> list;
    for (int i = 0; i < count; ++i) {
        Sprite s = Sprite::Box({1, 1});
        s.name = prefix + std::to_string(i);
        list.push_back(s);
    }
    return list;
}

class BordTest : public EngineFixture {
  protected:
    // A board with every picture object; `city` empty means no LevelManager in the scene.
    Bord& Build(std::optional<int> city, int pictures = 6) {
        // The LevelManager is created before the Bord, so it is already in the scene when the
        // first frame runs. The cast also lets a test pass a number with no matching picture, such
        // as 7.
        if (city)
            scene().CreateObject("LevelManager").AddComponent<LevelManager>().city = static_cast<City>(*city);
        board = &Renderer("board");
        edge = &Renderer("edge");
        art = &Renderer("art");
        search = &Image("search art");
        anim = &Image("anim board");
        auto& bord = scene().CreateObject("Bord").AddComponent<Bord>();
        // Bord is given plain pointers to objects that belong to the scene.
        bord.bordSprite = &board->gameObject();
        bord.bordEgesSprite = &edge->gameObject();
        bord.BGart = &art->gameObject();
        bord.SerchPannelCityartSprite = &search->gameObject();
        bord.AnimBordSprite = &anim->gameObject();
        bord.bordSprites = Pictures("board", pictures);
        bord.EgescitySprites = Pictures("edge", pictures);
        bord.BGartsprites = Pictures("art", pictures);
        return bord;
    }
    SpriteRenderer& Renderer(const std::string& name) {
        auto& r = scene().CreateObject(name).AddComponent<SpriteRenderer>();
        // This name marks an untouched renderer. A test that still finds it knows that no picture
        // was applied.
        r.sprite.name = "scene default";
        return r;
    }
    engine::ui::Image& Image(const std::string& name) {
        return scene().CreateObject(name).AddComponent<engine::ui::Image>();
    }
    SpriteRenderer *board = nullptr, *edge = nullptr, *art = nullptr;
    engine::ui::Image *search = nullptr, *anim = nullptr;
};

TEST_F(BordTest, AppliesTheChosenCitysPictures) {
    Build(3);
    Frames(1);
    EXPECT_EQ(board->sprite.name, "board3");
    EXPECT_EQ(edge->sprite.name, "edge3");
    EXPECT_EQ(art->sprite.name, "art3");
    // For the two images the sign of a new picture is customDraw, which stays unset when no
    // picture is applied.
    EXPECT_TRUE(search->customDraw);
    EXPECT_TRUE(anim->customDraw);
}

// Six pictures have the indices 0 to 5, so city 7 is out of range for every list. All five steps
// run and log for themselves: two on the board list, one on the edge list and two on the art list.
TEST_F(BordTest, CityBeyondThePicturesKeepsTheSceneDefaultsAndLogsEachStep) {
    engine::LogCapture log;
    Build(7);
    Frames(1);
    EXPECT_EQ(board->sprite.name, "scene default");
    EXPECT_EQ(edge->sprite.name, "scene default");
    EXPECT_EQ(art->sprite.name, "scene default");
    EXPECT_FALSE(search->customDraw);
    EXPECT_FALSE(anim->customDraw);
    EXPECT_EQ(log.Count("Invalid city index or citySprites array not set!"), 2);  // board and animation board
    EXPECT_EQ(log.Count("Invalid city index or EgescitySprites array not set!"), 1);
    EXPECT_EQ(log.Count("Invalid city index or BgartSprite array not set!"), 2);  // background and search art
}

TEST_F(BordTest, ShortPictureListFailsOnlyItsOwnStep) {
    Bord& bord = Build(1);
    // Index 1 lies outside a list of one, so the edge step fails alone. The board and the
    // background still get their entry 1, and the log holds exactly one line.
    bord.EgescitySprites = Pictures("edge", 1);
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(board->sprite.name, "board1");
    EXPECT_EQ(edge->sprite.name, "scene default");
    EXPECT_EQ(art->sprite.name, "art1");
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The city comes from the LevelManager, so without one there is no index to choose by, and the
// board keeps its default although all lists are filled.
TEST_F(BordTest, WithoutLevelManagerNothingChanges) {
    engine::LogCapture log;
    Build(std::nullopt);
    Frames(1);
    EXPECT_EQ(board->sprite.name, "scene default");
    EXPECT_TRUE(log.Contains("LevelManager instance not found!"));
}

TEST_F(BordTest, WithoutAnyPictureComponentItStops) {
    engine::LogCapture log;
    scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    auto& bord = scene().CreateObject("Bord").AddComponent<Bord>();
    // This board object has no SpriteRenderer, and the other picture objects and lists are left
    // unset. The test also shows that Bord gets through its first frame in that state.
    bord.bordSprite = &scene().CreateObject("bare board");
    Frames(1);
    EXPECT_TRUE(log.Contains("SpriteRenderer not found on bordSprite!"));
}

}  // namespace
}  // namespace game
