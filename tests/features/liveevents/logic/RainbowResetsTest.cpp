/*
 * Checks the two gem-paid resets of a rainbow event with one pair of tests, run for both resets
 * through value parameters. The fixture builds an event that has used its 3 starts and a player
 * with 20 gems; a test calls the reset through a member pointer, then compares the gems or the
 * cooldown state. The answers come within the call, so the tests run no services. A refused reset
 * must change neither the time of the last start nor the count.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/store/Product.h"
#include "engine/device/DeviceClock.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// What a reset of the rainbow event buys, and what it leaves of the event's start cooldown.
struct Reset {
    const char* name;
    // Points to the method under test, which is called on the player's live-event logic, so that
    // one test body serves both resets.
    bool (LiveEventsProgression::*buy)(LiveEventsProgression::PurchaseCallback, const LocationConfig*,
                                       const std::string&);
    // How many of the 3 used starts still count: 3 after the cooldown reset, which clears just the
    // time, and 0 after the attempts reset.
    int activationsAfter;
};

// GoogleTest finds this by argument-dependent lookup and puts the name in its messages, where it
// would otherwise print the struct's bytes.
void PrintTo(const Reset& reset, std::ostream* out) {
    *out << reset.name;
}

/// A running rainbow event whose battles are on cooldown after three starts, and a player with gems for its resets,
/// which are local products.
class RainbowResets : public testing::TestWithParam<Reset> {
protected:
    RainbowResets() {
        engine::DeviceClock::Set(kNow);
        TestPlayer& test = progression.Test();
        // Both products cost 5 gems, so one purchase takes the 20 gems to 15 and a double charge
        // would show as 10.
        test.AddProduct("reset_cooldown", {{&test.gems, 5}}, {});
        test.AddProduct("reset_attempts", {{&test.gems, 5}}, {});
        player = &progression.Make();
        progression.Content().standardProducts.resetRainbowEventCooldownProduct =
            progression.Content().GetProduct("reset_cooldown");
        progression.Content().standardProducts.resetRainbowEventAttemptsProduct =
            progression.Content().GetProduct("reset_attempts");
        progression.Player().items.AddItem(&test.gems, 20);

        event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "rainbow";
        event->type = LiveEventType::Rainbow;
        event->activeTimeSlot = {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(1)};
        event->visibleUntil = kNow + TimeSpan::FromDays(30);
        event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        // All 3 starts are used and the last one was just now, so a reset of the time can be told
        // from a reset of the count.
        event->startEncounterCooldown->config.emplace().maxActivations = 3;
        CooldownState& state = event->startEncounterCooldown->state.emplace();
        state.numActivations = 3;
        state.lastActivatedOn = kNow;
        progression.Player().liveEvents.liveEvents.push_back(event);
        event->OnLoad(progression.Player());
    }

    int Gems() { return progression.Player().items.GetAmountOf(&progression.Test().gems); }

    TestProgression progression;
    UserProgression* player = nullptr;
    std::shared_ptr<LiveEventProgressionData> event;
};

TEST_P(RainbowResets, AreBoughtOnceAndResetTheirPartOfTheEventsCooldown) {
    const Reset& reset = GetParam();
    // The outer optional is empty until the callback runs, the inner one is empty when there was
    // no error. A plain MaybeError could not tell success from no answer.
    std::optional<MaybeError> answer;
    ASSERT_TRUE((*player->liveEventsProgression.*reset.buy)(
        [&answer](const std::shared_ptr<RewardResult>&, const MaybeError& error) { answer = error; }, nullptr,
        "rainbow"));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_EQ(Gems(), 15) << "paid once";
    const CooldownState& state = *event->startEncounterCooldown->state;
    EXPECT_FALSE(state.lastActivatedOn) << "the cooldown is over";
    EXPECT_EQ(state.numActivations, reset.activationsAfter);
}

TEST_P(RainbowResets, ThatCannotBePaidLeaveTheEventAsItIs) {
    const Reset& reset = GetParam();
    // Takes away the fixture's 20 gems, so that the price of 5 can't be met.
    progression.Player().items.ConsumeAll(&progression.Test().gems);
    TestLog::ExpectError("CantAfford");
    std::optional<MaybeError> answer;
    (*player->liveEventsProgression.*reset.buy)(
        [&answer](const std::shared_ptr<RewardResult>&, const MaybeError& error) { answer = error; }, nullptr,
        "rainbow");

    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(*answer, std::nullopt) << "answered with the refusal";
    const CooldownState& state = *event->startEncounterCooldown->state;
    EXPECT_EQ(state.lastActivatedOn, kNow);
    EXPECT_EQ(state.numActivations, 3);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothResets, RainbowResets,
                         testing::Values(Reset{"Cooldown", &LiveEventsProgression::ResetRainbowEventCooldown, 3},
                                         Reset{"Attempts", &LiveEventsProgression::ResetRainbowEventAttempts, 0}),
                         [](const testing::TestParamInfo<Reset>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grix
