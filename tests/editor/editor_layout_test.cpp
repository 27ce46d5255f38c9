// The editor's screen as a designer sees it: the control that ends a test play stands clear of the
// level's own interface and is drawn over it, the bars hide the picture behind them, the size
// sliders' letters stay clear of their round handles, and a long message stays above the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/level_templates.h"
#include "tests/support/screen_box.h"

namespace Fennick::Editing::Testing {
namespace {

using Fennick::Testing::Box;
using Fennick::Testing::BoxOf;

bool SameBox(const Box& a, const Box& b) {
    constexpr float slack = 0.5f;
    return std::abs(a.x0 - b.x0) < slack && std::abs(a.y0 - b.y0) < slack && std::abs(a.x1 - b.x1) < slack &&
           std::abs(a.y1 - b.y1) < slack;
}

// Where in the frame's drawing order the picture covering exactly this object's rectangle is.
std::optional<std::size_t> QuadOf(const Platform::DrawList& frame, const Platform::GameObject& o) {
    const Box box = BoxOf(o);
    for (std::size_t i = 0; i < frame.quads.size(); ++i)
        if (SameBox(BoxOf(frame.quads[i].corners), box)) return i;
    return std::nullopt;
}

// Whatever is drawn after the object's own picture and reaches into its rectangle stays inside it
// (as its clip leaves it): nothing covers the object, and nothing of it spills out.
void ExpectDrawnInside(const Platform::DrawList& frame, const Platform::GameObject& o) {
    const auto at = QuadOf(frame, o);
    ASSERT_TRUE(at.has_value()) << o.Name();
    const Box inside = BoxOf(o);
    for (std::size_t i = *at + 1; i < frame.quads.size(); ++i) {
        const Platform::DrawQuad& quad = frame.quads[i];
        Box box = BoxOf(quad.corners);
        if (quad.clipped) {
            box = {std::max(box.x0, quad.clip.x), std::max(box.y0, quad.clip.y),
                   std::min(box.x1, quad.clip.x + quad.clip.w), std::min(box.y1, quad.clip.y + quad.clip.h)};
            if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
        }
        if (box.Overlaps(inside) && quad.color.a > 0) {
            EXPECT_TRUE(inside.Holds(box)) << o.Name() << ": quad " << i;
        }
    }
}

TEST(EditorLayout, InATestPlayTheStopButtonIsClearOfTheLevelsInterfaceAndDrawnOverIt) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);
    StartTestPlay(g);
    const Platform::GameObject* stop = StopTestButton(g);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->ActiveInHierarchy());
    // Nothing of the editor's own bar shows under the level.
    EXPECT_FALSE(g.UiRoot().Find("SafeArea/Top/Tools/TestPlay")->ActiveInHierarchy());

    Platform::GameObject* levelUi = g.Game().Refs().uiRoot->Find("LevelUI");
    ASSERT_NE(levelUi, nullptr);
    const Box stopBox = BoxOf(*stop);
    int levelButtons = 0;
    for (const Platform::Button* button : levelUi->GetComponentsInChildren<Platform::Button>()) {
        SCOPED_TRACE(button->Owner().Name());
        ++levelButtons;
        EXPECT_FALSE(BoxOf(button->Owner()).Overlaps(stopBox));
    }
    EXPECT_GE(levelButtons, 4);  // menu, restart, undo, redo at least

    // Drawn after everything of the level that reaches into it: only its own label comes later.
    ExpectDrawnInside(g.engine.Frame(), *stop);

    // Both lead back to the editor: the level's own menu button, and the stop button.
    const Platform::GameObject* levelMenu = levelUi->Find("SafeArea/BackToMenu");
    ASSERT_NE(levelMenu, nullptr);
    g.Tap(GameEditor::ScreenOf(*levelMenu));
    ASSERT_TRUE(BackInEditor(g));
    EXPECT_FALSE(g.editor->IsInTestPlay());
    EXPECT_FALSE(stop->ActiveInHierarchy());
    StartTestPlay(g);
    StopTestPlay(g);
    ASSERT_TRUE(BackInEditor(g));
    EXPECT_FALSE(g.editor->IsInTestPlay());
    EXPECT_TRUE(g.UiRoot().Find("SafeArea/Top/Tools/TestPlay")->ActiveInHierarchy());
}

