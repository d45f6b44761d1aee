#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/math/Rect.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "features/quests/screens/QuestNotificationElement.h"
#include "features/quests/screens/QuestNotifications.h"
#include "progress/quests/GameConfigQuestInstances.h"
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

// The world rectangle of what a label draws, which may reach beyond its own box.
Rect DrawnRectOf(const Label& label) {
    const Rect drawn = label.Block().Arrange(label.GetRect().LocalRect()).bounds;
    const Vector3 min = label.GetNode().TransformPoint(Vector3(drawn.Min().x, drawn.Min().y, 0));
    const Vector3 max = label.GetNode().TransformPoint(Vector3(drawn.Max().x, drawn.Max().y, 0));
    return Rect::FromMinMax(Vector2(min.x, min.y), Vector2(max.x, max.y));
}

bool Holds(const Rect& outer, const Rect& inner) {
    constexpr float kTolerance = 0.5f;
    return inner.Min().x >= outer.Min().x - kTolerance && inner.Min().y >= outer.Min().y - kTolerance &&
           inner.Max().x <= outer.Max().x + kTolerance && inner.Max().y <= outer.Max().y + kTolerance;
}

// A toast, as a battle's quests or a full energy bring one to the map, stands in the top bar's second row, between its
// settings and quest buttons and its tickets, and left of a running event's item where the bar shows one, on a phone
// and a tablet: it hides none of the bar's buttons, nor the hero, the energy, the gold and the gems that rewards fly
// into, where it stood over the whole first row. The longest text a toast is given, and one with a header line, keep
// to the row's height, where they grew down over the title of the screen below.
TEST(Toasts, HideNoneOfTheTopBarsButtonsAndFigures) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    TestMenus menus(progression.Make());
    const ItemConfig* eventItem = progression.Content().GetItem("currency_snowflake", false);
    ASSERT_NE(eventItem, nullptr);
    const std::string longest = LocalizationUtil::GetString("term:notification/guild_text_unshowable");
    ASSERT_GT(longest.size(), 100U);
    const std::string withHeader =
        NotificationView::ColorText(LocalizationUtil::GetString("term:notification/guild_leave_failed_header"),
                                    NotificationView::kHeaderColor) +
        "\n - " + LocalizationUtil::GetString("term:notification/guild_leader_cant_leave");
    struct Case {
        ScreenSize size;
        bool eventRuns;
        std::string text;
    };
    std::vector<Case> cases;
    for (const ScreenSize& size : kScreenSizes) {
        for (const bool eventRuns : {false, true}) {
            for (const std::string& text :
                 {std::string("Your energy is full again. Time for an adventure!"), longest, withHeader}) {
                cases.push_back({size, eventRuns, text});
            }
        }
    }
    for (const Case& test : cases) {
        const ScreenSize& size = test.size;
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << (test.eventRuns ? ", an event" : "")
                                        << ": " << test.text);
        menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
            Vector2(static_cast<float>(size.width), static_cast<float>(size.height)));
        TopBar& bar = Required(menus.Menus().TopBar());
        bar.Show();
        bar.ShowLiveEventItem(test.eventRuns ? eventItem : nullptr);
        NotificationView& toasts = Required(menus.Menus().NotificationView());
        const BuildSettings build;
        toasts.Init(menus.Menus().menuReference, build);
        const int shown = toasts.ShowNotification(test.text, 5);
        engine::FrameLoop::StepSeconds(1);

        ASSERT_EQ(toasts.ActiveNotifications().size(), 1U);
        const Node& element = toasts.ActiveNotifications()[0]->GetNode();
        const Rect toast = engine::WorldRectOf(Required(element.FindDescendant("Panel")).GetRect());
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
        // Its panel and its letters keep to the row, whatever the text's length.
        const Rect row = engine::WorldRectOf(Required(toasts.GetNode().FindDescendant("Toasts")).GetRect());
        EXPECT_TRUE(Holds(row, toast)) << "the panel leaves the row";
        const Label& text = Required(Required(element.FindDescendant("Text")).GetComponent<Label>());
        EXPECT_TRUE(Holds(toast, DrawnRectOf(text))) << "the text leaves its panel";
        toasts.CancelNotification(shown);
        engine::FrameLoop::StepSeconds(2);
    }
}

