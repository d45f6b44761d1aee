/*
 * Overwrites parts of the local player progression with what the server sent: energy, cooldown
 * pools, buffs, loot rolls, loyalty, ads and referrals. The Apply methods write into
 * userProgressionData or into the record handed to them, and the Get methods turn DTOs into local
 * records on the way. For buffs and loot a caller can ask for a comparison, which has to run
 * before the overwrite; a difference raises a warning but does not stop the server's state from
 * being applied. A null section empties the local cooldown pools and buffs, but leaves loyalty and
 * referral data as they were.
 */
#include <algorithm>
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/schedules/CooldownConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ReferralStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "services/sync/BuffStateValidator.h"
#include "services/sync/ClientPropertiesExtensions.h"
#include "services/sync/CooldownPoolValidator.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/PlayerStateValidator.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

// The threshold is parsed before the local energy is touched, so the exception leaves the old
// energy values in place. The hero level picks the maximum that is stored with the new amount.
void GameStateSynchronizer::ApplyEnergyDataFromServer(const EnergyPlayerStateDto& energy, int heroLevel,
                                                      int energyStillToCome) {
    const std::optional<DateTime> threshold = StringExtension::ToDateTimeUtcFromUnixMs(energy.lastUpdatedThreshold);
    if (!threshold) {
        throw std::invalid_argument("The energy state has no lastUpdatedThreshold");
    }
    EnergyProgressionData& local = userProgressionData.energy;
    // What the pending level-ups will add locally is taken out, so that the two agree once they are reached.
    const int amount = std::max(0, energy.currentAmount - energyStillToCome);
    local.SetEnergy(amount, gameConfig.energy->GetMaxEnergyAtLevel(heroLevel),
                    TimeManager::ConvertToClientTime(*threshold));
    local.maxPredictedEnergyUseageAllowed = gameConfig.energy->maxPredictedEnergyUseageAllowed;
}

void GameStateSynchronizer::ApplyCooldownPoolsFromServer(const CooldownPoolsDto* cooldownPools) {
    CooldownPoolsProgressionData& local = userProgressionData.cooldownPools;
    // Reset comes before the null check, so a missing section leaves no old pools behind.
    local.Reset();
    if (cooldownPools == nullptr) {
        return;
    }
    for (const CooldownPoolDto& pool : cooldownPools->cooldownPools) {
        // A pool that fails is dropped with a warning and the loop goes on, so one bad entry does
        // not cost the player the remaining pools.
        if (!CooldownPoolValidator::Validate(&pool, gameConfig)) {
            GrixLogger::LogWarning("Failed to validate cooldownPool");
            continue;
        }
        // The result of Find is dereferenced at once, so this lookup has to stay behind the
        // validation above.
        const CooldownPoolConfig& config = *gameConfig.cooldownPools->cooldownPools.Find(pool.cooldownPoolConfigId);
        CooldownPoolProgressionData& added = local.Add(pool.cooldownPoolId, config);
        for (const auto& [cooldownId, state] : pool.cooldowns) {
            GeneralCooldownData cooldown;
            cooldown.config = config.cooldownConfig;
            cooldown.resetScheduler = config.resetScheduler;
            // A state that cannot be converted becomes a default-constructed one, so the cooldown
            // still gets its entry, with the config and scheduler of its pool.
            cooldown.state = ResponseDtoTranslator::ToCooldownState(state).value_or(CooldownState());
            added.cooldowns.insert_or_assign(cooldownId, std::move(cooldown));
        }
    }
}

void GameStateSynchronizer::ApplyBuff(BuffsProgressionData& buffs, const BuffsStateDto* state, bool check) {
    // This must run before GetBuffs replaces the list, or the server's state would be compared
    // with itself. A false result raises the warning here, the reverse of
    // CheckForLootStateDiscrepancy, where true means a difference.
    if (check && !BuffStateValidator::CheckForBuffDiscrepancy(buffs, state)) {
        OnGetSyncWarning(buffDiscrepancyWarning);
    }
    GetBuffs(buffs.buffs, state);
}

void GameStateSynchronizer::GetBuffs(std::vector<BuffProgressionData>& target, const BuffsStateDto* state) {
    // Cleared even when the state is null, so a missing section ends up as no buffs.
    target.clear();
    if (state != nullptr) {
        GetBuffs(target, state->buffs);
    }
}

// Appends to the target without clearing it; a caller that wants a replacement empties the list
// first, as the overload above does.
std::vector<BuffProgressionData>& GameStateSynchronizer::GetBuffs(std::vector<BuffProgressionData>& target,
                                                                  const std::vector<BuffStateDto>& source) {
    for (const BuffStateDto& buff : source) {
        if (std::optional<BuffProgressionData> converted = GetBuff(&buff)) {
            target.push_back(std::move(*converted));
        }
    }
    return target;
}

std::optional<BuffsProgressionData> GameStateSynchronizer::GetBuffs(const std::vector<BuffStateDto>* source) {
    if (source == nullptr) {
        return std::nullopt;
    }
    BuffsProgressionData buffs;
    GetBuffs(buffs.buffs, *source);
    return buffs;
}

std::optional<BuffProgressionData> GameStateSynchronizer::GetBuff(const BuffStateDto* buff) {
    if (buff == nullptr) {
        return std::nullopt;
    }
    BuffProgressionData result;
    result.buffId = buff->buffId;
    result.numUsagesLeft = buff->numUsagesLeft;
    const std::optional<DateTime> start = StringExtension::ToDateTimeUtcFromUnixMs(buff->start);
    const std::optional<DateTime> end = StringExtension::ToDateTimeUtcFromUnixMs(buff->end);
    // The time slot is set when both ends parse. With one of them missing, the buff is still kept,
    // but its availableTime stays at its default.
    if (start && end) {
        result.availableTime = TimeSlot{*start, *end};
    }
    return result;
}

