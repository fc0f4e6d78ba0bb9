/*
 * Assembles the whole menu scene in code: background and controllers first, then the canvas with
 * its panels, and last the links between them. BuildMenuScene bundles the controllers into one
 * context and passes it to a builder for each screen, which stores its panels in the controllers'
 * fields. The order matters twice: later objects on the canvas lie over earlier ones, and fields a
 * builder fills can be read only afterwards. A single fader is shared by the controllers that
 * change panels.
 */
#include "game/scenes/menu/MenuScene.h"

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menu/AspectRationHandler.h"
#include "game/menu/MainMenuBG.h"
#include "game/menu/ScreenManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AvatarArt.h"
#include "game/presentation/RateUsHelper.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/menu/MenuArt.h"
#include "game/scenes/menu/MenuParts.h"

namespace game {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;
namespace p = kit::palette;

namespace menu_scene {
void ClickSound() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
}
}  // namespace menu_scene

namespace {

void BuildBackground(engine::Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().backgroundColor = p::kNight;
    cam.AddComponent<AspectRationHandler>();
    cam.AddComponent<ScreenManager>();
    GameObject& bg = scene.CreateObject("MainMenuBG");
    auto& sr = bg.AddComponent<engine::SpriteRenderer>();
    // The sorting order of -100 keeps the backdrop behind sprites with a higher one.
    sr.sprite = menu_art::Backdrop();
    sr.SetSortingOrder(-100);
    bg.AddComponent<MainMenuBG>();
}

// The panel animator: "fade" dips the whole screen briefly, so a panel change reads as a change.
Animator& BuildFader(GameObject& canvas) {
    // Covers the entire canvas, so it must let touches through and stay at alpha 0 between fades.
    GameObject& fader = kit::Fill(canvas, "Fader");
    auto& img = fader.AddComponent<Image>();
    img.SetColor(Color::Rgb(4, 26, 30));
    img.raycastTarget = false;
    fader.AddComponent<CanvasGroup>().alpha = 0;
    auto& anim = fader.AddComponent<Animator>();
    AnimationClip dip;
    // The tint jumps to 0.45 at once and clears within 0.25 s, so the panel swap is veiled from
    // its first moment.
    dip.tweens = {Tween::Alpha(0.45f, 0, 0.25f)};
    anim.AddClip("fade", dip);
    anim.MapTrigger("fade", "fade");
    return anim;
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    EnsureServices(scene);
    BuildBackground(scene);

    // Controllers first: the profile controller's start runs before any other of the scene.
    GameObject& loginObj = scene.CreateObject("FacebookLogin");
    auto& login = loginObj.AddComponent<FacebookLogin>();
    GameObject& menuObj = scene.CreateObject("MenuManager");
    auto& menu = menuObj.AddComponent<MenuManager>();
    GameObject& storeObj = scene.CreateObject("StoreManager");
    auto& store = storeObj.AddComponent<StoreManager>();
    GameObject& boardObj = scene.CreateObject("LeaderBoardManager");
    auto& board = boardObj.AddComponent<LeaderBoardManager>();
    board.avatar = AvatarPictures();
    // Each setter holds its own copy of the picture, and avatars keeps the order of avatar, so one
    // index fits both lists.
    for (const auto& picture : board.avatar)
        board.avatars.push_back([picture](Image& img) { img.SetSprite(picture); });

    GameObject& moreObj = scene.CreateObject("MoreGamesHandler");
    auto& moreGames = moreObj.AddComponent<MoreGamesHandler>();
    moreGames.loadScene = [&menu](const std::string& name) { menu.LoadScene(name); };
    // Asks the match settings whether a rating prompt may show now, and shows the menu's own.
    auto& rateUs = scene.CreateObject("RateUsHelper").AddComponent<RateUsHelper>();

    GameObject& canvas = CreateCanvas("Canvas");
    // The context lives only during this call. Builders may use it while they run, but callbacks
    // have to capture the controllers themselves.
    menu_scene::MenuContext c{scene, canvas, menu, login, store, board, moreGames};
    menu_scene::BuildHome(c);
    menu_scene::BuildCityTables(c);
    menu_scene::BuildTopBar(c);
    menu_scene::BuildStore(c);
    menu_scene::BuildBoards(c);
    menu_scene::BuildSettings(c);
    menu_scene::BuildProfileEditor(c);
    menu_scene::BuildFirstRun(c);
    menu_scene::BuildDialogs(c);
    // The report panel is built with the boards but opens from the settings page: over it.
    if (GameObject* report = canvas.FindChild("ReportPanel")) report->transform().SetAsLastSibling();
    BuildMoreGamesPanel(moreObj, moreGames);
    // Copies the pointer as it stands now, so this has to come after the builders above.
    rateUs.rateUsPanel = menu.rateUsPanel;
    Animator& fader = BuildFader(canvas);
    // Sharing one animator means a fade started by any of these controllers restarts the same
    // overlay.
    moreGames.anim = &fader;
    menu.anim = &fader;
    login.anim = &fader;
    store.anim = &fader;

    // A short line for things this build cannot do yet.
    GameObject& toast = kit::Node(canvas, "Notice", {0.5f, 0}, {0, 330}, {760, 110});
    kit::RoundRect(toast, Color::Rgb(0, 0, 0, 190), 55).raycastTarget = false;
    menu.notice = &kit::Label(kit::Fill(toast, "Text"), "menu_notice", "",
                              {42, p::kCream, TextAnchor::MiddleCenter, true});
    menu.noticePanel = &toast;
    toast.SetActive(false);
}

}  // namespace game
