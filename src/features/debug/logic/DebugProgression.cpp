/*
 * Moves a whole account forward for developers. CheatAll first gathers the ids of locations,
 * tutorial steps and quests, sends them to the server through the event service, and then applies
 * the same lists to the local record, so both sides work from the same ids. Heroes, spells, units
 * and gear go through the progression objects of their own features. The debug switches and time
 * travel share one DebugProgressionData inside the user's record: a change is written there first,
 * then the full set of switches is sent, then the record is saved.
 */
#include "features/debug/logic/DebugProgression.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"

namespace grix {
namespace {

constexpr int kHeroLevel = 35;
constexpr int kSpellMasteryLevel = 5;
// Counts tries, not charges gained: the loop that uses it does not look at whether a charge was
// added.
constexpr int kChargeAttempts = 10;

// Edits the list in place and keeps the order of what remains. Only the end of an id counts:
// "keep_elite" goes, "elite_keep" stays.
void RemoveElite(std::vector<std::string>& ids) {
    std::erase_if(ids, [](const std::string& id) { return id.ends_with("_elite"); });
}

}  // namespace

// Stores references only, so the three arguments must outlive this object. debugProgressionData
// refers to a part of the user's record, not to a copy, which is why Save also stores the switches
// set here.
DebugProgression::DebugProgression(UserProgression& userProgression, GameServices& gameServices,
                                   const GameConfig& gameConfig)
    : userProgression(userProgression),
      gameServices(gameServices),
      gameConfig(gameConfig),
      debugProgressionData(userProgression.userProgressionData.debug) {}

// Follows the links from the first location, so the ids come out in story order; without a first
// location the list is empty. For a chain A, B, C that leads back to B, the result is A, B, C.
std::vector<std::string> DebugProgression::GetMainStoryLocationIds() const {
    std::vector<std::string> ids;
    for (const LocationConfig* location = gameConfig.standardLocations.firstLocation; location != nullptr;
         location = location->GetNextMainStoryLocation()) {
        if (std::ranges::find(ids, location->id) != ids.end()) {
            // The content's story runs in a circle; stop where it closes.
            GrixLogger::LogError("Main story loops back to {}", location->id);
            break;
        }
        ids.push_back(location->id);
    }
    return ids;
}

// Yields the names of the enum's values, which CheatAll sends as text and later parses back.
std::vector<std::string> DebugProgression::GetFtueSteps() const {
    std::vector<std::string> steps;
    for (const FtueStep step : EnumValues<FtueStep>()) {
        steps.push_back(EnumName(step));
    }
    return steps;
}

std::vector<std::string> DebugProgression::GetCampaignQuestIds() const {
    std::vector<std::string> ids;
    // The tutorial quest goes in by itself, whether or not it counts as a campaign quest; a
    // content without one skips it.
    if (gameConfig.standardQuests.dailyQuestTutorialQuest != nullptr) {
        ids.push_back(gameConfig.standardQuests.dailyQuestTutorialQuest->id);
    }
    for (const std::shared_ptr<const QuestConfig>& quest :
         userProgression.userProgressionData.quests.GetAllQuestConfigs()) {
        if (quest != nullptr && quest->IsCampaignQuest()) {
            ids.push_back(quest->id);
        }
    }
    return ids;
}

// The order matters: the id lists are completed and filtered before anything reads them, and units
// are summoned before they are ranked, levelled and put in the lineup.
void DebugProgression::CheatAll(int creatureRank, int abilityLevel, bool elite) {
    UserProgressionData& record = userProgression.userProgressionData;
    GameEventService& events = userProgression.gameEventService;

    // Remembers the player's own choice, since the switch is forced on for the length of this
    // method and put back at the end. A return added in between would leave it on.
    const bool autoMigrateOffers = debugProgressionData.autoMigrateOffers;
    SetAutoMigrateOffers(true);

    std::vector<std::string> locationIds = GetMainStoryLocationIds();
    // Every lesson passed: a progress tutorial is passed once the place of its battle is won.
    if (const Unlocks* unlocks = userProgression.universe.GetUnlocks()) {
        for (const TutorialLocation& entry : unlocks->progressTutorials) {
            // Some tutorial places may already be part of the main story; the search keeps a
            // location from being listed, and later completed, twice.
            if (entry.location != nullptr && std::ranges::find(locationIds, entry.location->id) == locationIds.end()) {
                locationIds.push_back(entry.location->id);
            }
        }
    }
    const std::vector<std::string> ftueSteps = GetFtueSteps();
    std::vector<std::string> questIds = GetCampaignQuestIds();
    // Filters before the lists are sent, so that the server and the local record leave out the
    // same elite entries.
    if (!elite) {
        RemoveElite(locationIds);
        RemoveElite(questIds);
    }

    userProgression.heroProgression->Cheat_SetHeroLevel(kHeroLevel);
    userProgression.heroSpellsProgression->CheatSetAttunementLevelIfPossible(
        gameConfig.playerAttunementXpTable->GetMaxLevel(), 0);
    for (const ItemConfig* spell : gameConfig.GetAllSpells()) {
        userProgression.heroSpellsProgression->CheatSetSpellMasteryLevelIfPossible(spell, kSpellMasteryLevel);
        for (int attempt = 0; attempt < kChargeAttempts; ++attempt) {
            userProgression.heroSpellsProgression->Cheat_AddChargeIfPossible(spell);
        }
    }

    events.Cheat_SetProgress(locationIds, ftueSteps, questIds);

    for (const std::string& step : ftueSteps) {
        // A name that parses is marked through its enum value; one that does not is still marked,
        // by its text.
        if (const std::optional<FtueStep> known = ParseEnum<FtueStep>(step)) {
            record.ftue.SetStepCompleted(*known);
        } else {
            record.ftue.SetStepCompleted(step);
        }
    }
    userProgression.ftueProgression->SetFinishEarlyDailyQuestsCompleted();

    // Two clocks are in play: quests are started by the server's time, while claims and the
    // encounters below use the client's.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    for (const std::string& questId : questIds) {
        // An id without a config is skipped, so a list entry that this content does not know does
        // no more than cost a lookup.
        const std::shared_ptr<const QuestConfig> config = gameConfig.quests.GetOr(questId);
        if (config == nullptr) {
            continue;
        }
        for (const QuestInstancePtr& instance : record.quests.GetAllQuestsNoAllocations()) {
            // Compares the shared pointers, so the instance must hold the very config object that
            // the lookup returned; an equal copy would not match. Only the first matching instance
            // is started and claimed.
            if (instance != nullptr && instance->config == config) {
                QuestProgressionData& progress = record.quests.GetOrCreateQuestProgress(*instance);
                progress.Start(serverNow);
                progress.Claim(clientNow);
                break;
            }
        }
    }

