// The container's entry points to the encounters of hero challenges, guild challenges and treasure hunts.

#include <algorithm>

#include "content/GameConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "core/logging/ZTLogger.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

// Hero challenge

void LiveEventsProgressionData::CompleteHeroChallengeEncounter(std::string_view liveEventId, const std::string& boutId,
                                                               int encounterIndex, bool victory) {
    // These local shared pointers to the event and its hero challenge keep both objects alive
    // until the call returns, even if the container lets go of the event while the result is being
    // applied.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(liveEventId);
    if (liveEvent == nullptr) {
        ZTLogger::LogError("Missing live event: {}", liveEventId);
        return;
    }
    const std::shared_ptr<HeroChallengeProgressionData> heroChallenge = liveEvent->heroChallenge;
    if (heroChallenge == nullptr) {
        ZTLogger::LogError("Missing heroChallenge data: {}", liveEventId);
        return;
    }
    if (!heroChallenge->bout) {
        ZTLogger::LogError("Missing bout: {}", liveEventId);
        return;
    }
    HeroChallengeBoutData& bout = *heroChallenge->bout;
    // An encounter index only has meaning within its own bout, so the id is compared before the
    // index is used. Without this, a result for another bout would land on whichever encounter has
    // the same index in the current one.
    if (bout.encounterSetId != boutId) {
        ZTLogger::LogError("Bout id mismatch: {} expected {} for {}", bout.encounterSetId, boutId, liveEventId);
        return;
    }
    HeroChallengeEncounterData* encounter = bout.GetEncounter(encounterIndex);
    if (encounter == nullptr) {
        ZTLogger::LogError("Missing encounter: {} for {}", encounterIndex, liveEventId);
        return;
    }
    // Only an encounter in progress accepts a result, so a result is never applied twice. For
    // example, a forfeited encounter already has the status Loss; a later answer with victory set
    // is logged and dropped, and the Loss stands.
    if (encounter->status != EncounterStatus::InProgress) {
        ZTLogger::LogError("Failed to complete encounter with status {} for {}", EnumName(encounter->status),
                           liveEventId);
        return;
    }
    CompleteHeroChallengeEncounter(*liveEvent, *encounter, victory);
}

// Last step shared by a finished battle and a forfeit. It does not look at the old status, so the
// caller must have made sure that the encounter is in progress and belongs to this event.
void LiveEventsProgressionData::CompleteHeroChallengeEncounter(LiveEventProgressionData& liveEvent,
                                                               HeroChallengeEncounterData& encounter, bool victory) {
    encounter.status = victory ? EncounterStatus::Win : EncounterStatus::Loss;
    // A win takes over the whole reward: an encounter with a pointsReward of 30 ends with a score
    // of 30. A loss leaves the score as it was.
    if (victory) {
        encounter.score = encounter.pointsReward;
    }
    // Comes last so that the hero challenge works with the final status and score. An event
    // without hero challenge data keeps just the change to the encounter.
    if (liveEvent.heroChallenge != nullptr) {
        liveEvent.heroChallenge->CompleteEncounter(liveEvent);
    }
}

// Asks for the same conditions as the forfeit below but changes nothing, and a null event or a
// missing encounter is a plain false without an error. True does not promise a forfeit, which can
// still be refused for an encounter that was not started on this client.
bool LiveEventsProgressionData::IsHeroChallengeEncounterInProgress(const LiveEventProgressionData* liveEvent) const {
    if (liveEvent == nullptr || !IsValidInstance(liveEvent, "ForfeitCurrentEncounter", true)) {
        return false;
    }
    const HeroChallengeProgressionData* heroChallenge = liveEvent->heroChallenge.get();
    return heroChallenge != nullptr && heroChallenge->IsBoutInProgress(*liveEvent) && heroChallenge->bout &&
           heroChallenge->bout->GetEncounterInProgress() != nullptr;
}

