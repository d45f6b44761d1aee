/*
 * Keeps the battle state of a guild challenge as a tree of teams, bouts and encounters, and works
 * out from it which line-up is next, whether it is locked and how much score is left. Shared
 * pointers own the tree downwards; the raw pointers upwards have to be set again through
 * SetParentReferences after loading or replacing a part. Nearly every answer rests on `currentHp`:
 * the first encounter above 0 is the current one, and a team with none left can be reset for
 * another round. Empty slots in the lists are tolerated and skipped or counted as 0.
 */
#include "progress/guild/GuildChallengeTeamData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionDataParser.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/scores/HpScoreFractionCalculator.h"
#include "sdk/login/InstallIdManager.h"

namespace grix {

// GuildChallengeActiveEncounterData

TimeSpan GuildChallengeActiveEncounterData::GetTimeUntilTimeout() const {
    return endsOn - TimeManager::ServerTimeUtc();
}

void GuildChallengeActiveEncounterData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, startedOn, endsOn, clientInstallId, gameRoundId, units, wasReceivedFromServer);
}

void GuildChallengeEncounterMostDamageData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, units, buffIds, heroLevel, displayName, avatarId);
}

// GuildChallengeEncounterData

bool GuildChallengeEncounterData::IsStartedByLocalPlayer(const std::string& myUserId) const {
    return activeEncounter.has_value() && activeEncounter->userId == myUserId;
}

// Tells apart two devices of one player: a battle started on the other device passes
// IsStartedByLocalPlayer but fails here.
bool GuildChallengeEncounterData::WasStartedOnThisDevice() const {
    return activeEncounter.has_value() && activeEncounter->clientInstallId == GetThisClientInstallId();
}

std::string GuildChallengeEncounterData::GetThisClientInstallId() {
    return InstallIdManager::Instance().InstallId();
}

std::vector<UnitConfig> GuildChallengeEncounterData::CreateUnitConfigs(const UserProgressionData& userProgressionData,
                                                                       const GameConfig& gameConfig) const {
    // The line-up lookup in the game config takes plain ids, so they are copied out in the order
    // of `units`.
    std::vector<std::string> unitIds;
    unitIds.reserve(units.size());
    for (const UnitInfo& unit : units) {
        unitIds.push_back(unit.unitId);
    }
    // Buffs are looked up for the present server time, so a later call can build different units
    // from the same line-up.
    const BuffsProgressionData::Buffs opponentBuffs = userProgressionData.buffs.GetAvailableBuffs(
        gameConfig.standardLocations.guildChallenge, GameMode::TeamChallenge, TimeManager::ServerTimeUtc());
    return PvpEncounter::MakeUnitConfigs(units, gameConfig.GetLineupFromList(unitIds), buffIds, opponentBuffs,
                                         userProgressionData, gameConfig);
}

// Restores full health and forgets the best attack. `activeEncounter` is not touched, so a battle
// that is still running keeps its lock.
void GuildChallengeEncounterData::Wipe() {
    mostDamage.reset();
    currentHp = hp;
}

// Subtracts the score already earned by the damage done, `hp - hpLeft`. With 100 points spread
// evenly over 1000 hit points and 400 left, 600 damage has earned 60, and 40 remain. The win score
// is not part of this.
int GuildChallengeEncounterData::GetHpScoreLeftForHp(int hpLeft) const {
    return duelDamageScore - HpScoreFractionCalculator::GetScore(duelDamageScore, hp, hp - hpLeft);
}

int GuildChallengeEncounterData::GetTotalEncounterScoreLeftForHp(int hpLeft) const {
    // A line-up brought to no health has given up its win's score as well as its damage's.
    if (currentHp == 0 || hpLeft <= 0) {
        return 0;
    }
    // The win score stays whole until the line-up falls. With 100 damage points of which 60 are
    // earned, and a win score of 50, 100 + 50 - 60 = 90 remain.
    return duelDamageScore + duelWinScore - HpScoreFractionCalculator::GetScore(duelDamageScore, hp, hp - hpLeft);
}

void GuildChallengeEncounterData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units, spells, buffIds, hp, currentHp, duelWinScore, duelDamageScore, mostDamage,
                activeEncounter);
}

void GuildChallengeOpponentData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, level, totalEquipmentLevel, equipment, boutPower, isInOwnTeam, avatarId, pvpTitleId);
}

