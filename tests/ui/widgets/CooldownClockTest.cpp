/*
 * Checks clocks that write a time left into labels: one told each value by its caller, one that
 * counts frames itself, one that asks a callback, and one that runs to a server time. Expected
 * texts mostly come from the same text helpers the clocks use, so the tests pin down when a label
 * is written and with which value rather than the wording of units. The fixture's tests share one
 * small tree, and the components they add to it write to the same TimeLeft label as its clock.
 */
#include <gtest/gtest.h>

#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

// Adds the units up to one span, so Span(0, 2, 10, 5) is 7200 + 600 + 5 = 7805 seconds.
TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
           TimeSpan::FromSeconds(seconds);
}

// Builds the text expected in the default two-line format. A span under a minute has one unit and
// thus no separator, so this also matches a clock that was given the single-line format.
std::string Primary(TimeSpan span) {
    return TimeStringUtil::GetPrimaryTimeLeft(span, &CooldownClock::DefaultFormat, false);
}

TEST(CooldownClock, ComparesOnlyTheTwoLeadingUnits) {
    struct Case {
        TimeSpan now;
        TimeUnits last;
        bool changed;
    };
    // The units compared start at the first one that isn't zero. At 2d 5h a step from 29 to 30
    // minutes goes unnoticed, while at 5m the step from 9 to 10 seconds counts. A last value of -1
    // in each unit stands for nothing shown yet, so it differs from any real time.
    const Case cases[] = {
        {Span(2, 5, 30, 10), {2, 5, 29, 0}, false},
        {Span(0, 0, 5, 10), {0, 0, 5, 9}, true},
        {Span(0, 3, 0, 0), {0, 2, 59, 59}, true},
        {Span(0, 0, 0, 7), {-1, -1, -1, -1}, true},
    };
    for (const Case& c : cases) {
        TimeUnits current{};
        TimeUnits last = c.last;
        EXPECT_EQ(HasTimeSpanChanged(c.now, current, last, 2), c.changed);
        EXPECT_EQ(current, (TimeUnits{c.now.Days(), c.now.Hours(), c.now.Minutes(), c.now.Seconds()}));
        // The last value moves on only when a change is reported. Otherwise it keeps the units
        // that were last shown, here 29 minutes, although the current value already says 30.
        EXPECT_EQ(last, c.changed ? current : c.last);
    }
    TimeUnits current{};
    TimeUnits last{-1, -1, -1, -1};
    // With no units to compare nothing can differ, not even from the -1 start value.
    EXPECT_FALSE(HasTimeSpanChanged(Span(1, 0, 0, 0), current, last, 0));
}