// A quest's completion told beside a running event's item, where the row is at its narrowest, as a battle's win tells
// it on the pre-game screen of a world's boss: the quest's name reads whole beside its count and "Completed!", where
// the phone's toast read "Play t…", and a count of four digits leaves "Completed!" whole, where it read "Com…".
TEST(Toasts, ACompletedQuestsNameCountAndCompletionReadWholeBesideTheEventsItem) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    TestMenus menus(progression.Make());
    const ItemConfig* eventItem = progression.Content().GetItem("currency_snowflake", false);
    ASSERT_NE(eventItem, nullptr);
    const auto whole = [](const Node& node, const char* what) {
        const auto& label = Required(node.GetComponent<engine::Label>());
        ASSERT_FALSE(label.Text().empty()) << what;
        const auto& layout = label.Block().Arrange(label.GetRect().LocalRect());
        ASSERT_EQ(layout.lines.size(), 1U) << what;
        EXPECT_FALSE(layout.lines[0].endsInEllipsis) << what << " \"" << label.Text() << "\" is cut short";
        EXPECT_TRUE(Holds(engine::WorldRectOf(label.GetRect()), DrawnRectOf(label))) << what << " runs past its box";
    };
    for (const char* questId : {"quest_battlepass_play", "quest_daily_gold"}) {
        SCOPED_TRACE(questId);
        auto quest = std::make_shared<QuestInstanceConfig>();
        quest->config = progression.Content().GetQuest(questId);
        ASSERT_NE(quest->config, nullptr);
        ASSERT_FALSE(quest->config->objectives.empty());
        quest->questId = quest->config->id;
        quest->questConfigId = quest->config->id;
        const AQuestObjectiveConfig& objective = *quest->config->objectives.front();
        for (const ScreenSize& size : kScreenSizes) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
            menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
                Vector2(static_cast<float>(size.width), static_cast<float>(size.height)));
            TopBar& bar = Required(menus.Menus().TopBar());
            bar.Show();
            bar.ShowLiveEventItem(eventItem);
            NotificationView& toasts = Required(menus.Menus().NotificationView());
            const BuildSettings build;
            toasts.Init(menus.Menus().menuReference, build);
            engine::FrameLoop::StepSeconds(0.5f);
            const QuestNotification told(QuestNotificationType::Completed, quest, &objective, objective.targetValue,
                                         objective.targetValue);
            const int id = toasts.NextNotificationId();
            auto* toast = toasts.AddNotification<QuestNotificationElement>(false);
            ASSERT_NE(toast, nullptr);
            toast->Init(Required(toasts.GetMenuReference()), id, told,
                        [&toasts, toast] { toasts.RemoveNotification(*toast); });
            engine::FrameLoop::StepSeconds(1);

            const Node& node = toast->GetNode();
            const Node& name = Required(node.FindDescendant("Name"));
            whole(name, "the name");
            const Node& done = Required(node.FindDescendant("Done"));
            EXPECT_TRUE(done.IsActiveInHierarchy());
            whole(done, "the completion");
            const Node& lines = Required(node.FindDescendant("Lines"));
            for (const Node* line : lines.Children()) {
                if (line->IsActiveInHierarchy()) {
                    const Node& count = Required(line->FindDescendant("Text"));
                    whole(count, "the count");
                    EXPECT_FALSE(engine::WorldRectOf(count.GetRect()).Overlaps(engine::WorldRectOf(done.GetRect())));
                }
            }
            EXPECT_FALSE(engine::WorldRectOf(done.GetRect()).Overlaps(engine::WorldRectOf(name.GetRect())));
            toasts.RemoveNotification(*toast);
            engine::FrameLoop::StepSeconds(1);
        }
    }
}

}  // namespace
}  // namespace grix
