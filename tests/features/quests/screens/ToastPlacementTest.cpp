#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/math/Rect.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "settings/BuildSettings.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// A toast, as a battle's quests or a full energy bring one to the map, stands in the top bar's second row, between its
// settings and quest buttons and its tickets, and left of a running event's item where the bar shows one, on a phone
// and a tablet: it hides none of the bar's buttons, nor the hero, the energy, the gold and the gems that rewards fly
// into, where it stood over the whole first row.
TEST(Toasts, HideNoneOfTheTopBarsButtonsAndFigures) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    TestMenus menus(progression.Make());
    const ItemConfig* eventItem = progression.Content().GetItem("currency_snowflake", false);
    ASSERT_NE(eventItem, nullptr);
    struct Case {
        ScreenSize size;
        bool eventRuns;
    };
    std::vector<Case> cases;
    for (const ScreenSize& size : kScreenSizes) {
        cases.push_back({size, false});
        cases.push_back({size, true});
    }
    for (const Case& test : cases) {
        const ScreenSize& size = test.size;
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << (test.eventRuns ? ", an event" : ""));
        menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
            Vector2(static_cast<float>(size.width), static_cast<float>(size.height)));
        TopBar& bar = Required(menus.Menus().TopBar());
        bar.Show();
        bar.ShowLiveEventItem(test.eventRuns ? eventItem : nullptr);
        NotificationView& toasts = Required(menus.Menus().NotificationView());
        const BuildSettings build;
        toasts.Init(menus.Menus().menuReference, build);
        const int shown = toasts.ShowNotification("Your energy is full again. Time for an adventure!", 5);
        engine::FrameLoop::StepSeconds(1);

        ASSERT_EQ(toasts.ActiveNotifications().size(), 1U);
        const Rect toast =
            engine::WorldRectOf(Required(toasts.ActiveNotifications()[0]->GetNode().FindDescendant("Panel")).GetRect());
        ASSERT_FALSE(toast.IsEmpty());
        int checked = 0;
        for (const char* name :
             {"Hero", "Energy", "Currency", "Gems", "Tickets", "LiveItem", "SettingsButton", "QuestButton"}) {
            const Node& part = Required(bar.GetNode().FindDescendant(name));
            if (!part.IsActiveInHierarchy()) {
                continue;
            }
            ++checked;
            EXPECT_FALSE(toast.Overlaps(engine::WorldRectOf(part.GetRect()))) << name;
        }
        EXPECT_GE(checked, test.eventRuns ? 6 : 5);
        toasts.CancelNotification(shown);
        engine::FrameLoop::StepSeconds(2);
    }
}

}  // namespace
}  // namespace grix
