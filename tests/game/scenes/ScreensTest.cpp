// The screens players reported as crowded or still in English, drawn in both languages on a small
// and a large phone screen, kept beside the test binary as screens_<size>_<language>_<name>.png for
// a developer to look at. Each shot must hold a drawn frame (not a blank one).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "game/cardgame/GameManager.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OflinePannelOFF.h"
#include "game/online/CarromGameManager.h"
#include "game/profile/StoreManager.h"
#include "game/scenes/GameScenes.h"
#include "game/text/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

// One picture to take: the scene to load, the step that brings the wanted panel up once the scene
// runs, and the name that ends the file name.
struct Shot {
    const char* name;
    const char* scene;
    std::function<void(engine::Scene&)> show;  // brings the screen up
};

// Looks among inactive objects too, since panels start hidden. A name the scene doesn't have is
// passed over, and the shot then shows the scene as it loaded.
void ShowObject(engine::Scene& s, const char* name) {
    if (engine::GameObject* o = s.FindIncludingInactive(name)) o->SetActive(true);
}

// The offline match past its start panel.
void StartOffline(engine::Scene& s) {
    if (engine::GameObject* o = s.FindIncludingInactive("OflinePannelOFF"))
        if (auto* start = o->GetComponent<OflinePannelOFF>()) start->StartGameOffline();
}

// The order of the rows doesn't matter: the test gives each one fresh prefs and a new engine, so
// no shot sees what an earlier one opened or stored.
const Shot kShots[] = {
    {"menu_home", "menu", [](engine::Scene&) {}},
    {"menu_quit", "menu", [](engine::Scene& s) { ShowObject(s, "QuitPanel"); }},
    {"menu_settings", "menu", [](engine::Scene& s) { ShowObject(s, "SettingsPanel"); }},
    {"menu_store_buy", "menu",
     [](engine::Scene& s) {
         // The panel comes up first, so that the purchase question is drawn over an open store.
         ShowObject(s, "StorePanel");
         if (StoreManager::instance) StoreManager::instance->BoughtStriker(3);
     }},
    {"menu_report", "menu", [](engine::Scene& s) { ShowObject(s, "ReportPanel"); }},
    {"menu_trade", "menu", [](engine::Scene& s) { ShowObject(s, "GemExchangePanel"); }},
    {"menu_winners", "menu", [](engine::Scene& s) { ShowObject(s, "WinnersPage"); }},
    {"menu_profile", "menu", [](engine::Scene& s) { ShowObject(s, "EditProfilePanel"); }},
    {"online_leave", "CarromOnline",
     [](engine::Scene&) {
         // Leaves IsGameStarted as the scene set it, which gives the plain leave question. The
         // next row sets the flag to get the give-up one.
         if (CarromGameManager::Instance) CarromGameManager::Instance->ShowQuitDialog();
     }},
    {"online_give_up", "CarromOnline",
     [](engine::Scene&) {
         if (!CarromGameManager::Instance) return;
         CarromGameManager::Instance->IsGameStarted = true;
         CarromGameManager::Instance->ShowQuitDialog();
     }},
    {"cards_deal_help", "offline",
     [](engine::Scene&) {
         if (!GameManager::Instance) return;
         // Both of these panels would lie over the deal help, so they are closed before it is
         // opened.
         for (GameManager::Panel* p : {&GameManager::Instance->introPanel, &GameManager::Instance->cardHelpPanel})
             if (p->panel) p->panel->SetActive(false);
         if (GameManager::Instance->dealButtonHelpPanel.panel)
             GameManager::Instance->dealButtonHelpPanel.panel->SetActive(true);
     }},
    {"offline_match", "CarromOffline", StartOffline},
    {"offline_quit", "CarromOffline",
     [](engine::Scene& s) {
         // The match has to be running first, otherwise the start panel would still be in the
         // picture.
         StartOffline(s);
         if (OfflineGameManager::Instance) OfflineGameManager::Instance->OnQuitClicked();
     }},
    {"offline_game_over", "CarromOffline",
     [](engine::Scene& s) {
         StartOffline(s);
         if (OfflineGameManager::Instance) OfflineGameManager::Instance->GameOver(Seat::Player);
     }},
};

struct Screen {
    int width, height;
};

class Screens : public ::testing::TestWithParam<std::tuple<Screen, const char*>> {};

TEST_P(Screens, EachReportedScreenIsDrawnInBothLanguagesOnBothScreens) {
    const Screen screen = std::get<0>(GetParam());
    const std::string language = std::get<1>(GetParam());
    engine::Log::SetPrintEnabled(false);
    for (const Shot& shot : kShots) {
        // Done for every shot, because the screens themselves store values while they run.
        // Everything the scene reads at start has to be written again before the load below.
        platform::PlayerPrefs::DeleteAll();
        platform::PlayerPrefs::SetString(LocalizationManager::kLanguageKey, language);
        // The Sinhala runs use a Sinhala name, so that the screens showing it are drawn with that
        // script as well.
        platform::PlayerPrefs::SetString("name", language == "si" ? "නිමල්" : "Nimal");
        platform::PlayerPrefs::SetInt("first_launch", 1);
        platform::PlayerPrefs::SetInt("show_help", 0);
        // Today's welcome-back gift was had: it would cover every menu shot.
        const engine::DateTime now = engine::Clock::Now();
        char today[16];
        // The fields are zero padded, so month 3 becomes 03. Ten characters and the terminator fit
        // the 16 bytes.
        std::snprintf(today, sizeof today, "%04d-%02d-%02d", now.year, now.month, now.day);
        platform::PlayerPrefs::SetString("menu_visit_day", today);
        // Outlives the inner block, because the engine holds on to it until the block ends.
        engine::HeadlessFrontend frontend(screen.width, screen.height);
        {
            engine::Engine engine(frontend);
            RegisterGameScenes();
            engine.scene().LoadScene(shot.scene);
            // Lets the scene switch and its objects start, since show() looks for managers and
            // panels that exist only after that.
            for (int i = 0; i < 10; ++i) engine.Step();
            shot.show(engine.scene());
            // A second and a half at 60 frames a second, for panels and texts to settle before the
            // picture is taken.
            for (int i = 0; i < 90; ++i) engine.Step();
            // The renderer is attached only now, so the hundred frames before it cost no drawing.
            // The single step that follows draws the frame that is saved.
            frontend.SetRenderer(engine::RendererSdl::CreateOffscreen(screen.width, screen.height));
            engine.Step();
            const std::string file = "screens_" + std::to_string(screen.width) + "_" + language + "_" + shot.name + ".png";
            const std::string path = (std::filesystem::current_path() / file).string();
            // Fatal, because file_size() below throws when the file isn't there.
            ASSERT_TRUE(frontend.renderer()->SavePng(path)) << file;
            // A frame of one flat colour packs into far fewer bytes than a drawn screen, so the
            // file size is enough to tell a blank shot.
            EXPECT_GT(std::filesystem::file_size(path), 20000u) << file;
            // The offscreen renderer is released while the engine that drew with it is still
            // alive.
            frontend.SetRenderer(nullptr);
        }
    }
    platform::PlayerPrefs::DeleteAll();
    engine::Log::SetPrintEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, Screens,
                         ::testing::Combine(::testing::Values(Screen{540, 960}, Screen{1080, 1920}),
                                            ::testing::Values("en", "si")),
                         [](const auto& info) {
                             // The same width and language appear in the file names, which keeps
                             // the four runs from overwriting each other's pictures.
                             return std::to_string(std::get<0>(info.param).width) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace game