    for (const std::string& locationId : locationIds) {
        const LocationConfig* location = gameConfig.GetLocation(locationId);
        if (location == nullptr) {
            continue;
        }
        // The encounter is started before it is completed, with a blank Encounter since no battle
        // was fought. Both calls take the location from the config, so unknown ids have been
        // skipped above.
        record.locations.StartEncounter(Encounter(), *location, std::nullopt, nullptr, {}, "", clientNow, true, false,
                                        true);
        record.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
    }

    const ProductProgression::PurchaseProductSettings settings{
        .neverAge = false, .ignoreOnlineCheck = true, .cheat = true};
    for (const std::shared_ptr<const Product>& product :
         {gameConfig.standardProducts.abilityDustSpecialOffer,
          gameConfig.standardProducts.freeHeroSpellSunspearUpgradeOffer,
          gameConfig.standardProducts.freeHeroSpellBlindingLightChargesOffer}) {
        // The charges given above may already fill what a free offer gives; such an offer is refused, so it is
        // left as an item already owned is.
        const std::shared_ptr<const Reward> reward =
            product != nullptr ? ProductExtension::GetReward(*product, record) : nullptr;
        // A missing product also has no reward, so it passes this test and is dropped by the next
        // one. A product that has no reward is still purchased.
        if (reward != nullptr && reward->OwnsAllMaxOwnedItems(record.loot.GetMaxDroppableItemAmounts())) {
            continue;
        }
        if (product != nullptr) {
            userProgression.productProgression->PurchaseProduct(product, false, PurchaseContext::Unknown, 1, nullptr,
                                                                "", nullptr, settings);
        }
    }

    // A content without the arrow has none to give.
    if (const ItemConfig* arrow = gameConfig.GetItem("hero_spell_telekinetic_arrow_uncommon_1", false)) {
        userProgression.itemProgression->Cheat_AddItem(arrow, 1, true);
        userProgression.heroProgression->ApplySingleEquipment(arrow);
    }

    record.tos.AcceptTermsOfService();

