/*
 * Drives the daily login bonus week, in its popup and in the quest overview's tab, over one player
 * record and a test back end. A typical test writes a week into the record, shows the menu, steps
 * a frame and reads the states of the days, the texts and the claim button. A claim needs its
 * answer set before the press; the test then waits until the claim state is no longer InProgress
 * and steps once more, so that the menu shows the result. A later day is made by moving the
 * recorded dates back, not the clock forward.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "core/assets/AssetBundleReference.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/store/screens/SubscriptionElement.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;
using State = DailyRewardElement::State;

// The test back end's clock, which every resynchronisation brings back: the player stays at that time, and the days
// go by as the week moves back.
const DateTime kToday(2023, 11, 14);
// 22:13:20 UTC on the day of kToday. A week's start is reckoned from kToday and so falls on
// midnight, which puts a claim recorded at 09:00 of the same day in the past already.
const DateTime kLogin = DateTime::FromUnixMilliseconds(1700000000000);

/// A week of its own: 10, 20, … 70 gold, one a day from the start of the week.
class DailyRewardMenuTest : public testing::Test {
protected:
    // The clock, the scheduler and the online setting are in place before Make builds the
    // progression. The menus come last, because they are given the progression that Make produced.
    DailyRewardMenuTest() {
        engine::DeviceClock::Set(kLogin);
        GameConfig& content = progression.Content();
        // The key has to equal the schedulerId that Week writes, since the week refers to its
        // scheduler by that name.
        content.schedulers.insert_or_assign(
            "daily", std::make_shared<const SchedulerConfig>(
                         SchedulerConfig{TimeSpan::FromDays(1), {DateTime(2023, 1, 1), DateTime(2023, 1, 2)}}));
        progression.Test().settings.SetAlwaysReportOnline(true);
        progression.Make();
        menus = std::make_unique<TestMenus>(*progression.progression);
    }

    /// The player's period, on day `day` (from 0) with `claimed` rewards taken, the last on `lastClaimDay`, of the
    /// item `itemId`, each day adding `loyaltyPoints`.
    void Week(int day, int claimed, int lastClaimDay = -1, const std::string& itemId = "gold", int loyaltyPoints = 0) {
        // The start moves and the present stays: day 4 gives a week that began on 10 November,
        // which makes the 14th its fifth day.
        const DateTime weekStart = kToday.AddDays(-day);
        RewardSchedulePeriodProgressionData week;
        week.startTime = weekStart;
        week.schedulerId = "daily";
        week.numClaimedRewards = claimed;
        // Without a lastClaimDay the claims count as made one a day from the start, so the last
        // falls on day claimed - 1. Week(1, 1) starts on 13 November and puts the claim at 09:00
        // that day, which leaves the 14th open. Week(6, 5, 6) starts on the 8th and puts it at
        // 09:00 on the 14th, so today's is taken.
        week.lastClaimedTime = claimed > 0
                                   ? weekStart.AddDays(lastClaimDay >= 0 ? lastClaimDay : claimed - 1).AddHours(9)
                                   : DateTime::MinValue();
        for (int i = 0; i < 7; ++i) {
            RewardConfigDto reward;
            // Index 1 brings 10 * 2 = 20, the amount that AnswerClaim grants for the second day;
            // keep the two in step.
            reward.items[itemId] = LootItemDto{.min = 10 * (i + 1)};
            reward.loyaltyPoints = loyaltyPoints;
            week.rewardConfigDtos.push_back(reward);
        }
        RewardSchedulesProgressionData& schedules = progression.Player().rewardSchedules;
        // A week may already be there from an earlier case or from earlier in the same test. It is
        // removed first so that the call below adds the new one instead of finding the old. A
        // reference into the removed schedule must not be used afterwards.
        schedules.Remove(DailyRewardMenu::GetRewardScheduleId());
        schedules.GetOrAddRewardScheduleProgressionData(DailyRewardMenu::GetRewardScheduleId(), week);
    }

    DailyLoginBonusPopup& Popup() { return Required(menus->Menus().GetDailyLoginBonusPopup()); }
    DailyRewardMenu& Menu() { return Popup().Menu(); }
    // In the order of the days: index 0 is the week's first day, and after Week(1, 1) index 1 is
    // today.
    std::vector<State> States() {
        std::vector<State> states;
        for (const DailyRewardElement* element : Menu().RewardElements()) {
            states.push_back(element->GetState());
        }
        return states;
    }
    // Whether the player could press Claim. PressClaim runs the handler without looking at this,
    // so a test that cares has to ask here.
    bool ClaimUsable() { return Menu().claimButton->button->IsInteractable(); }
    /// The back end's answer to the claim of the second day: 20 of `itemId`, and the loyalty it tells, if any.
    void AnswerClaim(const std::string& itemId = "gold",
                     const std::string& loyalty = R"({"tier":0,"pointsOnTier":5,"pointsToNextTier":50})") {
        // Has to be set before the press. lastClaimedOn is the server time at this call, written
        // as a string of milliseconds, so the claim falls on the present day. An empty `loyalty`
        // leaves the key out of the answer altogether.
        progression.services.backEnd.SetResponseData(
            "CLAIM_SCHEDULED_REWARD_2",
            R"({"rewardScheduleId":"daily_login_schedule","numClaimedRewards":2,"lastClaimedOn":")" +
                std::to_string(TimeManager::ServerTimeUtc().ToUnixMilliseconds()) +
                R"(","rewardResult":{"otherItems":[{"itemId":")" + itemId + R"(","amount":20}]})" +
                (loyalty.empty() ? "" : R"(,"loyalty":)" + loyalty) + "}");
    }
    // The one step does not promise that the answer has come; WaitForClaim follows for that.
    void PressClaim() {
        Required(Menu().claimButton->button.Get()).onClick();
        Step();
    }
    // Ends as soon as the claim state is something other than InProgress, which a refusal brings
    // about as well as a success, and which also holds when no claim was begun. It therefore
    // belongs after PressClaim, and the caller reads the outcome from the menu and the record.
    bool WaitForClaim() {
        return progression.services.Run([this] {
            return progression.progression->rewardScheduleProgression->GetClaimState() !=
                   RewardScheduleProgression::ClaimState::InProgress;
        });
    }
    int Gold() { return progression.Player().items.GetAmountOf(&progression.Test().gold); }

    // Declared before the menus, which are built on it, so that it is destroyed after them.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

// Each round replaces the week and opens the same popup again, so a state left over from the week
// before would show up as a wrong day in the next case.
TEST_F(DailyRewardMenuTest, TheDaysShowWhatIsTakenTodayAndMissed) {
    constexpr State I = State::Inactive, A = State::Active, C = State::Checked, M = State::Missed;
    struct Case {
        const char* name;
        int day;
        int claimed;
        int lastClaimDay;
        std::vector<State> states;
        // Nothing more can be claimed in this week, either because all seven are taken or because
        // the claim of its last day is made. The allClaimedBackground is stricter and needs the
        // full seven: five taken on the last day set this flag but do not show that background.
        bool completed;
        // Arrows counted over the whole row. Day five with three taken leaves three claims,
        // today's and two more, so indexes 3, 4 and 5 can be reached and index 6 cannot: five
        // arrows lead to indexes 1 to 5. Once the week is over with five taken, they lead to
        // indexes 1 to 4.
        int withArrow;
    };
    const std::vector<Case> cases = {
        {"day five, three taken, today's open", 4, 3, 2, {C, C, C, A, I, I, I}, false, 5},
        {"the last day after today's claim, five taken", 6, 5, 6, {C, C, C, C, C, M, M}, true, 4},
        {"all seven taken", 6, 7, 6, {C, C, C, C, C, C, C}, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Week(c.day, c.claimed, c.lastClaimDay);
        Popup().Show();
        Step();
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Required(Menu().completedOverlay.Get()).IsActive(), c.completed);
        EXPECT_EQ(Required(Menu().allClaimedBackground.Get()).IsActive(), c.claimed == 7);
        // An arrow leads on only to a day that can still be reached.
        int withArrow = 0;
        for (const DailyRewardElement* element : Menu().RewardElements()) {
            withArrow += element->ArrowsShown() ? 1 : 0;
        }
        EXPECT_EQ(withArrow, c.withArrow);
        Popup().Close();
    }
}

// One record goes through the claim, the closing and the next day, so the second opening starts
// from what the first claim really left behind.
TEST_F(DailyRewardMenuTest, TodaysRewardIsClaimedOnceAndTheNextIsOfferedTheNextDay) {
    Week(1, 1);
    ASSERT_TRUE(DailyRewardMenu::ShouldShow(*progression.progression->rewardScheduleProgression, progression.Player()));
    Popup().Show();
    Step();
    // The week began on 13 November and ends seven days later, on the 20th. At login five days and
    // less than two hours remain, and the text says 6, with the day under way counted in.
    EXPECT_EQ(Menu().dayText->Text(), "New rewards in 6 days");
    ASSERT_TRUE(ClaimUsable());
    const int before = Gold();
    AnswerClaim();

    PressClaim();
    ASSERT_TRUE(WaitForClaim());
    Step();

    EXPECT_EQ(Gold(), before + 20);
    EXPECT_EQ(States()[1], State::Checked);
    EXPECT_FALSE(ClaimUsable()) << "a second claim the same day is refused";
    EXPECT_EQ(Menu().infoText->Text(), LocalizationUtil::GetString("ui/daily_login_bonus_claimed"));
    // The days of this week carry no loyalty points, so the sequence is over one step after the
    // answer. With 10 points a day, as in the loyalty test below, it is still running at this
    // moment.
    EXPECT_FALSE(Menu().InRewardSequence());
    // The time to the next day's reward reads on one line under the thanks.
    const CooldownClock& clock = Required(Menu().cooldownClock.Get());
    EXPECT_TRUE(clock.GetNode().IsActiveInHierarchy());
    EXPECT_NE(clock.timeLeftText->Text(), "");
    EXPECT_EQ(clock.timeLeftText->Text().find('\n'), std::string::npos) << clock.timeLeftText->Text();

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_FALSE(DailyRewardMenu::ShouldShow(*progression.progression->rewardScheduleProgression, progression.Player()))
        << "taken today";

    // A day later.
    RewardScheduleProgressionData& schedule =
        *progression.Player().rewardSchedules.GetDailyLoginBonusRewardScheduleProgressionData();
    // The three dates move by the same day, so the distances between start, claim and dismissal
    // stay as they were. The week now begins on 12 November, today is its index 2, and the second
    // claim lies on the 13th, which opens the third reward.
    schedule.lastDismissedTime = schedule.lastDismissedTime.AddDays(-1);
    RewardSchedulePeriodProgressionData& week = *schedule.period;
    week.startTime = week.startTime.AddDays(-1);
    week.lastClaimedTime = week.lastClaimedTime.AddDays(-1);
    EXPECT_TRUE(DailyRewardMenu::ShouldShow(*progression.progression->rewardScheduleProgression, progression.Player()));
    Popup().Show();
    Step();
    EXPECT_EQ(States()[2], State::Active);
    EXPECT_TRUE(ClaimUsable());
    EXPECT_EQ(Menu().infoText->Text(), "") << "yesterday's claim is no longer told as today's";
    // The loyalty that the claim's answer told: points out of those that the next tier needs.
    EXPECT_EQ(Required(Menu().loyaltyProgressText.Get()).Text(), "5/50");
}

// On the phone the popup's scroll room holds the week with the claim's thanks and the time to the next day under it,
// where the time stood below the fold after a claim.
TEST_F(DailyRewardMenuTest, AfterTheClaimTheThanksAndTheTimeToTheNextDayStandInTheView) {
    Week(1, 1);
    // The size decides what falls below the fold, so it is set before the popup is shown and laid
    // out.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    Popup().Show();
    Step();
    AnswerClaim();
    PressClaim();
    ASSERT_TRUE(WaitForClaim());
    // Positions are measured next, so the layout gets half a second to settle instead of a single
    // frame.
    StepSeconds(0.5f);

    const ScrollView& content = Required(Popup().GetNode().GetComponentInChildren<ScrollView>());
    // 1 is the top of the list and 0 its foot. In a list scrolled down the texts could stand in
    // the view for that reason alone, and the checks below would say nothing about the layout.
    ASSERT_FLOAT_EQ(content.VerticalPosition(), 1) << "the week from its top";
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect view = ScreenRectOf(content.GetNode(), camera);
    const CooldownClock& clock = Required(Menu().cooldownClock.Get());
    ASSERT_TRUE(clock.GetNode().IsActiveInHierarchy());
    for (const Node* shown : {&Menu().infoText->GetNode(), &clock.GetNode()}) {
        SCOPED_TRACE(shown->Name());
        // Screen coordinates count upwards, so y is the lower edge of a rect. At or above the
        // view's own lower edge means that nothing is cut off below, and with the list at its top
        // that is the edge in question.
        EXPECT_GE(ScreenRectOf(*shown, camera).y, view.y) << "above the view's foot";
    }
}

// The full state that follows a login or a battle can arrive while the week shows; the days then show its rewards,
// and today's claim plays what it brings.
TEST_F(DailyRewardMenuTest, AWeekThatAFullStateReplacesWhileItShowsIsShownAndClaimedAnew) {
    Week(1, 1);
    Popup().Show();
    Step();
    // Reads the item from the day's icon and not from the record, so it tells what the player
    // sees.
    const auto shownItem = [this](int day) {
        return Required(Required(Menu().RewardElements()[day]->itemReward.Get()).GetItemIcon()).GetItem().config;
    };
    ASSERT_EQ(shownItem(1), &progression.Test().gold);

    // The -1 keeps the default day of the last claim and only makes room for the item. The open
    // menu is not told of the change; the one step that follows has to be enough for it to notice.
    Week(1, 1, -1, progression.Test().gems.id);
    Step();
    // Fetched only now, since the second Week removed the schedule that an earlier reference would
    // have pointed into.
    const RewardSchedulePeriodProgressionData& week =
        *progression.Player().rewardSchedules.GetDailyLoginBonusRewardScheduleProgressionData()->period;
    for (size_t i = 0; i < Menu().RewardElements().size(); ++i) {
        // Checked for each day and not just today's: a day that still held the gold of the first
        // week would differ here.
        EXPECT_EQ(Menu().RewardElements()[i]->ShownReward(), week.rewards[i]) << "day " << i;
    }
    EXPECT_EQ(shownItem(1), &progression.Test().gems);
    EXPECT_EQ(States()[1], State::Active);

    // With no loyalty in the answer the claim brings the item alone. The id has to be that of the
    // test player's gems, or the amount compared below would not move.
    AnswerClaim("gems", "");
    const int gems = progression.Player().items.GetAmountOf(&progression.Test().gems);
    PressClaim();
    ASSERT_TRUE(WaitForClaim());
    Step();
    EXPECT_EQ(progression.Player().items.GetAmountOf(&progression.Test().gems), gems + 20);
    EXPECT_EQ(States()[1], State::Checked);
    EXPECT_FALSE(Menu().InRewardSequence());
}

TEST_F(DailyRewardMenuTest, AFailedClaimSaysSoAndCanBeTriedAgain) {
    // The first day with nothing taken: lastClaimedTime is DateTime::MinValue() and index 0 is
    // open.
    Week(0, 0);
    Popup().Show();
    Step();
    const int before = Gold();
    // AnswerClaim uses the same event name for the second reward, and here it serves the first, so
    // the 2 in it is not the number of the day.
    progression.services.backEnd.SetFailure("CLAIM_SCHEDULED_REWARD_2", "NOT_ALLOWED");

    PressClaim();
    ASSERT_TRUE(WaitForClaim());
    Step();

    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(Menu().infoText->Text(), LocalizationUtil::GetString("ui/daily_login_bonus_failed"));
    // The refusal leaves the day as it was before the press: active, with no gold added and the
    // button free for another try within the same showing.
    EXPECT_EQ(States()[0], State::Active);
    EXPECT_TRUE(ClaimUsable());
    EXPECT_FALSE(Menu().InRewardSequence());
}

TEST_F(DailyRewardMenuTest, TheQuestOverviewsTabShowsTheSameWeekAndClosingRecordsTheDismissal) {
    Week(1, 1);
    auto* tab = RenderUtil::InstantiateBlueprint<DailyLoginBonusTab>(
        AssetBundleBlueprintReference("ui/schedules/daily_login_bonus_tab.xml"), "Test", &menus->SafeCanvas());
    TestScreen& owner = menus->AddScreen("Owner");
    // Init leaves the tab hidden until Show. A template that could not be made is reported here by
    // name and not as a null pointer further on.
    Required(tab, "the tab template").Init(menus->Menus().menuReference, nullptr, owner);
    EXPECT_FALSE(tab->GetNode().IsActive());
    EXPECT_FALSE(tab->IsLocked());

    tab->Show();
    Step();
    EXPECT_TRUE(tab->Menu().IsShown());
    EXPECT_EQ(tab->Menu().RewardElements()[1]->GetState(), State::Active);

    const RewardScheduleProgressionData& schedule =
        *progression.Player().rewardSchedules.GetDailyLoginBonusRewardScheduleProgressionData();
    // Copied after Show and directly before Close, while `schedule` stays a reference into the
    // record. The difference found afterwards can then come only from Close.
    const DateTime dismissedBefore = schedule.lastDismissedTime;
    tab->Close();
    EXPECT_FALSE(tab->GetNode().IsActive());
    EXPECT_FALSE(tab->Menu().IsShown());
    EXPECT_NE(schedule.lastDismissedTime, dismissedBefore);
}

// A claim made in the popup shows in the quest overview's tab that stood behind it: today's reward is taken there too
// and its Claim no longer offered.
TEST_F(DailyRewardMenuTest, AClaimInThePopupShowsInTheTabBehindIt) {
    Week(1, 1);
    auto* tab = RenderUtil::InstantiateBlueprint<DailyLoginBonusTab>(
        AssetBundleBlueprintReference("ui/schedules/daily_login_bonus_tab.xml"), "Test", &menus->SafeCanvas());
    TestScreen& owner = menus->AddScreen("Owner");
    Required(tab, "the tab template").Init(menus->Menus().menuReference, nullptr, owner);
    // The tab opens first and stays open through the claim. It has drawn index 1 as active, so the
    // states checked at the end need a redraw of its own.
    tab->Show();
    Step();
    ASSERT_EQ(tab->Menu().RewardElements()[1]->GetState(), State::Active);

    Popup().Show();
    Step();
    AnswerClaim();
    PressClaim();
    ASSERT_TRUE(WaitForClaim());
    Popup().Close();
    StepSeconds(1);

    const DailyRewardMenu& behind = tab->Menu();
    EXPECT_EQ(behind.RewardElements()[1]->GetState(), State::Checked);
    // The next day has to stay inactive: a refresh that simply offered the first reward not yet
    // taken would open index 2 on the same day.
    EXPECT_EQ(behind.RewardElements()[2]->GetState(), State::Inactive);
    EXPECT_FALSE(behind.claimButton->button->IsInteractable());
}

// A day's loyalty points fly from the day to the loyalty bar, which counts up from where it stood as the claim began;
// the record's tier and points show once the count is done, a claim that reaches the next tier filling the bar first.
TEST_F(DailyRewardMenuTest, AClaimedDaysLoyaltyPointsFlyToTheBarAndCountUp) {
    // Both cases claim a day worth 10 points. 20 + 10 gives 30 of 50. 45 + 10 is 55, which passes
    // 50 by 5, so the answer names tier 1 with 5 points of 60; the count then goes no further than
    // 50, and the text changes to 5/60 when the sequence ends.
    struct Case {
        const char* name;
        int pointsBefore;
        const char* answeredLoyalty;
        /// The most that the bar counts to.
        int countedTo;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"within the tier", 20, R"({"tier":0,"pointsOnTier":30,"pointsToNextTier":50})", 30, "30/50"},
        {"over the tier's end", 45, R"({"tier":1,"pointsOnTier":5,"pointsToNextTier":60})", 50, "5/60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Week(1, 1, -1, "gold", 10);
        LoyaltyProgressionData& loyalty = progression.Player().loyalty;
        // Set anew for each case and before Show, because the count starts from the points that
        // stand here when the claim begins and the case before has left its own answer in the
        // record.
        loyalty.tier = 0;
        loyalty.pointsOnTier = c.pointsBefore;
        loyalty.pointsToNextTier = 50;
        Popup().Show();
        Step();
        const engine::Label& progress = Required(Menu().loyaltyProgressText.Get());
        ASSERT_EQ(progress.Text(), std::to_string(c.pointsBefore) + "/50");
        AnswerClaim("gold", c.answeredLoyalty);

        PressClaim();
        ASSERT_TRUE(WaitForClaim());
        Step();

        const MenuReward& flyIn = Required(Menu().loyaltyRewardFlyIn.Get());
        EXPECT_TRUE(flyIn.IsShowingReward());
        EXPECT_TRUE(Menu().InRewardSequence()) << "a tier-up's level-up waits for the count";
        EXPECT_EQ(progress.Text(), std::to_string(c.pointsBefore) + "/50") << "the count starts where the bar stood";
        std::vector<int> counted;
        // The wait is bounded by the fly-in's own delay and duration with half a second to spare.
        // It follows when they are retuned, and a count that does not finish becomes a failed
        // check instead of an endless loop.
        const float countEnd = flyIn.GetCountupDelay() + flyIn.GetCountupDuration();
        for (float seconds = 0; seconds < countEnd + 0.5f; seconds += 1.0f / 60) {
            StepSeconds(1.0f / 60);
            // Left before the text is read: once the sequence is over the text shows the record,
            // 5/60 in the second case, and that would fail the check for /50.
            if (!Menu().InRewardSequence()) {
                break;
            }
            const std::string text = progress.Text();
            EXPECT_TRUE(text.ends_with("/50")) << text;
            counted.push_back(std::stoi(text.substr(0, text.find('/'))));
        }
        EXPECT_FALSE(Menu().InRewardSequence()) << "the count ends";
        // back() below needs at least one sample, which a sequence that ended on the first frame
        // would not leave.
        ASSERT_FALSE(counted.empty());
        EXPECT_TRUE(std::ranges::is_sorted(counted));
        // A text that stood still would also count as sorted, so the last sample has to exceed the
        // starting points.
        EXPECT_GT(counted.back(), c.pointsBefore);
        EXPECT_LE(counted.back(), c.countedTo) << "the bar fills at most to the tier's end";
        EXPECT_EQ(progress.Text(), c.shownAfter);
        EXPECT_FALSE(Menu().InRewardSequence());
        Popup().Close();
        Step();
    }
}

// The developer's loyalty buttons move five points, over a tier's end in either direction.
TEST_F(DailyRewardMenuTest, TheLoyaltyCheatsMoveFivePointsAcrossTheTiers) {
    // tier, points and toNext are the record before the press; sentTier and sentPoints are what
    // the request carries. 8 + 5 is 13, which passes 10 by 3, so tier 1 with 3 points is sent. 3 -
    // 5 falls below zero, so the tier before is sent with 0 points and not with a remainder.
    struct Case {
        bool up;
        int tier;
        int points;
        int toNext;
        int sentTier;
        int sentPoints;
    };
    const Case cases[] = {
        {true, 0, 2, 10, 0, 7},   // within the tier
        {true, 0, 8, 10, 1, 3},   // over its end
        {true, 1, 5, 5, 2, 10},   // exactly to its end: the points as they add up
        {false, 2, 7, 10, 2, 2},  // within the tier
        {false, 2, 3, 10, 1, 0},  // below none: the tier before
    };
    for (const Case& c : cases) {
        LoyaltyProgressionData& loyalty = progression.Player().loyalty;
        loyalty.tier = c.tier;
        loyalty.pointsOnTier = c.points;
        loyalty.pointsToNextTier = c.toNext;
        // Events of the earlier cases stay in the list, so the check asks for one more than before
        // and reads the last.
        const size_t before = progression.Sent().size();
        if (c.up) {
            Menu().Button_CheatIncreaseLoyalty();
        } else {
            Menu().Button_CheatDecreaseLoyalty();
        }
        const std::vector<const GameEvent*> sent = progression.Sent();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back()->gameEventType, "CHEAT__SET_LOYALTY_POINTS_DATA");
        const auto request = FromJson<SetLoyaltyPointsRequestDto>(sent.back()->eventData.text);
        EXPECT_EQ(request.loyaltyPointsTier, c.sentTier) << c.tier << " " << c.points << (c.up ? " +5" : " -5");
        EXPECT_EQ(request.loyaltyPointsOnTier, c.sentPoints) << c.tier << " " << c.points << (c.up ? " +5" : " -5");
    }
}

// A running subscription shows its rewards of the day, in the small row for two of them and the other for three, and
// the days it has left; they are today's while the day's bonus can be claimed.
TEST_F(DailyRewardMenuTest, ThePopupOpensOnTheWeekAfterAVisitScrolledDownToTheSubscriptionsAndSignsThemBelow) {
    // The subscription makes the popup longer than the phone's view, which gives the test
    // something to scroll down to.
    Week(1, 1);
    SubscriptionDto subscription;
    subscription.subscriptionId = std::string(DailyRewardMenu::diamondSubscriptionId);
    subscription.numRewards = 30;
    // The reward is optional and has to exist before its items can be filled.
    subscription.reward.emplace();
    subscription.reward->items[progression.Test().gems.id] = LootItemDto{.min = 5};
    subscription.startTime =
        std::to_string((TimeManager::ServerTimeUtc() - TimeSpan::FromDays(4)).ToUnixMilliseconds());
    progression.Player().rewardSchedules.AddSubscription(subscription);
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    Popup().Show();
    StepSeconds(0.5f);
    // One reference serves both showings. The scroll view outlives the closing, so the position
    // left at the foot has to be put back by the next opening.
    ScrollView& content = Required(Popup().GetNode().GetComponentInChildren<ScrollView>());
    content.SetVerticalPosition(0);
    ASSERT_LT(content.VerticalPosition(), 1) << "the popup is taller than its view";
    Popup().Close();
    Step();

    Popup().Show();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(content.VerticalPosition(), 1);

    // Today's reward stands in the view, and the sign at its foot tells of the subscription below.
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect view = ScreenRectOf(content.GetNode(), camera);
    const Rect today = ScreenRectOf(Menu().RewardElements().at(1)->GetNode(), camera);
    // Both edges are held against the view, y being the lower and y + height the upper, so today's
    // reward has to show whole.
    EXPECT_GE(today.y, view.y);
    EXPECT_LE(today.y + today.height, view.y + view.height);
    const Node* more = Popup().GetNode().FindDescendant("MoreBelow");
    ASSERT_NE(more, nullptr) << "the popup has a sign of more below";
    EXPECT_TRUE(more->IsActiveInHierarchy());

    content.SetVerticalPosition(0);
    StepSeconds(0.5f);
    EXPECT_FALSE(more->IsActiveInHierarchy()) << "at the foot there is no more";
}

// The two cases lie on either side of the limit between the rows: two rewards still go into the
// small one, three do not.
TEST_F(DailyRewardMenuTest, ARunningSubscriptionShowsItsDailyRewardsAndItsDaysLeft) {
    Week(1, 1);
    struct Case {
        std::vector<const ItemConfig*> items;
        bool smallRow;
    };
    const TestPlayer& test = progression.Test();
    for (const Case& c : {Case{{&test.gold, &test.gems}, true}, Case{{&test.gold, &test.gems, &test.keys}, false}}) {
        SCOPED_TRACE(c.items.size());
        RewardSchedulesProgressionData& schedules = progression.Player().rewardSchedules;
        // The record keeps its subscriptions from case to case, and exactly one element is
        // expected below, so the first case's is dropped before the second is added.
        schedules.ResetSubscriptions();
        SubscriptionDto subscription;
        subscription.subscriptionId = std::string(DailyRewardMenu::diamondSubscriptionId);
        subscription.numRewards = 30;
        subscription.reward.emplace();
        for (const ItemConfig* item : c.items) {
            subscription.reward->items[item->id] = LootItemDto{.min = 5};
        }
        subscription.startTime =
            std::to_string((TimeManager::ServerTimeUtc() - TimeSpan::FromDays(4)).ToUnixMilliseconds());
        schedules.AddSubscription(subscription);

        Popup().Show();
        Step();
        ASSERT_EQ(Menu().ActiveSubscriptionElements().size(), 1u);
        // Read before Close, which empties the list that this element comes from.
        const SubscriptionElement& element = *Menu().ActiveSubscriptionElements().front();
        EXPECT_EQ(element.GetSubscriptionId(), subscription.subscriptionId);
        EXPECT_EQ(element.DailyRewardElements().size(), c.items.size());
        EXPECT_EQ(element.rewardsRootTwoOrLess->IsActive(), c.smallRow);
        EXPECT_EQ(element.rewardsRoot->IsActive(), !c.smallRow);
        // 30 rewards less the 4 days since the start.
        EXPECT_EQ(element.subDaysLeftText->Text(), "26 days left");
        for (const DailyRewardElement* reward : element.DailyRewardElements()) {
            EXPECT_EQ(reward->GetState(), State::Active) << "today's bonus is still to claim";
        }
        Popup().Close();
        EXPECT_TRUE(Menu().ActiveSubscriptionElements().empty()) << "closing lets the elements go";
    }
}

}  // namespace
}  // namespace grix