TEST(EditorLayout, TheBarsHideThePictureBehindThemUnderTheirButtons) {
    GameEditor g;
    g.Enter();
    const Platform::DrawList& frame = g.engine.Frame();
    for (const char* bar : {"SafeArea/Top/Tools", "SafeArea/Bottom"}) {
        SCOPED_TRACE(bar);
        const Platform::GameObject* backing = g.UiRoot().Find(std::string(bar) + "/Back");
        ASSERT_NE(backing, nullptr);
        const auto at = QuadOf(frame, *backing);
        ASSERT_TRUE(at.has_value());
        const Platform::DrawQuad& quad = frame.quads[*at];
        EXPECT_EQ(quad.texture, Platform::NoTexture);
        // The map's picture shows through it only faintly.
        EXPECT_GE(quad.color.a, 0.85f);
        EXPECT_LT(quad.color.r + quad.color.g + quad.color.b, 0.6f);
        // It covers the whole bar, below the bar's buttons.
        EXPECT_TRUE(SameBox(BoxOf(*backing), BoxOf(*backing->Parent())));
        for (const Platform::Button* button : backing->Parent()->GetComponentsInChildren<Platform::Button>()) {
            const auto buttonAt = QuadOf(frame, button->Owner());
            if (buttonAt) {
                EXPECT_LT(*at, *buttonAt) << button->Owner().Name();
            }
        }
    }
}

TEST(EditorLayout, TheSlidersLettersStayClearOfTheirRoundHandlesAtEitherEnd) {
    GameEditor g;
    g.Enter();
    const Platform::GameObject& bottom = *g.UiRoot().Find("SafeArea/Bottom");
    const Box panel = BoxOf(bottom);
    for (const auto& [slider, letter] : {std::pair{g.Refs().xSlider, "Width"}, std::pair{g.Refs().ySlider, "Height"}}) {
        const Platform::GameObject* label = bottom.Find(letter);
        ASSERT_NE(label, nullptr);
        for (float value : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(letter) + " at " + std::to_string(value));
            slider->SetValue(value);
            g.app.StepFrames(1);
            const Box handle = BoxOf(*slider->Owner().Find("Handle"));
            EXPECT_NEAR(handle.Width(), handle.Height(), 0.5f);
            EXPECT_FALSE(handle.Overlaps(BoxOf(*label)));
            EXPECT_TRUE(panel.Holds(handle));
            for (const Platform::GameObject* other : {bottom.Find("Width"), bottom.Find("Height")})
                EXPECT_FALSE(handle.Overlaps(BoxOf(*other)));
        }
    }
}

TEST(EditorLayout, TheComposedHandStaysInItsRowOnScreen) {
    GameEditor g;
    g.Enter();
    auto& composer = *g.Refs().runeCardEditor;
    composer.SetOpen(true);
    g.Tap(GameEditor::ScreenOf(*composer.Refs().images[4]));
    const Box row = BoxOf(*g.UiRoot().Find("SafeArea/Top/Cards"));
    const Box screen{0, 0, 540, 1080};
    for (int n = 1; n <= 16; ++n) {
        g.Press("SafeArea/Composer/Add");
        g.app.StepFrames(1);
        const auto cards = g.Cards();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(n));
        const Box card = BoxOf(cards.back()->Owner());
        EXPECT_TRUE(row.Holds(card) && screen.Holds(card)) << "card " << n;
    }
    // One more: nothing of it lies on the map.
    g.Press("SafeArea/Composer/Add");
    g.app.StepFrames(1);
    const Box extra = BoxOf(g.Cards().back()->Owner());
    for (const Platform::DrawQuad& quad : g.engine.Frame().quads) {
        const Box box = BoxOf(quad.corners);
        if (!extra.Holds(box)) continue;
        ASSERT_TRUE(quad.clipped);
        const Box shown{std::max(box.x0, quad.clip.x), std::max(box.y0, quad.clip.y),
                        std::min(box.x1, quad.clip.x + quad.clip.w), std::min(box.y1, quad.clip.y + quad.clip.h)};
        if (shown.x0 < shown.x1 && shown.y0 < shown.y1) {
            EXPECT_TRUE(row.Holds(shown));
        }
    }
}

