/*
 * Tracks the player's bomb uses and the damage that guild members have done to the current set.
 * Sending a bomb reserves a use, and the server's counts then arrive with a bomb answer or a state
 * read; both pass TakeBombCountsAt, so a late message can't overwrite newer counts. Each
 * contributor has one shared record that several lists point to, so an update shows in all of
 * those lists at once, while sorting is a separate call. The rest looks up encounters, merges
 * battle entries and works out season times and use per scheduler slot.
 */
#include "progress/guildboss/GuildBossProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/schedules/SchedulerConfig.h"

namespace grix {

namespace {

/// The encounter crystals share four lists for each contributor, as the raid screen expects.
constexpr int crystalListsPerContributor = 4;

// A missing time and a time already reached both give zero, so the result can't tell an unknown
// end from a past one.
TimeSpan PositiveSpanUntil(std::optional<DateTime> time, DateTime serverNow) {
    if (!time.has_value()) {
        return TimeSpan::Zero();
    }
    const TimeSpan left = *time - serverNow;
    return left > TimeSpan::Zero() ? left : TimeSpan::Zero();
}

}  // namespace

// GuildBossPlayerProgressionData

void GuildBossPlayerProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bombCooldown, unclaimedBossReward, unclaimedSeasonEndReward);
}

void GuildBossPlayerProgressionData::Reset() {
    bombCooldown.reset();
    unclaimedBossReward.reset();
    unclaimedSeasonEndReward.reset();
    // Their reservations went with the cooldown.
    bombsInFlight.clear();
}

// May create a cooldown that holds only defaults. A caller that could leave it that way has to
// call DropBombCooldownWhenDefault afterwards, or the rule that such a cooldown is stored as null
// breaks.
CooldownState& GuildBossPlayerProgressionData::GetOrAddBombCooldown() {
    if (!bombCooldown.has_value()) {
        bombCooldown.emplace();
    }
    return *bombCooldown;
}

void GuildBossPlayerProgressionData::ResetBombAttempts(const SchedulerConfig* scheduler, DateTime serverTime) {
    if (bombCooldown.has_value() && bombCooldown->ResetIfInNewSchedulerSlot(scheduler, serverTime)) {
        DropBombCooldownWhenDefault();
    }
}

int GuildBossPlayerProgressionData::GetNumUsedBombs() const {
    return bombCooldown.has_value() ? bombCooldown->GetNumActivationsAndReserved() : 0;
}

// Takes the counts whatever their age; SetBombCooldownOfBomb puts the check of the order in front.
void GuildBossPlayerProgressionData::SetBombCooldown(int numActivations, int numRestarts,
                                                     std::optional<DateTime> lastActivatedOnClientTime) {
    GetOrAddBombCooldown().Set(numActivations, numRestarts, lastActivatedOnClientTime);
    DropBombCooldownWhenDefault();
}

int64_t GuildBossPlayerProgressionData::ReserveBombAttempt() {
    GetOrAddBombCooldown().ReserveActivation();
    // Numbers start at 1 and are appended in rising order, so the front of the list is the oldest
    // bomb in flight. ApplyServerBombCooldown relies on that.
    bombsInFlight.push_back(++bombsSent);
    return bombsSent;
}

void GuildBossPlayerProgressionData::RemoveReservedBombAttempt(int64_t bomb) {
    // A bomb that is no longer listed has lost its reservation already, through a state read or
    // Reset. Releasing one here again would take it from another bomb.
    if (std::erase(bombsInFlight, bomb) == 0) {
        return;
    }
    GetOrAddBombCooldown().RemoveReservedActivations(1);
    DropBombCooldownWhenDefault();
}

void GuildBossPlayerProgressionData::SetBombCooldownOfBomb(int64_t bomb, int numActivations, int numRestarts,
                                                           std::optional<DateTime> lastActivatedOnClientTime) {
    // Bomb 3 stands at place 6 and a read sent right after it at 7. If the read was applied first,
    // 6 is below 7 and these counts are dropped; the answer to bomb 4, at 8, is taken.
    if (TakeBombCountsAt(2 * bomb)) {
        SetBombCooldown(numActivations, numRestarts, lastActivatedOnClientTime);
    }
}

