/*
 * Brings the sample player, its battles and the shell into the states that the screen samples
 * need: encounters and battle results built in memory, items, creatures and spells given, places
 * won, the clock moved, battle scenes loaded. The set-ups build on one another, as the tournament
 * does on the arena and the caves on the events. They work on the one player record that the
 * context carries, so what a sample gives is still there for the next, and many of them therefore
 * look at what is owned and add just the difference. Some write that record directly, others go
 * through the progression classes or the game event service, and a few then run frames until the
 * back end has answered. Missing content, or an answer that does not come in time, ends a set-up
 * with a std::runtime_error.
 */
#include "tools/qa/screens/SampleData.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/LevelBackground.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitFilter.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/items/logic/ItemProgression.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/web/Error.h"
#include "server/ServerArena.h"
#include "services/events/GameEventService.h"
#include "settings/GlobalGameData.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix::SampleData {
namespace {

constexpr int kRewardGold = 240;
constexpr int kRewardGems = 15;
constexpr int kRewardStones = 4;
constexpr int kKilledLootGold = 12;
// Used by WonBattle when the location's reward is missing or holds less than 1 XP.
constexpr int kRewardXp = 40;
// The least number of charges that HeroSpells leaves the player of each spell that can run out.
constexpr int kSampleSpellCharges = 3;
/// Real seconds for the back end's answers on a busy machine.
constexpr float kBackEndAnswerSeconds = 30;
/// Long enough for the quests' automatic steps, which run one in six frames, to have claimed what completed.
constexpr float kQuestStepSeconds = 0.3f;

// Turns a pointer that may be null into a reference, so that callers can use the result in the
// same expression. For null it throws, with `what` ending the message: "gold" gives "the sample
// content has no gold". The view may point into a temporary string of the caller's, which lives
// until the full expression ends, so it must not be kept.
template <class T>
T& Needed(T* found, std::string_view what) {
    if (found == nullptr) {
        throw std::runtime_error(fmt::format("the sample content has no {}", what));
    }
    return *found;
}

// Puts the same items into the loot and into the sum of everything, so that a screen finds them in
// whichever of the two it reads.
std::shared_ptr<RewardResult> RewardOf(std::vector<ItemAmountConfig> items) {
    auto reward = std::make_shared<RewardResult>();
    // Copied here, before the next line moves the list away; the other way round the loot would be
    // copied from a moved-from list.
    reward->lootResult.items = items;
    reward->everything.items = std::move(items);
    return reward;
}

}  // namespace

// An empty id means the campaign's first location. Another id is looked up in the content, and one
// that comes back null ends in the exception of `Needed`, so callers get a reference that they
// need not check.
const LocationConfig& Location(const ScreenSampleContext& context, std::string_view id) {
    if (id.empty()) {
        return Needed(context.content.standardLocations.firstLocation, "first campaign location");
    }
    return Needed(context.content.GetLocation(id, false), fmt::format("location {}", id));
}

// Builds the encounter in the order in which its parts depend on each other: the level first, then
// the energy cost and the scaling to the enemy's power, and last the player's line-up, which is
// taken for the encounter as it stands by then. An index without a level throws; one without an
// encounter record just stays unscaled.
std::shared_ptr<Encounter> CampaignEncounter(ScreenSampleContext& context, const LocationConfig& location,
                                             int encounterIndex) {
    const Level* level = LocationConfigExtension::GetLevelAsset(location, encounterIndex);
    Needed(level, fmt::format("level for encounter {} of {}", encounterIndex, location.id));
    auto encounter = std::make_shared<Encounter>(&location, level, encounterIndex);
    encounter->totalEnergyCost = location.GetEnergyCost(encounterIndex);
    // Scaled to the enemy's power as the map's encounters are, so that the crest shows it.
    if (const std::shared_ptr<const EncounterConfig> record =
            LocationConfigExtension::GetEncounter(location, encounterIndex)) {
        encounter->ScaleToPower(record->enemyPower);
    }
    CampaignLineup::Take(*encounter, context.progression);
    return encounter;
}

// Gold and gems have to be in the content, or `Needed` throws. The creature stone is optional:
// with one the list is 240 gold, 15 gems and 4 of the first stone, without one it ends after the
// gems.
std::vector<ItemAmountConfig> Rewards(const ScreenSampleContext& context) {
    const standard::StandardItems& items = context.content.standardItems;
    std::vector<ItemAmountConfig> rewards{ItemAmountConfig(&Needed(items.goldItem, "gold"), kRewardGold),
                                          ItemAmountConfig(&Needed(items.hcItem, "gems"), kRewardGems)};
    const std::vector<const ItemConfig*> stones = context.content.GetItemsOfType(ItemType::CreatureStone);
    if (!stones.empty()) {
        rewards.emplace_back(stones.front(), kRewardStones);
    }
    return rewards;
}