TEST(EditorLayout, TheComposedHandIsShownAsBigAsTheDrawerAllows) {
    GameEditor g;
    g.Enter();
    auto& composer = *g.Refs().runeCardEditor;
    composer.SetOpen(true);
    g.Tap(GameEditor::ScreenOf(*composer.Refs().images[4]));
    const Box drawer = BoxOf(*g.Refs().runeDrawer);
    float fourFaceHeight = 0;
    for (int n = 1; n <= 12; ++n) {
        g.Press("SafeArea/Composer/Add");
        g.app.StepFrames(1);
        if (n != 1 && n != 4 && n != 5 && n != 12) continue;
        SCOPED_TRACE(std::to_string(n) + " cards");
        Box all{1e9f, 1e9f, -1e9f, -1e9f};
        std::vector<Box> faces;
        for (const auto* card : g.Cards()) {
            const Box face = BoxOf(*card->Owner().Find("Face"));
            EXPECT_TRUE(drawer.Holds(face));
            for (const Box& other : faces) EXPECT_FALSE(other.Overlaps(face));
            faces.push_back(face);
            all = {std::min(all.x0, face.x0), std::min(all.y0, face.y0), std::max(all.x1, face.x1),
                   std::max(all.y1, face.y1)};
        }
        const float faceHeight = faces.front().Height();
        if (n <= 4) {
            // One row as tall as the drawer, the cards no bigger than in the level's hand.
            EXPECT_GE(faceHeight, 0.9f * drawer.Height());
            EXPECT_LE(faceHeight, Scenes::CardLayout::FaceSize + 0.5f);
            if (n == 4) fourFaceHeight = faceHeight;
        } else {
            // Smaller only as far as needed: the hand reaches across the drawer or down it.
            EXPECT_LT(faceHeight, fourFaceHeight);
            EXPECT_TRUE(all.Width() >= 0.95f * drawer.Width() || all.Height() >= 0.95f * drawer.Height())
                << all.Width() << " x " << all.Height();
        }
    }
}

