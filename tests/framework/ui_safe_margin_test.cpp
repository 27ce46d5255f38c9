// The safe margin keeps a full-screen rectangle out of notches and system bars.
#include <gtest/gtest.h>

#include "framework/ui_safe_margin.h"
#include "platform/headless/headless_app.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Framework {
namespace {

// Checks that UISafeMargin turns the safe area into the anchors of its RectTransform once, while
// the scene is loaded. Each case starts a fresh app, so the area set for one cannot leak into the
// next.
TEST(UISafeMargin, AnchorsFollowTheSafeAreaOnceWhenCreated) {
    struct Case {
        bool cutOuts;
        Vec2 anchorMin;
        Vec2 anchorMax;
    };
    // 1080 pixels high, 60 free at the bottom and 90 at the top.
    const Case cases[] = {{false, {0, 0}, {1, 1}}, {true, {0, 60.0f / 1080.0f}, {1, 990.0f / 1080.0f}}};
    for (const auto& c : cases) {
        Platform::HeadlessApp app;
        // Has to come before LoadNow, because the anchors are taken at creation. The top edge is
        // 60 + 930 = 990, giving 990 / 1080.
        if (c.cutOuts) app.Backend().SetSafeArea({0, 60, 540, 930});
        app.GetEngine().Scenes().Register("S", [](Platform::Scene& s) {
            Platform::GameObject& o = s.CreateRoot("Safe");
            o.AddComponent<Platform::RectTransform>();
            o.AddComponent<UISafeMargin>();
        });
        auto& rect = *app.GetEngine().Scenes().LoadNow("S").Root(0).GetComponent<Platform::RectTransform>();
        EXPECT_FLOAT_EQ(rect.AnchorMin().y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(rect.AnchorMax().y, c.anchorMax.y);
        EXPECT_FLOAT_EQ(rect.AnchorMin().x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(rect.AnchorMax().x, c.anchorMax.x);
        // With cut-outs, a component that kept following the area would now move to 0 and 1.
        app.Backend().SetSafeArea({0, 0, 540, 1080});
        app.Step();
        EXPECT_FLOAT_EQ(rect.AnchorMin().y, c.anchorMin.y) << "not followed after creation";
    }
}

}  // namespace
}  // namespace Fennick::Framework