class Clocks : public testing::Test {
protected:
    // The clock finds its two labels and its fill image through the names given after "#", so a
    // renamed node needs the same change in the attribute.
    Clocks()
        : root(stage.ShowXml(R"(<Column name="Clocks">
                                  <Column name="Cooldown" with="CooldownClock" timeLeftText="#TimeLeft"
                                          secondaryTimeLeftText="#Secondary" coolDownProgressImage="#Fill">
                                    <Image sprite="ui/sprites/pill.svg" height="12">
                                      <Image name="Fill" sprite="ui/sprites/capsule.svg" fill="Horizontal"/>
                                    </Image>
                                    <Label name="TimeLeft"/>
                                    <Label name="Secondary"/>
                                  </Column>
                                  <Timer name="Timer"/>
                                </Column>)")),
          clock(stage.Get<CooldownClock>("Cooldown")) {}

    std::string Text(std::string_view node) const { return stage.Get<engine::Label>(node).Text(); }

    // Must stay declared before root and clock: members are built in this order, and both
    // references are taken from the stage.
    UiStage stage;
    Node& root;
    CooldownClock& clock;
};

TEST_F(Clocks, ACooldownClockRewritesOnlyWhatItShows) {
    clock.UpdateTime(Span(0, 2, 10, 5), {}, true);
    EXPECT_EQ(Text("TimeLeft"), Primary(Span(0, 2, 10, 5)));
    // A planted text shows whether the next call writes at all, which equal texts could not.
    stage.Get<engine::Label>("TimeLeft").SetText("untouched");
    // From 2h 10m 5s to 2h 10m 4s the two leading units stay the same, so with true the label is
    // left alone. The same span with false is written regardless.
    clock.UpdateTime(Span(0, 2, 10, 4), {}, true);
    EXPECT_EQ(Text("TimeLeft"), "untouched");
    clock.UpdateTime(Span(0, 2, 10, 4), {}, false);
    EXPECT_EQ(Text("TimeLeft"), Primary(Span(0, 2, 10, 4)));

    clock.UpdateTime(TimeUntilTimerReady{Span(0, 2, 9, 5), Span(0, 4, 0, 0)});
    EXPECT_EQ(Text("TimeLeft"), Primary(Span(0, 2, 9, 5)));
    EXPECT_EQ(Text("Secondary"), TimeStringUtil::GetSecondaryTimeLeft(Span(0, 2, 9, 5)));
    // The fill is the share still left: 2h 9m 5s is 7745 seconds, of 4 hours or 14400 seconds,
    // about 0.54.
    EXPECT_NEAR(stage.Get<engine::UiImage>("Fill").FillAmount(), 7745.0f / 14400, 1e-4f);

    // A total of zero gives an empty fill instead of a division by zero.
    clock.UpdateTime(Span(0, 0, 0, 30), TimeSpan::Zero(), &CooldownClock::SingleLineFormat);
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Fill").FillAmount(), 0);
}

// The default puts the second unit on a line of its own; the one-line formats, which a box of one line takes, a blank.
TEST(CooldownClock, FormatsJoinTheTwoUnitsOnTwoLinesOrOnOne) {
    const struct {
        std::string first;
        std::string second;
        std::string twoLines;
        std::string oneLine;
    } cases[] = {
        {"5h", "58m", "5h\n58m", "5h 58m"},
        {"2d", "5h", "2d\n5h", "2d 5h"},
        {"45s", "", "45s", "45s"},
        {"", "", "", ""},
    };
    // The separator appears only between two units, so a lone "45s" gets no trailing break or
    // blank and two empty units give an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + "|" + c.second);
        EXPECT_EQ(CooldownClock::DefaultFormat(c.first, c.second), c.twoLines);
        EXPECT_EQ(CooldownClock::SingleLineFormat(c.first, c.second), c.oneLine);
        EXPECT_EQ(CooldownClockLock::SingleLineFormat(c.first, c.second), c.oneLine);
        EXPECT_EQ(TimeStringUtil::OneLineFormat(c.first, c.second), c.oneLine);
    }
}

TEST_F(Clocks, AClockGivenNoFormatWritesItsTwoUnitsOnTwoLines) {
    const TimeSpan left = Span(0, 5, 58, 0);
    clock.UpdateTime(left, {}, false);
    // Joined by hand rather than through Primary, which uses the default format itself and would
    // follow any change to its separator.
    EXPECT_EQ(Text("TimeLeft"), TimeStringUtil::GetHours(5) + "\n" + TimeStringUtil::GetMinutes(58));
    clock.UpdateTime(left, &CooldownClock::SingleLineFormat, false);
    EXPECT_EQ(Text("TimeLeft"), TimeStringUtil::GetHours(5) + " " + TimeStringUtil::GetMinutes(58));
}

// The theme's clock shows each unit of the time left once: "7h", "43m", never "43m" again beneath.
TEST(CooldownClock, TheThemesClockWritesEachUnitOnce) {
    UiStage stage;
    Node& root = stage.ShowXml(R"(<CooldownTime name="Cooldown"/>)");
    stage.Get<CooldownClock>("Cooldown").UpdateTime(TimeUntilTimerReady{Span(0, 7, 43, 5), Span(1, 0, 0, 0)});
    std::string shown;
    // Gathers each active label in the tree on a line of its own. A second label that repeated the
    // minutes would make the result longer than the single expected text.
    root.Visit([&](Node& node) {
        if (const engine::Label* label = node.GetComponent<engine::Label>(); label != nullptr && node.IsActive()) {
            shown += label->Text() + "\n";
        }
    });
    EXPECT_EQ(shown, Primary(Span(0, 7, 43, 5)) + "\n");
}

TEST_F(Clocks, ASimpleClockCountsWholeSecondsDownToZeroOrUp) {
    SimpleCooldownClock& simple = root.Find("Cooldown")->AddComponent<SimpleCooldownClock>();
    // Has to be set before the first Show call, which writes through this clock at once, without
    // waiting for a frame.
    simple.cooldownClock = &clock;
    simple.ShowCountdown(TimeSpan::FromSeconds(10), &CooldownClock::SingleLineFormat);
    // A countdown from 10 starts by showing 11, one second more than was asked. After 5.5 seconds
    // five whole ones have gone, which leaves 6, and 8 more run past the end, where the text stays
    // at zero.
    EXPECT_EQ(Text("TimeLeft"), Primary(TimeSpan::FromSeconds(11)));
    StepSeconds(5.5f);
    EXPECT_EQ(Text("TimeLeft"), Primary(TimeSpan::FromSeconds(6)));
    StepSeconds(8);
    EXPECT_EQ(Text("TimeLeft"), Primary(TimeSpan::Zero()));

    // Counting up adds no such second: it starts at 10 and reads 13 after three seconds.
    simple.ShowCountup(TimeSpan::FromSeconds(10));
    EXPECT_EQ(Text("TimeLeft"), Primary(TimeSpan::FromSeconds(10)));
    StepSeconds(3);
    EXPECT_EQ(Text("TimeLeft"), Primary(TimeSpan::FromSeconds(13)));

    // A fixed text also disables the component, so later frames don't write a time over it.
    simple.ShowText("Done");
    StepSeconds(2);
    EXPECT_FALSE(simple.IsEnabled());
    EXPECT_EQ(Text("TimeLeft"), "Done");
}