void GameStateSynchronizer::ApplyLootState(const LootStateDto* state, bool check) {
    LootProgressionData& loot = userProgressionData.loot;
    // Compared while the local rolls are still there; after the reset below there would be nothing
    // left to hold against the server.
    if (check && CheckForLootStateDiscrepancy(state, loot)) {
        OnGetSyncWarning(lootStateDiscrepancyWarning);
    }
    loot.Reset();
    loot.lootRolls = GetLootState(state, loot.lootRolls);
}

// Returns true when the two sides differ. Two passes are needed, since the first one walks the
// local rolls and cannot see an extra one on the server: with one shared roll at 3 misses on both
// sides and a second roll on the server alone, the first pass finds nothing and the second sets
// the result. A null state counts as a server without rolls. The passes run to the end, so one
// call logs the rolls missing on either side.
bool GameStateSynchronizer::CheckForLootStateDiscrepancy(const LootStateDto* state, const LootProgressionData& local) {
    const OrderedMap<std::string, LootRollStateDto>* serverRolls = state != nullptr ? &state->rolls : nullptr;
    bool differs = false;
    for (const auto& [rollId, roll] : local.lootRolls) {
        const LootRollStateDto* server = serverRolls != nullptr ? serverRolls->Find(rollId) : nullptr;
        if (server == nullptr) {
            GrixLogger::LogWarning("Client had loot roll state which is missing on the server: {} {}", rollId,
                                   roll.numMisses);
            differs = true;
        } else if (!PlayerStateValidator::Validate(rollId, roll.numMisses, server->numMisses)) {
            differs = true;
        }
    }
    if (serverRolls != nullptr) {
        for (const auto& [rollId, roll] : *serverRolls) {
            if (!local.lootRolls.contains(rollId)) {
                GrixLogger::LogWarning("Server had loot roll state which is missing on the client: {} {}", rollId,
                                       roll.numMisses);
                differs = true;
            }
        }
    }
    return differs;
}

OrderedMap<std::string, LootRollState>& GameStateSynchronizer::GetLootState(
    const LootStateDto* state, OrderedMap<std::string, LootRollState>& target) {
    // Fills the caller's own map and returns a reference to it. Entries already in the map stay
    // unless the server sends the same id, so emptying it beforehand is up to the caller.
    if (state != nullptr) {
        GetLootRollState(&state->rolls, target);
    }
    return target;
}

void GameStateSynchronizer::GetLootRollState(const OrderedMap<std::string, LootRollStateDto>* rolls,
                                             OrderedMap<std::string, LootRollState>& target) {
    if (rolls == nullptr) {
        return;
    }
    for (const auto& [rollId, roll] : *rolls) {
        target.insert_or_assign(rollId, GetLootRollState(roll));
    }
}

LootRollState GameStateSynchronizer::GetLootRollState(const LootRollStateDto& roll) {
    LootRollState state;
    state.numMisses = roll.numMisses;
    return state;
}

void GameStateSynchronizer::ApplyLoyaltyFromServer(LoyaltyProgressionData& loyalty, const LoyaltyDto* state) {
    if (state == nullptr) {
        return;
    }
    // Reset comes first, as it could otherwise undo the values assigned below it.
    loyalty.Reset(false);
    loyalty.tier = state->tier;
    loyalty.pointsOnTier = state->pointsOnTier;
    loyalty.pointsToNextTier = state->pointsToNextTier;
}

void GameStateSynchronizer::ApplyAds(const AdsStateDto& ads) {
    AdsProgressionData& local = userProgressionData.ads;
    local.Reset(false);
    local.watchAdCooldown.state = ResponseDtoTranslator::ToCooldownState(ads.viewCooldown);
    // InitModel runs last, once the server's cooldown state is in place.
    local.InitModel();
}

void GameStateSynchronizer::ApplyReferral(const ReferralStateDto* state, ReferralProgressionData& referral,
                                          const OrderedMap<std::string, std::string>& clientProperties) {
    if (state == nullptr) {
        return;
    }
    referral.referralCode = state->referralCode;
    referral.referralParent = ResponseDtoTranslator::GetReferralPlayerInfo(state->referringPlayer);
    referral.referralChildren = GetReferralChildren(state->referredPlayers);
    // The two shown-counters come from the client properties and not from the referral state, with
    // 0 as the fallback value.
    referral.numReferralChildrenShown = HeroClientPropertiesExtensions::GetIntValue(
        &clientProperties, HeroClientProperties::NumReferralChildrenShown, 0, false);
    referral.numReferralChildNotificationsShown = HeroClientPropertiesExtensions::GetIntValue(
        &clientProperties, HeroClientProperties::NumReferralChildNotificationsShown, 0, false);
}

std::vector<ReferralPlayerInfo> GameStateSynchronizer::GetReferralChildren(
    const std::vector<ReferralPlayerInfoDto>& players) {
    std::vector<ReferralPlayerInfo> children;
    children.reserve(players.size());
    for (const ReferralPlayerInfoDto& player : players) {
        children.push_back(*ResponseDtoTranslator::GetReferralPlayerInfo(player));
    }
    return children;
}

}  // namespace grix
