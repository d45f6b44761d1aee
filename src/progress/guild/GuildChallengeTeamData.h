#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/TimeSpan.h"
#include "content/guilds/FortificationConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/units/UnitInfo.h"
#include "messages/channels/ChannelEventDto.h"
#include "progress/channels/LongPollingChannelData.h"
#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct GuildChallengeBoutData;
struct GuildChallengeEncounterDto;
struct UnitConfig;
struct GuildChallengeTeamData;

GRIX_ENUM(GuildChallengePhase, Unknown, Preparation, DuelsStarting, Duels, DuelsEnding, ChallengeEnded,
          ChallengeClaimable);
GRIX_ENUM(GuildChallengeResult, Unknown, Victory, Loss, Invalid);

/// A battle against a defending line-up that is running now: it keeps the encounter locked until `endsOn`.
struct GuildChallengeActiveEncounterData {
    /// The attacker.
    std::string userId;
    DateTime startedOn;
    DateTime endsOn;
    std::string clientInstallId;
    std::string gameRoundId;
    /// Sorted by colour.
    std::vector<UnitInfo> units;
    /// Not saved.
    std::optional<SocialPlayerDto> attackingUser;
    /// Came with the server's challenge state rather than from a channel event or a local start.
    bool wasReceivedFromServer = false;

    void SetTimeout(TimeSpan encounterTimeout) { endsOn = startedOn + encounterTimeout; }
    /// Negative once passed.
    TimeSpan GetTimeUntilTimeout() const;

    void Describe(Archive& archive);
};

/// The best attack on a defending line-up so far.
struct GuildChallengeEncounterMostDamageData {
    std::string userId;
    std::vector<UnitInfo> units;
    std::vector<std::string> buffIds;
    int heroLevel = 0;
    std::string displayName;
    std::string avatarId;

    void Describe(Archive& archive);
};

/// One defending line-up of a member, fought in the order of its bout.
struct GuildChallengeEncounterData {
    /// Not saved: set by the challenge's RebuildCaches.
    GuildChallengeBoutData* bout = nullptr;
    /// Sorted by colour.
    std::vector<UnitInfo> units;
    std::vector<SpellInfo> spells;
    std::vector<std::string> buffIds;
    int hp = 0;
    /// 0 once defeated.
    int currentHp = 0;
    int duelWinScore = 0;
    /// Spread over the hit points.
    int duelDamageScore = 0;
    std::optional<GuildChallengeEncounterMostDamageData> mostDamage;
    std::optional<GuildChallengeActiveEncounterData> activeEncounter;

    bool IsStarted() const { return activeEncounter.has_value(); }
    bool IsStartedByLocalPlayer(const std::string& myUserId) const;
    bool WasStartedOnThisDevice() const;
    void ClearActiveEncounter() { activeEncounter.reset(); }
    void Wipe();

    int GetHpScoreLeftForHp(int hpLeft) const;
    int GetHpScoreLeft() const { return GetHpScoreLeftForHp(currentHp); }
    /// 0 once the line-up is defeated, whatever `hpLeft` says, and for no health left: a beaten line-up leaves nothing.
    int GetTotalEncounterScoreLeftForHp(int hpLeft) const;
    int GetTotalEncounterScoreLeft() const { return GetTotalEncounterScoreLeftForHp(currentHp); }

    /// The defender's battle units, with the buffs that the local player has at the guild challenge as the other
    /// side's.
    std::vector<UnitConfig> CreateUnitConfigs(const UserProgressionData& userProgressionData,
                                              const GameConfig& gameConfig) const;
    static std::string GetThisClientInstallId();

    void Describe(Archive& archive);
};

/// The defending member of a bout.
struct GuildChallengeOpponentData {
    /// Not saved: refreshed from the player profiles.
    std::string displayName;
    std::string userId;
    int level = 0;
    int totalEquipmentLevel = 0;
    std::optional<EquipmentMap> equipment;
    int boutPower = 0;
    bool isInOwnTeam = false;
    std::string avatarId;
    std::string pvpTitleId;

