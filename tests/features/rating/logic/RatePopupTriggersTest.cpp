/*
 * Exercises how a rate-prompt trigger is picked from a list, given the location last played,
 * whether it was won and which triggers are used up. One test walks a single player through these
 * states in order, so each expectation builds on the progress recorded before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "features/rating/logic/RatePopupTriggers.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

Location Asset(const std::string& id) {
    Location location;
    location.id = id;
    return location;
}

TEST(RatePopupTriggers, TheLastUnusedTriggerOfTheLastPlayedLocationMatchesOnceItIsWon) {
    TestPlayer test;
    test.Bind();
    LocationConfig played;
    played.id = "world1_ms_0040";
    // Both locations are named locals because the triggers keep only their addresses.
    const Location playedAsset = Asset(played.id);
    const Location elsewhere = Asset("world1_ms_0050");
    const std::vector<Universe::RateMeTrigger> triggers = {
        {"first", &playedAsset}, {"second", &playedAsset}, {"other", &elsewhere}, {"nowhere", nullptr}};
    const auto Found = [&]() -> std::string {
        const Universe::RateMeTrigger* trigger =
            RatePopupTriggers::IsAtTriggerPoint(triggers, test.player, test.content);
        return trigger != nullptr ? trigger->id : "none";
    };

    EXPECT_EQ(Found(), "none") << "nothing played yet";
    test.player.locations.SetLatestPlayedLocation(&played);
    EXPECT_EQ(Found(), "none") << "played but never won";

    test.player.locations.GetOrCreateLocationProgress(played.id).SetCompletedOnce(1, true);
    // Both "first" and "second" fit, and the later entry wins. Using it up lets the earlier one
    // through; with both used nothing matches, although "other" and "nowhere" are still unused.
    EXPECT_EQ(Found(), "second");
    test.player.store.SetOfferTriggerUsed("second", false);
    EXPECT_EQ(Found(), "first");
    test.player.store.SetOfferTriggerUsed("first", false);
    EXPECT_EQ(Found(), "none");
}

}  // namespace
}  // namespace grix