// Fills in what a won battle leaves behind: the XP of the location's own reward for this
// encounter, the round's values built from the player's record, and a reward whose loot is already
// marked as ready. The encounter is required, though its location may be null, in which case the
// default XP is used.
std::shared_ptr<GameEndData> WonBattle(ScreenSampleContext& context, std::shared_ptr<Encounter> encounter) {
    auto data = std::make_shared<GameEndData>();
    data->endReason = LevelPlayData::LevelEndReason::Win;
    // Checked and read before `encounter` is moved into the round's values below; after that move
    // the parameter can no longer be relied on.
    const Encounter& played = Needed(encounter.get(), "encounter");
    const std::shared_ptr<const Reward> reward =
        played.location != nullptr ? played.location->GetReward(played.encounterIndex, true) : nullptr;
    // A reward of 25 XP gives 25; one of 0, or no reward at all, gives 40.
    data->xpGained = reward != nullptr && reward->xp >= 1 ? reward->xp : kRewardXp;
    // The battle that was played, so that its creatures stand in the line-up.
    data->gameRoundValues =
        GameRoundValues(std::make_shared<StartEncounterContext>(), std::move(encounter), *context.client.universe,
                        context.progression.userProgressionData, context.content);
    data->rewardResult = RewardOf(Rewards(context));
    data->isLootReady = true;
    return data;
}

// Sets just the encounter in the round's values, where WonBattle builds them in full, and takes a
// null encounter as it is. No reward is filled in: what a lost battle has to show is the 12 gold
// that the killed enemies dropped.
std::shared_ptr<GameEndData> LostBattle(ScreenSampleContext& context, std::shared_ptr<Encounter> encounter) {
    auto data = std::make_shared<GameEndData>();
    data->endReason = LevelPlayData::LevelEndReason::Loss;
    data->gameRoundValues.encounter = std::move(encounter);
    data->gameStats.enemiesKilledLoot.items = {
        ItemAmountConfig(&Needed(context.content.standardItems.goldItem, "gold"), kKilledLootGold)};
    return data;
}

// Prefers the first creature of the line-up that CampaignEncounter takes for the first location.
// If that line-up is empty, it goes through the creature stones until one unlocks a unit from
// which a fixed config can be made; a stone without a unit, or a unit without a config, just
// passes the search on to the next.
UnitConfig Unit(ScreenSampleContext& context) {
    const std::shared_ptr<Encounter> encounter = CampaignEncounter(context, Location(context));
    if (!encounter->playerUnits.empty()) {
        return encounter->playerUnits.front();
    }
    for (const ItemConfig* stone : context.content.GetItemsOfType(ItemType::CreatureStone)) {
        if (stone->gem && stone->gem->unlocks != nullptr) {
            if (std::optional<UnitConfig> unit = UnitConfig::CreateFixed(stone->gem->unlocks, 1, 1, 1)) {
                return *unit;
            }
        }
    }
    throw std::runtime_error("the sample content has no unit");
}

// Tops up the player's record directly and takes nothing away: of an item wanted 12 times and
// owned 5 times, 7 are added. A second call finds the amounts reached and adds nothing.
void Inventory(ScreenSampleContext& context) {
    // Of each of these kinds the first few items of the content, each a different amount.
    const struct {
        ItemType type;
        // How many items of the kind are looked at, counted from the first in the content.
        int items;
        // The amount that the player holds at least of each available item looked at.
        int amount;
    } kinds[] = {{ItemType::Idol, 3, 1},
                 {ItemType::IdolMold, 2, 1},
                 {ItemType::IdolCoreMaterial, 3, 12},
                 {ItemType::IdolMineralMaterial, 2, 7},
                 {ItemType::AbilityDust, 3, 140},
                 {ItemType::SpellDust, 1, 35},
                 {ItemType::Currency, 4, 20}};
    ItemProgressionData& items = context.progression.userProgressionData.items;
    for (const auto& kind : kinds) {
        int index = 0;
        for (const ItemConfig* item : context.content.GetItemsOfType(kind.type)) {
            if (index >= kind.items) {
                break;
            }
            if (item->available && items.GetAmountOf(item) < kind.amount) {
                items.AddItem(item, kind.amount - items.GetAmountOf(item));
            }
            // Counts the items that were passed over as well, so an unavailable item among the
            // first ones uses up a place and no later item is given instead.
            ++index;
        }
    }
}

// Gives the hero something to change into: the missing pieces of the other gear sets, at least
// 5000 gold, and a wardrobe slot of the player's own. Each part looks at what is there first, so
// that the samples can call it again on the same player.
void HeroGear(ScreenSampleContext& context) {
    UserProgressionData& player = context.progression.userProgressionData;
    const EquipmentConfig& equipment = *context.content.equipmentConfig;
    // The pieces of the sets other than the default, but for their weapons.
    int given = 0;
    for (const ItemConfig* item : context.content.GetItemsOfType(ItemType::Equipment)) {
        if (item->equipment && item->equipment->set != nullptr &&
            item->equipment->set->id != equipment.defaultDesignedSetId &&
            item->equipment->slot != EquipmentSlot::Weapon && player.items.GetAmountOf(item) == 0) {
            player.items.AddItem(item, 1);
            ++given;
        }
    }
    // Nothing given can mean that an earlier call gave it all, which the count of owned sets tells
    // apart from content without a second set.
    if (given == 0 && player.items.GetOwnedAvailableDesignedEquipmentSets().size() < 2) {
        throw std::runtime_error("the sample content has no second set of hero gear");
    }
    const ItemConfig* gold = context.content.standardItems.goldItem;
    if (player.items.GetAmountOf(gold) < 5000) {
        // With 1200 gold owned, 3800 are added.
        player.items.AddItem(gold, 5000 - player.items.GetAmountOf(gold));
    }
    HeroProgressionData& hero = player.hero;
    const std::string own(HeroProgressionData::DefaultCustomWardrobeSlotId);
    // The slot starts as a copy of what the hero wears, so a later change of gear does not reach
    // into it. A slot that exists is kept as the player left it.
    if (!hero.wardrobes.contains(own)) {
        hero.wardrobes.insert_or_assign(own, hero.GetEquipmentMapCopy());
    }
}

