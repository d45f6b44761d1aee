/*
 * Checks three parts of the bounty family display: the angle of the lines between cards, the count
 * of caught villains, and the lock or play button of a card. The first two are static functions
 * fed with plain values. The card is built from its real template and initialised against a live
 * event in the player's data. Villains are matched by encounter index throughout, because a list
 * of encounters may have gaps.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyLineDrawer.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// The angle is in degrees from straight up, positive to the left and negative to the right. Down
// and to the right, (40, -40), is a quarter turn and a half of one: -135.
TEST(BountyLineDrawer, TheAngleTurnsTheLineFromUpTowardsItsLowerCard) {
    struct Case {
        Vector2 to;
        float angle;
    };
    // The sign matters at the half turn too: straight down has to give 180, and -180 would fail
    // although it turns the line the same way. A vector without length has no direction and gives
    // 0.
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

// The list holds the indices 0, 2 and 3 at the places 0, 1 and 2, so reading the list by index
// would pick the wrong villain, or run past its end for index 3.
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
    // Indices 2 and 3 are caught and 0 is not; index 1 has no encounter at all.
    locations.CompleteEncounter(&place, LiveEventType::Bounty, 2);
    locations.CompleteEncounter(&place, LiveEventType::Bounty, 3);

    BountyProgression::Group family;
    // One boss, two middles and one at the bottom make four. The total counts index 1 as well,
    // although no encounter exists for it, so the family reads 2 of 4.
    family.bossIndex = 3;
    family.middleIndices = {1, 2};
    family.bottomIndices = {0};
    EXPECT_EQ(BountyMobElement::GetNumEncounters(family), 4);
    EXPECT_EQ(BountyMobElement::GetNumCompletedEncounters(family, encounters, progression.Player()), 2)
        << "the middle of index 2 and the boss, not the encounters at those places in the list";
    // Without a family nothing is counted, whatever has been completed.
    EXPECT_EQ(BountyMobElement::GetNumCompletedEncounters(nullptr, encounters, progression.Player()), 0);
    EXPECT_EQ(BountyProgression::FindEncounter(encounters, 1), nullptr);
    // Index 2 sits at place 1 of the list, while the missing index 1 gives nullptr and not its
    // neighbour.
    EXPECT_EQ(BountyProgression::FindEncounter(encounters, 2), encounters[1]);
}

// A villain of a family still out of reach shows its lock and nothing to tap; one that can be hunted now shows the
// hunt.
TEST(BountyMobCard, OffersTheHuntOnlyForAVillainThatCanBeHuntedNow) {
    // Two villains of one event go through the same template and the same Init(), and differ in
    // whether their predecessor has been caught.
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& facade = progression.Make();
    TestMenus menus(facade);
    const LocationConfig& place = Required(progression.Content().standardLocations.bountyEvent);

    // The family's first villain is open to all; the second waits for the first to be caught.
    auto event = std::make_shared<LiveEventProgressionData>();
    event->liveEventId = "bounty_event";
    for (const int index : {0, 1}) {
        auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
        encounter->encounterIndex = index;
        // Index 1 requires index 0, which nobody completes here, so it stays locked. Index 0
        // requires nothing and is open from the start.
        if (index == 1) {
            encounter->requiredCompletedEncounters = {0};
        }
        event->encounters.push_back(encounter);
    }
    // The event has to be in the player's data before a card is initialised, as the requirements
    // stand in the event and not in the encounter given to the card.
    facade.userProgressionData.liveEvents.liveEvents.push_back(event);

    const Node& cardTemplate = Required(engine::Assets::Load<Node>("ui/bounties/bounty_mob_card.xml"));
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        auto encounter = std::make_shared<Encounter>(&place, nullptr, index);
        // The encounter names its event by id; together with the encounter index this ties it to
        // the requirements set up above.
        encounter->liveEventId = event->liveEventId;
        encounter->bounty = std::make_shared<BountyEncounter>();
        // Placed under the menus' canvas, because the checks ask for activity in the hierarchy,
        // which depends on the parents as well as on the node itself.
        BountyElement& card =
            Required(RenderUtil::InstantiateBlueprint<BountyElement>(&cardTemplate, &menus.SafeCanvas()));
        card.Init(encounter, facade, nullptr, menus.Menus().menuSetup, {}, progression.services.universe,
                  progression.Content(), menus.Menus(), "", index == 1, nullptr, nullptr);

        // The lock and the button are opposites: exactly one of them shows on each card.
        const bool huntable = index == 0;
        EXPECT_EQ(card.locked->IsActiveInHierarchy(), !huntable);
        EXPECT_EQ(card.playButton->GetNode().IsActiveInHierarchy(), huntable);
    }
}

}  // namespace
}  // namespace grix