void GuildBossPlayerProgressionData::ApplyServerBombCooldown(std::optional<CooldownState> serverCooldown,
                                                             std::optional<int64_t> bombsSentBefore) {
    // With bombs 4 and 5 in flight the read is taken to count 3 bombs; with none in flight and 5
    // sent, it counts all 5.
    const int64_t counted = bombsSentBefore.value_or(bombsInFlight.empty() ? bombsSent : bombsInFlight.front() - 1);
    // This happens even if the counts below turn out too old, and it must come before the
    // reservations are rebuilt from the size of the list.
    std::erase_if(bombsInFlight, [counted](int64_t bomb) { return bomb <= counted; });
    if (TakeBombCountsAt(2 * counted + 1)) {
        bombCooldown = std::move(serverCooldown);
    }
    // Reservations of an earlier run go too: their bombs were sent before anything of this run.
    if (bombCooldown.has_value()) {
        // Starting again from zero makes the reserved number equal to the size of bombsInFlight,
        // whether the server's counts were taken or the held ones kept.
        bombCooldown->numReservedActivations = 0;
    }
    if (!bombsInFlight.empty()) {
        GetOrAddBombCooldown().ReserveActivations(static_cast<int>(bombsInFlight.size()));
    }
    DropBombCooldownWhenDefault();
}

bool GuildBossPlayerProgressionData::TakeBombCountsAt(int64_t place) {
    // An equal place passes, so of two reads sent after the same number of bombs the one applied
    // last wins.
    if (place < bombCountsPlace) {
        return false;
    }
    bombCountsPlace = place;
    return true;
}

void GuildBossPlayerProgressionData::DropBombCooldownWhenDefault() {
    if (bombCooldown.has_value() && bombCooldown->IsDefault()) {
        bombCooldown.reset();
    }
}

// The limit is exclusive: a battle started at 12:00 is active at 12:59 but not at 13:00, even if
// its completion was never heard.
bool GuildBossBattleContribution::IsActiveBattle(DateTime serverTime) const {
    return contributionType == GuildBossBattleContributionType::Battle && !completedOn.has_value() &&
           startedOn + maxDurationOfBattle > serverTime;
}

// GuildBossEncounterProgressionData

int GuildBossEncounterProgressionData::AddOrUpdateBattleContributions(const GuildBossBattleContribution& contribution) {
    if (contribution.contributionType != GuildBossBattleContributionType::Bomb && !contribution.gameRoundId.empty()) {
        for (GuildBossBattleContribution& existing : battleContributions) {
            if (existing.gameRoundId != contribution.gameRoundId) {
                continue;
            }
            // Must be read before the entry is overwritten. If the entry was completed with 500
            // damage and the server now reports 520, this returns 500 and only 20 is new.
            const int counted = existing.completedOn ? existing.damageDealt : 0;
            // A start carries no completion time, so copying it over a finished entry would reopen
            // the battle and replace its damage.
            if (contribution.completedOn || !existing.completedOn) {
                existing.completedOn = contribution.completedOn;
                existing.damageDealt = contribution.damageDealt;
                existing.reachedMaxTurnEncounters = contribution.reachedMaxTurnEncounters;
            }
            return counted;
        }
    }
    battleContributions.push_back(contribution);
    return 0;
}

// CurrentGuildBossSet

GuildBossEncounterProgressionData* CurrentGuildBossSet::GetEncounter(GuildBossEncounterType encounterType) {
    // The pointer leads into the encounters vector and is good only until that vector is changed.
    // If a type occurs twice, the first entry is found.
    const auto found = std::ranges::find(encounters, encounterType, &GuildBossEncounterProgressionData::type);
    return found != encounters.end() ? &*found : nullptr;
}

const GuildBossEncounterProgressionData* CurrentGuildBossSet::GetEncounter(GuildBossEncounterType encounterType) const {
    const auto found = std::ranges::find(encounters, encounterType, &GuildBossEncounterProgressionData::type);
    return found != encounters.end() ? &*found : nullptr;
}

GuildBossEncounterProgressionData* CurrentGuildBossSet::GetEncounter(const std::string& encounterId) {
    const auto found = std::ranges::find(encounters, encounterId, &GuildBossEncounterProgressionData::encounterId);
    return found != encounters.end() ? &*found : nullptr;
}

std::shared_ptr<PlayerBattleContribution> CurrentGuildBossSet::GetPlayerBattleContribution(
    const std::string& userId) const {
    for (const auto& contribution : *playerBattleContributions) {
        if (contribution->socialUser.userId == userId) {
            return contribution;
        }
    }
    return nullptr;
}