TEST(EditorLayout, WhileComposingTheMapIsDimmedAndTheComposerKeepsClearOfTheBars) {
    GameEditor g;
    g.Enter();
    g.PickTile(0);
    for (int x = 0; x < 5; ++x) g.TapCell(x, 4);
    g.Press("SafeArea/Top/Cards/Compose");
    g.app.StepFrames(1);
    const Platform::GameObject& backdrop = *g.Refs().runeCardEditor->Refs().cardBackground;
    ASSERT_NE(backdrop.Find("Dim"), nullptr);
    ASSERT_NE(backdrop.Find("Panel"), nullptr);
    const Platform::GameObject& dim = *backdrop.Find("Dim");
    const Box top = BoxOf(*g.UiRoot().Find("SafeArea/Top"));
    const Box bottom = BoxOf(*g.UiRoot().Find("SafeArea/Bottom"));
    // The dim lies over the whole map between the bars, and the map's tiles below it.
    const Box dimBox = BoxOf(dim);
    EXPECT_NEAR(dimBox.y0, top.y1, 0.5f);
    EXPECT_NEAR(dimBox.y1, bottom.y0, 0.5f);
    const Box cell = BoxOf({g.ScreenOf(Scenes::Testing::Cell(0, 4) + Vec3{-0.5f, 0.5f, 0}),
                            g.ScreenOf(Scenes::Testing::Cell(0, 4) + Vec3{0.5f, 0.5f, 0}),
                            g.ScreenOf(Scenes::Testing::Cell(0, 4) + Vec3{0.5f, -0.5f, 0}),
                            g.ScreenOf(Scenes::Testing::Cell(0, 4) + Vec3{-0.5f, -0.5f, 0})});
    EXPECT_TRUE(dimBox.Holds(cell));
    const auto dimAt = QuadOf(g.engine.Frame(), dim);
    ASSERT_TRUE(dimAt.has_value());
    EXPECT_GE(g.engine.Frame().quads[*dimAt].color.a, 0.5f);
    // The composer's panel, its cells and buttons keep to the map's place.
    const Box panel = BoxOf(*backdrop.Find("Panel"));
    EXPECT_FALSE(panel.Overlaps(top));
    EXPECT_FALSE(panel.Overlaps(bottom));
    const auto& refs = g.Refs().runeCardEditor->Refs();
    for (const Platform::GameObject* part :
         {refs.addButton, refs.clearButton, &refs.images[0]->Owner(), &refs.images[8]->Owner()})
        EXPECT_TRUE(panel.Holds(BoxOf(*part))) << part->Name();
}

TEST(EditorLayout, WhileTheOpenListIsShownNothingBehindItTakesATap) {
    GameEditor g;
    g.Enter();
    g.Press("SafeArea/Top/Tools/Open");
    ASSERT_TRUE(g.Refs().openPanel->ActiveSelf());
    g.PickTile(2);
    g.Tap(GameEditor::ScreenOf(*g.UiRoot().Find("SafeArea/Top/Tools/Palettes")));
    EXPECT_EQ(g.editor->CurId(), 0);
    EXPECT_FALSE(g.editor->IsEditorHidden());
    EXPECT_TRUE(g.Refs().openPanel->ActiveSelf());
    g.Press("SafeArea/OpenPanel/Panel/Close");
    EXPECT_FALSE(g.Refs().openPanel->ActiveSelf());
    g.PickTile(2);
    EXPECT_EQ(g.editor->CurId(), 2);
}

TEST(EditorLayout, ALongLevelNameStaysInsideItsField) {
    GameEditor g;
    g.Enter();
    for (const std::string& name : {std::string("short"), std::string(24, 'w'), std::string(64, 'w')}) {
        SCOPED_TRACE(name.size());
        g.TypeName(name);
        ASSERT_EQ(g.Refs().levelName->Value(), name);
        g.app.StepFrames(1);
        ExpectDrawnInside(g.engine.Frame(), g.Refs().levelName->Owner());
    }
}

TEST(EditorLayout, ALongSavedPathStaysInItsBoxAboveTheHand) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);
    g.TypeName(std::string(64, 'n'));
    g.Press("SafeArea/Top/Tools/Save");
    ASSERT_EQ(g.editor->Message().rfind("Saved ", 0), 0u) << g.editor->Message();
    g.app.StepFrames(1);
    const Platform::Text& message = *g.Refs().messageText;
    const Box box = BoxOf(message.Owner());
    EXPECT_LE(message.RenderedSize().y, box.Height());
    EXPECT_LE(message.RenderedSize().x, box.Width());
    EXPECT_FALSE(box.Overlaps(BoxOf(*g.UiRoot().Find("SafeArea/Top/Cards"))));
    for (const char* button : {"SafeArea/Top/Tools/Solve", "SafeArea/Top/Tools/Background"})
        EXPECT_FALSE(box.Overlaps(BoxOf(*g.UiRoot().Find(button)))) << button;
}

}  // namespace
}  // namespace Fennick::Editing::Testing