// Finds the units through the creature stones among the content's start items and summons those
// not collected yet. The result lists them all, whether they were just summoned or owned before;
// start items that unlock no unit are skipped, and a list that stays empty throws.
std::vector<const UnitTypeConfig*> StartUnits(ScreenSampleContext& context) {
    std::vector<const UnitTypeConfig*> owned;
    for (const ItemAmountConfig& start : context.content.startItems) {
        const UnitTypeConfig* unit = start.item != nullptr && start.item->gem ? start.item->gem->unlocks : nullptr;
        if (unit == nullptr) {
            continue;
        }
        if (!context.progression.userProgressionData.units.HasCollectedUnit(unit)) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
        owned.push_back(unit);
    }
    if (owned.empty()) {
        throw std::runtime_error("the sample content gives a new player no creature stones");
    }
    return owned;
}

// Saves the strongest line-up that the encounter's restriction allows as the player's own for this
// encounter. The start units are summoned first, since the search picks from the player's record
// and would otherwise miss them.
void StartUnitsInLineup(ScreenSampleContext& context, const Encounter& encounter) {
    StartUnits(context);
    UserProgression& player = context.progression;
    player.unitProgression->SetLineup(
        UnitUtils::GetMostPowerfulLineup(&encounter.simpleLineupRestriction, context.content,
                                         player.userProgressionData, &encounter, nullptr),
        nullptr, encounter);
}

// Puts the strongest line-up into the encounter itself, with its power, where StartUnitsInLineup
// saves one for the player. The player's saved line-up is left alone, though start units that were
// missing are summoned here too.
void BringLineup(ScreenSampleContext& context, Encounter& encounter) {
    StartUnits(context);
    const UserProgressionData& player = context.progression.userProgressionData;
    const std::vector<const UnitTypeConfig*> units = UnitUtils::GetMostPowerfulLineup(
        &encounter.simpleLineupRestriction, context.content, player, &encounter, nullptr);
    std::vector<UnitConfig> lineup;
    for (const UnitTypeConfig* unit : units) {
        // A unit for which no config can be made from the player's progress is left out, so the
        // line-up may come out shorter than `units`.
        if (std::optional<UnitConfig> config =
                UnitConfigFactory::CreateFromProgression(unit, player, context.content, &encounter, true)) {
            lineup.push_back(std::move(*config));
        }
    }
    // The power that the pre-game showed for this line-up and handed on as the battle started.
    encounter.playerTeamPower = PreGameMenuUnitSelector::TeamPowerOf(encounter, units, units, player, context.content);
    encounter.playerUnits = std::move(lineup);
}

