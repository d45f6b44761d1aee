/*
 * Buys the product that resets the caves event's start cooldown and checks what the purchase
 * leaves in the player's CooldownState. The constructor puts the location, the product and the
 * used cooldown in place, each test then picks the cooldown's config, and BuyReset starts the
 * purchase and runs the test services until it answers. The content holds the location by pointer,
 * so a config set on it after Make still reaches the progression under test.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/treasurecaves/logic/TreasureCavesEventProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// The caves event's location, its start cooldown last used an hour ago, and its reset product for 5 gems.
class TreasureCavesEventProgressionTest : public testing::Test {
protected:
    TreasureCavesEventProgressionTest() {
        // One hour after usedAt, so an 8 hour cooldown is still running when the reset is bought.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        TestPlayer& test = testProgression.Test();
        GameConfig& content = testProgression.Content();
        location.id = "caves_event_location";
        content.standardLocations.treasureCavesLive = &location;
        test.AddProduct("reset_caves_event", {{&test.gems, 5}}, {});
        content.standardProducts.resetTreasureCavesEventCooldownProduct = content.GetProduct("reset_caves_event");
        testProgression.Make();
        LocationProgressionData& progress = testProgression.Player().locations.GetOrCreateLocationProgress(location.id);
        // State() dereferences this pointer unchecked, so it has to be set before a test body
        // runs.
        progress.startLocationCooldownState = std::make_shared<CooldownState>();
        progress.startLocationCooldownState->Activate(usedAt);
    }

    /// Buys the reset, and says whether the purchase answered without an error.
    bool BuyReset() {
        // Empty means no answer yet, which differs from an answer with an error. A purchase that
        // did not start ends the wait below at once, without counting on a callback.
        std::optional<bool> paid;
        const bool started =
            testProgression.progression->treasureCavesEventProgression->ResetTreasureCavesEventCooldown(
                [&paid](const std::shared_ptr<RewardResult>&, const MaybeError& error) { paid = !error; });
        EXPECT_TRUE(testProgression.services.Run([&] { return paid.has_value() || !started; }));
        return started && paid.value_or(false);
    }

    const CooldownState& State() {
        return *testProgression.Player().locations.GetLocationProgress(&location)->startLocationCooldownState;
    }

    TestProgression testProgression;
    LocationConfig location;
    const DateTime usedAt = DateTime(2030, 5, 1, 11, 0, 0);
};

TEST_F(TreasureCavesEventProgressionTest, TheResetGivesBackTheAttemptsOfTheEventsCooldownOnceItIsPaid) {
    struct Case {
        const char* name;
        CooldownConfig cooldown;
        std::optional<DateTime> after;
    };
    // Three attempts of 8 hours make 24 hours, so the stored case expects 11:00 on 30 April.
    const Case cases[] = {
        // Counted uses: the wait is over, the count stays.
        {"counted", CooldownConfig{.duration = TimeSpan::FromHours(8), .maxActivations = 3}, std::nullopt},
        // Stored attempts: all of them back, the refill moved back by that many durations.
        {"stored", CooldownConfig{.duration = TimeSpan::FromHours(8), .maxBufferedAttempts = 3},
         DateTime(2030, 5, 1, 11, 0, 0) - TimeSpan::FromHours(24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        location.startLocationCooldown = c.cooldown;
        CooldownState& state =
            *testProgression.Player().locations.GetLocationProgress(&location)->startLocationCooldownState;
        // Both cases share this state, so it is cleared and used again; otherwise the second would
        // start from what the first reset left.
        state = {};
        state.Activate(usedAt);
        testProgression.Player().items.AddItem(&testProgression.Test().gems, 5);
        ASSERT_TRUE(BuyReset());
        EXPECT_EQ(State().lastActivatedOn, c.after);
    }
}

TEST_F(TreasureCavesEventProgressionTest, AResetThatIsNotPaidLeavesTheCooldown) {
    location.startLocationCooldown = CooldownConfig{.duration = TimeSpan::FromHours(8), .maxActivations = 3};
    TestLog::AllowErrors("");
    EXPECT_FALSE(BuyReset()) << "no gems";
    // With this same counted config a paid reset empties the time, so finding usedAt shows that
    // the reset depends on the payment.
    EXPECT_EQ(State().lastActivatedOn, usedAt);
}

}  // namespace
}  // namespace grix
