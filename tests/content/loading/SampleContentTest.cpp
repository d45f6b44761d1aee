/*
 * Loads the sample game and checks that its records make a playable whole: creatures and idols
 * exist, stores sell for the right coins, the first world opens in order and the free offers
 * arrive at the right level. Most tests start at a standard record or a table and follow pointers
 * from there, often comparing addresses, so that a match means the very same record. Two tests
 * change things: one removes a roll to make the validator complain, and the last loads a smaller
 * config over the first to see what remains.
 */
#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "base/Require.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/guilds/GuildConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigValidator.h"
#include "content/loot/Loot.h"
#include "content/loot/LootNode.h"
#include "content/loot/Reward.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/schedules/EnergyConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/Recipe.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/text/LocalizationUtil.h"
#include "support/TestLog.h"
#include "support/logic/SampleContent.h"

namespace grix {
namespace {

/// The sample game: any fault that its load logs fails the test.
class SampleGame : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each has its own content and a test that
    // edits it leaves the others alone.
    void SetUp() override { SampleContent::Load(content); }

    /// The product is priced in the currency and stands in a section of one of the stores.
    void ExpectSoldInTheStores(const std::string& productId, const ItemConfig* currency,
                               const ProductDisplayLocationConfig::StoreIdsByRarity& storeIds) {
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // callers have no further statements, so nothing runs on after a failure.
        ASSERT_NE(currency, nullptr);
        const std::shared_ptr<const Product> product = content.GetProduct(productId);
        ASSERT_NE(product, nullptr) << productId;
        const ProductCost* cost = product->GetProductCost(1);
        ASSERT_TRUE(cost != nullptr && !cost->items.empty()) << productId;
        // Only the first item of the cost is compared, so the currency has to stand first in it.
        EXPECT_EQ(cost->items.front().item, currency) << productId;
        const ProductContentTier& tier = Required(product->GetContentTier(1));

        bool shown = false;
        for (const auto& [rarity, storeId] : storeIds) {
            const StoreLayoutConfig* store = content.GetStoreLayoutConfig(storeId);
            // A store id without a layout adds no tabs instead of being read through null. The
            // conditional yields a vector by value, which the range-for keeps alive until the loop
            // ends.
            for (const StoreTabConfig& tab : store != nullptr ? store->tabs : std::vector<StoreTabConfig>{}) {
                for (const StoreSectionConfig& section : tab.sections) {
                    // One visible section in any tab of any of the stores is enough. The stores of
                    // the other rarities needn't show the product too.
                    shown = shown || tier.presentations.IsVisibleIn(section.displayLocation);
                }
            }
        }
        EXPECT_TRUE(shown) << "no section of the stores shows " << productId << ", priced in " << currency->id;
    }

    GameConfig content;
};

TEST_F(SampleGame, HoldsEveryColourAndRarityOfPlayerCreature) {
    // Pairs of element and rarity. The set drops duplicates, so several creatures of one kind fill
    // one place.
    std::set<std::pair<UnitElement, Rarity>> kinds;
    for (const UnitTypeConfig* unit : content.playerUnits) {
        ASSERT_NE(unit->gem, nullptr) << unit->id;
        EXPECT_FALSE(unit->attackStatsLevels.empty()) << unit->id;
        // Each creature links, fuses, strikes critically and blocks from its first rank on.
        ASSERT_TRUE(unit->baseStats.has_value()) << unit->id;
        EXPECT_GT(unit->baseStats->linkedBonus, 0) << unit->id;
        EXPECT_GT(unit->baseStats->fuseBonus, 0) << unit->id;
        EXPECT_GT(unit->baseStats->critChance, 0) << unit->id;
        EXPECT_GT(unit->baseStats->blockChance, 0) << unit->id;
        kinds.emplace(unit->element, unit->rarity);
    }

    // Four elements by four rarities make sixteen kinds, so fewer creatures than that could not
    // fill the grid checked below.
    EXPECT_GE(content.playerUnits.size(), 16);
    for (const UnitElement element : {UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::YELLOW}) {
        for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary}) {
            EXPECT_TRUE(kinds.contains({element, rarity})) << EnumName(element) << " " << EnumName(rarity);
        }
    }
}

