/*
 * Checks where the game sends a player who looks for an item: whether a search is offered at all,
 * which heroic locations are listed, and how rows are merged, ordered and compared. The fixture
 * owns the locations and hands them to the finder as plain pointers, either directly or through
 * the content's location list. Finder calls add to a results vector passed in by the caller, so
 * rows from earlier searches take part in the ordering. Progress is recorded after Make has built
 * the progression.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/units/logic/ItemFinder.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class ItemFinderTest : public testing::Test {
protected:
    ItemFinderTest() : stone(testProgression.Test().AddItem("stone_fox", ItemType::CreatureStone)) {
        // A fixed time keeps the results independent of the day the tests run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        stone.available = true;
    }

    /// A main-story location whose heroic encounter repeats the reward.
    LocationConfig& AddLocation(const std::string& id, std::shared_ptr<const Reward> heroicReward) {
        // Each location sits in its own allocation, so references returned earlier stay valid when
        // the vector grows.
        auto& location = *locations.emplace_back(std::make_unique<LocationConfig>());
        location.id = id;
        location.mainStory = true;
        // Index 0 is the normal encounter, left without a reward, and index 1 the heroic one. A
        // row found here therefore reports encounterIndex 1.
        location.encounters.push_back(std::make_shared<EncounterConfig>());
        auto heroic = std::make_shared<EncounterConfig>();
        heroic->reward = std::move(heroicReward);
        location.encounters.push_back(heroic);
        return location;
    }

    std::shared_ptr<const Reward> Drops(int amount) { return Reward::CreateFromItemAmounts({{&stone, amount}}); }

    void CompleteNormal(const LocationConfig& location) {
        // Winning encounter 0 is what makes the heroic encounter at index 1 playable.
        testProgression.Player().locations.GetOrCreateLocationProgress(location.id).SetCompletedOnce(0, true);
    }

    // Lists the locations in creation order and unfiltered, which leaves it to the finder to
    // reject unsuitable ones.
    std::vector<const LocationConfig*> Searched() const {
        std::vector<const LocationConfig*> searched;
        for (const auto& location : locations) {
            searched.push_back(location.get());
        }
        return searched;
    }

    // Must stay declared before the stone: members are initialised in declaration order, and the
    // stone reference comes from an item added through this object.
    TestProgression testProgression;
    ItemConfig& stone;
    std::vector<std::unique_ptr<LocationConfig>> locations;
};

TEST_F(ItemFinderTest, GoldIdolsAndIdolMoldsHaveNoFindItemSection) {
    TestPlayer& test = testProgression.Test();
    const struct {
        const ItemConfig* item;
        bool findable;
    } cases[] = {
        {&test.gold, false},
        {&test.AddItem("idol_owl", ItemType::Idol), false},
        {&test.AddItem("mold_owl", ItemType::IdolMold), false},
        {&stone, true},
        {&test.gems, true},
        {nullptr, false},
    };
    testProgression.Make();
    for (const auto& c : cases) {
        // The last case has no item, so its id cannot be read for the trace.
        SCOPED_TRACE(c.item != nullptr ? c.item->id : "none");
        EXPECT_EQ(ItemFinder::CanFindItem(c.item, testProgression.Content()), c.findable);
    }
}

TEST_F(ItemFinderTest, HeroicLocationsAreMergedAndPlayableOnesComeFirstWhateverTheirYield) {
    LocationConfig& playable = AddLocation("playable", Drops(2));
    LocationConfig& rich = AddLocation("rich", Drops(5));
    auto gems = std::make_shared<Reward>();
    // The two entries marked true add up to a yield of 2; the one marked false adds nothing.
    gems->filteredGems = {{&stone, true}, {&stone, true}, {&stone, false}};
    LocationConfig& filtered = AddLocation("filtered", gems);
    // The next four locations must all be rejected: a developer location, one outside the main
    // story, one left with just its normal encounter, and one that drops another item. The first
    // three would yield 9, more than any accepted row, so letting one in would show at once.
    AddLocation("developers", Drops(9)).dev = true;
    AddLocation("side", Drops(9)).mainStory = false;
    AddLocation("single", Drops(9)).encounters.pop_back();
    AddLocation("other item", Reward::CreateFromItemAmounts({{&testProgression.Test().gems, 3}}));
    UserProgression& progression = testProgression.Make();
    CompleteNormal(playable);

    // A result of an earlier search: available, and with no yield.
    ItemFinder::Results results = {FindItemResult::Quest(&stone, nullptr)};
    // One earlier row plus three accepted locations makes four. Availability is compared first and
    // yield second: playable (2) and the quest row (0) are available, then come rich (5) and
    // filtered (2), which are not.
    ItemFinder::FindHeroicCampaignLocationsWithItem(&stone, Searched(), results, progression.userProgressionData,
                                                    testProgression.Content());

    ASSERT_EQ(results.size(), 4U);
    EXPECT_EQ(results[0].location, &playable);
    EXPECT_TRUE(results[0].available);
    EXPECT_FLOAT_EQ(results[0].averageItemYield, 2);
    EXPECT_EQ(results[0].encounterIndex, 1);
    EXPECT_TRUE(results[0].locationReached);
    EXPECT_EQ(results[1].location, nullptr) << "the earlier result is ordered with them";
    EXPECT_EQ(results[2].location, &rich) << "reached but never won on normal";
    EXPECT_FALSE(results[2].available);
    EXPECT_EQ(results[3].location, &filtered);
    EXPECT_FLOAT_EQ(results[3].averageItemYield, 2) << "two explicitly filtered gems, merged";
    EXPECT_EQ(results[3].numTimesAvailableMax, 0) << "raids only once heroic is won";
}

TEST_F(ItemFinderTest, OnlyResultsOfTheSameLocationAreMergedAndRowsWithoutOneAllStay) {
    const LocationConfig& first = AddLocation("first", Drops(1));
    const LocationConfig& second = AddLocation("second", Drops(1));
    // The two rows for the first location become one at the position of the earlier row, with the
    // yields added: 0.5 + 1.5 = 2. Six rows become five, and the remaining ones keep their order.
    ItemFinder::Results results{FindItemResult::Location(&first, &stone, 1, 0.5f, true, true, 0, 0, true),
                                FindItemResult::Quest(&stone, nullptr),
                                FindItemResult::Location(&second, &stone, 1, 0.25f, true, true, 0, 0, true),
                                FindItemResult::Event(&stone, nullptr),
                                FindItemResult::Location(&first, &stone, 1, 1.5f, true, true, 0, 0, true),
                                FindItemResult::Quest(&stone, nullptr)};

    ItemFinder::MergeDuplicates(results);

    ASSERT_EQ(results.size(), 5U) << "the quest, event and second quest rows are no location of their own";
    EXPECT_EQ(results[0].location, &first);
    EXPECT_FLOAT_EQ(results[0].averageItemYield, 2.0f);
    EXPECT_EQ(results[1].location, nullptr);
    EXPECT_EQ(results[2].location, &second);
    EXPECT_EQ(results[3].location, nullptr);
    EXPECT_EQ(results[4].location, nullptr);
}

TEST_F(ItemFinderTest, ChestTokensAreNeverLookedForOnTheMap) {
    // Making the stone itself the chest token changes nothing else about the search. The location
    // would otherwise be listed, since even one not won on normal gets a row.
    testProgression.Content().standardItems.chestTokenMain = &stone;
    AddLocation("playable", Drops(2));
    UserProgression& progression = testProgression.Make();

    ItemFinder::Results results;
    ItemFinder::FindHeroicCampaignLocationsWithItem(&stone, Searched(), results, progression.userProgressionData,
                                                    testProgression.Content());
    EXPECT_TRUE(results.empty());
}

TEST_F(ItemFinderTest, AStoneThatIsNotReleasedIsLookedForOnlyInTheStore) {
    stone.available = false;
    UserProgression& progression = testProgression.Make();
    CompleteNormal(AddLocation("playable", Drops(2)));
    // The item card search takes its locations from the content instead of an argument, so the
    // fixture's location has to be registered there.
    testProgression.Content().allLocations.push_back(locations.back().get());

    ItemFinder::Results results;
    ItemFinder::FindPlacesForItemCard(&stone, results, progression, testProgression.Content());
    EXPECT_TRUE(results.empty());

    // Nothing but the release flag changes between the two searches, so the new row can be put
    // down to it alone.
    stone.available = true;
    ItemFinder::FindPlacesForItemCard(&stone, results, progression, testProgression.Content());
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].location, locations.back().get());
    // The fixture's locations are destroyed before testProgression, because members go in reverse
    // order of declaration. Taking the pointer out keeps the content from holding a dead location.
    testProgression.Content().allLocations.pop_back();
}

TEST_F(ItemFinderTest, PlacesAreTheSameByModeLocationAndStoreAndModeStoresDifferByRarity) {
    FindItemResult main = FindItemResult::GameModeStore(GameMode::Campaign, "");
    FindItemResult pvpRare = FindItemResult::GameModeStore(GameMode::Pvp, "pvp_store");
    pvpRare.rarity = Rarity::Rare;
    FindItemResult pvpEpic = FindItemResult::GameModeStore(GameMode::Pvp, "pvp_store");
    pvpEpic.rarity = Rarity::Epic;
    FindItemResult otherStore = FindItemResult::GameModeStore(GameMode::Pvp, "pvp_store_2");
    otherStore.rarity = Rarity::Epic;

    EXPECT_TRUE(main.IsSamePlaceAs(FindItemResult::GameModeStore(GameMode::Campaign, "")));
    EXPECT_FALSE(main.IsSamePlaceAs(pvpRare));
    // Rarity plays no part in being the same place, but a different store id does, as the next
    // check shows.
    EXPECT_TRUE(pvpRare.IsSamePlaceAs(pvpEpic));
    EXPECT_FALSE(pvpRare.IsSamePlaceAs(otherStore));
    EXPECT_TRUE(pvpRare.IsSameGameModeStoreAs(pvpEpic));
    // This comparison asks for the same store at a different rarity, so a row does not match even
    // itself.
    EXPECT_FALSE(pvpRare.IsSameGameModeStoreAs(pvpRare));
    EXPECT_FALSE(main.IsSameGameModeStoreAs(FindItemResult::GameModeStore(GameMode::Campaign, "")));
}

}  // namespace
}  // namespace grix
