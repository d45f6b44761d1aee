#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/modes/ModeBattleConfigs.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/small/SacrificerState.h"

namespace grix {

class Archive;
struct CrusadeProgressionData;
struct UnitTypeConfig;

/// The crusade's part of a started battle: what its rules must hand to the next battle of the run, and what the
/// crusade record applies once the server has confirmed the result.
struct CrusadeBattleProgressionData {
    CrusadeBattleProgressionData() = default;
    /// A copy that shares nothing, for the start state of a replay.
    CrusadeBattleProgressionData(const CrusadeBattleProgressionData& other);
    CrusadeBattleProgressionData& operator=(const CrusadeBattleProgressionData& other);
    CrusadeBattleProgressionData(CrusadeBattleProgressionData&&) = default;
    CrusadeBattleProgressionData& operator=(CrusadeBattleProgressionData&&) = default;

    /// At the start of a crusade encounter. Takes the record's line-up contributions as the very same list, so that
    /// what the battle changes is seen by the crusade record at once.
    void Init(const CrusadeProgressionData& crusadeProgressionData);
    void AddEvent(const CrusadeGameRoundEvent& event) { events.push_back(event); }
    /// The health that a unit brings to its element's slot of the line-up, and the rise over what that slot brought
    /// before; never below 0.
    int ReplaceUnit(const UnitTypeConfig& unitConfig, int unitHpContribution);
    /// Stores the slot's new contribution and returns its change.
    int UpdateHpContribution(int lineupIndex, int unitHpContribution);
    void Reset();

    void Describe(Archive& archive);

    std::string crusadeProgressId;
    std::vector<CrusadeGameRoundEvent> events;
    std::string gameRoundId;
    int playerHp = 0;
    /// By line-up slot. Shared with the crusade record.
    std::shared_ptr<std::vector<int>> lineupPlayerHpContribution;
    std::optional<SacrificerState> sacrificerState;
    /// The creature boxes left on the enemy board.
    std::vector<CrusadePersistentUnitData> persistedUnits;
};

/// An encounter that was started, until its result has been applied (the guild boss) or its end sent (the other modes).
struct StartedEncounterProgressionData {
    void Init(std::string newLocationId, std::string newGameRoundId);
    bool HasUnappliedState() const { return !gameRoundId.empty(); }
    void Reset();

    void Describe(Archive& archive);

    std::string locationId;
    std::string gameRoundId;
};

/// What a started battle must keep when the app is closed in its middle, for the modes whose result the player record
/// takes only once the server confirms it, the crusade and the guild boss, and for every other mode whose battle the
/// back end counts from its start (the campaign, the bounties, the treasure caves, the arena and the live events'
/// battles), whose battle cut short that way the next start reports as lost. The player record holds one for the
/// run and the record saves itself, apart from the player's file, with a check value that turns a damaged or edited
/// file into an empty record.
struct BattleProgressionData {
    static constexpr const char* filename = "battle_progression.json";

    /// Nothing on disk, or nothing that can be trusted, gives an empty record.
    static BattleProgressionData Load();
    void Save() const;
    /// Empties the crusade's and the guild boss's parts, and saves. The other modes' battle under way goes only with
    /// the end of its own battle, which a guild boss's or crusade's completion is not.
    void Reset();

    void Describe(Archive& archive);

    CrusadeBattleProgressionData crusade;
    StartedEncounterProgressionData guildBoss;
    /// The battle under way of a mode that keeps no part of its own here (see `CountsACutShortBattleAsLost`): set
    /// when it begins, cleared once its end is queued (the queue is kept on disk) or its start refused.
    StartedEncounterProgressionData battle;
    /// The report of that battle as its last turn ended, which its loss reports when the battle is cut short; none
    /// before its first turn has ended.
    std::optional<LevelPlayDataDto> battleReport;
    /// The battle that a start counted as lost because it was cut short, until the back end has answered its loss.
    StartedEncounterProgressionData cutShort;
    /// The place of that battle once the back end has taken its loss, until the player has been told; empty
    /// otherwise. A loss refused (the battle's own start never reached the back end) is not told.
    std::string cutShortLocationId;
};

}  // namespace grix