// A donation's reward flies into the top bar, which in the guild counts the guild store's coins, and is spent in that
// store: it is one of them, not a coin that neither shows nor buys anything.
TEST_F(SampleGame, TheGuildDonationPaysInACoinThatTheGuildsStoreSpends) {
    const std::shared_ptr<const Product>& donation = content.standardProducts.guildDonationProduct;
    ASSERT_NE(donation, nullptr);
    const std::shared_ptr<const Reward> reward = donation->GetReward(1);
    // The chain stops at the first missing part, and it must hold before begin() is dereferenced
    // on the next line.
    ASSERT_TRUE(reward != nullptr && reward->loot && !reward->loot->items.empty());
    // The loot is keyed by item id, and its first entry is taken as the coin that the donation
    // pays.
    const std::string& paid = reward->loot->items.begin()->first;

    std::set<std::string> coins;
    for (const auto& [rarity, storeId] : ProductDisplayLocationConfig::guildStoreIdsByRarity) {
        // A store without a currency of its own adds nothing. If none had one, the set would stay
        // empty and the last check would fail.
        if (const ItemConfig* coin = content.GetGameModeStoreSpecificCurrency(storeId)) {
            coins.insert(coin->id);
        }
    }
    EXPECT_TRUE(coins.contains(paid)) << paid << " is none of the guild store's coins";
}

// The guild challenge pays crests, and the guild store's lesson comes once a player holds some: the product priced in
// them stands in a section of the guild's store, the one that the guild screen's store button opens.
TEST_F(SampleGame, TheGuildsCrestsBuyInTheStoreOfTheGuildScreen) {
    ExpectSoldInTheStores("product_guild_store_shards", content.standardItems.guildCurrency,
                          ProductDisplayLocationConfig::guildStoreIdsByRarity);
}

// The arena's medals bring the arena's store lesson, which points at the arena's Shop: the product priced in them
// stands in a section of the store that the Shop opens.
TEST_F(SampleGame, TheArenasMedalsBuyInTheStoreOfTheArenasShop) {
    ExpectSoldInTheStores("product_pvp_store_shards", content.standardItems.pvpCurrency,
                          ProductDisplayLocationConfig::pvpStoreIdsByRarity);
}

TEST_F(SampleGame, HoldsTheCreaturesAndIdolsThatTheQaSuitesName) {
    for (const char* unitId :
         {"unit_landwight", "unit_bear", "unit_beaver_warrior", "unit_valkyrie", "unit_dragon_tamer", "unit_dwarf",
          "unit_molewarrior", "unit_undead", "unit_gast", "unit_linsworm", "unit_greendragon", "unit_greenman"}) {
        // The null is tested here rather than asserted, so a missing id is reported by name and
        // the loop still checks the rest.
        const UnitTypeConfig* unit = content.GetUnit(unitId, false);
        EXPECT_TRUE(unit != nullptr && unit->player) << unitId;
    }
    for (const char* enemyId : {"unit_enemy_niflunge", "unit_enemy_lineblaster", "unit_enemy_weakspot_white",
                                "unit_obstacle_mushroom_02", "unit_obstacle_rock_weak", "unit_obstacle_stun_bomb",
                                "unit_boss_jotar", "unit_bomb_spellpower_progression"}) {
        // Enemies, obstacles and the like only have to exist. The player flag, which the creatures
        // above must have, isn't asked of them.
        EXPECT_NE(content.GetUnit(enemyId, false), nullptr) << enemyId;
    }
    for (const char* itemId : {"item_idol_jormungandr_left_common_1", "item_idol_jormungandr_right_common_1",
                               "item_idol_muninn_right_common_1", "item_idol_sleipnir_left_legendary_6",
                               "item_idol_sleipnir_right_legendary_6", "summon_shard_bear",
                               "summon_shard_beaverwarrior", "summon_shard_greendragon", "summon_shard_greenman"}) {
        EXPECT_NE(content.GetItem(itemId, false), nullptr) << itemId;
    }
}

TEST_F(SampleGame, EveryIdolGivesTheHeroSomethingAndAsksForARank) {
    const std::vector<const ItemConfig*> idols = content.GetItemsOfType(ItemType::Idol);
    ASSERT_FALSE(idols.empty());
    for (const ItemConfig* idol : idols) {
        ASSERT_TRUE(idol->idol.has_value()) << idol->id;
        const HeroStatsData hero = idol->idol->GetStats().heroStats;
        // The stats are added up so that one above zero is enough: an idol with 5 health and
        // nothing else gives 5 and passes.
        EXPECT_GT(hero.health + hero.maxMana + hero.spellPower + hero.wallPower + hero.colorBombPower + hero.potency, 0)
            << idol->id;
        EXPECT_GT(idol->idol->GetMinRank(), 0) << idol->id;
    }
}