    UnitProgression& units = *userProgression.unitProgression;
    units.Cheat_SummonAllUnits();
    // Copies the ids first, so the loop below holds no iterator into the map of units while the
    // rank and ability cheats run.
    std::vector<std::string> ownedIds;
    for (const auto& [unitId, owned] : record.units.units) {
        ownedIds.push_back(unitId);
    }
    for (const std::string& unitId : ownedIds) {
        if (const UnitTypeConfig* unit = gameConfig.GetUnit(unitId, false)) {
            units.Cheat_SetUnitRank({unit}, creatureRank, true);
            // Limits the level to the last index of the unit's table: with 4 entries, a level of
            // 10 becomes 3. An empty table gives 0, since the size is cast to int before 1 is
            // subtracted and max lifts the -1. Only the upper end is limited, so abilityLevel must
            // come in as 0 or more.
            const int attack =
                std::min(abilityLevel, std::max(0, static_cast<int>(unit->attackStatsLevels.size()) - 1));
            const int spell = std::min(abilityLevel, std::max(0, static_cast<int>(unit->spellStatsLevels.size()) - 1));
            units.Cheat_SetAbilityLevel({unitId}, attack, spell, true);
        }
    }

    userProgression.bountyProgression->Cheat_SetTierAndSet(3, 1, "bounty_common_rare");
    units.AddUnitsToLineupIfNotAlreadyAdded(GameMode::Campaign);
    record.locations.InitModel();
    events.Cheat_ForceSetSocialPresence();
    userProgression.pvpProgression->RequestPvpData(true, false);
    // The empty callback drops the result, so a failure here does not stop the rest.
    userProgression.pvpProgression->Cheat_SetHighestLeague(2, [](MaybeError) {});
    userProgression.itemProgression->TransmuteInventory();

    // This setter also sends the switches and saves, so the changes made to the record above are
    // stored together with the restored choice.
    SetAutoMigrateOffers(autoMigrateOffers);
}

void DebugProgression::CheatGetAllEquipment() {
    const ItemProgressionData& items = userProgression.userProgressionData.items;
    for (const ItemConfig* item : gameConfig.GetItemsOfType(ItemType::Equipment)) {
        // Only gear with an amount of zero is added, so a second run adds nothing to what the
        // first one gave.
        if (item != nullptr && items.GetAmountOf(item) == 0) {
            userProgression.itemProgression->Cheat_AddItem(item, 1, true);
        }
    }
}

bool DebugProgression::GetNoLiveEventScheduling() const {
    return debugProgressionData.noLiveEvents;
}

// The field is set before the call that sends it, because Cheat_SetDebugData takes no arguments
// and reads the stored values.
void DebugProgression::SetNoLiveEventsScheduling(bool value) {
    debugProgressionData.noLiveEvents = value;
    Cheat_SetDebugData();
    Save();
}

bool DebugProgression::GetNoOffers() const {
    return debugProgressionData.noOffers;
}

void DebugProgression::SetNoOffers(bool value) {
    debugProgressionData.noOffers = value;
    Cheat_SetDebugData();
    Save();
}

void DebugProgression::SetAutoMigrateOffers(bool value) {
    debugProgressionData.autoMigrateOffers = value;
    Cheat_SetDebugData();
    Save();
}

// Offsets add up: 3600 followed by 7200 leaves the account 10800 seconds ahead. Since negative
// steps are refused, no call here can bring the total back down.
void DebugProgression::TimeTravel(int64_t offsetBySeconds) {
    if (offsetBySeconds < 0) {
        GrixLogger::LogError("Can't time travel backwards!");
        return;
    }
    debugProgressionData.offsetBySeconds += offsetBySeconds;
    // The new offset takes effect before the listeners are told, so they already see the new time.
    // Saving last also stores what they change in the record.
    debugProgressionData.UpdateTimeTravel();
    Cheat_SetDebugData();
    GlobalEvents::InvokeOnTimeTravel();
    Save();
}

// Sends the six values together, so changing one switch repeats the current state of the other
// five.
void DebugProgression::Cheat_SetDebugData() {
    const DebugProgressionData& data = debugProgressionData;
    userProgression.gameEventService.Cheat_SetDebugData(data.offsetBySeconds, data.noLiveEvents, data.noOffers,
                                                        data.timeScaleStartOn, data.timeScale, data.autoMigrateOffers);
}

void DebugProgression::Save() {
    userProgression.userProgressionData.SaveNow();
}

}  // namespace grix
