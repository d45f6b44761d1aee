/*
 * Gives code direct fields for particular content records, so that it need not look them up by id.
 * Items, locations, units and chests are plain pointers that nothing here frees, while products,
 * quests and schedulers are held by shared pointer. StandardItems picks an item by rarity or spell
 * slot, and StandardProducts recognises certain products and finds the chest for a token by
 * reading both structs from a GameConfig. Pointers start out null and lists start out empty, so a
 * user has to test a record before reading through it.
 */
#pragma once

#include <memory>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"

// The records that the code knows by name, resolved once for each load. One that the content lacks is null.
// They have a namespace of their own because designed assets go by some of the same names.

namespace grix {

// Declarations are enough here, because the structs hold only pointers to these types. Code that
// reads a record must include its own header.
class GameConfig;
struct ChestConfig;
struct ItemConfig;
struct LocationConfig;
struct Product;
struct QuestConfig;
struct SchedulerConfig;
struct UnitTypeConfig;

namespace standard {

// Plain pointers without ownership: the item records must outlive this struct and every copy of
// its pointers. Compare items by id, as CostAmount::IsItem does, if they may come from different
// objects.
struct StandardItems {
    // CostExtension::GetCostString looks up this item and hcItem in a cost. If either is null, its
    // amount counts as 0 and its part is left out of the text.
    const ItemConfig* goldItem = nullptr;
    /// The premium currency.
    const ItemConfig* hcItem = nullptr;
    const ItemConfig* raidTicketItem = nullptr;
    const ItemConfig* removeIdolTicketItem = nullptr;
    // GetAbilityDust chooses among these five by rarity. A field that is null makes the getter
    // return null for that rarity too.
    const ItemConfig* abilityDustCommon = nullptr;
    const ItemConfig* abilityDustRare = nullptr;
    const ItemConfig* abilityDustEpic = nullptr;
    const ItemConfig* abilityDustLegendary = nullptr;
    const ItemConfig* abilityDustMythical = nullptr;
    const ItemConfig* pvpCurrency = nullptr;
    const ItemConfig* guildCurrency = nullptr;
    const ItemConfig* conversionCurrency = nullptr;
    const ItemConfig* conversionIdolCurrency = nullptr;
    const ItemConfig* treasureCavesCommonCurrency = nullptr;
    const ItemConfig* treasureCavesRareCurrency = nullptr;
    const ItemConfig* treasureCavesEpicCurrency = nullptr;
    const ItemConfig* treasureCavesLegendaryCurrency = nullptr;
    const ItemConfig* treasureCavesMythicalCurrency = nullptr;
    // StandardProducts has a field of this same name, and likewise for the hero arena, bounties,
    // crusade and hero challenge passes. Those are products and these are items, so check which
    // struct a line reads from.
    const ItemConfig* treasureCavesPlayPass = nullptr;
    const ItemConfig* heroArenaPlayPass = nullptr;
    const ItemConfig* bountiesPlayPass = nullptr;
    const ItemConfig* crusadePlayPass = nullptr;
    // The crusade currencies start at Rare: unlike the treasure caves and the hero challenge,
    // there is no Common field, so code that goes through the rarities needs an answer for that
    // case.
    const ItemConfig* crusadeRareCurrency = nullptr;
    const ItemConfig* crusadeEpicCurrency = nullptr;
    const ItemConfig* crusadeLegendaryCurrency = nullptr;
    const ItemConfig* crusadeMythicalCurrency = nullptr;
    const ItemConfig* heroChallengePlayPass = nullptr;
    const ItemConfig* heroChallengeCommonCurrency = nullptr;
    const ItemConfig* heroChallengeRareCurrency = nullptr;
    const ItemConfig* heroChallengeEpicCurrency = nullptr;
    const ItemConfig* heroChallengeLegendaryCurrency = nullptr;
    const ItemConfig* heroChallengeMythicalCurrency = nullptr;
    const ItemConfig* pvpEpicCurrency = nullptr;
    const ItemConfig* pvpLegendaryCurrency = nullptr;
    const ItemConfig* pvpMythicalCurrency = nullptr;
    const ItemConfig* guildEpicCurrency = nullptr;
    const ItemConfig* guildLegendaryCurrency = nullptr;
    const ItemConfig* guildMythicalCurrency = nullptr;
    // GetChestProductForCurrency compares an item's id with these five tokens. A new token needs a
    // field here and a pair in that function's table, or its lookup gives null.
    const ItemConfig* chestTokenMain = nullptr;
    const ItemConfig* chestTokenProgression1 = nullptr;
    const ItemConfig* chestTokenProgression2 = nullptr;
    const ItemConfig* chestTokenProgression3 = nullptr;
    // Opens progressChestProduct3, the same chest as chestTokenProgression3.
    const ItemConfig* chestTokenProgression3_2 = nullptr;
    const ItemConfig* snowflake = nullptr;
    const ItemConfig* gemTransmutationItem = nullptr;
    // GetIdolCore chooses among these five by rarity, and GetIdolMineral does the same with the
    // five minerals after them.
    const ItemConfig* idolCoreCommon = nullptr;
    const ItemConfig* idolCoreRare = nullptr;
    const ItemConfig* idolCoreEpic = nullptr;
    const ItemConfig* idolCoreLegendary = nullptr;
    const ItemConfig* idolCoreMythical = nullptr;
    const ItemConfig* idolMineralCommon = nullptr;
    const ItemConfig* idolMineralRare = nullptr;
    const ItemConfig* idolMineralEpic = nullptr;
    const ItemConfig* idolMineralLegendary = nullptr;
    const ItemConfig* idolMineralMythical = nullptr;
    const ItemConfig* energyCampaign = nullptr;
    const ItemConfig* festivalEventPlayPass = nullptr;
    // GetSpell returns this for the Sun slot and moonSlotSpell for the Moon slot.
    const ItemConfig* sunSlotSpell = nullptr;
    const ItemConfig* moonSlotSpell = nullptr;
    const ItemConfig* blindingLightSpell = nullptr;
    const ItemConfig* attunementXp = nullptr;
    /// The tickets of the game modes and of raids; an entry may be null.
    std::vector<const ItemConfig*> playPasses;