// GuildChallengeBoutData

std::optional<int> GuildChallengeBoutData::GetCurrentEncounterIndex() const {
    for (size_t index = 0; index < encounters.size(); ++index) {
        if (encounters[index] != nullptr && encounters[index]->currentHp > 0) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

// The bout keeps ownership; the pointer is good only until the encounters are replaced, as
// UpdateEncounters does.
GuildChallengeEncounterData* GuildChallengeBoutData::GetFirstEncounterWithNonZeroHp() const {
    const std::optional<int> index = GetCurrentEncounterIndex();
    return index.has_value() ? encounters[static_cast<size_t>(*index)].get() : nullptr;
}

// Searches every line-up, whatever its health, whereas IsCurrentEncounterLocked asks only about
// the current one.
GuildChallengeEncounterData* GuildChallengeBoutData::GetEncounterWithActiveEncounter() const {
    for (const auto& encounter : encounters) {
        if (encounter != nullptr && encounter->IsStarted()) {
            return encounter.get();
        }
    }
    return nullptr;
}

// Null stands both for an index out of range and for an empty slot.
GuildChallengeEncounterData* GuildChallengeBoutData::GetEncounter(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= encounters.size()) {
        return nullptr;
    }
    return encounters[static_cast<size_t>(index)].get();
}

// False once the bout is fully defeated, since there is no current line-up then.
bool GuildChallengeBoutData::IsCurrentEncounterLocked() const {
    const GuildChallengeEncounterData* current = GetFirstEncounterWithNonZeroHp();
    return current != nullptr && current->IsStarted();
}

bool GuildChallengeBoutData::HasUnfinishedEncountersLeft() const {
    return std::ranges::any_of(encounters,
                               [](const auto& encounter) { return encounter != nullptr && encounter->currentHp >= 1; });
}

void GuildChallengeBoutData::Wipe() {
    for (const auto& encounter : encounters) {
        if (encounter != nullptr) {
            encounter->Wipe();
        }
    }
}

void GuildChallengeBoutData::SetParentReferences() {
    for (const auto& encounter : encounters) {
        if (encounter != nullptr) {
            encounter->bout = this;
        }
    }
}

void GuildChallengeBoutData::UpdateEncounters(
    const std::vector<GuildChallengeEncounterDto>& guildChallengeEncounterDtos, const GameConfig& gameConfig) {
    encounters =
        GuildChallengeProgressionDataParser::GetGuildChallengeEncounters(guildChallengeEncounterDtos, gameConfig);
    // The new encounters are different objects, so they need their pointer back to this bout
    // before anyone follows it.
    SetParentReferences();
}

// Adds up full health, the counterpart to SumCurrentHealthForAllEncounters for showing how much of
// a bout is left.
int GuildChallengeBoutData::SumHealthForAllEncounters() const {
    int sum = 0;
    for (const auto& encounter : encounters) {
        sum += encounter != nullptr ? encounter->hp : 0;
    }
    return sum;
}

int GuildChallengeBoutData::SumCurrentHealthForAllEncounters() const {
    int sum = 0;
    for (const auto& encounter : encounters) {
        sum += encounter != nullptr ? encounter->currentHp : 0;
    }
    return sum;
}

std::vector<int> GuildChallengeBoutData::GetHpForAllEncounters() const {
    std::vector<int> hps;
    for (const auto& encounter : encounters) {
        // An empty slot adds a 0 rather than being skipped, so positions match those in
        // `encounters`.
        hps.push_back(encounter != nullptr ? encounter->hp : 0);
    }
    return hps;
}

int GuildChallengeBoutData::GetNumberOfEncountersWithNonZeroHp() const {
    return static_cast<int>(std::ranges::count_if(
        encounters, [](const auto& encounter) { return encounter != nullptr && encounter->currentHp > 0; }));
}

// The bout's win score counts in full while any line-up stands. With a bout score of 50, one
// line-up beaten and one untouched worth 100 for damage and 30 for its win, 50 + 0 + 130 = 180
// remain.
int GuildChallengeBoutData::GetTotalBoutScoreLeft() const {
    if (!HasUnfinishedEncountersLeft()) {
        return 0;
    }
    int sum = boutWinScore;
    for (const auto& encounter : encounters) {
        if (encounter != nullptr) {
            sum += encounter->GetTotalEncounterScoreLeftForHp(encounter->currentHp);
        }
    }
    return sum;
}

int GuildChallengeBoutData::GetScoreForBeatingActiveEncounterIncludingBoutWinScoreIfNecessary() const {
    const std::optional<int> index = GetCurrentEncounterIndex();
    if (!index.has_value()) {
        return 0;
    }
    const GuildChallengeEncounterData& current = *encounters[static_cast<size_t>(*index)];
    // Line-ups fall in order, so beating the one in the last position finishes the bout and earns
    // its score. Of three, only index 2 adds `boutWinScore`.
    const bool isLast = static_cast<size_t>(*index) + 1 == encounters.size();
    return current.GetTotalEncounterScoreLeft() + (isLast ? boutWinScore : 0);
}

void GuildChallengeBoutData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterSetId, opponent, encounters, boutWinScore);
}