TEST_F(Clocks, ACountDownTextSetUpAgainHearsOfATimeTravelOnce) {
    CountDownTextBehavior& text = root.Find("Cooldown")->AddComponent<CountDownTextBehavior>();
    text.timeText = &stage.Get<engine::Label>("TimeLeft");
    int asked = 0;
    const auto timeLeft = [&] {
        ++asked;
        return TimeSpan::FromHours(2);
    };
    // Other objects may be subscribed already, so the test looks at the difference. The second
    // Init must not leave a second subscription behind, or each time travel would ask twice.
    const size_t before = GlobalEvents::onTimeTravel.SubscriberCount();
    text.Init(timeLeft, {});
    text.Init(timeLeft, {});
    EXPECT_EQ(GlobalEvents::onTimeTravel.SubscriberCount(), before + 1);

    // Init asks for the time as well, so the count starts again before the event.
    asked = 0;
    GlobalEvents::InvokeOnTimeTravel();
    EXPECT_EQ(asked, 1);
}

TEST_F(Clocks, ACountDownTextRefreshesMoreOftenInItsLastHour) {
    CountDownTextBehavior& text = root.Find("Cooldown")->AddComponent<CountDownTextBehavior>();
    text.timeText = &stage.Get<engine::Label>("TimeLeft");
    TimeSpan left = TimeSpan::FromHours(2);
    int asked = 0;
    int zeros = 0;
    text.Init(
        [&] {
            ++asked;
            return left;
        },
        [&] { ++zeros; });
    EXPECT_EQ(Text("TimeLeft"), TimeStringUtil::GetPrimaryTimeLeft(left));

    // A new interval makes the next frame due, and then one update every interval.
    asked = 0;
    StepSeconds(61);
    // Three requests in 61 seconds fit one in the first frame and one after each further half
    // minute.
    EXPECT_EQ(asked, 3);

    left = TimeSpan::FromMinutes(59);
    // The event refreshes the text straight away, before any frame is stepped.
    GlobalEvents::InvokeOnTimeTravel();
    EXPECT_EQ(Text("TimeLeft"), TimeStringUtil::GetPrimaryTimeLeft(left));
    asked = 0;
    StepSeconds(5.05f);
    // Below an hour the pace is one request a second: one in the first frame and five more in the
    // 5.05 seconds.
    EXPECT_EQ(asked, 6);

    left = TimeSpan::Zero();
    StepSeconds(2.05f);
    // The zero callback runs at each update that finds no time left, twice in 2.05 seconds, so it
    // must bear being called again. The label isn't rewritten then and keeps its 59 minutes.
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(Text("TimeLeft"), TimeStringUtil::GetPrimaryTimeLeft(TimeSpan::FromMinutes(59)));
}

TEST_F(Clocks, ATimerCountsToItsEndTimeAndStopsAtZero) {
    TimerWidget& timer = stage.Get<TimerWidget>("Timer");
    // Days are left out of the text: 3d 1h 2m 3s reads 01:02:03.
    timer.Show(Span(3, 1, 2, 3));
    EXPECT_EQ(Text("TimerText"), "01:02:03");

    // An end time already past reads as zero, not as a negative time.
    timer.SetEndTime(TimeManager::ServerTimeUtc() - TimeSpan::FromMinutes(1));
    EXPECT_EQ(Text("TimerText"), UIUtils::GetEventTimeString(TimeSpan::Zero()));

    timer.SetEndTime(TimeManager::ServerTimeUtc() + TimeSpan::FromHours(3));
    // The text replaces the time for the moment but doesn't stop the timer, which writes over it
    // within the next second or so.
    timer.Show("Soon");
    StepSeconds(1.1f);
    EXPECT_NE(Text("TimerText"), "Soon");
}

}  // namespace
}  // namespace grix
