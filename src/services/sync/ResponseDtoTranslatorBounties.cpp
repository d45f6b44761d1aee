/*
 * Rebuilds the player's bounty section from the server's state. ApplyBountyStates clears the
 * section, reads the shared start cooldown, and has ApplyBountyState fill one new record per
 * bounty before the section as a whole is loaded and bound. Cooldowns on both levels go through
 * the player's cooldown pools, so the player data is passed all the way down.
 */
#include "base/Enum.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/state/BountyStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::ResponseDtoTranslator {

void ApplyBountyStates(const BountyStatesDto* state, UserProgressionData& userProgressionData,
                       const GameConfig& gameConfig) {
    BountiesProgressionData& bounties = userProgressionData.bounties;
    // Clearing comes before the check for an empty message, so a player whose bounties are gone on
    // the server loses them here too.
    bounties.Reset();
    bounties.startEncounterCooldown.reset();
    if (state == nullptr || state->bounties.empty()) {
        return;
    }

    bounties.startEncounterCooldown =
        GetGeneralCooldown(state->startEncounterCooldown, userProgressionData, "bountiesDto.startEncounterCooldown");
    for (const BountyStateDto& bountyState : state->bounties) {
        // Each bounty is filled completely before it joins the list, and the list owns it through
        // a shared pointer.
        auto bounty = std::make_shared<BountyProgressionData>();
        ApplyBountyState(&bountyState, *bounty, gameConfig, userProgressionData);
        bounties.bounties.push_back(std::move(bounty));
    }
    // Both calls work on the section as a whole, so they wait until the last bounty has been
    // added.
    bounties.OnLoad();
    bounties.InitModel();
}

void ApplyBountyState(const BountyStateDto* state, BountyProgressionData& bounty, const GameConfig& gameConfig,
                      UserProgressionData& userProgressionData) {
    if (state == nullptr) {
        return;
    }
    bounty.Reset();
    bounty.createdOn = TimeManager::ConvertToClientTime(StringExtension::ToDateTimeUtcFromUnixMs(state->createdOn));
    bounty.tierIndex = state->tier;
    bounty.setIndex = state->setIndex;
    bounty.bountyProgressId = state->bountyId;
    bounty.rarity = ParseEnum<Rarity>(state->rarity, LetterCase::Ignore).value_or(Rarity::Common);
    bounty.slotAllowsMorePlay = state->slotAllowsMorePlay;

    // Without a usable cooldown the pointer keeps what Reset left. The hint carries the bounty id,
    // so a logged failure can be traced to its bounty.
    if (std::optional<GeneralCooldownData> cooldown = GetGeneralCooldown(
            state->startEncounterCooldown, userProgressionData, state->bountyId + ".startEncounterCooldown")) {
        bounty.startEncounterCooldown = std::make_shared<GeneralCooldownData>(std::move(*cooldown));
    }
    bounty.lineupRestrictions = state->lineupRestrictions;
    if (state->nextTierLock) {
        bounty.nextTierMinHeroLevel = state->nextTierLock->minHeroLevel;
    }

    for (const BountySetDto& set : state->bountySets) {
        bounty.tierSets.push_back(
            BountySetData{.completed = set.completed, .claimed = set.claimed, .rewardConfig = set.reward});
    }

    // Encounters are numbered within each run of one set index.
    int setEncounterIndex = 0;
    // Starting from 0 is harmless when the first encounter has another set index: the counter is
    // then merely set to 0 again.
    int previousSetIndex = 0;
    for (const BountyEncounterDto& encounter : state->villainEncounters) {
        // Set indices 0, 0, 1, 1, 1 give the numbers 0, 1, 0, 1, 2. Only the previous encounter is
        // compared, so the order of the message matters: 0, 1, 0 gives 0, 0, 0, as returning to a
        // set starts a new run.
        if (encounter.setIndex != previousSetIndex) {
            setEncounterIndex = 0;
        }
        BountyEncounterProgressionData& made = bounty.tierEncounters.emplace_back();
        made.villainId = encounter.villainId;
        made.setIndex = encounter.setIndex;
        made.levelId = encounter.levelId;
        made.villainLevel = encounter.villainLevel;
        made.enemyLevel = encounter.levelLevel;
        made.completed = encounter.completed;
        made.spellItemId = encounter.spellItemId;
        made.botType = encounter.botType;
        made.canMakeWalls = encounter.canMakeWalls;
        made.encounterPower = encounter.encounterPower;
        made.lineup = encounter.lineup;
        made.units = encounter.units;
        made.spells = encounter.spells;
        made.stats = encounter.stats;
        made.rewardConfig = encounter.reward;
        made.setEncounterIndex = setEncounterIndex;
        ++setEncounterIndex;
        previousSetIndex = encounter.setIndex;
    }

    // Comes last, so that the binding sees the finished sets and encounters.
    bounty.InitModel(gameConfig);
}

}  // namespace grix::ResponseDtoTranslator