void GuildChallengeTeamMemberData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, numAttempts, spectator, fortification, accumulatedScore);
}

void GuildChallengeWipeData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wipeIndex, wipedTeam, scoreReward, offensiveFortificationPercentage);
}

// GuildChallengeTeamData

GuildChallengeTeamMemberData* GuildChallengeTeamData::GetTeamMemberData(const std::string& userId) {
    const auto found = std::ranges::find(teamMembers, userId, &GuildChallengeTeamMemberData::userId);
    return found != teamMembers.end() ? &*found : nullptr;
}

// A bout is found by the member who defends in it, not by who attacks.
GuildChallengeBoutData* GuildChallengeTeamData::FindBoutByUserId(const std::string& userId) const {
    for (const auto& bout : bouts) {
        if (bout != nullptr && bout->opponent.userId == userId) {
            return bout.get();
        }
    }
    return nullptr;
}

GuildChallengeBoutData* GuildChallengeTeamData::FindBoutContainingEncounter(
    const GuildChallengeEncounterData& encounterData) const {
    for (const auto& bout : bouts) {
        if (bout != nullptr && std::ranges::any_of(bout->encounters, [&](const auto& encounter) {
                // Compares addresses, not contents, so a copy of an encounter is not found.
                return encounter.get() == &encounterData;
            })) {
            return bout.get();
        }
    }
    return nullptr;
}

// Also true for a team without bouts, because nothing is left standing.
bool GuildChallengeTeamData::AreAllParticipantsDefeated() const {
    return std::ranges::none_of(
        bouts, [](const auto& bout) { return bout != nullptr && bout->HasUnfinishedEncountersLeft(); });
}

bool GuildChallengeTeamData::TryReset() {
    if (!AreAllParticipantsDefeated()) {
        return false;
    }
    // Restored health makes the check above fail next time, so one defeat is counted as one wipe.
    Reset();
    return true;
}

// Resets without asking whether anyone still stands; TryReset is the guarded way in.
void GuildChallengeTeamData::Reset() {
    numTimesWiped += 1;
    for (const auto& bout : bouts) {
        if (bout != nullptr) {
            bout->Wipe();
        }
    }
}

void GuildChallengeTeamData::SetParentReferences() {
    for (const auto& bout : bouts) {
        if (bout != nullptr) {
            // Stores this object's address. Copying a team shares its bouts, and they point to
            // whichever team made this call last; a moved team has to call it again.
            bout->team = this;
            bout->SetParentReferences();
        }
    }
}

int GuildChallengeTeamData::GetNumActiveTeamMembers() const {
    return static_cast<int>(std::ranges::count(teamMembers, false, &GuildChallengeTeamMemberData::spectator));
}

// Skips spectators just as GetNumActiveTeamMembers does, which lets the two be combined into the
// attempts left.
int GuildChallengeTeamData::GetNumAttemptsUsedForActiveMembers() const {
    int sum = 0;
    for (const auto& member : teamMembers) {
        sum += member.spectator ? 0 : member.numAttempts;
    }
    return sum;
}

void GuildChallengeTeamData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bouts, displayName, teamString, guildId, score, fortification, startFortification, icon);
    GRIX_FIELDS(archive, longPollingChannelData, numTimesWiped, isOwnTeam, teamMembers, defensiveFortificationConfig,
                offensiveFortificationConfig, isWinning);
}

}  // namespace grix
