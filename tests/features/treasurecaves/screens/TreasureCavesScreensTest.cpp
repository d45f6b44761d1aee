#include <gtest/gtest.h>

#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"

namespace grix {
namespace {

TEST(TreasureCavesSimulatePopup, ShowsTheRunAgainstTheCavesBest) {
    EXPECT_EQ(TreasureCavesSimulatePopup::PowerText(0), "-") << "a line-up that does not count";
    EXPECT_EQ(TreasureCavesSimulatePopup::PowerText(1240), "1240");
    // Expected 40 of a best of 100 with a harvest target of 60: the harvest marker at 0.6, the power one at 0.4.
    EXPECT_FLOAT_EQ(TreasureCavesSimulatePopup::Fraction(60, 100), 0.6f);
    EXPECT_FLOAT_EQ(TreasureCavesSimulatePopup::Fraction(40, 100), 0.4f);
    EXPECT_FLOAT_EQ(TreasureCavesSimulatePopup::Fraction(40, 0), 0.0f) << "a cave without a best";
    EXPECT_EQ(TreasureCavesSimulatePopup::MissingPlayPasses(3, 1), 2);
    EXPECT_EQ(TreasureCavesSimulatePopup::MissingPlayPasses(3, 5), 0);
}

TEST(TreasureCavesLiveMenu, CountsInWhatWasCollectedSinceTheLastLook) {
    struct Case {
        int totalNow, lastSeenTotal, lastSeenEncounter, encounterIndex, neededUpToLastSeen, unclaimed;
    };
    const Case cases[] = {
        {25, 25, 1, 1, 40, 0},   // first show: nothing to count
        {31, 25, 1, 1, 40, 6},   // more on the same cave
        {43, 25, 1, 2, 40, 18},  // on to the next cave
        {4, 60, 2, 0, 70, 10},   // wrapped back to the first cave: what the seen caves still lacked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalNow << " after " << c.lastSeenTotal);
        EXPECT_EQ(TreasureCavesLiveMenu::GetUnclaimedItemAmount(c.totalNow, c.lastSeenTotal, c.lastSeenEncounter,
                                                                c.encounterIndex, c.neededUpToLastSeen),
                  c.unclaimed);
    }
}

}  // namespace
}  // namespace grix
