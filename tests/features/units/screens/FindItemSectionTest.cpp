/*
 * Checks the section that lists where an item can be found, together with its location entries and
 * its choice of coin store tab. The fixture owns the locations and lists them in the game content,
 * and Show builds the player record and menus before it initialises the section on a stage.
 * Populate searches the content at the time of the call and returns the number of places, so a
 * test can change the locations and search again. The last two tests work on hand-made
 * FindItemResult values instead of a search.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/units/screens/FindItemSection.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/paging/PageIndicators.h"

namespace grix {
namespace {

/// A creature stone that heroic campaign locations give, and the find-item section on a stage.
class FindItemSectionTest : public testing::Test {
protected:
    FindItemSectionTest() : stone(progression.Test().AddItem("stone_fox", ItemType::CreatureStone)) {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        stone.available = true;
    }

    ~FindItemSectionTest() override {
        // The scene is torn down and a frame stepped here, before the menus and the player record
        // are destroyed as members.
        stage.CanvasNode().Destroy();
        engine::FrameLoop::Step();
    }

    /// A main-story location whose heroic encounter drops the stone.
    LocationConfig& AddLocation(const std::string& id) {
        // locations owns the config and allLocations below holds a plain pointer to it. The
        // returned reference is to the config itself, so it stays valid when the vector grows.
        auto& location = *locations.emplace_back(std::make_unique<LocationConfig>());
        location.id = id;
        location.mainStory = true;
        // The first encounter is left without a reward. The heroic one must come second and is the
        // one that carries the stone.
        location.encounters.push_back(std::make_shared<EncounterConfig>());
        auto heroic = std::make_shared<EncounterConfig>();
        heroic->reward = Reward::CreateFromItemAmounts({{&stone, 1}});
        location.encounters.push_back(heroic);
        progression.Content().allLocations.push_back(&location);
        return location;
    }

    FindItemSection& Show() {
        // The player record and the menus are members because the section keeps working with them
        // after Show has returned.
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
        auto& section = Required(stage.Show("ui/collection/find_item_section.xml").GetComponent<FindItemSection>());
        section.Init({.userProgression = userProgression,
                      .gameConfig = &progression.Content(),
                      .menuSetup = &Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")),
                      .menuSystems = &menus->Menus()},
                     "FindItemSectionTest");
        return section;
    }

    std::vector<int> EntriesPerPage(const FindItemSection& section) const {
        std::vector<int> entries;
        for (const Node* page : section.content->Children()) {
            // A page that was destroyed can still be among the children, and counting it would mix
            // old pages with new ones.
            if (!page->IsDestroyed()) {
                entries.push_back(page->ChildCount());
            }
        }
        return entries;
    }

    // stone is a reference to an item made by progression, so progression has to be declared
    // before it.
    TestProgression progression;
    ItemConfig& stone;
    std::vector<std::unique_ptr<LocationConfig>> locations;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    UiStage stage;
};

TEST_F(FindItemSectionTest, PlacesArePagedByTheLimitsAndTheDotsShowOnlyForMoreThanOnePage) {
    for (int i = 0; i < 6; ++i) {
        AddLocation("place_" + std::to_string(i));
    }
    FindItemSection& section = Show();
    // Six places are more than the 5 allowed without paging, so they split into pages of 5 and 1.
    // With five places the limit is not exceeded, one page is enough and the dots are hidden.
    section.maxLocationsWithoutPaging = 5;
    section.maxLocationsOnPage = 5;

    EXPECT_EQ(section.Populate(stone.id, {}, {}), 6);
    engine::FrameLoop::Step();
    EXPECT_EQ(EntriesPerPage(section), (std::vector<int>{5, 1}));
    EXPECT_EQ(section.numberOfLocations, 6);
    EXPECT_TRUE(section.pageIndicators->GetNode().IsActive());
    EXPECT_EQ(section.pageIndicators->NumPages(), 2);
    EXPECT_FALSE(section.noHitsRoot->IsActive());

    // Both lists must lose the last place before the next Populate, since allLocations would
    // otherwise still point to a config that locations has already freed.
    locations.pop_back();
    progression.Content().allLocations.pop_back();
    EXPECT_EQ(section.Populate(stone.id, {}, {}), 5);
    engine::FrameLoop::Step();
    EXPECT_EQ(EntriesPerPage(section), std::vector<int>{5});
    EXPECT_FALSE(section.pageIndicators->GetNode().IsActive());
}

TEST_F(FindItemSectionTest, GoldIdolsAndUnknownItemsFindNothingAndLeaveTheListAsItWas) {
    AddLocation("place");
    const ItemConfig& idol = progression.Test().AddItem("idol_owl", ItemType::Idol);
    FindItemSection& section = Show();
    // This search fills the list with one entry, so the checks below can tell a list left alone
    // from one that was emptied.
    ASSERT_EQ(section.Populate(stone.id, {}, {}), 1);
    engine::FrameLoop::Step();

    for (const std::string& id : {progression.Test().gold.id, idol.id, std::string("no_such_item")}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(section.Populate(id, {}, {}), 0);
        EXPECT_EQ(section.numberOfLocations, 0);
        // The count drops to 0, yet the single entry found for the stone is still on its page.
        EXPECT_EQ(EntriesPerPage(section), std::vector<int>{1});
    }
}

TEST_F(FindItemSectionTest, ALocationNamesItsRaidsAndWhatKeepsItClosed) {
    const LocationConfig& location = AddLocation("place");
    // Show is called for what it sets up: it fills userProgression, which the set function below
    // reads. The section itself is not used.
    FindItemSection& section = Show();
    auto& entry = Required(stage.Show("ui/collection/find_item_location.xml").GetComponent<FindItemLocation>());
    const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    const auto set = [&](const FindItemResult& result) {
        return entry.Set(result, {}, menuSetup, progression.Content(), userProgression->userProgressionData, "g");
    };
    (void)section;

    // Heroic won, three of five raids made.
    ASSERT_TRUE(set(FindItemResult::Location(&location, &stone, 1, 1, true, true, 3, 5, true)));
    EXPECT_EQ(entry.statusText->Text(), "Attempts 2/5");
    EXPECT_FALSE(entry.badStatusText->GetNode().IsActive());
    EXPECT_TRUE(entry.raidOrBattle->IsActive());
    EXPECT_FALSE(entry.lockIcon->IsActive());

    // Heroic not won yet.
    ASSERT_TRUE(set(FindItemResult::Location(&location, &stone, 1, 1, true, true, 0, 0, true)));
    EXPECT_EQ(entry.statusText->Text(), "Win it on heroic");

    // Not reached: the player must get there first.
    ASSERT_TRUE(set(FindItemResult::Location(&location, &stone, 1, 1, false, false, 0, 0, true)));
    EXPECT_TRUE(entry.badStatusText->GetNode().IsActive());
    EXPECT_EQ(entry.badStatusText->Text(), "Reach this place first");
    EXPECT_FALSE(entry.raidOrBattle->IsActive());
    EXPECT_TRUE(entry.lockIcon->IsActive());
    EXPECT_FALSE(entry.button->IsInteractable());
}

TEST_F(FindItemSectionTest, ACoinStoreOpensTheLowestAffordableTabBelowTheResultsOwn) {
    TestPlayer& test = progression.Test();
    const auto product = [&](const std::string& id, int gold) {
        auto made = std::make_shared<Product>();
        made->productId = id;
        // The price goes into the first content tier, the only one these products have.
        made->content.contentTiers.emplace_back().costs.push_back(ProductCost({{&test.gold, gold}}));
        return std::shared_ptr<const Product>(made);
    };
    FindItemResult result;
    result.gameMode = GameMode::Bounties;
    result.rarity = Rarity::Legendary;
    result.productsByRarity[Rarity::Legendary] = product("legendary", 900);
    result.productsByRarity[Rarity::Epic] = product("epic", 300);
    // The copy is taken once the legendary and epic products are in, so it shares both and the
    // rare one added to it does not reach result.
    FindItemResult withRare = result;
    withRare.productsByRarity[Rarity::Rare] = product("rare", 100);
    UserProgressionData& player = progression.Make().userProgressionData;

    // 300 gold just pays for the epic tab. 50 pays for none, so the result's own legendary tab
    // opens. 1000 would pay for all three, and the rare tab wins as the lowest.
    const struct {
        const FindItemResult* result;
        int gold;
        Rarity opened;
    } cases[] = {{&result, 300, Rarity::Epic},
                 {&result, 50, Rarity::Legendary},
                 {&withRare, 1000, Rarity::Rare},
                 {&withRare, 50, Rarity::Legendary}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        // Adding the difference brings the gold to exactly the amount of the case: going from 300
        // to 50 adds -250.
        player.items.AddItem(&test.gold, c.gold - player.items.GetAmountOf(&test.gold));
        EXPECT_EQ(FindItemSection::GetCoinStoreRarity(*c.result, player), c.opened);
    }
}

}  // namespace
}  // namespace grix