// Gathers all six places before any is won: an id that the content lacks throws in `Location`, and
// the player's record is then still untouched.
void ReachTheEvents(ScreenSampleContext& context) {
    std::vector<const LocationConfig*> won;
    for (const std::string_view id :
         {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040", "world1_ms_0050", "world1_ms_0060"}) {
        won.push_back(&Location(context, id));
    }
    WinPlaces(context, won);
}

// Works in the order places, lessons, lock: the places won count when the lock is asked about
// afterwards, so that what may be left for this method to meet is the hero's level.
void ReachTheCaves(ScreenSampleContext& context) {
    ReachTheEvents(context);
    // A player this far has passed the quest button's lessons, which the places won bring over the map's screens.
    for (const FtueStep step : {FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep}) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    // Filled in by the check below when a lock keeps the mode closed. It may stay null even then,
    // and there is no level to read from it in that case.
    const LockConfig* lock = nullptr;
    if (!LockProgression::IsGameModeUnlocked(context.progression.userProgressionData, GameMode::DwarvenDwellings,
                                             context.content, lock) &&
        lock != nullptr) {
        RaiseHeroLevel(context, lock->minHeroLevel);
    }
}

// Makes a battle look as if the hero had cast the first sun spell twice and the first moon spell
// once. Each cast is noted in the battle's events and also uses up a charge of the player's, and
// the disk's XP is the sum of what those charges brought.
void CastHeroSpells(ScreenSampleContext& context, GameEndData& battle) {
    HeroSpellsProgressionData& spells = context.progression.userProgressionData.heroSpells;
    const struct {
        SpellSlotType slot;
        int casts;
    } cast[] = {{SpellSlotType::Sun, 2}, {SpellSlotType::Moon, 1}};
    for (const auto& [slot, casts] : cast) {
        const std::vector<const ItemConfig*> ofSlot = context.content.GetAllSpellsOf(slot);
        if (ofSlot.empty()) {
            throw std::runtime_error("the sample content has no spell of a slot");
        }
        const ItemConfig* spell = ofSlot.front();
        const SpellProgressionData* owned = spells.GetSpell(spell);
        for (int index = 0; index < casts; ++index) {
            // A spell without a record in the player's spells counts as cast at level 1.
            battle.gameStats.inGameEvents.AddSpellEvent(static_cast<int>(slot), spell->id,
                                                        owned != nullptr ? owned->level : 1);
            battle.actualDiskXpGained += spells.ConsumeHeroSpell(spell, 1, false);
        }
    }
}

// Raises the disk's level in the player's record until the next one asks for more than the hero
// has. With a hero of level 10 and next levels that need 5, 8 and 12, it goes up twice and stops
// in front of the 12.
void DiskWaitsForTheHero(ScreenSampleContext& context) {
    UserProgressionData& player = context.progression.userProgressionData;
    HeroSpellsProgressionData& disk = player.heroSpells;
    for (std::optional<int> needed = disk.GetHeroLevelNeededToReachNextAttunementLevel();
         needed.has_value() && *needed <= player.hero.level;
         needed = disk.GetHeroLevelNeededToReachNextAttunementLevel()) {
        ++disk.attunementLevel;
    }
    // The loop ends as well when the disk has no further level. Then nothing waits for the hero,
    // which is not the state that the callers asked for.
    if (!disk.GetHeroLevelNeededToReachNextAttunementLevel().has_value()) {
        throw std::runtime_error("the sample content's disk has no level that waits for the hero");
    }
}

// Wins the place that unlocks hero spells, then gives charges and materials, and looks for new
// spells to unlock last, when all of these are in the player's record.
void HeroSpells(ScreenSampleContext& context) {
    UserProgressionData& player = context.progression.userProgressionData;
    WinPlaces(context, {context.content.standardLocations.heroSpellsUnlockLocation});
    for (SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
        for (const ItemConfig* spell : context.content.GetAllSpellsOf(slot)) {
            // A spell of infinite amount has no charges to top up.
            if (!spell->heroSpell->HasInfiniteAmount()) {
                GiveAtLeast(context, spell, kSampleSpellCharges);
            }
        }
    }
    std::vector<const ItemConfig*> materials;
    context.content.GetSpellMaterialItems(materials);
    // Each material gets a different amount, 3, 7, 11 and so on. These are added to what the
    // player owns, unlike the charges above, so each further call raises them again.
    int amount = 3;
    for (const ItemConfig* material : materials) {
        player.items.AddItem(material, amount, true);
        amount += 4;
    }
    player.heroSpells.TryUnlockNewSpells();
}

// Raises the hero to at least `level` and never lowers it: a hero already there returns at once,
// without running a frame. Online it comes back after the back end has answered and the dust
// offer, if the map has it to show, has been taken.
void RaiseHeroLevel(ScreenSampleContext& context, int level) {
    if (context.progression.userProgressionData.hero.level >= level) {
        return;
    }
    context.progression.heroProgression->Cheat_SetHeroLevel(level);
    // The device claims by itself what the level completes (a referral milestone) within a few frames: that goes out
    // and is answered before the sample goes on, so that it never rides in one batch with what the sample's screen
    // sends about records of the device alone, whose refusal would then bring a full state in their place.
    // Offline, as the benchmarks run, nothing goes out.
    if (!context.progression.gameEventService.IsOnline()) {
        return;
    }
    // 0.3 seconds are 18 frames at 60 a second, room for three of the quests' steps at one in six.
    // They have to come before the wait below, which an empty queue would end before a step had
    // sent anything.
    QaClient::StepSeconds(kQuestStepSeconds);
    const ClientAPI& sdk = *context.client.clientApi;
    if (!QaClient::StepUntil([&sdk] { return sdk.GetGameEventQueueSize() == 0; }, kBackEndAnswerSeconds)) {
        throw std::runtime_error("the back end did not answer the hero's new level");
    }
    TakeTheDustOffer(context);
}

namespace {

/// One of the map's free offers, bought for nothing as a player takes it from its popup, on the device and on the back
/// end.
void TakeTheMapsOffer(ScreenSampleContext& context, const std::shared_ptr<const Product>& offer, const char* name) {
    const StoreProgressionData& store = context.progression.userProgressionData.store;
    // Its popup unlocks it as it shows.
    if (store.NeedsToUnlockProduct(offer, TimeManager::ServerTimeUtc())) {
        context.progression.productProgression->UnlockProduct(offer, "", true);
    }
    context.progression.productProgression->PurchaseProduct(offer, false, PurchaseContext::SpecialOfferPopup, 1,
                                                            nullptr, {}, nullptr);
    // Waits for both signs, the offer sold out and no purchase of it pending, so that a sample
    // does not go on while the sale is still open.
    if (!QaClient::StepUntil([&store, &offer] { return store.GetStock(offer) == 0 && !store.IsPurchasePending(offer); },
                             kBackEndAnswerSeconds)) {
        throw std::runtime_error(fmt::format("the back end did not sell the {}", name));
    }
}

}  // namespace

// Does nothing while the offer is not due, so that RaiseHeroLevel can call it after each new level
// without asking first.
void TakeTheDustOffer(ScreenSampleContext& context) {
    if (context.progression.ftueProgression->ShowDustOffer()) {
        TakeTheMapsOffer(context, context.content.standardProducts.abilityDustSpecialOffer, "dust offer");
    }
}

// Takes the two offers one after the other, waiting for the first sale to be done before it asks
// whether the second is due, so the second is judged by a record that holds what the first
// brought.
void TakeTheFreeSpellOffers(ScreenSampleContext& context) {
    const standard::StandardProducts& products = context.content.standardProducts;
    const StoreProgressionData& store = context.progression.userProgressionData.store;
    // The map does not offer what has nothing left to give, such as charges already held to their limit.
    if (context.progression.ftueProgression->ShowHeroSpellFreeUpgradeOffer() &&
        !store.OwnsAllMaxOwned(products.freeHeroSpellSunspearUpgradeOffer)) {
        TakeTheMapsOffer(context, products.freeHeroSpellSunspearUpgradeOffer, "free spell upgrade");
    }
    if (context.progression.ftueProgression->ShowHeroSpellFreeCraftOffer() &&
        !store.OwnsAllMaxOwned(products.freeHeroSpellBlindingLightChargesOffer)) {
        TakeTheMapsOffer(context, products.freeHeroSpellBlindingLightChargesOffer, "free spell charge");
    }
}

// Looks for the highest hero level that a referral milestone asks for and brings the hero there.
// Objectives for levels 5, 10 and 8 give 10; without such an objective the goal stays 0 and the
// hero is left as it is.
void GainLevelsOfTheReferralMilestones(ScreenSampleContext& context) {
    int level = 0;
    for (const auto& [id, quest] : context.content.quests) {
        if (quest == nullptr || quest->type != QuestType::ReferralMilestone) {
            continue;
        }
        for (const auto& objective : quest->objectives) {
            // Other kinds of objectives count something else in `targetValue`, which must not be
            // taken for a level.
            if (dynamic_cast<const HeroLevelQuestObjectiveConfig*>(objective.get()) != nullptr) {
                level = std::max(level, objective->targetValue);
            }
        }
    }
    HeroProgression& hero = *context.progression.heroProgression;
    const HeroProgressionData& record = context.progression.userProgressionData.hero;
    // Goes up one level at a time with a frame after each, rather than in one jump as
    // RaiseHeroLevel does. The check for the highest level ends the loop when a milestone asks for
    // more than the hero can reach.
    while (record.level < level && !record.IsMaxLevel()) {
        hero.Cheat_LevelUp(false);
        QaClient::Frame();
    }
}

// Both steps leave alone what is already in place, so RunningTournament and
// PlayedTheLastArenaSeason can each call this on a player who is ready.
void ReadyForTheArena(ScreenSampleContext& context) {
    constexpr int kArenaLevel = 6;
    RaiseHeroLevel(context, kArenaLevel);
    GiveDuelLineup(context, GameMode::Pvp);
}

// Prepares a player for the arena, adds units if three teams are wanted, wins a place of the
// campaign, and then sets up the tournament's event around the present time. An event that comes
// without its tournament record throws.
std::shared_ptr<LiveEventProgressionData> RunningTournament(ScreenSampleContext& context, bool withThreeTeams) {
    ReadyForTheArena(context);
    UnitProgression& units = *context.progression.unitProgression;
    UserProgressionData& player = context.progression.userProgressionData;
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        // Asked before each unit, so that summoning stops as soon as the tournament's own
        // condition for joining holds. Without three teams the loop ends on its first pass and
        // summons nothing.
        if (!withThreeTeams ||
            HeroChallengeProgressionData::HasEnoughUnitsToJoin(context.content, player.units.units)) {
            break;
        }
        if (unit != nullptr && unit->available && !player.units.HasCollectedUnit(unit)) {
            units.Cheat_SummonUnit(unit, true, true);
        }
    }
    WinPlaces(context, {context.content.GetLocation("world1_ms_0060", false)});
    // Filled in just where the player's record has no such entry; one that is there is kept.
    if (player.liveEvents.unitExhaustionConfigs.Find("tournament_units") == nullptr) {
        player.liveEvents.unitExhaustionConfigs.insert_or_assign(
            "tournament_units", UnitExhaustionConfig{.unitCooldownPoolId = "pool_tournament_units",
                                                     .unitCooldownPoolConfigId = "pool_tournament_units",
                                                     .unitPurchasePoolId = "pool_tournament_unit_refresh"});
    }
    constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    // The event began a day and a half ago and ends in four and a half days, 129,600,000 ms back
    // and 388,800,000 ms ahead. The multiplication has to come before the division: 3 / 2 by
    // itself would be 1 in whole numbers.
    std::shared_ptr<LiveEventProgressionData> tournament =
        CatalogueEvent(context, "eventconfig_pvp_tournament", nowMs - kDayMs * 3 / 2, nowMs + kDayMs * 9 / 2);
    if (tournament->heroChallenge == nullptr) {
        throw std::runtime_error("the sample tournament has no tournament record");
    }
    return tournament;
}

