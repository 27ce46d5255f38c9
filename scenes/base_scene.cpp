/*
 * Builds the camera, the interface root, the loading screen and the notice panel, then hands them
 * to the game manager together with the languages and two callbacks for the daily puzzle. The
 * manager is created last because its references point at the objects built before it. The loading
 * screen and the notice start invisible, each under its own canvas group, for the manager to bring
 * up.
 */
#include "scenes/base_scene.h"

#include <chrono>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "generator/daily_puzzle.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "scenes/fonts.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

using Framework::GameManager;
using Framework::Language;
using Platform::GameObject;

void BuildBaseScene(Platform::Scene& scene, std::shared_ptr<const Framework::Catalogue> catalogue) {
    auto& resources = Platform::Resources::Of(scene.GetEngine());

    GameObject& cameraObject = scene.CreateRoot("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera =
        cameraObject.AddComponent<Platform::Camera>(Platform::Camera::Settings{5.0f, Color::FromHex("#2e3b2c")});

    GameObject& uiCanvas = scene.CreateRoot("UICanvas");
    uiCanvas.AddComponent<Platform::RectTransform>();
    uiCanvas.AddComponent<Platform::Canvas>().SetSortOrder(0);
    GameObject& uiRoot = UiObject(uiCanvas, "UIRoot", RectSpec::Fill());

    // Its own canvas, drawn over every scene's interface.
    GameObject& loadingCanvas = scene.CreateRoot("LoadingCanvas");
    loadingCanvas.AddComponent<Platform::RectTransform>();
    // Sorted above the interface canvas, which has order 0.
    loadingCanvas.AddComponent<Platform::Canvas>().SetSortOrder(100);
    GameObject& loading = UiObject(loadingCanvas, "Loading", RectSpec::Fill());
    auto& loadingGroup = loading.AddComponent<Platform::CanvasGroup>();
    // Zero alpha only hides the screen; the two settings below also keep it from catching taps
    // meant for the interface beneath.
    loadingGroup.SetAlpha(0.0f);
    loadingGroup.SetInteractable(false);
    loadingGroup.SetBlocksRaycasts(false);
    UiImage(loading, "Backdrop", RectSpec::Fill(), nullptr, Color::FromHex("#1f2a1e"));
    UiImage(loading, "Icon", Centered({160, 160}), resources.LoadSprite("art/icon/app_icon.svg"));

    // Over the scenes and the loading screen; never takes a tap.
    GameObject& notice = UiObject(loadingCanvas, "Notice", RectSpec::At({0.5f, 1.0f}, {0, -200}, {460, 120}));
    // The notice is a sibling of the loading screen, not its child, so its group can be shown
    // while the loading group stays at zero alpha.
    auto& noticeGroup = notice.AddComponent<Platform::CanvasGroup>();
    noticeGroup.SetAlpha(0.0f);
    noticeGroup.SetInteractable(false);
    noticeGroup.SetBlocksRaycasts(false);
    UiImage(notice, "Panel", RectSpec::Fill(), nullptr, Color::FromHex("#1f2a1ee6"));
    auto& noticeLabel = UiText(notice, "Text", RectSpec::Fill(16, 16, 12, 12), 26, Color::FromHex("#fff6e0"));
    noticeLabel.SetWrap(true);
    // Long translations wrap, and may shrink from size 26 down to 18 to fit the panel.
    noticeLabel.SetBestFit(true, 18);
    auto& noticeText = noticeLabel.Owner().AddComponent<Framework::LocalizeText>();
    // Blank until a notice is given: an empty key would read "Key not found".
    noticeText.SetText("");

    GameManager::SceneRefs refs;
    // The parameter is empty after this move, so later code takes the catalogue from refs.
    refs.catalogue = std::move(catalogue);
    refs.loadingMenu = &loadingGroup;
    refs.loadingMenuFadeTime = 0.1f;
    refs.notice = &noticeGroup;
    refs.noticeText = &noticeText;
    refs.uiRoot = &uiRoot;
    refs.mainCamera = &camera;
    // Each language is paired with its text file and a font chosen for it.
    refs.localizationSettings = {
        {Language::Chinese, "lang/chinese.txt", FontFor(Language::Chinese)},
        {Language::English, "lang/english.txt", FontFor(Language::English)},
        {Language::Japanese, "lang/japanese.txt", FontFor(Language::Japanese)},
        {Language::Spanish, "lang/spanish.txt", FontFor(Language::Spanish)},
        {Language::Korean, "lang/korean.txt", FontFor(Language::Korean)},
    };
    // The callback holds its own share of the catalogue, which keeps the world settings alive for
    // as long as it may be called.
    refs.dailyPuzzle = [catalogue = refs.catalogue]() -> std::optional<Framework::PlayerLevel> {
        // Read once and used for the puzzle, its name and its day number, so that passing midnight
        // while the puzzle is being made cannot mix two days.
        const Generator::CalendarDate date = Generator::LocalToday();
        // A steady clock, so a change of the system time does not distort the measured duration.
        const auto start = std::chrono::steady_clock::now();
        auto puzzle = Generator::MakeDailyPuzzle(catalogue->worldSettings, date);
        // No puzzle for the day is passed on as an empty result, and nothing is logged.
        if (!puzzle) return std::nullopt;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // Its level's checksum says whether two devices made the same level that day.
        Platform::Log::Info("daily: {}, made in {} ms", puzzle->Summary(), ms.count());
        // The level is moved out here, so the summary has to be logged before this. The solution
        // is a separate member and still gives its length afterwards.
        return Framework::PlayerLevel{puzzle->world, date.Text(), std::move(puzzle->level),
                                      static_cast<int>(date.DaysSinceEpoch()),
                                      static_cast<int>(puzzle->solution.size())};
    };
    // Counts days in the same way as the day number stored with the daily puzzle, so the two can
    // be compared directly.
    refs.today = [] { return static_cast<int>(Generator::LocalToday().DaysSinceEpoch()); };
    scene.CreateRoot("GameManager").AddComponent<GameManager>(std::move(refs));
}

}  // namespace Fennick::Scenes