// The result points to the encounter inside the event's bout, already marked as lost. The caller
// does not own it and should not hold on to it after the event has been replaced.
HeroChallengeEncounterData* LiveEventsProgressionData::ForfeitCurrentHeroChallengeEncounter(
    LiveEventProgressionData* liveEvent, bool onlyForfeitStartedOnThisClient) {
    if (liveEvent == nullptr) {
        ZTLogger::LogError("Can't forfeit encounter for null live event");
        return nullptr;
    }
    // A synchronisation may have replaced the event while the caller kept the old object. A loss
    // written to that object would not show up in the container's current event.
    if (!IsValidInstance(liveEvent, "ForfeitCurrentEncounter", true)) {
        return nullptr;
    }
    const std::string& id = liveEvent->liveEventId;
    HeroChallengeProgressionData* heroChallenge = liveEvent->heroChallenge.get();
    if (heroChallenge == nullptr) {
        ZTLogger::LogError("Can't forfeit encounter for {}", id);
        return nullptr;
    }
    if (!heroChallenge->IsBoutInProgress(*liveEvent) || !heroChallenge->bout) {
        ZTLogger::LogError("Can't forfeit encounter when bout is not in progress for {}", id);
        return nullptr;
    }
    HeroChallengeEncounterData* encounter = heroChallenge->bout->GetEncounterInProgress();
    if (encounter == nullptr) {
        ZTLogger::LogError("Can't forfeit encounter, no encounter in progress for {}", id);
        return nullptr;
    }
    // This refusal is not logged. The encounter stays InProgress, so
    // CompleteHeroChallengeEncounter can still accept its result later.
    if (onlyForfeitStartedOnThisClient && !encounter->WasStartedOnThisClient()) {
        return nullptr;
    }
    CompleteHeroChallengeEncounter(*liveEvent, *encounter, false);
    return encounter;
}

// Guild challenge

void LiveEventsProgressionData::CompleteGuildChallengeEncounter(std::string_view liveEventId,
                                                                const std::string& encounterSetId, int encounterIndex,
                                                                int enemyHpLeft) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(liveEventId);
    if (liveEvent == nullptr) {
        ZTLogger::LogError("Missing live event: {}", liveEventId);
        return;
    }
    GuildChallengeProgressionData* guildChallenge = liveEvent->guildChallenge.get();
    // An event of another kind is ignored without a log, whereas a missing event, bout or
    // encounter is reported.
    if (guildChallenge == nullptr) {
        return;
    }
    // The index counts within one bout, so the bout has to be found by its encounter set first.
    GuildChallengeBoutData* bout = guildChallenge->GetBoutDataForEncounterSetId(encounterSetId);
    if (bout == nullptr) {
        ZTLogger::LogError("Missing bout with encounterSetId: {}", encounterSetId);
        return;
    }
    // An index outside the list and an empty slot within it both end as null and share the error
    // below. With three encounters, 0 to 2 are looked up, while -1 and 3 give null without
    // touching the list.
    GuildChallengeEncounterData* encounterData =
        encounterIndex >= 0 && encounterIndex < static_cast<int>(bout->encounters.size())
            ? bout->encounters[static_cast<size_t>(encounterIndex)].get()
            : nullptr;
    if (encounterData == nullptr) {
        ZTLogger::LogError("Missing encounter data with index: {}", encounterIndex);
        return;
    }
    guildChallenge->UpdateEncounterAfterBattleEnded(encounterData, guildChallenge->ownTeam,
                                                    guildChallenge->GetMyGuildTeamMemberData(), enemyHpLeft, false,
                                                    std::nullopt);
    // Cleared after the update, which therefore still receives the encounter with its active state
    // in place. The early returns above leave that state untouched.
    encounterData->ClearActiveEncounter();
}

// Treasure hunts

bool LiveEventsProgressionData::Validate(const TreasureHuntEncounterData& treasureHunt) {
    // Faults are gathered instead of returning at the first, so a hunt with no score items, a zero
    // factor and no tiers logs three errors in one call.
    bool valid = true;
    // Exactly one score item is accepted. The null test must stay first, because the other
    // branches read through the optional.
    if (!treasureHunt.scoreItemIds) {
        ZTLogger::LogError("ScoreItemIds is null in TreasureHuntEncounter.");
        valid = false;
    } else if (treasureHunt.scoreItemIds->empty()) {
        ZTLogger::LogError("ScoreItemIds is empty in TreasureHuntEncounter.");
        valid = false;
    } else if (treasureHunt.scoreItemIds->size() > 1) {
        ZTLogger::LogError("More than one ScoreItemId in TreasureHuntEncounter.");
        valid = false;
    }
    if (treasureHunt.lootToScoreFactor == 0) {
        ZTLogger::LogError("lootToScoreFactor is 0 in TreasureHuntEncounter");
        valid = false;
    }
    if (!treasureHunt.tiers || treasureHunt.tiers->empty()) {
        ZTLogger::LogError("Tiers is empty for TreasureHuntEncounter");
        valid = false;
    }
    return valid;
}