TEST_F(SampleGame, TheStartingShardsSummonOneCreatureOfEachColour) {
    std::set<UnitElement> summoned;
    for (const ItemAmountConfig& start : content.startItems) {
        // Each start item is weighed alone, and only a shard whose amount reaches the unit's price
        // counts. If a unit needs 10 shards, a start of 10 adds its colour and a start of 9 adds
        // nothing.
        if (start.item->gem && start.amount >= start.item->gem->numGemsToUnlockUnit) {
            summoned.insert(start.item->gem->unlocks->element);
        }
    }

    // The sets must be equal, so a colour outside these four fails the test just as a missing one
    // does.
    EXPECT_EQ(summoned, (std::set{UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::YELLOW}));
}

TEST_F(SampleGame, TheSeasonsQuestsCountWinsOrEveryBattleAsTheirNamesSay) {
    const LocationConfig* location = content.GetLocation("world1_ms_0010");
    ASSERT_NE(location, nullptr);
    const struct {
        const char* questId;
        bool countsALoss;
    } cases[] = {{"quest_battlepass_win", false}, {"quest_battlepass_play", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questId);
        const std::shared_ptr<const QuestConfig> quest = content.GetQuest(c.questId);
        ASSERT_NE(quest, nullptr);
        // Exactly one objective, so the index below is valid and no second objective can hide
        // behind the first.
        ASSERT_EQ(quest->objectives.size(), 1u);
        const auto* play = dynamic_cast<const PlayQuestObjectiveConfig*>(quest->objectives[0].get());
        ASSERT_NE(play, nullptr);
        // The two calls differ only in the fifth argument, true for a win. Both quests must count
        // the win, and only the play quest may count the loss.
        EXPECT_TRUE(play->IsRelevantEncounterCompletion(*location, {}, {}, 0, true, false, false));
        EXPECT_EQ(play->IsRelevantEncounterCompletion(*location, {}, {}, 0, false, false, false), c.countsALoss);
    }
}

TEST_F(SampleGame, AQuestWonAtOnePlaceNamesThePlaceInItsObjective) {
    // "Win a battle", 0 of 1, reads as untrue to a player who has won several: a quest that asks for the win of one
    // place says which.
    int checked = 0;
    for (const std::shared_ptr<const QuestConfig>& quest : content.allQuests) {
        for (const auto& objective : quest->objectives) {
            const auto* play = dynamic_cast<const PlayQuestObjectiveConfig*>(objective.get());
            // Keeps just the objectives that ask for the completion of one known place. The order
            // of the conditions matters: play is checked before it is read, and the size before
            // front(), which is undefined on an empty vector.
            if (play == nullptr || !play->completeLocation || play->hasLiveEventEncounters ||
                play->locations.size() != 1 || play->locations.front() == nullptr) {
                continue;
            }
            SCOPED_TRACE(quest->id);
            ++checked;
            // Takes its text by value, so the original line stays as written for the failure
            // message. The unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF.
            const auto lower = [](std::string text) {
                std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
                return text;
            };
            const std::string place = lower(LocalizationUtil::GetString("locations/" + play->locations.front()->id));
            const std::string line = LocalizationUtil::GetString(play->description);
            // Both sides are in lower case, so a place called "Old Harbour" is found in "Win at
            // the old harbour".
            EXPECT_NE(lower(line).find(place), std::string::npos) << line;
        }
    }
    // The filter above could skip every objective, so the count makes sure that the check really
    // ran.
    EXPECT_GE(checked, 5) << "the five worlds' last places";
}

TEST_F(SampleGame, TheFirstWorldOpensByWinsAloneAndFitsTheStartingEnergy) {
    const std::vector<const LocationConfig*>& firstWorld = content.worldLocations.at(0);
    ASSERT_EQ(firstWorld.size(), 6);
    // The list is in playing order, so its first entry must be the location that the game starts
    // with.
    EXPECT_EQ(firstWorld.front(), content.standardLocations.firstLocation);

    int energy = 0;
    for (const LocationConfig* location : firstWorld) {
        SCOPED_TRACE(location->id);
        // A location without criteria passes as it is. One with criteria may not ask for quests,
        // flags, a hero level or a collection, since any of these could hold up a player who
        // simply wins on.
        if (location->unlockCriteria) {
            const LockConfig& lock = *location->unlockCriteria;
            EXPECT_TRUE(lock.completedQuests.empty());
            EXPECT_FALSE(lock.ftueFlagsFilter);
            EXPECT_EQ(lock.minHeroLevel, 0);
            EXPECT_FALSE(lock.collectionRequirements);
        }
        for (const auto& encounter : location->encounters) {
            // Adds up each encounter of each location once, so the sum is the price of playing the
            // whole world through without a repeat.
            energy += encounter->energyCost;
        }
    }
    // If the sum were larger, a new player couldn't pay for the world from the first full store of
    // energy.
    EXPECT_LE(energy, content.energy->initialMaxAmount);
    EXPECT_TRUE(std::ranges::count(firstWorld, content.standardLocations.heroSpellsUnlockLocation) == 1);
}

