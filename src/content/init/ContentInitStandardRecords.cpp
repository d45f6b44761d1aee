/*
 * Fills the tables of well-known records in a GameConfig, so that a reader can take an item,
 * product, location, quest, unit, chest or scheduler from a field instead of searching by id. An
 * id is either written out here or read from a config property through GetNamedId, which makes the
 * lookup two steps: property to id, then id to record. The Init functions read and write the same
 * GameConfig, so the properties and the records they search for must be loaded first. None of them
 * uses a table that another one fills, so they need no order among themselves.
 */
#include "content/init/ContentInit.h"
#include "content/settings/Locks.h"

namespace grix::ContentInit {

namespace {

// Collects the elite locations that end a world, in the order of their ids. An id without a
// location is left out, so the result holds no null pointers but can be shorter than the
// configured list, or empty. With three ids of which the second is unknown, it returns two
// pointers, to the first and the third location.
std::vector<const LocationConfig*> GetEliteWorldEnds(const GameConfig& gameConfig) {
    constexpr std::string_view kName = "end_of_world_location_ids_elite";
    // A list of one entry may arrive as a plain property.
    const std::vector<std::string>* list = gameConfig.GetListOfStrings(kName, false);
    // The null test tells a missing list from an empty one: an empty list stays empty and does not
    // fall back to the single property. Both branches produce a vector of their own, so the ids
    // are copied and the loop does not depend on the list held by the config.
    const std::vector<std::string> ids = list != nullptr ? *list : std::vector{GetNamedId(gameConfig, kName)};

    std::vector<const LocationConfig*> ends;
    for (const std::string& id : ids) {
        // The lookup may find nothing, and the test in the condition keeps that null out of the
        // result, so callers can follow each pointer without checking it.
        if (const LocationConfig* location = gameConfig.GetLocation(id, false)) {
            ends.push_back(location);
        }
    }
    return ends;
}

}  // namespace

// Turns a missing property into an empty string, so callers can pass the result straight on to a
// lookup by id without testing an optional. The price is that a caller cannot tell a missing
// property from one that is set but empty. The string is returned by value and does not depend on
// the config afterwards.
std::string GetNamedId(const GameConfig& gameConfig, std::string_view property) {
    return gameConfig.GetProperty(property, true).value_or("");
}

// Resolves a product in two steps, from property to id and from id to product. The flag `required`
// reaches only the second step; the property itself is read in the same way whether the flag is
// true or false.
std::shared_ptr<const Product> GetNamedProduct(const GameConfig& gameConfig, std::string_view property, bool required) {
    return gameConfig.GetProduct(GetNamedId(gameConfig, property), required);
}

// Each field comes from one of two sources. `named` takes the name of a property whose value is
// the item id, so the config can point the field at another item; a direct GetItem call takes the
// item id itself, so a change of that id in the content must be repeated here. Mixing the two up
// would search for an item whose id is the name of a property.
void InitStandardItems(GameConfig& gameConfig) {
    const auto named = [&](std::string_view property) { return gameConfig.GetItem(GetNamedId(gameConfig, property)); };

    standard::StandardItems& items = gameConfig.standardItems;
    items.goldItem = named("gold_item_id");
    items.hcItem = named("hc_item_id");
    items.raidTicketItem = named("raid_ticket_item_id");
    items.removeIdolTicketItem = named("remove_idol_ticket_item_id");
    items.abilityDustCommon = gameConfig.GetItem("item_ability_dust_common");
    items.abilityDustRare = gameConfig.GetItem("item_ability_dust_rare");
    items.abilityDustEpic = gameConfig.GetItem("item_ability_dust_epic");
    items.abilityDustLegendary = gameConfig.GetItem("item_ability_dust_legendary");
    items.abilityDustMythical = gameConfig.GetItem("item_ability_dust_mythical");
    items.pvpCurrency = gameConfig.GetItem("currency_pvp");
    items.guildCurrency = gameConfig.GetItem("currency_guild");
    items.conversionCurrency = named("currency_conversion_item_id");
    items.conversionIdolCurrency = named("currency_conversion_idol_item_id");
    items.treasureCavesCommonCurrency = gameConfig.GetItem("currency_treasurecaves_common");
    items.treasureCavesRareCurrency = gameConfig.GetItem("currency_treasurecaves_rare");
    items.treasureCavesEpicCurrency = gameConfig.GetItem("currency_treasurecaves_epic");
    items.treasureCavesLegendaryCurrency = gameConfig.GetItem("currency_treasurecaves_legendary");
    items.treasureCavesMythicalCurrency = gameConfig.GetItem("currency_treasurecaves_mythical");
    items.treasureCavesPlayPass = named("treasurecaves_play_ticket_item_id");
    items.heroArenaPlayPass = named("heroarena_play_ticket_item_id");
    items.bountiesPlayPass = named("bounties_play_ticket_item_id");
    items.crusadePlayPass = named("crusade_play_ticket_item_id");
    items.crusadeRareCurrency = gameConfig.GetItem("currency_crusade_rare");
    items.crusadeEpicCurrency = gameConfig.GetItem("currency_crusade_epic");
    items.crusadeLegendaryCurrency = gameConfig.GetItem("currency_crusade_legendary");
    items.crusadeMythicalCurrency = gameConfig.GetItem("currency_crusade_mythical");
    items.heroChallengePlayPass = named("herochallenge_play_ticket_item_id");
    items.heroChallengeCommonCurrency = gameConfig.GetItem("currency_herochallenge_common");
    items.heroChallengeRareCurrency = gameConfig.GetItem("currency_herochallenge_rare");
    items.heroChallengeEpicCurrency = gameConfig.GetItem("currency_herochallenge_epic");
    items.heroChallengeLegendaryCurrency = gameConfig.GetItem("currency_herochallenge_legendary");
    items.heroChallengeMythicalCurrency = gameConfig.GetItem("currency_herochallenge_mythical");
    // These three fields and their ids use different words: the ids say heroarena, while
    // pvpCurrency above is found as currency_pvp. Search the content by the id, not by the field
    // name.
    items.pvpEpicCurrency = gameConfig.GetItem("currency_heroarena_epic");
    items.pvpLegendaryCurrency = gameConfig.GetItem("currency_heroarena_legendary");
    items.pvpMythicalCurrency = gameConfig.GetItem("currency_heroarena_mythical");
    items.guildEpicCurrency = gameConfig.GetItem("currency_guild_epic");
    items.guildLegendaryCurrency = gameConfig.GetItem("currency_guild_legendary");
    items.guildMythicalCurrency = gameConfig.GetItem("currency_guild_mythical");
    items.chestTokenMain = gameConfig.GetItem("currency_chest_token_main");
    items.chestTokenProgression1 = gameConfig.GetItem("currency_chest_token_progression1");
    items.chestTokenProgression2 = gameConfig.GetItem("currency_chest_token_progression2");
    items.chestTokenProgression3 = gameConfig.GetItem("currency_chest_token_progression3");
    items.chestTokenProgression3_2 = gameConfig.GetItem("currency_chest_token_progression3_2");
    items.snowflake = gameConfig.GetItem("currency_snowflake");
    items.gemTransmutationItem = named("gem_transmutation_item");
    items.idolCoreCommon = gameConfig.GetItem("item_material_core_common");
    items.idolCoreRare = gameConfig.GetItem("item_material_core_rare");
    items.idolCoreEpic = gameConfig.GetItem("item_material_core_epic");
    items.idolCoreLegendary = gameConfig.GetItem("item_material_core_legendary");
    items.idolCoreMythical = gameConfig.GetItem("item_material_core_mythical");
    items.idolMineralCommon = gameConfig.GetItem("item_material_mineral_common");
    items.idolMineralRare = gameConfig.GetItem("item_material_mineral_rare");
    items.idolMineralEpic = gameConfig.GetItem("item_material_mineral_epic");
    items.idolMineralLegendary = gameConfig.GetItem("item_material_mineral_legendary");
    items.idolMineralMythical = gameConfig.GetItem("item_material_mineral_mythical");
    items.energyCampaign = named("campaign_energy_item_id");
    items.festivalEventPlayPass = gameConfig.GetItem("currency_event_festival_play_ticket_01");
    items.sunSlotSpell = named("default_sun_spell_item_id");
    items.moonSlotSpell = named("default_moon_spell_item_id");
    items.blindingLightSpell = gameConfig.GetItem("item_spell_blindinglight");
    items.attunementXp = named("attunement_xp_item_id");
    // Must stay below the assignments of the six fields it lists. The braces copy their values at
    // this moment, so a pass assigned further down would be missing from the list, which would
    // keep whatever the field held before. The raid ticket counts as a play pass here although its
    // field is named differently. festivalEventPlayPass is not in the list, so code that walks
    // playPasses does not meet it.
    items.playPasses = {items.bountiesPlayPass,      items.crusadePlayPass,       items.raidTicketItem,
                        items.heroChallengePlayPass, items.treasureCavesPlayPass, items.heroArenaPlayPass};
}

// Products are found in three ways: through a property with `required` false, through a property
// with `required` true, and by a fixed id through `fixed`, which passes false as well. When adding
// a product, choose the helper by where its id lives and the flag by whether the game can do
// without it.
void InitStandardProducts(GameConfig& gameConfig) {
    const auto fixed = [&](std::string_view id) { return gameConfig.GetProduct(id, false); };

    standard::StandardProducts& products = gameConfig.standardProducts;
    products.freeChestProduct = GetNamedProduct(gameConfig, "free_chest_product_id", false);
    products.restartRaidProduct = GetNamedProduct(gameConfig, "restart_raid_product_id", false);
    products.guildDonationProduct = GetNamedProduct(gameConfig, "guild_donation_product_id", false);
    products.resetBossArenaCooldownProduct = GetNamedProduct(gameConfig, "reset_boss_arena_cooldown_product_id", false);
    products.resetTreasureCavesEventCooldownProduct =
        GetNamedProduct(gameConfig, "reset_treasure_caves_event_cooldown_product_id", false);
    products.resetRainbowEventCooldownProduct =
        GetNamedProduct(gameConfig, "reset_rainbow_event_cooldown_product_id", false);
    products.resetRainbowEventAttemptsProduct =
        GetNamedProduct(gameConfig, "reset_rainbow_event_attempts_product_id", false);
    // From here to heroArenaPlayPass the products are looked up as required, unlike those above
    // and below. These two play passes are products; the fields of the same name in StandardItems
    // hold items.
    products.heroChallengeStartEncounterProduct =
        GetNamedProduct(gameConfig, "standard_product_herochallenge_start_encounter", true);
    products.heroArenaStartEncounterProduct =
        GetNamedProduct(gameConfig, "standard_product_heroarena_start_encounter", true);
    products.heroChallengePlayPass = GetNamedProduct(gameConfig, "standard_product_herochallenge_play_ticket", true);
    products.heroArenaPlayPass = GetNamedProduct(gameConfig, "standard_product_heroarena_play_ticket", true);

    products.endGamePurchaseProduct = fixed("product_end_game_purchase");
    products.freeEndGamePurchaseProduct = fixed("product_end_game_purchase");
    products.refillEnergyProduct = fixed("product_refill_energy");
    products.raidTicketsProduct = fixed("product_raid_ticket_4x");
    products.rateRewardProduct = fixed("product_rate_reward");
    products.hcSeedRewardProduct = fixed("product_direct_hc_seed");
    products.guildBossCritBuff = fixed("product_guild_boss_crit_buff");
    products.guildBossCritBuffSocial = fixed("product_guild_boss_crit_social_buff");
    products.guildBossCritBuffItem = fixed("product_guild_boss_crit_buff_item");
    products.guildBossBlockBuff = fixed("product_guild_boss_block_buff");
    products.guildBossBlockBuffSocial = fixed("product_guild_boss_block_social_buff");
    products.guildBossBlockBuffItem = fixed("product_guild_boss_block_buff_item");
    products.buffPvpRating = fixed("product_buff_pvp_rating");
    products.buffPvpRatingItem = fixed("product_buff_pvp_rating_item");
    products.buffPvpMana = fixed("product_buff_pvp_mana");
    products.buffPvpManaItem = fixed("product_buff_pvp_mana_item");
    products.buffWinter1 = fixed("product_winter_event_buff_1");
    products.buffWinterItem1 = fixed("product_winter_event_buff_item_1");
    products.buffWinter2 = fixed("product_winter_event_buff_2");
    products.buffWinterItem2 = fixed("product_winter_event_buff_item_2");
    products.getNewPvpEncounters = fixed("product_pvp_get_new_encounters");
    products.abilityDustSpecialOffer = fixed("product_dust_offer");
    products.freeHeroSpellSunspearUpgradeOffer = fixed("produce_free_herospell_sunspear_upgrade");
    products.freeHeroSpellBlindingLightChargesOffer = fixed("produce_free_herospell_blindinglight_charges");
    // Stands among the fixed ids but reads its id from a property, so `fixed` would not work with
    // this string.
    products.buyRemainingEmberstones = GetNamedProduct(gameConfig, "buy_remaining_emberstones_product_id", false);
    products.mainChestProduct = fixed("product_chest_main");
    products.progressChestProduct1 = fixed("product_chest_progression1");
    products.progressChestProduct2 = fixed("product_chest_progression2");
    products.progressChestProduct3 = fixed("product_chest_progression3");
    products.wardrobeSlotProduct = fixed("product_unlock_custom_wardrobe_slot");
}

// Single locations come from properties through `named`, and lists of locations from list
// properties through `listed`. The names of fields and properties do not always match:
// treasureCaves, for example, is read from treasure_room_location_id.
void InitStandardLocations(GameConfig& gameConfig) {
    const auto named = [&](std::string_view property) {
        return gameConfig.GetLocation(GetNamedId(gameConfig, property));
    };
    // Resolves a whole list of ids with one call. The parameter is the name of the list property,
    // not an id.
    const auto listed = [&](std::string_view list) {
        return gameConfig.GetLocations(gameConfig.GetListOfStringsOrEmpty(list, true));
    };

    standard::StandardLocations& locations = gameConfig.standardLocations;
    locations.firstLocation = named("start_of_game_location_id");
    locations.treasureCaves = named("treasure_room_location_id");
    locations.treasureCavesLive = named("treasure_room_live_location_id");
    locations.bounty = named("bounty_location_id");
    locations.bountyEvent = named("bounty_event_location_id");
    locations.heroicTutorial = named("heroic_tutorial_location_id");
    locations.guildBoss = named("guild_boss_location_id");
    locations.pvp = named("pvp_location_id");
    locations.heroChallenge = named("hero_challenge_location_id");
    locations.crusade = named("crusade_location_id");
    locations.bossEvent = named("boss_event_location_id");
    locations.guildChallenge = named("guild_challenge_location_id");
    locations.heroSpellsUnlockLocation = named("hero_spells_unlock_location_id");
    locations.endOfWorld = listed("end_of_world_location_ids");
    // Does not go through `listed`, because the elite ends may also be given as a single property
    // and unknown ids have to be dropped. GetEliteWorldEnds handles both cases.
    locations.endOfWorldElite = GetEliteWorldEnds(gameConfig);
    locations.startOfWorld = listed("start_of_world_location_ids");
    locations.secondLocation = gameConfig.GetLocation("world1_ms_0020");
    // Looked up with false, like the locations in GetEliteWorldEnds, where the result is tested
    // for null. Code that reads this field should be ready for null too.
    locations.firstLocationElite = gameConfig.GetLocation("world1_ms_0010_elite", false);
}

// The two daily quests have ids fixed in code, while the quests for the end of the world come from
// a list property, so their number and order are decided by the config.
void InitStandardQuests(GameConfig& gameConfig) {
    standard::StandardQuests& quests = gameConfig.standardQuests;
    quests.dailyQuestTutorialQuest = gameConfig.GetQuest("quest_daily_complete_normal_levels_ftue");
    quests.completeAllDailyQuestsQuest = gameConfig.GetQuest("quest_daily_clear_quests");
    quests.endOfWorldQuests = gameConfig.GetQuests(gameConfig.GetListOfStringsOrEmpty("end_of_world_quests", true));
}

void InitStandardUnits(GameConfig& gameConfig) {
    standard::StandardUnits& units = gameConfig.standardUnits;
    // The field and the id name different things, and the id decides which unit is loaded. The
    // other two units are chosen by properties.
    units.elfling = gameConfig.GetUnit("unit_landwight");
    units.thirdUnit = gameConfig.GetUnit(GetNamedId(gameConfig, "standard_units_third_unit"));
    units.switchUnitTutorialUnit = gameConfig.GetUnit(GetNamedId(gameConfig, "standard_units_switch_tutorial_unit"));
}

// All three chests are chosen by properties, so another chest can take one of these roles through
// the config alone.
void InitStandardChests(GameConfig& gameConfig) {
    standard::StandardChests& chests = gameConfig.standardChests;
    chests.defaultChest = gameConfig.GetChest(GetNamedId(gameConfig, "standard_chest_default"));
    chests.introChest = gameConfig.GetChest(GetNamedId(gameConfig, "standard_chest_intro"));
    chests.recoveredChest = gameConfig.GetChest(GetNamedId(gameConfig, "standard_chest_recovered_reward"));
}

// The properties hold the ids of schedulers, not times; the schedule itself belongs to the record
// that is found.
void InitStandardSchedulers(GameConfig& gameConfig) {
    standard::StandardSchedulers& schedulers = gameConfig.standardSchedulers;
    schedulers.bountiesResetScheduler = gameConfig.GetScheduler(GetNamedId(gameConfig, "bounty_restart_scheduler"));
    schedulers.treasureCavesResetScheduler =
        gameConfig.GetScheduler(GetNamedId(gameConfig, "treasure_caves_restart_scheduler"));
}

// Writes into the Locks object that the config already points to. It must exist before this call,
// because the pointer is followed without a test. Only the members named here are changed. A level
// property that is not set gives 0, the fallback passed with each read.
void InitLocks(GameConfig& gameConfig) {
    Locks& locks = *gameConfig.locks;
    locks.heroicUnlock.minHeroLevel = gameConfig.GetIntProperty("heroic_unlock_level", 0, false);
    // The heroic unlock has two parts, a hero level and a completed location. The assignment
    // replaces the whole list with this one location, so entries added earlier do not survive.
    locks.heroicUnlock.completedLocations = {gameConfig.GetLocation(GetNamedId(gameConfig, "heroic_unlock_location"))};
    locks.dailyLoginBonus.minHeroLevel = gameConfig.GetIntProperty("daily_login_unlock_level", 0, false);
    locks.battlePass.minHeroLevel = gameConfig.GetIntProperty("battle_pass_unlock_level", 0, false);
}

}  // namespace grix::ContentInit