    // These three give null for Poor and Uncommon.
    const ItemConfig* GetAbilityDust(Rarity rarity) const;
    // A null result has two causes: a rarity without a core, or a core that the content lacks.
    // Callers cannot tell them apart from the result.
    const ItemConfig* GetIdolCore(Rarity rarity) const;
    const ItemConfig* GetIdolMineral(Rarity rarity) const;

    /// The spell that a slot starts with.
    const ItemConfig* GetSpell(SpellSlotType spellSlotType) const;
};

// Shared pointers, so whoever copies one keeps that product alive even after this struct is gone.
// IsFtueProduct and IsChestWithKey go by address, so a product kept from an earlier load fails
// them once the fields point to new objects.
struct StandardProducts {
    std::shared_ptr<const Product> restartRaidProduct;
    // Not one of the products that IsChestWithKey compares with, and no token in
    // GetChestProductForCurrency leads to it.
    std::shared_ptr<const Product> freeChestProduct;
    std::shared_ptr<const Product> guildDonationProduct;
    std::shared_ptr<const Product> resetBossArenaCooldownProduct;
    std::shared_ptr<const Product> resetTreasureCavesEventCooldownProduct;
    std::shared_ptr<const Product> endGamePurchaseProduct;
    std::shared_ptr<const Product> freeEndGamePurchaseProduct;
    std::shared_ptr<const Product> refillEnergyProduct;
    std::shared_ptr<const Product> raidTicketsProduct;
    std::shared_ptr<const Product> rateRewardProduct;
    std::shared_ptr<const Product> hcSeedRewardProduct;
    std::shared_ptr<const Product> resetRainbowEventCooldownProduct;
    std::shared_ptr<const Product> resetRainbowEventAttemptsProduct;
    // The product, not the item of the same name in StandardItems; the same holds for the four
    // passes below.
    std::shared_ptr<const Product> treasureCavesPlayPass;
    std::shared_ptr<const Product> bountiesPlayPass;
    std::shared_ptr<const Product> crusadePlayPass;
    std::shared_ptr<const Product> heroChallengePlayPass;
    std::shared_ptr<const Product> heroArenaPlayPass;
    std::shared_ptr<const Product> heroChallengeStartEncounterProduct;
    std::shared_ptr<const Product> heroArenaStartEncounterProduct;
    std::shared_ptr<const Product> guildBossCritBuff;
    std::shared_ptr<const Product> guildBossCritBuffSocial;
    std::shared_ptr<const Product> guildBossCritBuffItem;
    std::shared_ptr<const Product> guildBossBlockBuff;
    std::shared_ptr<const Product> guildBossBlockBuffSocial;
    std::shared_ptr<const Product> guildBossBlockBuffItem;
    std::shared_ptr<const Product> buffPvpRating;
    std::shared_ptr<const Product> buffPvpRatingItem;
    std::shared_ptr<const Product> buffPvpMana;
    std::shared_ptr<const Product> buffPvpManaItem;
    std::shared_ptr<const Product> buffWinter1;
    std::shared_ptr<const Product> buffWinterItem1;
    std::shared_ptr<const Product> buffWinter2;
    std::shared_ptr<const Product> buffWinterItem2;
    std::shared_ptr<const Product> getNewPvpEncounters;
    // This and the two offers below are what IsFtueProduct recognises. Another tutorial offer has
    // to be added to that test as well as here.
    std::shared_ptr<const Product> abilityDustSpecialOffer;
    std::shared_ptr<const Product> freeHeroSpellSunspearUpgradeOffer;
    std::shared_ptr<const Product> freeHeroSpellBlindingLightChargesOffer;
    std::shared_ptr<const Product> buyRemainingEmberstones;
    // The four chests from here on are reached through the chest tokens and recognised by
    // IsChestWithKey. A new one has to be added in both functions.
    std::shared_ptr<const Product> mainChestProduct;
    std::shared_ptr<const Product> progressChestProduct1;
    std::shared_ptr<const Product> progressChestProduct2;
    std::shared_ptr<const Product> progressChestProduct3;
    std::shared_ptr<const Product> wardrobeSlotProduct;