void TravelTo(ScreenSampleContext& context, DateTime when) {
    DebugProgressionData& debug = context.progression.userProgressionData.debug;
    // Adds the way still to go to the offset already there, so that journeys add up: with an
    // offset of 3600 and a target two hours ahead it becomes 10800. The cast drops fractions of a
    // second.
    debug.offsetBySeconds += static_cast<int64_t>((when - TimeManager::ServerTimeUtc()).TotalSeconds());
    debug.UpdateTimeTravel();
    // The back end is told the new total, not the step, along with the other debug settings as
    // they stand. The wait below then holds the sample until the queue of events is empty.
    context.progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                            debug.timeScaleStartOn, debug.timeScale,
                                                            debug.autoMigrateOffers);
    const ClientAPI& sdk = *context.client.clientApi;
    if (!QaClient::StepUntil([&sdk] { return sdk.GetGameEventQueueSize() == 0; }, kBackEndAnswerSeconds)) {
        throw std::runtime_error("the back end did not answer the time travel");
    }
}

// Asks for the arena's board while the present season still runs and moves the clock after that.
// The order matters: once the clock has moved, the request would fall into the next season.
void PlayedTheLastArenaSeason(ScreenSampleContext& context) {
    ReadyForTheArena(context);
    bool answered = false;
    context.progression.pvpProgression->RequestLeaderboard(
        context.content, [&answered](const MaybeError&) { answered = true; }, false);
    if (!QaClient::StepUntil([&answered] { return answered; }, kBackEndAnswerSeconds)) {
        throw std::runtime_error("the arena's board did not come");
    }
    // One hour past the start of the next season, so that the clock stands inside it rather than
    // on its edge: a season that starts at 12:00 is entered at 13:00.
    const int64_t now = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    TravelTo(context,
             DateTime::FromUnixMilliseconds(ServerArena::SeasonAt(now).nextStartsOnMs) + TimeSpan::FromHours(1));
}