// The map offers the ability dust once, when the hero's level opens the treasure caves, whose battles give the dust.
// That level waits past the first battles, so the offer never stands before a new player's first lessons, and the
// first world's battles and its story quest bring it, so the caves open with the world's end as before.
TEST_F(SampleGame, TheDustOfferComesOnceAtTheCavesLevelThatTheFirstWorldBrings) {
    const std::shared_ptr<const Product>& offer = content.standardProducts.abilityDustSpecialOffer;
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->purchaseCooldown.maxActivations, 1);

    const LocationConfig& caves = Required(content.standardLocations.treasureCaves);
    ASSERT_TRUE(caves.unlockCriteria);
    const int cavesLevel = caves.unlockCriteria->minHeroLevel;
    // The calculation below starts the hero at level 1, so a caves' level of 1 would open the
    // caves, and bring the offer, at once.
    EXPECT_GT(cavesLevel, 1);

    int experience = 0;
    for (const LocationConfig* location : content.worldLocations.at(0)) {
        // Only the first encounter of each location is counted, even where a location has more.
        // That is the least that a player wins on the way, and at(0) throws if a location has no
        // encounter.
        const std::shared_ptr<const Reward> reward = location->encounters.at(0)->GetReward(true);
        // A missing reward counts as no experience instead of ending the test.
        experience += reward != nullptr ? reward->xp : 0;
    }
    const std::shared_ptr<const QuestConfig> worldQuest = content.GetQuest("quest_story_world1");
    ASSERT_NE(worldQuest, nullptr);
    ASSERT_FALSE(worldQuest->rewardTiers.empty());
    // The world's quest adds the experience of its first reward tier to that of the battles, and
    // the two together have to reach the caves' level.
    experience += worldQuest->rewardTiers.front().reward->xp;
    // Starts from level 1 with no experience and lets the table turn the sum into a level. A
    // change to the level table can therefore fail this test even when no reward has changed.
    EXPECT_GE(content.playerLevelXpTable->GetLevelAndXpAfter(1, 0, experience).level, cavesLevel);
}

