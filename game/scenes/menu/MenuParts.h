#pragma once
// The "menu" scene's builder, split by screen. Each Build* function adds its panels under the
// canvas and wires them to the scene's controllers in the context.
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/menu/MenuManager.h"
#include "game/presentation/MoreGamesHandler.h"
#include "game/presentation/UiKit.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StoreManager.h"

namespace game::menu_scene {

// The screen files all speak in these.
using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;
using namespace engine::ui;
namespace p = kit::palette;

struct MenuContext {
    engine::Scene& scene;
    engine::GameObject& canvas;
    MenuManager& menu;
    FacebookLogin& login;
    StoreManager& store;
    LeaderBoardManager& board;  // this scene's copy: it hands its references to the kept one
    MoreGamesHandler& moreGames;
};

// Top bar (avatar, name, level, balances) and the game title.
void BuildTopBar(MenuContext& c);
// The main panel and its help variant, and the city tables.
void BuildHome(MenuContext& c);
void BuildCityTables(MenuContext& c);
// First-run cover and name page, profile editor, existing-player reward.
void BuildFirstRun(MenuContext& c);
void BuildProfileEditor(MenuContext& c);
// Store, gem exchange.
void BuildStore(MenuContext& c);
// Leaderboard, winners, prize, report.
void BuildBoards(MenuContext& c);
// Settings page and what hangs off it.
void BuildSettings(MenuContext& c);
// Every small dialog of the menu.
void BuildDialogs(MenuContext& c);

// The scene's audio click for buttons that do not call a controller which plays it.
void ClickSound();
// A row of page dots under a carousel: the dot of the item in front lit gold.
void PageDots(engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 centre, int count,
              float spacing, float side, engine::ui::UIEvent<int>& selectionChanged);

}  // namespace game::menu_scene
