/*
 * Keeps the state of started battles on disk. The crusade part copies its start values from the
 * crusade record but shares its list of health contributions, while copies of that part get a list
 * of their own. The whole record is loaded and saved through a validated file, and a load that
 * fails gives an empty record.
 */
#include "battle/replay/BattleProgressionData.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
#include "core/files/Json.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/save/HashedFileSaveLoad.h"

namespace grix {

CrusadeBattleProgressionData::CrusadeBattleProgressionData(const CrusadeBattleProgressionData& other)
    : crusadeProgressId(other.crusadeProgressId),
      events(other.events),
      gameRoundId(other.gameRoundId),
      playerHp(other.playerHp),
      sacrificerState(other.sacrificerState),
      persistedUnits(other.persistedUnits) {
    // Copying the pointer would tie the copy to the live list, and later changes in the battle
    // would show up in it. A missing list stays missing.
    if (other.lineupPlayerHpContribution) {
        lineupPlayerHpContribution = std::make_shared<std::vector<int>>(*other.lineupPlayerHpContribution);
    }
}

CrusadeBattleProgressionData& CrusadeBattleProgressionData::operator=(const CrusadeBattleProgressionData& other) {
    if (this != &other) {
        // The deep copy is made first and then moved in, which picks the defaulted move assignment
        // and so doesn't come back to this operator.
        CrusadeBattleProgressionData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CrusadeBattleProgressionData::Init(const CrusadeProgressionData& crusadeProgressionData) {
    crusadeProgressId = crusadeProgressionData.crusadeProgressId;
    playerHp = crusadeProgressionData.playerHp;
    lineupPlayerHpContribution = crusadeProgressionData.lineupPlayerHpContribution;
    sacrificerState = crusadeProgressionData.sacrificer;
    persistedUnits = crusadeProgressionData.enemies;
    events.clear();
}

int CrusadeBattleProgressionData::ReplaceUnit(const UnitTypeConfig& unitConfig, int unitHpContribution) {
    const int lineupIndex = LineupUtil::GetLineupIndex(unitConfig.element);
    // The slot takes the new value even when it is lower; just the returned rise is held at 0. If
    // a slot goes from 300 to 450 the result is 150, and from 300 to 200 it is 0.
    return std::max(0, UpdateHpContribution(lineupIndex, unitHpContribution));
}

int CrusadeBattleProgressionData::UpdateHpContribution(int lineupIndex, int unitHpContribution) {
    // A list created here belongs to this object alone, unlike the one that Init takes from the
    // crusade record.
    if (!lineupPlayerHpContribution) {
        lineupPlayerHpContribution = std::make_shared<std::vector<int>>();
    }
    return LineupUtil::SetSlotValue(*lineupPlayerHpContribution, lineupIndex, unitHpContribution);
}

void CrusadeBattleProgressionData::Reset() {
    crusadeProgressId.clear();
    gameRoundId.clear();
    sacrificerState.reset();
    playerHp = 0;
    persistedUnits.clear();
    events.clear();
    // Lets go of the shared list without emptying it. Clearing its contents would wipe the
    // contributions in the crusade record as well.
    lineupPlayerHpContribution.reset();
}

void CrusadeBattleProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, events, gameRoundId, playerHp, lineupPlayerHpContribution, sacrificerState,
                persistedUnits);
}

// The game round id is what marks an encounter as unapplied, so starting with an empty one would
// look like no encounter at all.
void StartedEncounterProgressionData::Init(std::string newLocationId, std::string newGameRoundId) {
    locationId = std::move(newLocationId);
    gameRoundId = std::move(newGameRoundId);
}

void StartedEncounterProgressionData::Reset() {
    locationId.clear();
    gameRoundId.clear();
}

void StartedEncounterProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, gameRoundId);
}

BattleProgressionData BattleProgressionData::Load() {
    HashedFileSaveLoad::Error error = HashedFileSaveLoad::Error::None;
    const std::optional<std::string> text = HashedFileSaveLoad::LoadAndValidateFile(filename, error);
    // Text alone is not enough: a reported error discards the content even if some was returned.
    if (!text || error != HashedFileSaveLoad::Error::None) {
        return {};
    }
    try {
        return Json::DeserializeObject<BattleProgressionData>(*text, filename);
    } catch (const ArchiveError&) {
        // Logged by the reader; a battle state that cannot be read is dropped.
        return {};
    }
}

void BattleProgressionData::Save() const {
    HashedFileSaveLoad::Save(filename, Json::SerializeIgnoreDefaults(*this));
}

void BattleProgressionData::Reset() {
    crusade.Reset();
    guildBoss.Reset();
    // Saving at once keeps the file from bringing the emptied parts back on the next load.
    Save();
}

void BattleProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusade, guildBoss);
    // The keys of the first builds, when only the campaign's battles were kept here: a file of such a build still
    // holds its battle under way.
    archive.Field("campaign", battle);
    // These key strings, not the member names, tie the values to existing files, so a member can
    // be renamed but its key can't without losing what was saved.
    archive.Field("campaignReport", battleReport);
    archive.Field("campaignCutShort", cutShort);
    archive.Field("campaignCutShortLocationId", cutShortLocationId);
}

}  // namespace grix