// Puts one fixed creature for each of four elements into the campaign's line-up and into that of
// `mode`, summoning those not collected. The result follows the table, red, yellow, green, purple,
// whether a creature was given now or owned before.
std::vector<const UnitTypeConfig*> GiveDuelLineup(ScreenSampleContext& context, GameMode mode) {
    UnitProgression& units = *context.progression.unitProgression;
    std::vector<const UnitTypeConfig*> given;
    const struct {
        const char* unitId;
        UnitElement element;
    } lineup[] = {{"unit_nisse", UnitElement::RED},
                  {"unit_bear", UnitElement::YELLOW},
                  {"unit_landwight", UnitElement::GREEN},
                  {"unit_beaver_warrior", UnitElement::PURPLE}};
    for (const auto& [unitId, element] : lineup) {
        const UnitTypeConfig* unit = context.content.GetUnit(unitId, false);
        if (unit == nullptr) {
            throw std::runtime_error(std::string("the sample content has no ") + unitId);
        }
        if (!context.progression.userProgressionData.units.HasCollectedUnit(unit)) {
            units.Cheat_SummonUnit(unit, true, true);
        }
        // Each change of a line-up is saved and sent at once: one already in place is left, so that a screen shown
        // again does not pay for its player's set-up.
        for (const GameMode lineupMode : {GameMode::Campaign, mode}) {
            const std::string lineupId = GameModeLineups::GetLineupId(lineupMode);
            if (context.progression.userProgressionData.units.lineups.GetUnitInLineup(element, lineupId) != unitId) {
                units.UpdateLineup(element, lineupId, unitId, true, true);
            }
        }
        given.push_back(unit);
    }
    return given;
}

// Just looks the creatures up, in the order of the ids; the player is given none of them. An id
// that the content lacks throws.
std::vector<const UnitTypeConfig*> CrusadeCreatures(ScreenSampleContext& context) {
    std::vector<const UnitTypeConfig*> units;
    for (const char* id : {"unit_dragon_tamer", "unit_molewarrior", "unit_greendragon", "unit_gast"}) {
        const UnitTypeConfig* unit = context.content.GetUnit(id, false);
        if (unit == nullptr) {
            throw std::runtime_error(std::string("the sample content has no creature ") + id);
        }
        units.push_back(unit);
    }
    return units;
}

// Raises the hero's level, unlocks the epic creatures, opens the lane's lock if asked to, and
// hands back the player's record of the crusade. Creatures already collected are passed over, so a
// second call has none to unlock.
std::shared_ptr<CrusadeProgressionData> ReadyForTheCrusade(ScreenSampleContext& context, bool openTheLock) {
    constexpr int kCrusadeLevel = 12;
    constexpr const char* kCrusadeId = "crusade_epic";
    RaiseHeroLevel(context, kCrusadeLevel);
    UserProgressionData& player = context.progression.userProgressionData;
    std::vector<std::string> unlocked;
    // Every epic creature of the content, so that each draft of the run offers a choice.
    UnitFilter epics;
    // The creatures that the player lacks are the ones looked for, so the filter has to let locked
    // ones through.
    epics.showLockedCreatures = true;
    epics.unitRarities = std::vector<Rarity>{Rarity::Epic};
    for (const UnitTypeConfig* unit : UnitUtils::GetUnitTypes(epics, context.content, player, nullptr)) {
        if (!player.units.HasCollectedUnit(unit)) {
            // Unlocked on the device one by one, while the ids are gathered and go to the back end
            // together after the loop.
            context.progression.unitProgression->UnlockUnitLocally(unit, false, true);
            unlocked.push_back(unit->id);
        }
    }
    if (!unlocked.empty()) {
        context.progression.gameEventService.Cheat_UnlockUnits(unlocked);
    }
    // The lane's collection lock, opened as the player opens it with four elements of epic creatures.
    if (openTheLock) {
        context.progression.ftueProgression->SetStepCompleted(FtueStep::CollectionLockUnlocked_CrusadeEpic, false);
    }
    std::shared_ptr<CrusadeProgressionData> crusade = player.crusades.GetCrusade(kCrusadeId, true);
    if (crusade == nullptr) {
        throw std::runtime_error(std::string("the sample content has no crusade ") + kCrusadeId);
    }
    return crusade;
}

