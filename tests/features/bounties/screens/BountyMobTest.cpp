#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/LocationConfig.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyLineDrawer.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

TEST(BountyLineDrawer, TheAngleTurnsTheLineFromUpTowardsItsLowerCard) {
    struct Case {
        Vector2 to;
        float angle;
    };
    const Case cases[] = {
        {{0, -120}, 180},                   // straight down: the template turned upside down
        {{0, 50}, 0},      {{-40, 0}, 90},  // the lower card to the left
        {{40, 0}, -90},                     // to the right
        {{40, -40}, -135}, {{0, 0}, 0},     // no length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        EXPECT_NEAR(BountyLineDrawer::AngleBetweenVector2(Vector2(0, 1), c.to), c.angle, 0.01f);
    }
}

TEST(BountyMobElement, CountsCaughtVillainsByTheirEncounterIndexWhenOneWasLeftOut) {
    TestProgression progression;
    progression.Make();
    LocationConfig place;
    place.id = "location_bounty_event";
    // The family's second encounter names a villain that the catalogue lacks, so no encounter was made for it.
    std::vector<std::shared_ptr<Encounter>> encounters;
    for (const int index : {0, 2, 3}) {
        encounters.push_back(std::make_shared<Encounter>(&place, nullptr, index));
    }
    LocationsProgressionData& locations = progression.Player().locations;
    locations.CompleteEncounter(&place, LiveEventType::Bounty, 2);
    locations.CompleteEncounter(&place, LiveEventType::Bounty, 3);

    BountyProgression::Group family;
    family.bossIndex = 3;
    family.middleIndices = {1, 2};
    family.bottomIndices = {0};
    EXPECT_EQ(BountyMobElement::GetNumEncounters(family), 4);
    EXPECT_EQ(BountyMobElement::GetNumCompletedEncounters(family, encounters, progression.Player()), 2)
        << "the middle of index 2 and the boss, not the encounters at those places in the list";
    EXPECT_EQ(BountyMobElement::GetNumCompletedEncounters(nullptr, encounters, progression.Player()), 0);
    EXPECT_EQ(BountyProgression::FindEncounter(encounters, 1), nullptr);
    EXPECT_EQ(BountyProgression::FindEncounter(encounters, 2), encounters[1]);
}

}  // namespace
}  // namespace grix
