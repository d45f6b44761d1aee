// The root's list of records: how they are made, saved, bound and reset, each in its order.

#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/ProgressRecord.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/channels/UserChannelEventProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/CraftingProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/items/RecipeAutoMigrationData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/small/AchievementsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/small/ExperimentProgressionData.h"
#include "progress/small/GameConfigProgressionData.h"
#include "progress/small/HighScoreProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

// Makes one record and returns a reference to it for the member being initialised. It runs while
// the root is still under construction, so AttachTo may only store the address, and a record's
// constructor cannot rely on its siblings. The template is defined here because the record types
// are complete here, and the constructor below is what instantiates it.
template <class Record>
Record& UserProgressionData::Own() {
    const auto record = std::make_shared<Record>();
    // Some records do not derive from ProgressRecord and have no AttachTo to call.
    if constexpr (std::derived_from<Record, ProgressRecord>) {
        record->AttachTo(*this);
    }
    // The vector may move its pointers as it grows, but the records stay where they are on the
    // heap, so the returned reference remains valid.
    ownedRecords.push_back(record);
    return *record;
}

// The member initialisers have made every record, in the order of declaration, before this body
// runs. From here on a sync of the game state sets both didGetPlayerState flags.
UserProgressionData::UserProgressionData() {
    GlobalEvents::onGameStateSynced.Subscribe(this, &UserProgressionData::OnGameStateSynced);
}

// The record members are references and own nothing. ownedRecords is declared first and so
// destroyed last among the members, and each shared_ptr<void> still deletes its record by the type
// it was made with.
UserProgressionData::~UserProgressionData() = default;

// Lists what goes into the save file. gameRound and the records kept for the run only are left
// out, so a new record that must survive a restart needs a line here as well as its member. The
// last argument of FieldStartingAt repeats the member's initial value; keep the two equal.
void UserProgressionData::Describe(Archive& archive) {
    archive.FieldStartingAt("version", version, 0);
    archive.FieldStartingAt("appStarted", appStarted, false);
    archive.FieldStartingAt("claimedStartState", claimedStartState, false);

    GRIX_FIELDS(archive, tos);

    GRIX_FIELDS(archive, rtbf);

    GRIX_FIELDS(archive, locations);

    GRIX_FIELDS(archive, energy);

    GRIX_FIELDS(archive, quests);

    GRIX_FIELDS(archive, questsDataView);

    GRIX_FIELDS(archive, hero);

    GRIX_FIELDS(archive, buffs);

    GRIX_FIELDS(archive, ftue);

    GRIX_FIELDS(archive, loot);

    GRIX_FIELDS(archive, inbox);

    GRIX_FIELDS(archive, experiment);

    GRIX_FIELDS(archive, store);

    GRIX_FIELDS(archive, guild);

    GRIX_FIELDS(archive, items);

    GRIX_FIELDS(archive, units);

    GRIX_FIELDS(archive, rewardSchedules);

    GRIX_FIELDS(archive, loyalty);

    GRIX_FIELDS(archive, liveEvents);

    GRIX_FIELDS(archive, achievements);

    GRIX_FIELDS(archive, heroSpells);

    GRIX_FIELDS(archive, referral);

    GRIX_FIELDS(archive, ads);

    GRIX_FIELDS(archive, treasureCaves);

    GRIX_FIELDS(archive, pvp);

    GRIX_FIELDS(archive, bounties);

    GRIX_FIELDS(archive, crusades);

    GRIX_FIELDS(archive, treasureHunt);

    GRIX_FIELDS(archive, highScore);

    GRIX_FIELDS(archive, cooldownPools);

    GRIX_FIELDS(archive, scorePools);

    GRIX_FIELDS(archive, leaderboards);

    GRIX_FIELDS(archive, debug);

    GRIX_FIELDS(archive, gameConfigData);

    // Saved like the rest, so loading a file that holds true switches saving off for that run.
    archive.FieldStartingAt("neverSave", neverSave, false);
}

void UserProgressionData::OnLoad() {
    items.OnLoad();

    ftue.OnLoad();

    debug.OnLoad();

    liveEvents.OnLoad();

    treasureCaves.OnLoad();

    quests.OnLoad();

    guild.OnLoad();

    crusades.OnLoad();

    bounties.OnLoad();

    // Takes quests as an argument, so it comes after quests.OnLoad above.
    questsDataView.OnLoad(quests);

    // gameRound is a reference, so this assigns into the record that the root already owns, and
    // its address stays the same. Describe does not cover it, hence the separate load.
    gameRound = BattleProgressionData::Load();
}

void UserProgressionData::InitModel(const Universe* newUniverse, const GameConfig& newGameConfig,
                                    [[maybe_unused]] const Settings& settings) {
    // Both pointers are set before any record is called, because a record's InitModel may use
    // Content(), which reads gameConfig through the root.
    universe = newUniverse;
    gameConfig = &newGameConfig;

    units.InitModel();

    locations.InitModel();

    liveEvents.InitModel(newUniverse);

    store.InitModel();

    rewardSchedules.InitModel();

    bounties.InitModel();

    inbox.InitModel();

    locationStateResolver.Init(settings);

    crusades.InitModel();

    treasureCaves.InitModel();

    scorePools.InitModel();

    guild.InitModel();

    quests.InitModel();

    ads.InitModel();

    // A new binding needs a new player state. After one sync and a second InitModel,
    // DidGetPlayerStateOnce is still true, but DidGetPlayerStateForCurrentGameConfig is false
    // until the next sync.
    didGetPlayerStateForCurrentGameConfig = false;
}