// Shows the shell before its play area and then the top bar. GameModes relies on the navigation
// being there, which is why ShowTheGameModes comes through here first.
void ShowTheShellOnPlay(ScreenSampleContext& context) {
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    shell.ShowPlay(true, false, WorldMenu::DisplayMode::GameModeScreen);
    context.menus.TopBar()->Show();
}

// Reaches the play area without showing anything, and throws when the navigation or its play area
// is not there yet.
GameModesMenu& GameModes(ScreenSampleContext& context) {
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    return *play;
}

GameModesMenu& ShowTheGameModes(ScreenSampleContext& context) {
    ShowTheShellOnPlay(context);
    return GameModes(context);
}

// Works out what opens all the given modes together: the highest hero level among their locks, and
// the story up to the furthest place that one of them needs. Locks for levels 5 and 8 that need
// places of order 30 and 60 give level 8 and the campaign through order 60. Modes that are null or
// have no lock add nothing.
ModesOpening WhatOpens(const ScreenSampleContext& context, const std::vector<const LocationConfig*>& modes) {
    ModesOpening opening;
    int lastOrder = 0;
    for (const LocationConfig* mode : modes) {
        if (mode == nullptr || !mode->unlockCriteria) {
            continue;
        }
        opening.heroLevel = std::max(opening.heroLevel, mode->unlockCriteria->minHeroLevel);
        for (const LocationConfig* needed : mode->unlockCriteria->completedLocations) {
            lastOrder = needed != nullptr ? std::max(lastOrder, needed->order) : lastOrder;
        }
    }
    for (const auto& [id, location] : context.content.locations) {
        // Elite places are left out even when they belong to the main story. If no mode needs a
        // place, the limit stays 0.
        if (location != nullptr && location->IsMainStory() && !location->elite && location->order <= lastOrder) {
            opening.campaign.push_back(location);
        }
    }
    // The walk over the content's locations need not follow the story, while WinPlaces wins the
    // places in the order of this list.
    std::ranges::stable_sort(opening.campaign, {}, &LocationConfig::order);
    return opening;
}

// Follows the story from its first location and stops at the first place that the lock names,
// which is included: with A, B, C, D and a lock that names C the result is A, B, C. If it meets no
// such place, the list runs to the story's end.
std::vector<const LocationConfig*> CampaignUpTo(const ScreenSampleContext& context, const LockConfig& lock) {
    std::vector<const LocationConfig*> places;
    for (const LocationConfig* step = &Location(context); step != nullptr; step = step->GetNextMainStoryLocation()) {
        places.push_back(step);
        if (std::ranges::find(lock.completedLocations, step) != lock.completedLocations.end()) {
            break;
        }
    }
    return places;
}

// Marks the first encounter of each place as won on the device, then tells the back end of the new
// ones in one message. Null entries and places already won are skipped, so callers may pass lists
// that overlap.
void WinPlaces(ScreenSampleContext& context, const std::vector<const LocationConfig*>& locations) {
    UserProgressionData& player = context.progression.userProgressionData;
    std::vector<std::string> won;
    for (const LocationConfig* location : locations) {
        if (location != nullptr && !player.locations.IsEncounterCompleted(location->id, 0)) {
            player.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
            won.push_back(location->id);
        }
    }
    // The states of the locations are worked out anew once, after all the places are marked. When
    // nothing was new, neither the message nor this work is needed.
    if (!won.empty()) {
        context.progression.gameEventService.Cheat_SetProgress(won, {}, {});
        player.locationStateResolver.RecalculateAllLocationStates();
    }
}

// Starts and ends encounter 1 of the location through the encounter logic, where WinPlaces just
// marks encounter 0 as won. That is why the energy has to be there first: with a cost of 8 and 5
// left, 3 are added.
void WinHarderEncounter(ScreenSampleContext& context, const LocationConfig& location) {
    constexpr int kHarder = 1;
    UserProgressionData& player = context.progression.userProgressionData;
    if (player.locations.IsEncounterCompleted(location.id, kHarder)) {
        return;
    }
    const int cost = location.GetEnergyCost(kHarder);
    const int energy = player.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());
    if (energy < cost) {
        context.progression.energyProgression->Cheat_Energy(cost - energy);
    }
    // Started and ended without waiting, so the outcome is there once the call returns.
    const auto outcome = std::make_shared<std::optional<MaybeError>>();
    const bool played = context.progression.encounterProgression->CheatMainStoryEncounter(
        &location, kHarder, [outcome](MaybeError error) { *outcome = std::move(error); }, true, false, true);
    // Won means all four: the call was accepted, the callback ran, it brought no error, and the
    // player's record shows the encounter as completed.
    if (!played || !outcome->has_value() || (*outcome)->has_value() ||
        !player.locations.IsEncounterCompleted(location.id, kHarder)) {
        throw std::runtime_error(fmt::format("the harder encounter of {} cannot be won", location.id));
    }
}

