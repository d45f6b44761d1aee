#include <gtest/gtest.h>

#include "core/events/GlobalEvents.h"
#include "engine/render/Display.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/engine/UiStage.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {
namespace {

struct Timers : engine::Component {
    static engine::Routine For(float seconds) { co_await engine::Wait::Seconds(seconds); }
    static engine::Routine Forever() {
        for (;;) {
            co_await engine::Wait::Seconds(1);
        }
    }
};

// A routine that a timer ends within the counting window, such as a long poll that its back end answers after a
// moment or a toast's delay, is no growth; one that keeps running is, however it waits.
TEST(ScreenTourCounts, ARoutineThatATimerEndsWithinTheWindowIsNotLeftBehindAndOneThatRunsOnIs) {
    if (!engine::Display::IsOpen()) {
        engine::Display::OpenOffscreen();
    }
    Timers& timers = engine::Node::Create("timers").AddComponent<Timers>();
    const int before = ScreenTour::Counts::Settled(0.5f).routines;

    timers.StartRoutine(Timers::For(2));
    EXPECT_EQ(ScreenTour::Counts::Now().routines, before + 1);
    EXPECT_EQ(ScreenTour::Counts::Settled(3).routines, before);

    timers.StartRoutine(Timers::Forever());
    EXPECT_EQ(ScreenTour::Counts::Settled(3).routines, before + 1);
    timers.GetNode().DestroyNow();
}

// A badge listens from its first frame until it is destroyed, so the card of a pool that shows for the first time adds
// a listener, held by a live badge that has started: no growth. A listener that no live badge holds (one that a screen
// subscribed for a badge it has since destroyed) and a badge's second listener are.
TEST(ScreenTourCounts, ABadgeFirstShownOnAPooledCardIsNoGrowthAndAListenerWithoutItsBadgeIs) {
    using engine::FrameLoop::Step;
    UiStage stage;
    Node& pool = stage.ShowXml(R"(<Node name="Pool" size="80 80" active="false"><Node name="Card" size="80 80">)"
                               R"(<Badge name="CardDot"/></Node></Node>)");
    Step();
    const ScreenTour::Counts before = ScreenTour::Counts::Now();

    pool.SetActive(true);
    Step();
    const ScreenTour::Counts shown = ScreenTour::Counts::Now();
    EXPECT_EQ(shown.badges, before.badges + 1);
    EXPECT_FALSE(shown.GrewFrom(before)) << shown.Describe() << " after " << before.Describe();
    pool.SetActive(false);
    Step();
    EXPECT_FALSE(ScreenTour::Counts::Now().GrewFrom(shown)) << "the card back in its pool";

    RedDot& badge = stage.Get<RedDot>("CardDot");
    GlobalEvents::onRequestRedDotUpdate.Subscribe(&badge, &RedDot::OnRequestRedDotUpdate);
    EXPECT_EQ(ScreenTour::Counts::Now().subscriptions, shown.subscriptions + 1) << "a badge's second listener";
    GlobalEvents::onRequestRedDotUpdate.Unsubscribe(&badge, &RedDot::OnRequestRedDotUpdate);

    struct Screen : Tracked {
        bool asked = false;
    } screen;
    stage.ShowXml(R"(<Node name="Gone" size="80 80"><Badge name="GoneDot"/></Node>)");
    Step();
    RedDot& gone = stage.Get<RedDot>("GoneDot");
    const ScreenTour::Counts withGone = ScreenTour::Counts::Now();
    GlobalEvents::onRequestRedDotUpdate.Subscribe(&screen, [&screen] { screen.asked = true; });
    gone.GetNode().DestroyNow();
    Step();
    const ScreenTour::Counts afterGone = ScreenTour::Counts::Now();
    EXPECT_EQ(afterGone.badges, withGone.badges - 1);
    EXPECT_EQ(afterGone.subscriptions, shown.subscriptions + 1)
        << "a listener left behind by a destroyed badge's screen";
    EXPECT_TRUE(afterGone.GrewFrom(withGone));
    GlobalEvents::onRequestRedDotUpdate.Unsubscribe(&screen);
    EXPECT_EQ(ScreenTour::Counts::Now().subscriptions, shown.subscriptions);
}

}  // namespace
}  // namespace grix
