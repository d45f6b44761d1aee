/*
 * Stores a bout as a list of matches and works out wins, losses, scores and the match to play by
 * scanning that list on each call. Start puts a match in progress; from then on its status and
 * score decide what the bout's methods return. The Describe methods name the members that pass
 * through an Archive.
 */
#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "sdk/login/InstallIdManager.h"

namespace grix {

// Sides and matches

void HeroChallengeEncounterPlayer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units, spells, buffIds);
}

// The units come from this side, but the available buffs are looked up in userProgression at the
// current server time, so the same match can give other configs once a buff begins or ends.
std::vector<UnitConfig> HeroChallengeEncounterPlayer::CreateUnitConfigs(const UserProgressionData& userProgression,
                                                                        const GameConfig& gameConfig) const {
    std::vector<std::string> unitIds;
    unitIds.reserve(units.size());
    for (const UnitInfo& unit : units) {
        unitIds.push_back(unit.unitId);
    }
    const BuffsProgressionData::Buffs opponentBuffs = userProgression.buffs.GetAvailableBuffs(
        gameConfig.standardLocations.heroChallenge, GameMode::HeroChallenge, TimeManager::ServerTimeUtc());
    return PvpEncounter::MakeUnitConfigs(units, gameConfig.GetLineupFromList(unitIds), buffIds, opponentBuffs,
                                         userProgression, gameConfig);
}

std::vector<SpellConfig> HeroChallengeEncounterPlayer::CreateSpellConfigs(const GameConfig& gameConfig) const {
    return PvpEncounter::MakeSpellConfigs(spells, gameConfig);
}

void HeroChallengeEncounterData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, player, opponent, encounterPower, status, gameRoundId, clientInstallId, pointsReward, score);
}

// Fills in the player's side only and leaves opponent, score and pointsReward as they are. Setting
// InProgress is what lets GetEncounterInProgress find this match.
void HeroChallengeEncounterData::Start(const std::vector<std::string>& buffIds, const std::vector<UnitInfo>& units,
                                       const std::string& newGameRoundId) {
    status = EncounterStatus::InProgress;
    gameRoundId = newGameRoundId;
    clientInstallId = GetThisClientInstallId();
    player.units = units;
    player.buffIds = buffIds;
}

std::string HeroChallengeEncounterData::GetThisClientInstallId() {
    return InstallIdManager::Instance().InstallId();
}

// Bouts

void HeroChallengeOpponentData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, avatarId, pvpTitleId, level);
    // The archive key is eq, not the member's name; changing it would stop stored documents from
    // matching.
    archive.Field("eq", equipment);
    GRIX_FIELDS(archive, totalEquipmentLevel);
}

void HeroChallengeBoutData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterSetId, opponent, encounters, pointsReward, opponentIndex);
}

int HeroChallengeBoutData::GetNumWins() const {
    return static_cast<int>(std::ranges::count(encounters, EncounterStatus::Win, &HeroChallengeEncounterData::status));
}

int HeroChallengeBoutData::GetNumLosses() const {
    return static_cast<int>(std::ranges::count(encounters, EncounterStatus::Loss, &HeroChallengeEncounterData::status));
}

bool HeroChallengeBoutData::IsLastEncounterCompleted() const {
    // Calling back() on an empty list is undefined, so the empty test must come first.
    return !encounters.empty() && encounters.back().IsCompleted();
}

// Finds the first match that isn't completed, started or not, while GetEncounterInProgress wants
// one already started. After one win with the second match not started, this returns the second
// match and GetEncounterInProgress returns null. The pointer refers into encounters, so it must
// not be kept across changes to that list.
HeroChallengeEncounterData* HeroChallengeBoutData::GetCurrentEncounter() {
    const auto match = std::ranges::find_if(encounters, [](const auto& e) { return !e.IsCompleted(); });
    return match != encounters.end() ? &*match : nullptr;
}

HeroChallengeEncounterData* HeroChallengeBoutData::GetEncounterInProgress() {
    const auto match = std::ranges::find(encounters, EncounterStatus::InProgress, &HeroChallengeEncounterData::status);
    return match != encounters.end() ? &*match : nullptr;
}

const HeroChallengeEncounterData* HeroChallengeBoutData::GetEncounterInProgress() const {
    const auto match = std::ranges::find(encounters, EncounterStatus::InProgress, &HeroChallengeEncounterData::status);
    return match != encounters.end() ? &*match : nullptr;
}

HeroChallengeEncounterData* HeroChallengeBoutData::GetEncounter(int index) {
    // The range test is done on int, since a negative index cast to size_t would become a huge
    // one.
    if (index < 0 || index >= static_cast<int>(encounters.size())) {
        return nullptr;
    }
    return &encounters[static_cast<size_t>(index)];
}

int HeroChallengeBoutData::GetEncounterScores() const {
    int sum = 0;
    for (const HeroChallengeEncounterData& match : encounters) {
        sum += match.score;
    }
    return sum;
}

void HeroChallengeCompletedBoutData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, opponent, matchesPlayed, matchesWon, score);
}

void HeroChallengePickableBoutData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, avatarId, pvpTitleId, level, maxPointsReward, boutPower, boutPowerIsBoosted);
    GRIX_FIELDS(archive, opponentIndex);
}

}  // namespace grix
