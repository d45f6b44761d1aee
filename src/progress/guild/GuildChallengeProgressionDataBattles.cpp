// The guild-challenge record's battles: the player's own starts, the channel's events from both guilds, results,
// wipes and the player's defensive line-ups.

#include <algorithm>

#include "content/lineups/LineupUtil.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/pvp/PvpMatch.h"

namespace grix {

namespace {

// Shared by the started and ended handlers, so a bad index reads the same in both reports and can
// be traced to its live event.
std::string FormatInvalidIndex(int encounterIndex, const std::string& liveEventId) {
    return fmt::format("Got invalid encounter index in LP event: {} (live event id: {})", encounterIndex, liveEventId);
}

}  // namespace

bool GuildChallengeProgressionData::CanCreateEncounter(const LiveEventProgressionData* liveEvent,
                                                       const GuildChallengeBoutData& bout, DateTime serverNow,
                                                       bool isCheat) const {
    // Refusals through this helper are reported as errors, since a caller should not get that far.
    // A null live event, used-up attempts and a lock are ordinary situations and return false
    // without a crash report.
    const auto refuse = [](std::string_view reason) {
        GrixCrashlytics::TrackError("Can't create encounter", reason);
        return false;
    };
    if (liveEvent == nullptr) {
        return false;
    }
    if (!liveEvent->encounters.empty()) {
        return refuse("Guild challenge has encounters, it should have none.");
    }
    if (isSpectator) {
        return refuse("Attempted to create encounter for observer in guild challenge.");
    }
    // A cheat lifts only this limit; every other refusal still applies to it.
    if (GetNumberOfAttemptsLeft(liveEvent, serverNow) < 1 && !isCheat) {
        return false;
    }
    // The comparison behind this is strict, so a battle started exactly at startDuelEndsOn is
    // still accepted and one started any later is refused.
    if (HasBattleEndingPhaseStarted(serverNow)) {
        return refuse("Attempted to start encounter after battle ending phase began");
    }
    // Encounters of a bout are fought in order: the first one with hp left is the current one.
    // None left means that the whole bout is beaten.
    const GuildChallengeEncounterData* current = bout.GetFirstEncounterWithNonZeroHp();
    if (current == nullptr) {
        return refuse("Could not find encounter index when creating encounter for GuildChallenge with eventId: " +
                      liveEvent->liveEventId);
    }
    // A battle that is known only from a channel event does not lock.
    const auto& running = current->activeEncounter;
    // The user id check lets the player back in while the running battle is their own; only
    // somebody else's battle, as reported by the server, blocks the start.
    if (running.has_value() && running->wasReceivedFromServer && running->userId != myUserId) {
        LogWarning("Encounter is locked since " + running->startedOn.ToString());
        return false;
    }
    // Compares addresses, not contents: the bout must be the very object that opponentTeam holds.
    // A copy of it, or a bout of the player's own team, is refused even if its fields look right.
    if (opponentTeam.FindBoutByUserId(bout.opponent.userId) != &bout) {
        return refuse("Unknown bout");
    }
    return true;
}

std::shared_ptr<Encounter> GuildChallengeProgressionData::CreateEncounter(const LiveEventProgressionData* liveEvent,
                                                                          const GuildChallengeBoutData& bout,
                                                                          DateTime serverNow,
                                                                          const MenuSetupBase* menuSetup,
                                                                          const Universe& universe, bool isCheat) {
    // The check stands first so that its reports go out even when the record has not been given
    // its progression data or config. Once past it, liveEvent is known to be non-null, which the
    // code below relies on.
    if (!CanCreateEncounter(liveEvent, bout, serverNow, isCheat) || userProgressionData == nullptr ||
        gameConfig == nullptr) {
        return nullptr;
    }
    // Dereferenced directly because CanCreateEncounter has just found an encounter with hp left in
    // this bout.
    const int encounterIndex = *bout.GetCurrentEncounterIndex();
    const GuildChallengeEncounterData& encounterData = *bout.GetEncounter(encounterIndex);

    auto guildChallengeEncounter = std::make_shared<GuildChallengeEncounter>();
    guildChallengeEncounter->encounterSetId = bout.encounterSetId;
    // The two fortifications come from different levels: the defence uses one value for the whole
    // opposing team, the offence the value of the player's own member entry. Without such an entry
    // the offence counts as 0.
    guildChallengeEncounter->defensiveFortification = opponentTeam.fortification;
    const GuildChallengeTeamMemberData* me = GetMyGuildTeamMemberData();
    guildChallengeEncounter->offensiveFortification = me != nullptr ? me->fortification : 0;
    guildChallengeEncounter->Init(*userProgressionData, *gameConfig, *this, bout.opponent, encounterData,
                                  encounterData.units, menuSetup, universe);

    const LocationConfig* location = liveEvent->location;
    auto encounter = std::make_shared<Encounter>(
        location, location != nullptr ? LocationConfigExtension::GetLevelAsset(*location, 0) : nullptr, encounterIndex);
    encounter->guildChallenge = guildChallengeEncounter;
    encounter->liveEventId = liveEvent->liveEventId;
    // Damage from earlier battles carries over. An encounter with hp 1000 and currentHp 400 starts
    // at 400 out of 1000, not at full health.
    encounter->enemyMaxHp = encounterData.hp;
    encounter->enemyStartHp = encounterData.currentHp;
    encounter->persistedEnemyHp = true;
    encounter->playerEquipment = userProgressionData->hero.equipmentMap;
    encounter->opponentEquipment = bout.opponent.equipment;
    encounter->SetOpponentSpellsLimitedByPlayerProgression(guildChallengeEncounter->match->spellConfigs,
                                                           *userProgressionData);
    return encounter;
}

void GuildChallengeProgressionData::OnStartEncounter(const std::string& encounterSetId,
                                                     const std::string& gameRoundId) {
    // Takes no index: the encounter is found by the same first-with-hp rule as in
    // CanCreateEncounter. With an unknown set id or a beaten bout it returns before anything is
    // counted, so no attempt is used up.
    GuildChallengeBoutData* bout = GetBoutDataForEncounterSetId(encounterSetId);
    GuildChallengeEncounterData* encounter = bout != nullptr ? bout->GetFirstEncounterWithNonZeroHp() : nullptr;
    if (encounter == nullptr) {
        LogWarning("Unable to start encounter, unknown encounter set id: " + encounterSetId);
        return;
    }

    if (!participation.has_value()) {
        participation.emplace();
    }
    // Counted first, then capped: with max 5, a current of 5 becomes 6, is put back to 5 and
    // logged. The start itself goes on, since the server has already accepted it.
    participation->current += 1;
    if (participation->current > participation->max) {
        participation->current = participation->max;
        GrixLogger::LogError("Current participation higher than max after start encounter");
    }

    // The player's own attempt is counted here and not in HandleEncounterStarted, which skips
    // myUserId. Counting in both would use up two attempts for one battle.
    if (GuildChallengeTeamMemberData* me = GetMyGuildTeamMemberData()) {
        me->numAttempts += 1;
    } else {
        GrixCrashlytics::TrackError("Unable to start encounter", "Failed to get my team member: " + myUserId);
    }

    // The round id and the install id are written only for the player's own start.
    // HandleEncounterStarted has neither, so this record holds more than one built from a channel
    // event.
    GuildChallengeActiveEncounterData active;
    active.userId = myUserId;
    active.startedOn = TimeManager::ServerTimeUtc();
    active.gameRoundId = gameRoundId;
    active.clientInstallId = GuildChallengeEncounterData::GetThisClientInstallId();
    active.wasReceivedFromServer = false;
    if (userProgressionData != nullptr) {
        const HeroProgressionData& hero = userProgressionData->hero;
        active.attackingUser =
            SocialPlayerDto{.userId = myUserId, .displayName = hero.name, .avatar = hero.avatar, .level = hero.level};
    }
    active.SetTimeout(encounterTimeout);
    encounter->activeEncounter = std::move(active);

    if (userProgressionData != nullptr) {
        userProgressionData->SaveAfterFrame();
    }
}

// The event does not say which guild attacked, so both teams are tried. For one of them the
// attacker is found and the attempt counted, for the other the attacked bout is found and marked
// as busy.
void GuildChallengeProgressionData::OnEncounterStartedEventReceived(const ChallengeEncounterStartedGuildEventDto& event,
                                                                    const std::vector<UnitInfo>& attackerUnits) {
    HandleEncounterStarted(opponentTeam, event, attackerUnits);
    HandleEncounterStarted(ownTeam, event, attackerUnits);
}

void GuildChallengeProgressionData::HandleEncounterStarted(GuildChallengeTeamData& team,
                                                           const ChallengeEncounterStartedGuildEventDto& event,
                                                           const std::vector<UnitInfo>& attackerUnits) {
    const std::string attackerId = event.user.has_value() ? event.user->userId : std::string();
    // Runs before the bout lookup on purpose: attacker and attacked bout belong to opposite teams,
    // so for the attacker's team the lookup below is expected to fail and return.
    if (attackerId != myUserId) {
        if (GuildChallengeTeamMemberData* attacker = team.GetTeamMemberData(attackerId)) {
            attacker->numAttempts += 1;
        }
    }

    GuildChallengeBoutData* bout = team.FindBoutByUserId(event.enemyUserId);
    if (bout == nullptr) {
        return;
    }
    GuildChallengeEncounterData* encounter = bout->GetEncounter(event.encounterIndex);
    if (encounter == nullptr) {
        GrixCrashlytics::TrackError("Encounter-started LP event",
                                    FormatInvalidIndex(event.encounterIndex, event.liveEventId));
        return;
    }
    // An existing record wins. The event for the player's own start normally meets the one stored
    // by OnStartEncounter, and overwriting it would lose its round id and install id.
    if (encounter->activeEncounter.has_value()) {
        return;
    }
    GuildChallengeActiveEncounterData active;
    active.userId = attackerId;
    // The start time is the moment the event is handled here, not a time carried by the event.
    active.startedOn = TimeManager::ServerTimeUtc();
    active.attackingUser = event.user;
    active.units = attackerUnits;
    if (gameConfig != nullptr) {
        LineupUtil::SortUnitInfosByColor(active.units, *gameConfig);
    }
    active.SetTimeout(encounterTimeout);
    encounter->activeEncounter = std::move(active);
}

void GuildChallengeProgressionData::OnEncounterEndedEventReceived(
    const ChallengeEncounterEndedGuildEventDto& event,
    const std::optional<GuildChallengeEncounterMostDamageData>& mostDamageEntry) {
    // The first argument is the team that was hit, the second the one that earns the points. Only
    // the call whose damaged team holds the enemy's bout does anything; the other returns at once.
    HandleEncounterEnded(opponentTeam, ownTeam, event, mostDamageEntry);
    HandleEncounterEnded(ownTeam, opponentTeam, event, mostDamageEntry);

    // Must follow both calls above, because they change the scores compared here. A winner named
    // by the event takes precedence; otherwise 300 for the own team against 250 makes the own team
    // the leader, and 300 against 300 clears the field.
    if (!event.winningTeam.empty()) {
        winningTeam = event.winningTeam;
    } else if (opponentTeam.score > ownTeam.score) {
        winningTeam = opponentTeam.teamString;
    } else if (ownTeam.score > opponentTeam.score) {
        winningTeam = ownTeam.teamString;
    } else {
        winningTeam.reset();
    }
}

void GuildChallengeProgressionData::HandleEncounterEnded(
    GuildChallengeTeamData& damagedTeam, GuildChallengeTeamData& scoringTeam,
    const ChallengeEncounterEndedGuildEventDto& event,
    const std::optional<GuildChallengeEncounterMostDamageData>& mostDamageEntry) {
    GuildChallengeBoutData* bout = damagedTeam.FindBoutByUserId(event.enemyUserId);
    if (bout == nullptr) {
        return;
    }
    // The count belongs to the player's guild, so it is taken over only when that guild attacked.
    // It replaces the old number instead of adding to it, and is stored even if the encounter
    // index then proves invalid.
    if (&scoringTeam == &ownTeam) {
        numDuelsWonByGuild = event.numDuelsWonByGuild;
    }
    GuildChallengeEncounterData* encounter = bout->GetEncounter(event.encounterIndex);
    if (encounter == nullptr) {
        GrixCrashlytics::TrackError("Encounter-ended LP event",
                                    FormatInvalidIndex(event.encounterIndex, event.liveEventId));
        return;
    }

    const std::string attackerId = event.user.has_value() ? event.user->userId : std::string();
    GuildChallengeTeamMemberData* scoringMember = scoringTeam.GetTeamMemberData(attackerId);
    encounter->ClearActiveEncounter();
    UpdateEncounterAfterBattleEnded(encounter, scoringTeam, scoringMember, event.currentHP, true, mostDamageEntry);
    // Written after the update, so the event's value stands even when the update has just reset
    // the damaged team after a wipe.
    damagedTeam.fortification = event.defensiveFortification;
    if (scoringMember != nullptr) {
        scoringMember->fortification = event.offensiveFortification;
    } else {
        GrixCrashlytics::TrackError("Encounter-ended LP event",
                                    "Failed to update offensive fortification for " + attackerId);
    }
}

void GuildChallengeProgressionData::UpdateEncounterAfterBattleEnded(
    GuildChallengeEncounterData* encounterData, GuildChallengeTeamData& scoringTeam,
    GuildChallengeTeamMemberData* scoringTeamMember, int newHp, bool updateMostDamage,
    const std::optional<GuildChallengeEncounterMostDamageData>& mostDamageEntry) {
    if (encounterData == nullptr) {
        return;
    }
    // This back-reference is set by SetParentReferences; an encounter that has not been through it
    // cannot be scored and is only reported.
    GuildChallengeBoutData* bout = encounterData->bout;
    if (bout == nullptr) {
        GrixCrashlytics::TrackError("Update encounter error", "Encounter does not belong to any bout!");
        return;
    }

    // Points are the drop in the whole bout's remaining score, measured around the hp change. If
    // 900 was left before and 650 after, both the team and the attacking member gain 250. A
    // negative newHp is stored as 0.
    const int before = bout->GetTotalBoutScoreLeft();
    encounterData->currentHp = std::max(0, newHp);
    const int after = bout->GetTotalBoutScoreLeft();
    scoringTeam.score += before - after;
    if (scoringTeamMember != nullptr) {
        scoringTeamMember->accumulatedScore += before - after;
    }
    // An empty entry is copied as well, so it clears the previous most-damage record. Pass false
    // to keep that record.
    if (updateMostDamage) {
        encounterData->mostDamage = mostDamageEntry;
    }
    // Saved before the team check, so the new hp and score are kept even if the bout has no team.
    if (userProgressionData != nullptr) {
        userProgressionData->SaveNow(true);
    }

    GuildChallengeTeamData* team = bout->team;
    if (team == nullptr) {
        GrixCrashlytics::TrackError("Update encounter error", "Encounter does not belong to any team!");
        return;
    }
    // Comes last, once the points for the final blow have been counted. A successful reset means a
    // wipe: it is saved separately, listeners are to be told, and
    // RequestGuildChallengeStateAfterWipe can then ask for the server's state.
    if (team->TryReset()) {
        if (userProgressionData != nullptr) {
            userProgressionData->SaveNow(true);
        }
        needsToSendStateUpdate = true;
        needsToRequestWipeData = true;
    }
}

void GuildChallengeProgressionData::OnDefensiveLineupUpdatedEventReceived(
    const ChallengeDefensiveLineupUpdatedGuildEventDto& event,
    std::vector<std::shared_ptr<GuildChallengeEncounterData>> encounters) {
    const std::string userId = event.user.has_value() ? event.user->userId : std::string();
    // Only the player's own guild is searched; a user without a bout there is reported and nothing
    // changes.
    GuildChallengeBoutData* bout = ownTeam.FindBoutByUserId(userId);
    if (bout == nullptr) {
        GrixCrashlytics::TrackError("Defensive-lineup-updated LP event", "Unable to find bout for user: " + userId);
        return;
    }
    // The whole list is swapped, so encounter pointers taken from this bout earlier must not be
    // used afterwards. The new encounters need their parent references straight away, or later
    // battle results would be rejected for lack of a bout.
    bout->encounters = std::move(encounters);
    bout->SetParentReferences();
    // A level below 1 is treated as not supplied; the bout power is then left alone too, so the
    // two stay in step.
    if (event.user.has_value() && event.user->level >= 1) {
        bout->opponent.level = event.user->level;
        bout->opponent.boutPower = event.boutPower;
    }
}

GuildChallengeEncounterData* GuildChallengeProgressionData::GetEncounterRunningOnThisDevice(
    const std::string& userId) const {
    // Looking at one encounter per bout is enough, because OnStartEncounter marks only the first
    // one with hp left. The returned pointer still belongs to the bout.
    for (const auto& bout : opponentTeam.bouts) {
        GuildChallengeEncounterData* current = bout != nullptr ? bout->GetFirstEncounterWithNonZeroHp() : nullptr;
        if (current != nullptr && current->IsStartedByLocalPlayer(userId) && current->WasStartedOnThisDevice()) {
            return current;
        }
    }
    return nullptr;
}

std::optional<DateTime> GuildChallengeProgressionData::GetStartTimeForLocallyRunningEncounter(
    const std::string& userId) const {
    const GuildChallengeEncounterData* running = GetEncounterRunningOnThisDevice(userId);
    return running != nullptr ? std::optional(running->activeEncounter->startedOn) : std::nullopt;
}

// Sorts the caller's line-ups in place before comparing, so they may come back reordered even when
// the answer is false. Only unit ids count: the same units in another order within a line-up
// match, but the same line-ups in another sequence do not.
bool GuildChallengeProgressionData::IsSameLineupAsExistingOne(std::vector<std::vector<UnitInfo>>& lineups) const {
    const GuildChallengeBoutData* self = GetSelf(myUserId);
    if (self == nullptr || lineups.size() != self->encounters.size()) {
        return false;
    }
    for (size_t index = 0; index < lineups.size(); ++index) {
        std::vector<UnitInfo>& lineup = lineups[index];
        if (gameConfig != nullptr) {
            LineupUtil::SortUnitInfosByColor(lineup, *gameConfig);
        }
        const GuildChallengeEncounterData* stored = self->encounters[index].get();
        if (stored == nullptr || stored->units.size() != lineup.size()) {
            return false;
        }
        for (size_t unit = 0; unit < lineup.size(); ++unit) {
            if (stored->units[unit].unitId != lineup[unit].unitId) {
                return false;
            }
        }
    }
    return true;
}

void GuildChallengeProgressionData::SetDefensiveLineup(std::vector<std::vector<UnitInfo>> lineups) {
    GuildChallengeBoutData* self = GetSelf(myUserId);
    // One line-up is required for each stored encounter; with 2 given for 3 encounters nothing is
    // changed or saved.
    if (self == nullptr || lineups.size() != self->encounters.size()) {
        return;
    }
    for (size_t index = 0; index < lineups.size(); ++index) {
        if (self->encounters[index] == nullptr) {
            continue;
        }
        // The same sorting as in IsSameLineupAsExistingOne, which compares unit by unit and
        // depends on the stored order.
        if (gameConfig != nullptr) {
            LineupUtil::SortUnitInfosByColor(lineups[index], *gameConfig);
        }
        // Only the units are replaced; the encounter's hp and other data remain. This touches the
        // local record and sends nothing itself.
        self->encounters[index]->units = std::move(lineups[index]);
    }
    if (userProgressionData != nullptr) {
        userProgressionData->SaveNow(true);
    }
}

std::optional<std::vector<std::vector<UnitInfo>>> GuildChallengeProgressionData::GetDefensiveLineup() const {
    const GuildChallengeBoutData* self = GetSelf(myUserId);
    if (self == nullptr) {
        return std::nullopt;
    }
    std::vector<std::vector<UnitInfo>> lineups;
    for (const auto& encounter : self->encounters) {
        // A missing encounter still yields an empty line-up, so positions and count match what
        // SetDefensiveLineup expects. A player without a defence gets no list at all.
        lineups.push_back(encounter != nullptr ? encounter->units : std::vector<UnitInfo>());
    }
    return lineups;
}

void GuildChallengeProgressionData::RefreshPlayerProfiles() {
    if (userProgressionData == nullptr) {
        return;
    }
    PlayerProfileProgressionData& profiles = userProgressionData->playerProfiles;
    bool changed = false;
    // Writes and raises the flag only on a real difference, so one pass over both teams ends in at
    // most one state update.
    const auto refresh = [&changed](std::string& shown, std::string now) {
        if (shown != now) {
            shown = std::move(now);
            changed = true;
        }
    };
    for (GuildChallengeTeamData* team : {&ownTeam, &opponentTeam}) {
        for (const auto& bout : team->bouts) {
            if (bout == nullptr) {
                continue;
            }
            refresh(bout->opponent.displayName, profiles.GetDisplayName(bout->opponent.userId));
            for (const auto& encounter : bout->encounters) {
                if (encounter == nullptr) {
                    continue;
                }
                if (encounter->mostDamage.has_value()) {
                    GuildChallengeEncounterMostDamageData& best = *encounter->mostDamage;
                    refresh(best.displayName, profiles.GetDisplayName(best.userId));
                    // UpdateAvatar works on a copy so that refresh can still compare the old id
                    // with the new one. Passing the stored id directly would change it unnoticed.
                    std::string avatar = best.avatarId;
                    profiles.UpdateAvatar(best.userId, avatar);
                    refresh(best.avatarId, std::move(avatar));
                }
                if (encounter->activeEncounter.has_value() && encounter->activeEncounter->attackingUser.has_value()) {
                    SocialPlayerDto& attacker = *encounter->activeEncounter->attackingUser;
                    refresh(attacker.displayName, profiles.GetDisplayName(attacker.userId));
                }
            }
        }
    }
    // The screens are told only of names that changed: every screen that shows the challenge asks for the profiles
    // as it opens, and a refresh that changes nothing would fill the whole screen a second time.
    if (changed) {
        needsToSendStateUpdate = true;
    }
}

}  // namespace grix