    void Describe(Archive& archive);
};

/// One member's defence, as the other side attacks it.
struct GuildChallengeBoutData {
    /// Not saved: set by the challenge's RebuildCaches.
    GuildChallengeTeamData* team = nullptr;
    std::string encounterSetId;
    GuildChallengeOpponentData opponent;
    std::vector<std::shared_ptr<GuildChallengeEncounterData>> encounters;
    /// For defeating the whole bout.
    int boutWinScore = 0;

    /// The first line-up with hit points left.
    std::optional<int> GetCurrentEncounterIndex() const;
    GuildChallengeEncounterData* GetFirstEncounterWithNonZeroHp() const;
    GuildChallengeEncounterData* GetEncounterWithActiveEncounter() const;
    GuildChallengeEncounterData* GetEncounter(int index) const;
    bool IsCurrentEncounterLocked() const;
    bool IsCurrentlyFoughtAgainst() const { return IsCurrentEncounterLocked(); }
    bool HasUnfinishedEncountersLeft() const;
    void Wipe();
    void SetParentReferences();
    /// Replaces the line-ups with the server's, each bound to this bout.
    void UpdateEncounters(const std::vector<GuildChallengeEncounterDto>& guildChallengeEncounterDtos,
                          const GameConfig& gameConfig);
    int SumHealthForAllEncounters() const;
    int SumCurrentHealthForAllEncounters() const;
    std::vector<int> GetHpForAllEncounters() const;
    int GetNumberOfEncountersWithNonZeroHp() const;
    int GetTotalBoutScoreLeft() const;
    int GetScoreForBeatingActiveEncounterIncludingBoutWinScoreIfNecessary() const;

    void Describe(Archive& archive);
};

struct GuildChallengeTeamMemberData {
    std::string userId;
    /// Battles started.
    int numAttempts = 0;
    bool spectator = false;
    /// The member's offensive fortification.
    int fortification = 0;
    int accumulatedScore = 0;

    void Describe(Archive& archive);
};

/// A wipe of either side that the server reported and the player has not seen yet.
struct GuildChallengeWipeData {
    int wipeIndex = 0;
    /// The team string of the wiped side.
    std::string wipedTeam;
    int scoreReward = 0;
    int offensiveFortificationPercentage = 0;

    void Describe(Archive& archive);
};

/// One guild of a challenge, with a bout for each of its members.
struct GuildChallengeTeamData {
    std::vector<std::shared_ptr<GuildChallengeBoutData>> bouts;
    std::string displayName;
    std::string teamString;
    std::string guildId;
    int score = 0;
    int fortification = 0;
    int startFortification = 0;
    std::string icon;
    std::shared_ptr<LongPollingChannelData> longPollingChannelData = std::make_shared<LongPollingChannelData>();
    int numTimesWiped = 0;
    bool isOwnTeam = false;
    std::vector<GuildChallengeTeamMemberData> teamMembers;
    std::optional<FortificationConfig> defensiveFortificationConfig;
    std::optional<FortificationConfig> offensiveFortificationConfig;
    bool isWinning = false;

    GuildChallengeTeamMemberData* GetTeamMemberData(const std::string& userId);
    GuildChallengeBoutData* FindBoutByUserId(const std::string& userId) const;
    GuildChallengeBoutData* FindBoutContainingEncounter(const GuildChallengeEncounterData& encounterData) const;
    bool AreAllParticipantsDefeated() const;
    /// Restores every line-up once all are defeated, and says whether it did.
    bool TryReset();
    void Reset();
    void SetParentReferences();

    int GetNumActiveTeamMembers() const;
    int GetNumAttemptsUsedForActiveMembers() const;

    void Describe(Archive& archive);
};

}  // namespace grix