// Tops up through the item logic rather than in the record itself: with 1 owned and 3 wanted, 2
// are added. A null item is ignored, so callers can pass on a lookup that found nothing.
void GiveAtLeast(ScreenSampleContext& context, const ItemConfig* item, int amount) {
    if (item == nullptr) {
        return;
    }
    const int owned = context.progression.userProgressionData.items.GetAmountOf(item);
    if (owned < amount) {
        context.progression.itemProgression->Cheat_AddItem(item, amount - owned, true);
    }
}

// Summons the content's third unit and wins the place after which the free chests unlock. Either
// is passed over when the content or the universe does not name it.
void UnlockFreeChests(ScreenSampleContext& context) {
    if (const UnitTypeConfig* third = context.content.standardUnits.thirdUnit) {
        context.progression.unitProgression->Cheat_SummonUnit(third, true, true);
    }
    const Unlocks* unlocks = context.client.universe != nullptr ? context.client.universe->GetUnlocks() : nullptr;
    if (unlocks != nullptr && unlocks->unlockFreeChests.unlockAfterLocation != nullptr) {
        WinPlaces(context, {context.content.GetLocation(unlocks->unlockFreeChests.unlockAfterLocation->id)});
    }
}

// Marks both of the free chest's lessons as done, the one in the store included, so that neither
// is still due when a sample shows its screen.
void PastTheFreeChestLessons(ScreenSampleContext& context) {
    FtueProgression& ftue = *context.progression.ftueProgression;
    for (const FtueStep step : {FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore}) {
        ftue.SetStepCompleted(step, true);
    }
}

void PastTheFirstLessons(ScreenSampleContext& context) {
    context.progression.ftueProgression->SetStepCompleted(FtueStep::CollectionTutorial, true);
    PastTheFreeChestLessons(context);
}

// Runs 60 frames of the open pre-game screen, puts the lesson's popup on it and points the popup
// at the moon spell's button. The popup can be fetched from the menu only after it was shown;
// without it, or without the button, there is nothing to point at and the method throws.
void ShowTheMoonSpellLesson(PreGameMenu& menu) {
    QaClient::StepSeconds(1);
    const auto& tutorial =
        Required(engine::Assets::Load<MetaTutorial>("content/tutorials/meta_tutorial_pre_game_moon_spell.json"));
    menu.ShowBasicPopup(&tutorial, "hero_spells_first_moon_spell_on_pregame", {});
    const PregameSelectHeroSpellButtons& spells = menu.GetHeroSpellButtons();
    BasicPopupContainer* lesson = menu.GetCurrentTutorial();
    if (lesson == nullptr || !spells.moonSpellButton) {
        throw std::runtime_error("the pre-game screen shows no moon spell to point at");
    }
    lesson->SetHighlightPositionFromRectTransform(0, spells.moonSpellButton->GetNode().GetRect());
}

// Hands the encounter to the global game data and then loads the scene that its level's background
// names. The scene is checked before anything global changes, so a level without one throws and
// leaves the state as it was.
void LoadBattle(const std::shared_ptr<Encounter>& encounter) {
    const LevelBackground* background = encounter->level ? encounter->level->levelBackground.Get() : nullptr;
    if (background == nullptr || background->levelScene.empty()) {
        throw std::runtime_error("the encounter's level has no scene");
    }
    // A replay left active from before must not carry over into this battle.
    GlobalGameData::activeReplay.reset();
    GlobalGameData::LoadLevel(
        std::make_shared<StartEncounterContext>("sample", 7, 11, DateTime(), std::vector<std::string>{},
                                                std::vector<BuffConfig>{}, false),
        encounter);
    SceneLoader::LoadScene(background->levelScene, "dynamic_scenes");
}

// Loads an empty scene and runs six frames before it lets go of the encounter, so that the
// battle's scene has time to leave while the data it was loaded with still exists.
void LeaveBattle() {
    SceneLoader::LoadScene("Empty", "loader");
    QaClient::StepSeconds(0.1f);
    GlobalGameData::activeReplay.reset();
    GlobalGameData::encounter.reset();
}

// Spends what is left of the cooldown's activations: with a maximum of 3 and one already used, two
// more follow before CanActivate says no. A maximum of 0 or less still allows one try.
void UseUpAttempts(GeneralCooldownData& cooldown) {
    // Each attempt spent counts one activation; a cooldown that never runs out stops the loop at its maximum.
    const int attempts = std::max(1, cooldown.GetMaxActivations());
    for (int spent = 0; spent < attempts && cooldown.CanActivate(TimeManager::ServerTimeUtc()); ++spent) {
        cooldown.ActivateCooldown(TimeManager::CurrentClientTimeUtc());
    }
}

}  // namespace grix::SampleData