void CurrentGuildBossSet::AddOrUpdateBattleContribution(const std::string& userId, const GuildMember* guildMember,
                                                        int damageDealt,
                                                        GuildBossBattleContributionType contributionType,
                                                        const std::string& encounterId, bool boss, bool countAsBattle) {
    std::shared_ptr<PlayerBattleContribution> contribution = GetPlayerBattleContribution(userId);
    if (contribution == nullptr) {
        contribution = std::make_shared<PlayerBattleContribution>();
        contribution->socialUser.userId = userId;
        playerBattleContributions->push_back(contribution);
        allCrystalBattleContributions.push_back(contribution);
        for (int list = 0; list < crystalListsPerContributor; ++list) {
            // Each entry is a pointer to the same list, not a copy. Two contributors make eight
            // entries, so indices 0 to 7 all lead to the list of both.
            crystalBattleContributions.push_back(playerBattleContributions);
        }
        bossBattleContributions->push_back(contribution);
    }

    // Name and avatar are refreshed on every call, so a member's new name reaches the record with
    // the next contribution.
    contribution->socialUser.avatarId = GuildMemberExtensions::NullSafeAvatarId(guildMember);
    contribution->socialUser.displayName = GuildMemberExtensions::NullSafeDisplayName(guildMember);
    // The table marks the player's own row.
    contribution->socialUser.me = guildMember != nullptr && guildMember->user != nullptr && guildMember->user->me;
    if (boss) {
        AddContribution(damageDealt, contributionType, countAsBattle, contribution->boss);
        return;
    }
    // Crystal damage is booked twice, in the total over the crystals and under its own encounter.
    // Boss damage has returned above and enters neither.
    AddContribution(damageDealt, contributionType, countAsBattle, contribution->allCrystals);
    AddContribution(damageDealt, contributionType, countAsBattle, contribution->crystals[encounterId]);
}

void CurrentGuildBossSet::AddContribution(int damageDealt, GuildBossBattleContributionType contributionType,
                                          bool countAsBattle, PlayerBattleContribution2& contribution) {
    // A bomb counts whatever countAsBattle says. For a battle, false adds the damage without
    // raising the number of battles, as needed when that battle was counted before.
    if (contributionType == GuildBossBattleContributionType::Bomb) {
        contribution.numBombs += 1;
    } else if (countAsBattle) {
        contribution.numBattles += 1;
    }
    contribution.damageDealt += damageDealt;
}

// Only pointers move, so the records stay shared with the other lists. Contributors with equal
// damage keep their previous order.
void CurrentGuildBossSet::SortBattleContributions() {
    std::ranges::stable_sort(allCrystalBattleContributions, std::greater{},
                             [](const auto& entry) { return entry->allCrystals.damageDealt; });
    std::ranges::stable_sort(*bossBattleContributions, std::greater{},
                             [](const auto& entry) { return entry->boss.damageDealt; });
}

std::shared_ptr<const PlayerBattleContributions> CurrentGuildBossSet::GetBattleContributions(bool boss,
                                                                                             int encounterIndex) const {
    if (boss) {
        return bossBattleContributions;
    }
    if (encounterIndex < 0 || static_cast<size_t>(encounterIndex) >= crystalBattleContributions.size()) {
        return std::make_shared<PlayerBattleContributions>();
    }
    return crystalBattleContributions[static_cast<size_t>(encounterIndex)];
}

// GuildSeason

TimeSpan GuildSeason::GetTimeUntilSeasonEnds(DateTime serverNow) const {
    return PositiveSpanUntil(endsOn, serverNow);
}

TimeSpan GuildSeason::GetTimeUntilNextSeasonStarts(DateTime serverNow) const {
    // Before a season has begun, its own start is the next one: with startedOn two days ahead and
    // nextSeasonStartsOn thirty, the result is two days.
    if (startedOn.has_value() && *startedOn > serverNow) {
        return *startedOn - serverNow;
    }
    return PositiveSpanUntil(nextSeasonStartsOn, serverNow);
}

int BombAndAttemptsUsageCalculator::GetAttemptsUsedDaysAgo(int daysAgo, GuildMemberActivityType activityType,
                                                           const GuildMember* guildMember,
                                                           const SchedulerConfig* schedulerConfig, DateTime utcNow) {
    if (guildMember == nullptr) {
        return 0;
    }
    // Finds the slot that held this moment daysAgo days back, not a span of 24 hours; 0 gives the
    // current slot.
    const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(schedulerConfig, utcNow - TimeSpan::FromDays(daysAgo));
    return static_cast<int>(std::ranges::count_if(guildMember->activity, [&](const GuildMemberActivity& entry) {
        return entry.activityType == activityType && slot.InSlot(entry.createdOn);
    }));
}

}  // namespace grix
