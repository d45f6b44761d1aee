/*
 * Checks how GameConfig links locations, quests, items, recipes and units, numbers the campaigns
 * and reads its settings. Tests fill the fixture's content, announce the errors they provoke to
 * TestLog, call Init and compare the references they kept with the linked fields. This relies on
 * records staying at their address while others are added and while Init runs. The lock parser is
 * called directly, without Init.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/store/Recipe.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/QuestsConfigDto.h"
#include "messages/config/WorldConfigDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using Locations = std::vector<const LocationConfig*>;

/// Content that holds only what each test puts in, so the standard records that it lacks are let pass.
class GameConfigInit : public testing::Test {
protected:
    // The tolerated messages are registered first, since they are logged while the steps below
    // run, and the standard items are set up before the rest of the content. Properties that a
    // test needs must be in place before this call.
    void Init() {
        for (const char* miss : {"Missing required", "Failed to get", "Ai config missing", "Missing default item",
                                 "Missing unit in game config: unit_landwight", "Initialization order?"}) {
            TestLog::AllowErrors(miss);
        }
        content.InitStandardItems();
        content.Init(nullptr);
    }

    // Requirements are stored as ids in the dto, and Init turns them into pointers, so a location
    // may name one that is added later or not at all. The order of calls becomes the order of
    // allLocations.
    LocationConfig& AddLocation(const std::string& id, std::vector<std::string> requirements = {}) {
        auto dto = std::make_shared<LocationConfigDto>();
        dto->unlockCriteria.emplace().completedLocations = std::move(requirements);
        auto encounter = std::make_shared<EncounterConfig>();
        encounter->levelId = "level";

        LocationConfig& location = content.Add(content.locations, id);
        location.dto = dto;
        location.encounters = {encounter};
        content.allLocations.push_back(&location);
        return location;
    }

    QuestConfig& AddQuest(const std::string& id, std::vector<std::string> requirements = {}) {
        auto dto = std::make_shared<QuestConfigDto>();
        dto->unlockCriteria.emplace().completedQuests = std::move(requirements);

        QuestConfig& quest = content.Add(content.quests, id);
        quest.dto = dto;
        content.allQuests.push_back(content.GetQuest(id));
        return quest;
    }

    // Both locations are looked up at once, unlike requirement ids, so they have to be added
    // before this call.
    QuestConfig& AddCampaignQuest(const std::string& id, const std::string& start, const std::string& claim) {
        QuestConfig& quest = AddQuest(id);
        quest.type = QuestType::Story;
        quest.startLocation = content.GetLocation(start);
        quest.claimLocation = content.GetLocation(claim);
        return quest;
    }

    ItemConfig& AddItem(const std::string& id, ItemType type) {
        ItemConfig& item = content.Add(content.items, id);
        item.itemType = type;
        return item;
    }

    GameConfig content;
};

// Location b ends a world, so c is third overall but first in world 1, which gives (3, 1, 1). The
// elite campaign is counted afresh, and its first location already ends its world 0, so elite2
// gets (2, 1, 1).
TEST_F(GameConfigInit, NumbersBothCampaignsAlongTheMainStory) {
    const Locations story = {&AddLocation("a"), &AddLocation("b", {"a"}), &AddLocation("c", {"b"}),
                             &AddLocation("d", {"c"})};
    AddLocation("side", {"a"}).training = true;
    AddLocation("world1_ms_0010_elite");
    const LocationConfig& elite = AddLocation("elite2", {"world1_ms_0010_elite"});
    content.stringProperties["start_of_game_location_id"] = "a";
    content.listsOfStrings["end_of_world_location_ids"] = {"b"};
    content.stringProperties["end_of_world_location_ids_elite"] = "world1_ms_0010_elite";

    Init();

    const auto place = [](const LocationConfig& at) { return std::tuple(at.order, at.world, at.worldOrder); };
    EXPECT_EQ(place(*story[1]), std::tuple(2, 0, 2));
    EXPECT_EQ(place(*story[2]), std::tuple(3, 1, 1));
    EXPECT_EQ(place(elite), std::tuple(2, 1, 1));
    EXPECT_EQ(content.worldLocations.Values(), (std::vector<Locations>{{story[0], story[1]}, {story[2], story[3]}}));
    EXPECT_EQ(story[0]->unlocksLocations, (Locations{story[1], content.GetLocation("side")}));
}

TEST_F(GameConfigInit, FindsAreaStartersAndMarksCampaignQuests) {
    // Walking back from join, east2 leads to east, west is a starter itself, and east turns up
    // again, which gives east and west in that order without the repeat. The id gone matches no
    // location and adds nothing.
    const LocationConfig& join = AddLocation("join", {"east2", "west", "east", "gone"});
    LocationConfig& west = AddLocation("west");
    LocationConfig& east = AddLocation("east", {"west"});
    const LocationConfig& east2 = AddLocation("east2", {"east"});
    west.firstInArea = true;
    east.firstInArea = true;
    const QuestConfig& first = AddCampaignQuest("first", "east", "east2");
    const QuestConfig& second = AddCampaignQuest("second", "west", "join");

    Init();

    EXPECT_EQ(join.areaStarters, (Locations{&east, &west}));
    // East starts an area itself, so the search stops there and does not go on to west.
    EXPECT_EQ(east.areaStarters, Locations{&east});
    // A quest marks the locations after its start, so west is left without one. East2 also lies
    // between west and join, yet it carries first, the quest that is claimed there.
    EXPECT_EQ(east2.campaignQuest.get(), &first);
    EXPECT_EQ(east.startsCampaignQuest.get(), &first);
    EXPECT_EQ(east.campaignQuest.get(), &second);
    EXPECT_EQ(join.endsCampaignQuest.get(), &second);
    EXPECT_EQ(west.campaignQuest, nullptr);
}

TEST_F(GameConfigInit, ACycleIsLoggedAndKeepsItsLinks) {
    const LocationConfig& a = AddLocation("a", {"b"});
    const LocationConfig& b = AddLocation("b", {"a", "b"});
    AddLocation("apart");
    // Neither a nor b leads back to apart, so a walk from the claim location to the start of this
    // quest can end only by noticing the cycle.
    AddCampaignQuest("quest", "apart", "a");
    content.stringProperties["start_of_game_location_id"] = "a";
    TestLog::ExpectError("Cycle in unlock requirements at location: a");
    TestLog::ExpectError("Cycle in unlock requirements at location: b");
    TestLog::ExpectError("Cycle in the campaign at location: a");

    Init();

    EXPECT_EQ(a.unlockCriteria->completedLocations, Locations{&b});
    EXPECT_EQ(b.order, 2);
}

// Locations are added from the far end, so the front of allLocations is 20000, whose area starter
// lies 20,000 steps back. Recursion would need a nested call for each step and could exhaust the
// stack. The equally long chain of quests passes if Init returns.
TEST_F(GameConfigInit, CopesWithChainsLongerThanTheStackIsDeep) {
    constexpr int kLength = 20'000;
    for (int i = kLength; i > 0; --i) {
        AddLocation(std::to_string(i), {std::to_string(i - 1)});
    }
    LocationConfig& start = AddLocation("0");
    start.firstInArea = true;
    AddQuest("0");
    for (int i = 1; i <= kLength; ++i) {
        AddQuest(std::to_string(i), {std::to_string(i - 1)});
    }

    Init();

    EXPECT_EQ(content.allLocations.front()->areaStarters, Locations{&start});
}

TEST_F(GameConfigInit, TheLastChainThatListsAQuestWins) {
    const QuestConfig& quest = AddQuest("quest");
    content.Add(content.questSequences, "early").questConfigs = {content.GetQuest("quest")};
    // The index counts the empty entry too, so the quest stands at 1 in this chain.
    content.Add(content.questSequences, "late").questConfigs = {nullptr, content.GetQuest("quest")};

    Init();

    EXPECT_TRUE(TestLog::Contains("Quest in multiple chains: quest"));
    EXPECT_EQ(quest.sequence->id, "late");
    EXPECT_EQ(quest.sequenceIndex, 1);
}

// The mold gets its recipe from craft, which consumes it, and its rank 5 from the unit filter of
// the idol that craft yields. The same filter lets wolf, which has the beast tag, wear the idol,
// but not owl.
TEST_F(GameConfigInit, LinksIdolsToTheirMoldsRecipesAndWearers) {
    const ItemConfig& gold = AddItem("gold", ItemType::Currency);
    const ItemConfig& mold = AddItem("mold", ItemType::IdolMold);
    ItemConfig& idol = AddItem("idol", ItemType::Idol);
    UnitFilterConfig beastsOfRank5 = {.filterConfig = {.tags = {"beast"}}, .minRank = 5};
    idol.idol = {.unitModifier = UnitModifierConfig{.unitFilters = UnitFiltersConfig{{beastsOfRank5}}}};
    const ItemConfig& hollow = AddItem("hollow", ItemType::Idol);

    Recipe& craft = content.Add(content.recipes, "craft");
    craft.components = {{&mold, 1}};
    craft.result = {{&idol, 1}};
    for (const ItemConfig* item : {&std::as_const(idol), &hollow}) {
        Recipe& dismantle = content.Add(content.recipes, "dismantle_" + item->id);
        dismantle.dismantleRecipe = true;
        dismantle.components = {{item, 1}, {&gold, 301}};
    }

    UnitTypeConfig& wolf = content.Add(content.units, "wolf");
    wolf.tags = {"beast"};
    content.playerUnits = {&wolf, &content.Add(content.units, "owl")};
    content.stringProperties["gold_item_id"] = "gold";
    content.listsOfInts["idol_dismantle_gold_cost_percentage"] = {50};
    TestLog::ExpectError("for idol: hollow");
    TestLog::ExpectError("No idol config found for itemId with type Idol: hollow");

    Init();

    EXPECT_EQ(idol.idol->mold, &mold);
    // Half of the 301 gold in the dismantle recipe is 150.5, kept as 150.
    EXPECT_EQ(idol.idol->dismantleGoldCost, 150);
    EXPECT_EQ(mold.mold->recipe, &craft);
    EXPECT_EQ(mold.GetMoldRank(), 5);
    EXPECT_EQ(wolf.equippableIdols, std::vector<const ItemConfig*>{&idol});
    EXPECT_TRUE(content.GetUnit("owl")->equippableIdols.empty());
}

TEST_F(GameConfigInit, GroupsConversionRecipesLargestFirst) {
    const ItemConfig& dust = AddItem("dust", ItemType::Materials);
    const auto addRecipe = [&](const char* id, const char* groupId, int amount) -> const Recipe* {
        Recipe& recipe = content.Add(content.recipes, id);
        recipe.autoConversionPopup = true;
        recipe.autoConversionPopupMetadata.emplace().groupId = groupId;
        recipe.components = {{&dust, amount}};
        return &recipe;
    };
    // Small goes in before large, so only sorting by amount puts 20 ahead of 5. Group z precedes a
    // in the result, so groups are not ordered by name, and the recipe with an empty groupId is
    // left out.
    const Recipe* small = addRecipe("small", "z", 5);
    const Recipe* other = addRecipe("other", "a", 1);
    const Recipe* large = addRecipe("large", "z", 20);
    addRecipe("ungrouped", "", 1);

    Init();

    EXPECT_EQ(content.autoMigrateRecipeGroups, (std::vector<std::vector<const Recipe*>>{{large, small}, {other}}));
}

TEST_F(GameConfigInit, IndexesTheStore) {
    StoreLayoutConfig& layout = content.Add(content.storeLayouts, "store_main");
    StoreTabConfig& tab = layout.tabs.emplace_back();
    tab.tabId = "offers";
    tab.sections = {{.displayLocation = "Main"}, {}, {.displayLocation = "Main"}};
    // Entries are read in pairs of product and gold limit: small with 100, large with lots. The
    // fifth has no partner and is dropped, which leaves two levels.
    content.listsOfStrings["direct_gold_purchase_product_levels"] = {"small", "100", "large", "lots", "odd"};
    TestLog::ExpectError("Missing displayLocation for store: store_main tab: offers section: 1");

    Init();

    EXPECT_EQ(content.GetStoreSectionWithDisplayLocation("Main"), &tab.sections[0]);
    ASSERT_EQ(content.directGoldPurchaseLevels.size(), 2u);
    EXPECT_EQ(content.directGoldPurchaseLevels[0].upperGoldLimit, 100);
}

TEST_F(GameConfigInit, ReadsEachSettingInItsOwnFormAndForgetsItOnReload) {
    // max_name_changes is given as text but read as an integer setting, so the 9 is passed over
    // and the default 2 remains.
    content.stringProperties = {{"max_name_changes", "9"},
                                {"offer_popup_instant_purchase", "3"},
                                {"dev_units", "yes"},
                                {"elite_campaign_enabled", "false"},
                                {"guild_donation_buff", "buff_"}};
    content.listsOfInts = {
        {"ads_cache_duration_seconds", {30}}, {"max_guild_name_length", {20}}, {"guild_donation_levels", {0, 100}}};
    content.listsOfStrings = {{"game_speeds", {"1", "1.5", "x"}}, {"game_speed_texts", {"1x", "2x"}}};
    TestLog::ExpectError("Game speed mismatch");
    TestLog::ExpectError("Failed to parse float: x");

    Init();

    EXPECT_EQ(content.maxHeroNameChanges, 2);
    EXPECT_TRUE(content.offerInstantPurchase);
    EXPECT_FALSE(content.devUnits);
    EXPECT_FALSE(content.eliteCampaignEnabled);
    EXPECT_EQ(content.adsCacheDuration, TimeSpan::FromSeconds(30));
    EXPECT_EQ(content.guild->maxGuildNameLength, 20);
    // The buff id is the prefix followed by the index of the level reached: 100 reaches the second
    // level, index 1.
    EXPECT_EQ(content.guild->GetBuffForDonation(100), "buff_1");
    // An entry that cannot be parsed becomes speed 1 and keeps its place. A text index past the
    // end gets the last text.
    EXPECT_EQ(content.gameSpeeds, (std::vector{1.0f, 1.5f, 1.0f}));
    EXPECT_EQ(content.GetGameSpeedText(99), "2x");

    // Reset drops the properties too, so the second Init has to restore the defaults instead of
    // keeping the 30 seconds and the length 20.
    content.Reset();
    Init();

    EXPECT_TRUE(content.eliteCampaignEnabled);
    EXPECT_EQ(content.adsCacheDuration, TimeSpan::FromSeconds(600));
    EXPECT_EQ(content.guild->maxGuildNameLength, 2);
}

// The encounter ids end up together in one inner list. The start time is text in milliseconds
// since 1970, so 86400000, one day, gives 2 January 1970. The spell id is resolved to its item,
// which must therefore exist before the call.
TEST_F(GameConfigInit, TurnsAServersLockIntoTheModels) {
    const ItemConfig& spell = AddItem("spell", ItemType::HeroSpell);
    LockConfigDto dto;
    dto.requiredCompletedEncounters = {"a", "b"};
    dto.startTime = "86400000";
    dto.products = {{.productId = "pass", .minActivations = 1}};
    dto.spells = {{.spellId = "spell", .minLevel = 2}};

    const std::optional<LockConfig> lock = content.ParseUnlockCriteria(&dto, "hint", true);

    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->completedEncounters, (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(lock->startTime, DateTime(1970, 1, 2));
    EXPECT_FALSE(lock->endTime);
    EXPECT_EQ(lock->products.at(0).productId, "pass");
    EXPECT_EQ(lock->spells.at(0).spellItem, &spell);
    EXPECT_FALSE(content.ParseUnlockCriteria(nullptr, "hint", true));
}

}  // namespace
}  // namespace grix