    /// The chest that a chest token opens; null for any other item.
    static std::shared_ptr<const Product> GetChestProductForCurrency(const ItemConfig& item,
                                                                     const GameConfig& gameConfig);
    /// One of the offers that the tutorial makes.
    bool IsFtueProduct(const Product& product) const;
    // Takes a reference, so the caller must have ruled out a null product first.
    bool IsChestWithKey(const Product& product) const;
};

// Plain pointers without ownership, like those of StandardItems: the location records must outlive
// them.
struct StandardLocations {
    const LocationConfig* treasureCaves = nullptr;
    const LocationConfig* treasureCavesLive = nullptr;
    const LocationConfig* bounty = nullptr;
    const LocationConfig* bountyEvent = nullptr;
    const LocationConfig* heroicTutorial = nullptr;
    const LocationConfig* guildBoss = nullptr;
    const LocationConfig* pvp = nullptr;
    const LocationConfig* heroChallenge = nullptr;
    const LocationConfig* crusade = nullptr;
    const LocationConfig* bossEvent = nullptr;
    const LocationConfig* guildChallenge = nullptr;
    // This and firstLocationElite are separate records, and finding one says nothing about the
    // other, so test each by itself.
    const LocationConfig* firstLocation = nullptr;
    const LocationConfig* firstLocationElite = nullptr;
    const LocationConfig* secondLocation = nullptr;
    const LocationConfig* heroSpellsUnlockLocation = nullptr;
    // By world; an entry of these two may be null.
    std::vector<const LocationConfig*> startOfWorld;
    std::vector<const LocationConfig*> endOfWorld;
    std::vector<const LocationConfig*> endOfWorldElite;
};

// Shared pointers, so a holder can keep a quest beyond this struct. For endOfWorldQuests check the
// size of the list before indexing it, then the entry itself.
struct StandardQuests {
    std::shared_ptr<const QuestConfig> dailyQuestTutorialQuest;
    std::shared_ptr<const QuestConfig> completeAllDailyQuestsQuest;
    /// By world; an entry may be null.
    std::vector<std::shared_ptr<const QuestConfig>> endOfWorldQuests;
};

// Plain pointers without ownership; the unit records must outlive them.
struct StandardUnits {
    const UnitTypeConfig* elfling = nullptr;
    const UnitTypeConfig* thirdUnit = nullptr;
    const UnitTypeConfig* switchUnitTutorialUnit = nullptr;
};

// Plain pointers without ownership. A null one can go straight to the functions of
// ChestConfigExtension, which test for it.
struct StandardChests {
    const ChestConfig* defaultChest = nullptr;
    const ChestConfig* introChest = nullptr;
    const ChestConfig* recoveredChest = nullptr;
};

// Shared like every SchedulerConfig. SchedulerConfig::GetSchedulerSlot takes the raw pointer and
// accepts null, so a reset scheduler that the content lacks yields the empty slot there without a
// test by the caller.
struct StandardSchedulers {
    std::shared_ptr<const SchedulerConfig> bountiesResetScheduler;
    std::shared_ptr<const SchedulerConfig> treasureCavesResetScheduler;
};

}  // namespace standard

}  // namespace grix