// The map's free offers of the hero spells come once each, in the chain's order after the dust offer: the attunement
// that they wait for needs the hero at the caves' level, which brings the dust offer, and each gives what it offers.
// The sunspear's offer pays the spell's next level, open at that attunement; the blinding light's is a charge of a
// spell that the player holds.
TEST_F(SampleGame, TheFreeSpellOffersComeOnceEachAfterTheDustOfferAndGiveWhatTheyOffer) {
    const std::shared_ptr<const Product>& upgrade = content.standardProducts.freeHeroSpellSunspearUpgradeOffer;
    const std::shared_ptr<const Product>& charges = content.standardProducts.freeHeroSpellBlindingLightChargesOffer;
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(charges, nullptr);
    EXPECT_EQ(upgrade->purchaseCooldown.maxActivations, 1);
    EXPECT_EQ(charges->purchaseCooldown.maxActivations, 1);

    // Attunement above 1 waits for the caves' level.
    const LocationConfig& caves = Required(content.standardLocations.treasureCaves);
    ASSERT_TRUE(caves.unlockCriteria);
    const std::vector<int>& caps = content.playerAttunementLevelCapList;
    // With an empty list, size() - 1 would wrap round to a huge number and the clamp below would
    // let every index through.
    ASSERT_FALSE(caps.empty());
    // The index is clamped to the last entry, so a hero level past the end of the list takes the
    // last cap: with five caps, level 7 reads the cap at index 4.
    for (int heroLevel = 0; heroLevel < caves.unlockCriteria->minHeroLevel; ++heroLevel) {
        EXPECT_LE(caps.at(std::min<size_t>(heroLevel, caps.size() - 1)), 1) << "hero level " << heroLevel;
    }
    // The cap must be at least 3 here. That covers both limits further down, attunement 2 for the
    // sunspear's next level and 3 for the blinding light, so the three numbers have to change
    // together.
    EXPECT_GT(caps.at(std::min<size_t>(caves.unlockCriteria->minHeroLevel, caps.size() - 1)), 2)
        << "both offers open at the caves' level";

    // Gives the fixed amount of the item in the product's reward. It is 0 when the reward, the
    // item or its entry is missing, or when the amount is random, so callers can compare it
    // directly with the amount they need.
    const auto gives = [](const Product& product, const ItemConfig* item) {
        const std::shared_ptr<const Reward> reward = product.GetReward(1);
        const LootItem* given = reward != nullptr && item != nullptr ? reward->GetItem(item->id) : nullptr;
        return given != nullptr && !given->IsRandom() ? given->min : 0;
    };
    const ItemConfig& sunspear = Required(content.standardItems.sunSlotSpell);
    // Levels count from zero, so index 1 is the level after the first.
    const SpellLevelConfig& next = Required(Required(sunspear.heroSpell).GetSpellLevelConfig(1));
    EXPECT_LE(next.minAttunementLevel, 2);
    // The offer must pay each component of the recipe in full. A single one that falls short would
    // leave the player unable to buy the upgrade with the gift alone.
    for (const ItemAmountConfig& component : Required(next.upgradeRecipe).components) {
        EXPECT_GE(gives(*upgrade, component.item), component.amount) << Required(component.item).id;
    }

    const ItemConfig& blindingLight = Required(content.standardItems.blindingLightSpell);
    const int given = gives(*charges, &blindingLight);
    EXPECT_GE(given, 1);
    // The gift may not exceed what a player can own of the spell, so someone with no charges left
    // can keep all of it.
    EXPECT_LE(given, Required(blindingLight.heroSpell).maxOwnedActivations);
    // The charges belong to a spell already held, so its first level, index 0, is the one that has
    // to be open.
    EXPECT_LE(Required(blindingLight.heroSpell->GetSpellLevelConfig(0)).minAttunementLevel, 3);
}

TEST_F(SampleGame, EveryCampaignWorldHasSixLocationsAndEveryUnitGemCanDrop) {
    EXPECT_EQ(content.worldLocations.size(), 5);
    for (const auto& [world, locations] : content.worldLocations) {
        EXPECT_EQ(locations.size(), 6) << world;
    }

    for (const UnitTypeConfig* unit : content.playerUnits) {
        // The node's id comes from the unit's rarity, so Legendary leads to
        // lootnode_unitgem_legendary. A new rarity among the player's units needs a node named in
        // the same way.
        const std::string nodeId = "lootnode_unitgem_" + ToLower(EnumName(unit->rarity));
        const LootNode* node = content.GetLootNode(nodeId);
        ASSERT_NE(node, nullptr) << nodeId;
        // Searches the node's own rolls only. A shard that sits in a node nested below would not
        // be found.
        EXPECT_TRUE(std::ranges::any_of(node->rolls, [&](const LootRoll& roll) {
            return roll.result.item == unit->gem;
        })) << unit->id;
    }
}

TEST_F(SampleGame, HasTheAiConfigsAndAnEntryForEveryTable) {
    for (const AiConfig* ai :
         {content.dumbAiConfig, content.easyAiConfig, content.mediumAiConfig, content.hardAiConfig}) {
        EXPECT_NE(ai, nullptr);
    }
    EXPECT_NE(content.standardQuests.dailyQuestTutorialQuest, nullptr);
    EXPECT_NE(content.standardQuests.completeAllDailyQuestsQuest, nullptr);
    // One closing quest for each of the five campaign worlds, so a new world changes this number
    // as well as the count of worlds.
    EXPECT_EQ(content.standardQuests.endOfWorldQuests.size(), 5);
    EXPECT_TRUE(content.pvpGameMode->pvpGameModeConfig);
    EXPECT_FALSE(content.crusades->crusades.empty());
    EXPECT_FALSE(content.bounties->bounties.empty());
    EXPECT_FALSE(content.treasureCaves->treasureCaves.empty());
    EXPECT_FALSE(content.treasureHunts->treasureHuntConfigs.empty());
    EXPECT_TRUE(content.guild->guildChallenge);
    EXPECT_FALSE(content.buffs.empty());
    EXPECT_FALSE(content.recipes.empty());
    EXPECT_NE(content.GetStoreLayoutConfig(GameConfig::mainStoreLayoutId), nullptr);
}