// Resets the records in place, so references to them stay valid. It neither saves nor clears a
// pending save, and it leaves appStarted, neverSave and the bound content alone. energy is not
// reset here: its Reset needs the content's energy config, so SetStartState does that.
void UserProgressionData::Reset() {
    version = currentVersion;
    // Lets SetStartState grant the start items again.
    claimedStartState = false;

    userChannelEventProgressionData.Reset();

    tos.Reset();

    locations.Reset();

    units.Reset();

    items.Reset();

    quests.Reset(true);

    hero.Reset();

    ftue.Reset(true);

    rewardSchedules.Reset(true);

    inbox.Reset();

    experiment.Reset();

    bounties.Reset();

    cooldownPools.Reset();

    pvp.Reset(true, false);

    crusades.Reset();

    store.Reset(true);

    treasureCaves.Reset();

    highScore.Reset();

    guild.Reset();

    liveEvents.Reset(true);

    loyalty.Reset(true);

    achievements.Reset();

    debug.Reset();

    gameRound.Reset();

    buffs.Reset();

    gameConfigData.Reset();

    locationStateResolver.Reset();

    leaderboards.Reset();

    loot.Reset();

    rtbf.Reset();

    heroSpells.Reset(true);

    referral.Reset();

    treasureHunt.Reset();

    ads.Reset(true);
}

bool UserProgressionData::SetStartState(const GameConfig& content) {
    if (claimedStartState) {
        return false;
    }

    energy.Reset(*content.energy, TimeManager::CurrentClientTimeUtc());
    for (const auto& [id, item] : content.items) {
        // Equipment that does not start equipped is skipped here; the player gets it only if
        // startItems lists it.
        if (item->itemType != ItemType::Equipment || !item->equipment || !item->equipment->startEquipped) {
            continue;
        }
        // The hero wears what the slot starts with unless something is there already; it is owned either way.
        if (hero.GetEquipmentForSlot(item->equipment->slot) == nullptr) {
            // With two start items for one slot, the first in the order of content.items is worn
            // and the second is only owned.
            hero.equipmentMap.SetEquipmentInSlot(item->equipment->slot, item->id);
        }
        items.AddItem(item->id, 1, true);
    }
    for (const ItemAmountConfig& startItem : content.startItems) {
        if (startItem.item != nullptr) {
            items.AddItem(startItem.item->id, startItem.amount, true);
        }
    }
    hero.SetStartState();

    // Set before the save so that the file carries it; otherwise the next start would grant
    // everything again.
    claimedStartState = true;
    ++savesBatched;
    SaveInternal(true);
    return true;
}

// A mode whose location is still locked adds nothing. Bounties can count twice, for the standard
// board and for the event: 2 locks there, 1 in the event and 3 in a crusade whose location is
// locked give 3.
int UserProgressionData::GetTotalAmountOfUnlockableRarityLocksInGameModes(const GameConfig& content) const {
    const standard::StandardLocations& standardLocations = content.standardLocations;
    int total = 0;
    if (LockProgression::IsLocationUnlocked(*this, standardLocations.bounty)) {
        total += bounties.GetNumberOfUnlockableLocks(nullptr);
    }
    if (LockProgression::IsLocationUnlocked(*this, standardLocations.bountyEvent)) {
        // The location alone is not enough: without an active and available bounty event this part
        // adds nothing.
        if (const std::shared_ptr<LiveEventProgressionData> bountyEvent =
                liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty)) {
            total += bounties.GetNumberOfUnlockableLocks(bountyEvent.get());
        }
    }
    if (LockProgression::IsLocationUnlocked(*this, standardLocations.crusade)) {
        total += crusades.GetNumberOfUnlockableLocks(nullptr);
    }
    if (LockProgression::IsLocationUnlocked(*this, standardLocations.treasureCaves)) {
        total += treasureCaves.GetNumberOfUnlockableLocks(nullptr);
    }
    return total;
}

// Does not ask whether locations are unlocked, so it can name a mode that the total above leaves
// out. It passes null throughout and does not look up the bounty event. The order of the result is
// fixed, and it is empty when no mode has such a lock.
std::vector<GameMode> UserProgressionData::GetGameModesWithUnlockableRarityLocks() const {
    std::vector<GameMode> modes;
    if (bounties.GetNumberOfUnlockableLocks(nullptr) > 0) {
        modes.push_back(GameMode::Bounties);
    }
    if (crusades.GetNumberOfUnlockableLocks(nullptr) > 0) {
        modes.push_back(GameMode::Crusade);
    }
    if (treasureCaves.GetNumberOfUnlockableLocks(nullptr) > 0) {
        modes.push_back(GameMode::DwarvenDwellings);
    }
    return modes;
}

// The inbox is emptied whole, but the store loses only its dynamic products, and liveEvents gets
// false where the full Reset passes true. The save follows at once, so the file does not keep the
// dropped data.
void UserProgressionData::ClearDynamicData() {
    inbox.Reset();
    store.ResetDynamicProducts();
    liveEvents.Reset(false);
    ++savesBatched;
    SaveInternal(true);
}

}  // namespace grix
