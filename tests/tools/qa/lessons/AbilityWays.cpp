#include <algorithm>
#include <string>
#include <vector>

#include "base/Require.h"
#include "battle/definitions/UnitRules.h"
#include "content/GameConfig.h"
#include "content/units/UnitEnums.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix::lessons {
namespace {

/// The campaign's first creature whose spell ability a new player levels first, summoned, with what its first level
/// costs twice over.
void AbilityToRankUp(ScreenSampleContext& context) {
    const UnitTypeConfig& unit = Required(context.content.standardUnits.elfling);
    if (context.progression.userProgressionData.units.GetUnitProgress(&unit) == nullptr) {
        context.progression.unitProgression->Cheat_SummonUnit(&unit, true, true);
    }
    const UnitAbilityLevelUpCostAtLevel& first = unit.GetLevelUpCost(0);
    context.progression.unitProgression->Cheat_SetUnitRank(
        {&unit}, std::max(first.minRank, UnitCalculator::kSpellUnlockRank), true);
    for (const ItemAmountConfig& cost : first.cost) {
        SampleData::GiveAtLeast(context, cost.item, cost.amount * 2);
    }
}

/// A player who levelled the Landwight's spell before the game told of it, with what its next level costs and the hero
/// at the level that opens the treasure caves, whose battles give the ability dust, the map's offer of the dust taken:
/// the collection tells of the dust.
void DustFromBefore(ScreenSampleContext& context) {
    const UnitTypeConfig& unit = Required(context.content.standardUnits.elfling);
    AbilityToRankUp(context);
    context.progression.unitProgression->Cheat_SetAbilityLevel(unit.id, UnitAbility::Spell, 1, true);
    for (const ItemAmountConfig& cost : unit.GetLevelUpCost(1).cost) {
        SampleData::GiveAtLeast(context, cost.item, cost.amount * 2);
    }
    const LocationConfig& caves = Required(context.content.standardLocations.treasureCaves);
    if (caves.unlockCriteria) {
        SampleData::RaiseHeroLevel(context, caves.unlockCriteria->minHeroLevel);
    }
}

/// The hero reaching the level of the treasure caves, whose battles give the ability dust, while the player looks at
/// the map: the map offers a first pile of it. Raised once the shell stands, since the shell's showing closes the
/// offer, and by the cheat alone, since the samples' raise takes the offer.
std::string ReachTheCavesLevel(QaClient& client) {
    ScreenSampleContext context = client.Context();
    const LocationConfig& caves = Required(context.content.standardLocations.treasureCaves);
    context.progression.heroProgression->Cheat_SetHeroLevel(caves.unlockCriteria ? caves.unlockCriteria->minHeroLevel
                                                                                 : 1);
    return "";
}

/// The tap on the dust offer's price, once its lesson's OK is tapped: the offer is taken, and the popup goes.
std::string TapTheDustOffersPrice(QaClient& client) {
    return TapTheOffersPrice(client, client.Context().content.standardProducts.abilityDustSpecialOffer);
}

/// The tap on the Landwight's card in the open collection, as the collection's dust lesson asks once its OK is tapped.
std::string TapTheLandwightsCard(QaClient& client) {
    const MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
    const CollectionMenu* collection = navigation != nullptr ? navigation->GetTeamMenu() : nullptr;
    const UnitTypeConfig* unit = client.Context().content.standardUnits.elfling;
    if (collection == nullptr || !collection->IsOpen()) {
        return "the collection is not open";
    }
    for (const UnitCard* card : collection->GetVisibleUnitCards()) {
        if (card->GetUnit() == unit) {
            if (!ScreenTour::ScrollIntoView(card->GetNode()) || !ScreenTour::TapOn(card->GetNode())) {
                return "the Landwight's card is not on the screen";
            }
            return "";
        }
    }
    return "the collection shows no card of the Landwight";
}

/// The lessons of a creature's ability to rank up, and of the ability dust.
const WaysOf kWays{
    {
        // A creature's first ability to rank up: the map points at the team, the collection at the creature, its
        // profile at its Spell and the spell card at its Level up; the paid rank-up is praised.
        {.name = "an ability to rank up",
         .lessons = {"canRankUpAbilityGoToCollectionTutorial", "canRankUpAbilityOnCollectionTutorial",
                     "canRankUpAbilityOnUnitProfileTutorial", "canRankUpAbilityOnAbilityCardTutorial",
                     "hasRankedUpAbilityTutorial"},
         .onTheMap = true,
         .start = AbilityToRankUp,
         // The collection's step asks for the Landwight's card, whose spell can rank up; the spell card's for its
         // Level up.
         .litByCode = {{{"canRankUpAbilityOnCollectionTutorial", 1},
                        [](QaClient& client) -> const Node* {
                            const UnitTypeConfig* unit = client.Context().content.standardUnits.elfling;
                            const MainNavigationMenus* bar = client.Menus().MainNavigationMenus();
                            const CollectionMenu* team = bar != nullptr ? bar->GetTeamMenu() : nullptr;
                            return unit != nullptr && team != nullptr ? team->GetCreatureCell(unit->id) : nullptr;
                        }},
                       {{"canRankUpAbilityOnAbilityCardTutorial", 1},
                        [](QaClient& client) -> const Node* {
                            UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
                            AbilityCard2* card = profile != nullptr ? profile->GetAbilityCard() : nullptr;
                            return card != nullptr && card->rankUpButton ? &card->rankUpButton->GetNode() : nullptr;
                        }}}},
        // A player whose creature's spell was levelled before the game told of the dust: the team's collection tells of
        // it, and once a creature's card is tapped, its profile points at its Spell and the spell card tells of the
        // dust.
        {.name = "the ability dust from before",
         .lessons = {"migratedUserDustOnCollectionTutorial", "migratedUserDustGoToAbilityTutorial",
                     "migratedUserDustOnAbilityTutorial"},
         .start = DustFromBefore,
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::teamButton); },
         .then = {TapTheLandwightsCard}},
        // The hero at the caves' level: the map shows the dust offer, and its lesson tells what the dust is for; the
        // offer taken, both go.
        {.name = "the ability dust offered",
         .lessons = {"abilityDustSpecialOfferTutorial"},
         .onTheMap = true,
         .start = [](ScreenSampleContext&) {},
         .open = ReachTheCavesLevel,
         .then = {TapTheDustOffersPrice}},
    },
    {}};

}  // namespace
}  // namespace grix::lessons