TEST_F(SampleGame, PassesTheDesignersCheckOfShardDropsUntilAShardGoesMissing) {
    // The untouched sample must pass first. Only then can the error of the second run be put down
    // to the shard that is taken out.
    GameConfigValidator::Validate(content);
    EXPECT_TRUE(TestLog::Lines(TestLog::Level::Error).empty());

    LootNode& half = Edit(content.lootNodes.GetOr("lootnode_unitgem_epic2"));
    // Copied before the roll is removed, because back() names a different roll afterwards.
    const std::string lostShard = half.rolls.back().result.item->id;
    half.rolls.pop_back();

    // The expectation comes before the run that logs the error. The message names both epic nodes,
    // although only the second one was changed.
    TestLog::ExpectError("Missing item " + lostShard + " in loot node lootnode_unitgem_epic1 lootnode_unitgem_epic2 ");
    GameConfigValidator::Validate(content);
}

TEST_F(SampleGame, AReloadOfSmallerContentLeavesNothingOfTheOldReachable) {
    // Both pointers are kept past the reload: first to tell old records from new ones, then to
    // read the old ones again.
    const UnitTypeConfig* oldBear = content.GetUnit("unit_bear");
    const LocationConfig* oldHarbour = content.GetLocation("world1_ms_0010");
    JsonValue message = JsonValue::Parse(SampleContent::Message());
    // A reference into the parsed message, so the edits below change that tree and not the
    // sample's own text.
    JsonValue& config = *message.Find("clientGameConfig");
    // The creature, its shard and the last legendary roll are taken out together, and the checks
    // after the reload look for the creature in both the lookup and the list of player units.
    config["units"]["units"].AsObject().erase("unit_goldenboar");
    config["items"]["items"].AsObject().erase("summon_shard_goldenboar");
    config["loot"]["nodes"]["lootnode_unitgem_legendary"]["rolls"].AsList().pop_back();
    for (const char* section : {"referral", "scorePools", "cooldownPools", "aiConfigs"}) {
        config.AsObject().erase(section);
    }
    config["gameModes"].AsObject().erase("pvp");
    config["gameModes"].AsObject().erase("treasureHunts");
    const std::string smaller = ConfigAssembler::AssembleConfig(config).message;

    // Taking parts out makes the load log errors about them. Only these texts are allowed, so any
    // other error still counts as a fault.
    TestLog::AllowErrors("Failed to get item: summon_shard_goldenboar");
    TestLog::AllowErrors("Ai config missing");
    TestLog::AllowErrors("Failed to get AI config");
    TestLog::AllowErrors("lootnode_unitgem_legendary");
    // Loads into the same content object that SetUp filled. This is what makes it a reload, where
    // leftovers of the first load could show.
    ASSERT_TRUE(ContentCheck::Load(content, smaller, SampleContent::ItemValues()));

    EXPECT_EQ(content.GetUnit("unit_goldenboar", false), nullptr);
    EXPECT_FALSE(std::ranges::any_of(content.playerUnits, [](auto* unit) { return unit->id == "unit_goldenboar"; }));
    // Tables and single pointers are checked alike, since a pointer such as easyAiConfig could
    // still lead to an old record after its table was emptied.
    EXPECT_EQ(content.aiConfigs.size(), 0);
    EXPECT_EQ(content.easyAiConfig, nullptr);
    EXPECT_FALSE(content.pvpGameMode->pvpGameModeConfig);
    EXPECT_TRUE(content.treasureHunts->treasureHuntConfigs.empty());
    EXPECT_EQ(content.registerReferralReward, nullptr);
    // The bear is in both configs, yet it must be a new record. The old one is still alive, as the
    // reads below need, so the two can't share an address by chance.
    EXPECT_NE(content.GetUnit("unit_bear"), oldBear);
    EXPECT_NE(content.GetLocation("world1_ms_0010"), oldHarbour);
    // The standard items must point into the new tables, or code that uses them would work on
    // records of the old load.
    EXPECT_EQ(content.standardItems.goldItem, content.GetItem("currency_gold"));

    // Records taken from the first load still read as they did.
    EXPECT_EQ(oldBear->id, "unit_bear");
    EXPECT_EQ(oldHarbour->encounters.size(), 2);
}

}  // namespace
}  // namespace grix