// Builds the overview from two sources: tiers and rarity come from the content configs, the
// current tier from the player's own hunt progress.
std::vector<LiveEventsProgressionData::TreasureHuntMenuTierData> LiveEventsProgressionData::GetTreasureHuntConfigGroup(
    const LiveEventEncounterProgressionData& liveEventEncounterProgressionData) const {
    if (!liveEventEncounterProgressionData.treasureHunt) {
        ZTLogger::LogWarning("Live event encounter treasure hunt data is NULL.");
        return {};
    }
    const TreasureHuntEncounterData& treasureHunt = *liveEventEncounterProgressionData.treasureHunt;
    const TreasureHuntsConfig& huntsConfig = *Content().treasureHunts;
    const TreasureHuntConfig* config =
        huntsConfig.GetTreasureHuntConfig(treasureHunt.treasureHuntConfigId.value_or(std::string()));
    const std::vector<const TreasureHuntConfig*> group =
        config != nullptr ? huntsConfig.GetTreasureHuntConfigs(config->treasureHuntGroupId)
                          : std::vector<const TreasureHuntConfig*>();
    // The group is empty both when the encounter's config is unknown and when no hunt is listed
    // for its group. The overview then shows just the encounter's own hunt, from the data stored
    // with it.
    if (group.empty()) {
        return GetSingleEntryList(liveEventEncounterProgressionData, treasureHunt);
    }
    std::vector<TreasureHuntMenuTierData> entries;
    for (const TreasureHuntConfig* hunt : group) {
        // Each hunt of the group has its own progress; one that the player has no progress for is
        // shown at tier 0.
        const TreasureHuntProgressionData* progress =
            Root().treasureHunt.GetTreasureHuntProgress(hunt->treasureHuntProgressId);
        entries.push_back({.tiers = hunt->tiers, .rarity = hunt->rarity, .currentTier = progress ? progress->tier : 0});
    }
    // Sorts by the numeric order of the Rarity enum, so reordering its values would reorder the
    // overview. Hunts of equal rarity keep the order of the configs.
    std::ranges::stable_sort(entries, {}, &TreasureHuntMenuTierData::rarity);
    return entries;
}

std::vector<LiveEventsProgressionData::TreasureHuntMenuTierData> LiveEventsProgressionData::GetSingleEntryList(
    const LiveEventEncounterProgressionData& liveEventEncounterProgressionData,
    const TreasureHuntEncounterData& treasureHuntEncounterData) {
    return {{.tiers = treasureHuntEncounterData.tiers.value_or(std::vector<TreasureHuntTierDto>()),
             .rarity = liveEventEncounterProgressionData.rarity,
             .currentTier = treasureHuntEncounterData.tier}};
}

// The state is held twice, in the player's hunts and in the encounters, and the tier overview
// reads from either. Both must be updated together or they would show different tiers.
void LiveEventsProgressionData::ApplyTreasureHuntState(const TreasureHuntStateDto* treasureHuntState) {
    if (treasureHuntState == nullptr || treasureHuntState->treasureHuntProgressId.empty()) {
        return;
    }
    OrderedMap<std::string, TreasureHuntProgressionData>& hunts = Root().treasureHunt.treasureHunts;
    // The old entry is removed so that the new state replaces it as a whole instead of being
    // merged into it.
    hunts.erase(treasureHuntState->treasureHuntProgressId);
    hunts.emplace(treasureHuntState->treasureHuntProgressId,
                  GameStateSynchronizer::GetTreasureHunt(*treasureHuntState));
    // Does not stop at the first match, because several encounters may refer to the same hunt.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : liveEvent->encounters) {
            if (encounter != nullptr) {
                ApplyTreasureHuntStateForLiveEvent(*encounter, *treasureHuntState);
            }
        }
    }
}

void LiveEventsProgressionData::ApplyTreasureHuntStateForLiveEvent(
    LiveEventEncounterProgressionData& liveEventEncounterProgressionData,
    const TreasureHuntStateDto& treasureHuntState) {
    std::optional<TreasureHuntEncounterData>& treasureHunt = liveEventEncounterProgressionData.treasureHunt;
    if (!treasureHunt || treasureHunt->treasureHuntProgressId != treasureHuntState.treasureHuntProgressId) {
        return;
    }
    // Looks up the tier of the incoming state, not the stored one, which is only updated at the
    // end.
    const TreasureHuntTierDto* tier = liveEventEncounterProgressionData.GetTreasureHuntTier(treasureHuntState.tier);
    if (tier != nullptr && liveEventEncounterProgressionData.maxLoot) {
        // Every loot group gets the new tier's target as its cap. If the hunt moves to a tier with
        // a scoreTarget of 150, each group's max becomes 150. With an unknown tier or no maxLoot
        // the caps stay, but the progress below is still applied.
        for (MaxLootGroupConfigDto& group : liveEventEncounterProgressionData.maxLoot->groups) {
            group.max = tier->scoreTarget;
        }
    }
    treasureHunt->ApplyProgress(treasureHuntState.treasureHuntProgressId, treasureHuntState.tier,
                                treasureHuntState.numConsecutiveLosses, treasureHuntState.highestClaimedTier);
}

}  // namespace grix
