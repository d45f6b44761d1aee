/*
 * Builds the client's guild challenge record from the server message, with GetGuildChallenge as
 * the entry point that drives the other functions. It first settles which side is the player's,
 * then converts each team top down: team, bouts, the opponent and encounters of each bout, and the
 * active battle and best hit of each encounter. Once both teams exist, a second pass copies player
 * details across, because the people fighting a team's encounters are described only in the other
 * team's bouts. The last step hands the filled record to its own load and init methods. No state
 * is kept between calls; everything travels through parameters and return values.
 */
#include "progress/guild/GuildChallengeProgressionDataParser.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/lineups/LineupUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/units/UnitTranslation.h"
#include "services/sync/ClientPropertiesExtensions.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::GuildChallengeProgressionDataParser {

namespace {

// These strings are matched exactly against myTeam in the message and are also stored as each
// team's teamString, so they have to stay equal to the values the server sends.
constexpr const char* kTeam1 = "team1";
constexpr const char* kTeam2 = "team2";
constexpr int kHiddenLineupSize = 4;

// Reads a Unix time in milliseconds held as text and throws if it can't be converted. The key
// serves only to name the field in the exception text, so pass the name used in the message.
DateTime RequiredTime(const std::string& text, const char* key) {
    const std::optional<DateTime> time = StringExtension::ToDateTimeUtcFromUnixMs(text);
    if (!time) {
        throw std::invalid_argument(fmt::format("Guild challenge message without {}", key));
    }
    return *time;
}

// Dereferences guild and guildChallenge without a check, so it may only run after
// GetGuildChallenge has tested both. It returns a reference to the config object rather than a
// copy; callers derive their own scaled value from it.
const FortificationConfig& RequiredFortification(const GameConfig& gameConfig, const std::string& configId) {
    const FortificationConfig* config = gameConfig.guild->guildChallenge->GetFortificationConfig(configId);
    if (config == nullptr) {
        throw std::invalid_argument(fmt::format("Unknown guild challenge fortification config: {}", configId));
    }
    return *config;
}

// Converts and sorts in one step, so the units of an active battle and of a best hit follow the
// same colour order as the encounter's own units.
std::vector<UnitInfo> SortedUnitInfos(const std::vector<UnitPlayerStateDto>& units, const GameConfig& gameConfig) {
    std::vector<UnitInfo> infos = ResponseDtoTranslator::GetUnitInfos(units);
    LineupUtil::SortUnitInfosByColor(infos, gameConfig);
    return infos;
}

}  // namespace

// Callers have to expect two kinds of failure. An undecidable or empty team gives null, while a
// missing time, time-out or defensive fortification throws out of this function uncaught. The
// record is handed out only at the very end, so a throw halfway never exposes a partly filled one.
std::shared_ptr<GuildChallengeProgressionData> GetGuildChallenge(
    const std::string& liveEventId, std::optional<DateTime> liveEventEndsOn,
    Maybe<const GuildChallengeDto> guildChallengeDto, const OrderedMap<std::string, std::string>* clientPropertiesDto,
    const GameConfig& gameConfig, UserProgressionData& userProgressionData, const std::string& myUserId) {
    // The config checks belong up front, since the fortification lookups further down follow
    // gameConfig.guild->guildChallenge without testing it again.
    if (guildChallengeDto == nullptr || gameConfig.guild == nullptr || !gameConfig.guild->guildChallenge) {
        return nullptr;
    }
    const GuildChallengeDto& dto = *guildChallengeDto;
    const GuildChallengeTeamDto* ownTeamDto = nullptr;
    const GuildChallengeTeamDto* opponentTeamDto = nullptr;
    std::string ownTeamString;
    std::string opponentTeamString;
    if (!FindOwnTeam(dto, ownTeamDto, opponentTeamDto, ownTeamString, opponentTeamString)) {
        GrixLogger::LogError(
            "Unable to determine which guild challenge team belongs to player in event. Not adding event. {}",
            liveEventId);
        return nullptr;
    }
    // FindOwnTeam succeeds on the name in myTeam alone, so the team it selects may still be absent
    // from the message. Requiring at least one bout also means the fortification is never scaled
    // to zero members.
    if (ownTeamDto == nullptr || ownTeamDto->bouts.empty()) {
        GrixLogger::LogError("Own bouts are empty {}", liveEventId);
        return nullptr;
    }
    if (opponentTeamDto == nullptr || opponentTeamDto->bouts.empty()) {
        GrixLogger::LogError("enemy's bouts are empty {}", liveEventId);
        return nullptr;
    }

    auto made = std::make_shared<GuildChallengeProgressionData>();
    GuildChallengeProgressionData& record = *made;
    record.winningTeam = dto.winningTeam.empty() ? std::nullopt : std::optional<std::string>(dto.winningTeam);
    // Dereferencing the returned optional is valid here because it is empty only for a null team,
    // and both teams were checked above.
    record.ownTeam = *GetGuildChallengeTeam(ownTeamDto, gameConfig, true, dto.defensiveFortificationConfigId,
                                            dto.offensiveFortificationConfigId, ownTeamString);
    record.opponentTeam = *GetGuildChallengeTeam(opponentTeamDto, gameConfig, false, dto.defensiveFortificationConfigId,
                                                 dto.offensiveFortificationConfigId, opponentTeamString);
    record.preparationPhaseEndsOn = RequiredTime(dto.preparationPhaseEndsOn, "preparationPhaseEndsOn");
    record.startDuelEndsOn = RequiredTime(dto.startDuelEndsOn, "startDuelEndsOn");
    record.guildChallengeId = dto.guildChallengeId;
    record.longPollingChannelData = GetLongPollingChannelData(dto.events);
    // Tested before the dereference below; unlike the optional parts of the message, this value
    // has no fallback.
    if (!dto.encounterTimeout) {
        throw std::invalid_argument("Guild challenge message without encounterTimeout");
    }
    record.encounterTimeout = dto.encounterTimeout->GetTimeSpan();
    record.isSpectator = dto.spectator;
    record.unclaimedChallengeWinReward = dto.unclaimedChallengeWinReward;
    // The outcome comes from the winner field compared with myTeam, whereas winningTeam is stored
    // separately above and plays no part in it.
    record.result = GetGuildChallengeResult(dto.winner, dto.myTeam);
    record.myTeamString = dto.myTeam;
    record.challengeWinRewardConfigId = dto.challengeWinRewardConfigId;
    record.duelWinRewardConfigId = dto.duelWinRewardConfigId;
    record.participation = GetParticipation(dto.participation);
    record.myUserId = myUserId;
    record.winPoints = dto.winPoints;
    record.lossPoints = dto.lossPoints;
    std::vector<GuildChallengeWipeData> wipes;
    wipes.reserve(dto.wipes.size());
    for (const GuildChallengeWipeDto& wipe : dto.wipes) {
        wipes.push_back(ParseGuildChallengeWipeData(wipe));
    }
    record.wipes = std::move(wipes);
    record.wipeIndexClaimed = dto.wipeIndexSeen;
    record.gmsPosterBlueprintId = kPosterBlueprintId;
    record.challengeStartedPopupPromotionalAssetId = kStartedPopupPromotionalAssetId;
    using Property = LiveEventClientProperties;
    record.redDotFightingPhaseSeen = LiveEventClientPropertiesExtensions::GetBoolValue(
        clientPropertiesDto, Property::GuildChallengeRedDotFightingPhaseSeen, false, false);
    record.redDotPreparationPhaseSeen = LiveEventClientPropertiesExtensions::GetBoolValue(
        clientPropertiesDto, Property::GuildChallengeRedDotPreparationPhaseSeen, false, false);
    const int lastShownPhase = LiveEventClientPropertiesExtensions::GetIntValue(
        clientPropertiesDto, Property::GuildChallengeLastShownPhaseInTransitionPopup,
        static_cast<int>(GuildChallengePhase::Unknown), false);
    // The phase is stored as a plain number in the client properties. A number that matches no
    // GuildChallengePhase value becomes Unknown instead of an invalid enum value.
    record.lastShownPhaseInTransitionPopup =
        EnumFromNumber<GuildChallengePhase>(lastShownPhase).value_or(GuildChallengePhase::Unknown);
    record.numDuelsWonByGuild = dto.numDuelsWonByGuild;

    // Each team was scaled to its own bout count when it was built. With this flag both get the
    // scale of the smaller team instead: with 10 and 8 bouts, both use the config scaled to 8. The
    // block must come after the two GetGuildChallengeTeam calls, which would otherwise overwrite
    // the shared value.
    if (dto.useLowestDefensiveTier) {
        const int members = static_cast<int>(std::min(ownTeamDto->bouts.size(), opponentTeamDto->bouts.size()));
        const FortificationConfig scaled =
            RequiredFortification(gameConfig, dto.defensiveFortificationConfigId).ScaledToMembers(members);
        record.ownTeam.defensiveFortificationConfig = scaled;
        record.opponentTeam.defensiveFortificationConfig = scaled;
    }

    // Both teams must be complete before either call, as each one looks up players in the other
    // team's bouts. The order of the two calls doesn't matter: they read opponent data and write
    // only to encounters.
    UpdateSocialUserOnEncounters(record.ownTeam, record.opponentTeam);
    UpdateSocialUserOnEncounters(record.opponentTeam, record.ownTeam);

    // These run last so that they see the complete record, including the shared fortification and
    // the player details linked just above.
    record.OnLoad(userProgressionData);
    record.InitModel(liveEventEndsOn, gameConfig);
    return made;
}

// Writes all four outputs on every path. With myTeam "team2", ownTeam points to team2 and
// opponentTeam to team1; any value other than the two known names clears everything and returns
// false. True means only that the name was recognised, so either pointer can still be null. The
// pointers refer into the message and are valid only as long as it lives.
bool FindOwnTeam(const GuildChallengeDto& guildChallengeDto, const GuildChallengeTeamDto*& ownTeam,
                 const GuildChallengeTeamDto*& opponentTeam, std::string& ownTeamString,
                 std::string& opponentTeamString) {
    const GuildChallengeTeamDto* team1 = guildChallengeDto.team1 ? &*guildChallengeDto.team1 : nullptr;
    const GuildChallengeTeamDto* team2 = guildChallengeDto.team2 ? &*guildChallengeDto.team2 : nullptr;
    if (guildChallengeDto.myTeam == kTeam1) {
        ownTeam = team1;
        opponentTeam = team2;
        ownTeamString = kTeam1;
        opponentTeamString = kTeam2;
        return true;
    }
    if (guildChallengeDto.myTeam == kTeam2) {
        ownTeam = team2;
        opponentTeam = team1;
        ownTeamString = kTeam2;
        opponentTeamString = kTeam1;
        return true;
    }
    ownTeam = nullptr;
    opponentTeam = nullptr;
    ownTeamString.clear();
    opponentTeamString.clear();
    return false;
}

// Expects guild challenge content to be present in gameConfig. The two fortification ids are
// treated differently: an unknown defensive id throws, an unknown offensive id is tolerated.
std::optional<GuildChallengeTeamData> GetGuildChallengeTeam(Maybe<const GuildChallengeTeamDto> guildTeamDto,
                                                            const GameConfig& gameConfig, bool isOwnTeam,
                                                            const std::string& defensiveFortificationConfigId,
                                                            const std::string& offensiveFortificationConfigId,
                                                            const std::string& teamString) {
    if (guildTeamDto == nullptr) {
        return std::nullopt;
    }
    const GuildChallengeTeamDto& dto = *guildTeamDto;
    GuildChallengeTeamData team;
    team.bouts = GetGuildChallengeBouts(dto.bouts, gameConfig, isOwnTeam);
    team.displayName = dto.teamName;
    team.guildId = dto.guildId;
    team.score = dto.score;
    team.icon = dto.icon;
    team.fortification = dto.fortification;
    team.startFortification = dto.startFortification;
    team.numTimesWiped = dto.numTimesWiped;
    team.isOwnTeam = isOwnTeam;
    team.teamString = teamString;
    team.longPollingChannelData = GetLongPollingChannelData(dto.events);
    team.teamMembers.reserve(dto.teamMembers.size());
    for (const GuildChallengeTeamMemberDto& member : dto.teamMembers) {
        team.teamMembers.push_back(GetTeamMember(member));
    }
    // The scale follows the number of bouts, not of team members: a team with 10 bouts and 12
    // listed members is scaled to 10. GetGuildChallenge may replace this value afterwards.
    team.defensiveFortificationConfig = RequiredFortification(gameConfig, defensiveFortificationConfigId)
                                            .ScaledToMembers(static_cast<int>(dto.bouts.size()));
    // Stored as configured, without scaling to the team size. If the id is not found, the field
    // keeps its default.
    if (const FortificationConfig* offensive =
            gameConfig.guild->guildChallenge->GetFortificationConfig(offensiveFortificationConfigId)) {
        team.offensiveFortificationConfig = *offensive;
    }
    return team;
}

// Used for the whole challenge as well as for each team, so a record can hold up to three separate
// channels. Null means the message carried none.
std::shared_ptr<LongPollingChannelData> GetLongPollingChannelData(Maybe<const LongPollingChannelDto> dto) {
    if (dto == nullptr) {
        return nullptr;
    }
    auto channel = std::make_shared<LongPollingChannelData>();
    channel->channelId = dto->channelId;
    channel->lastEventId = dto->lastEventId;
    return channel;
}

// Unknown as long as either name is empty, for example before a winner is set. Otherwise "team1"
// against "team1" is a Victory, and any differing winner counts as a Loss.
GuildChallengeResult GetGuildChallengeResult(const std::string& winner, const std::string& myTeam) {
    if (winner.empty() || myTeam.empty()) {
        return GuildChallengeResult::Unknown;
    }
    return winner == myTeam ? GuildChallengeResult::Victory : GuildChallengeResult::Loss;
}

std::optional<Participation> GetParticipation(Maybe<const ParticipationDto> participationDto) {
    if (participationDto == nullptr) {
        return std::nullopt;
    }
    Participation participation{.current = participationDto->current, .max = participationDto->max};
    // A message with 7 of 5 is logged and stored as 5 of 5, so readers can rely on current not
    // exceeding max.
    if (participation.current > participation.max) {
        GrixLogger::LogError("Current participation higher than max");
        participation.current = participation.max;
    }
    return participation;
}

GuildChallengeWipeData ParseGuildChallengeWipeData(const GuildChallengeWipeDto& dto) {
    return {
        .wipeIndex = dto.wipeIndex,
        .wipedTeam = dto.wipedTeam,
        .scoreReward = dto.scoreReward,
        .offensiveFortificationPercentage = dto.offensiveFortificationPercentage,
    };
}

GuildChallengeTeamMemberData GetTeamMember(const GuildChallengeTeamMemberDto& teamMemberDto) {
    return {
        .userId = teamMemberDto.userId,
        .numAttempts = teamMemberDto.numAttempts,
        .spectator = teamMemberDto.spectator,
        .fortification = teamMemberDto.fortification,
        .accumulatedScore = teamMemberDto.accumulatedScore,
    };
}

// Keeps the message order, with one entry per bout.
std::vector<std::shared_ptr<GuildChallengeBoutData>> GetGuildChallengeBouts(
    const std::vector<GuildChallengeBoutDto>& bouts, const GameConfig& gameConfig, bool isOwnTeam) {
    std::vector<std::shared_ptr<GuildChallengeBoutData>> made;
    made.reserve(bouts.size());
    for (const GuildChallengeBoutDto& bout : bouts) {
        made.push_back(GetGuildChallengeBout(bout, gameConfig, isOwnTeam));
    }
    return made;
}

// A bout without an opponent is still kept, with default opponent data, so its encounters are not
// lost.
std::shared_ptr<GuildChallengeBoutData> GetGuildChallengeBout(Maybe<const GuildChallengeBoutDto> guildChallengeBoutDto,
                                                              const GameConfig& gameConfig, bool isOwnTeam) {
    if (guildChallengeBoutDto == nullptr) {
        return nullptr;
    }
    auto bout = std::make_shared<GuildChallengeBoutData>();
    if (std::optional<GuildChallengeOpponentData> opponent =
            GetGuildChallengeOpponent(guildChallengeBoutDto->opponent, isOwnTeam, gameConfig)) {
        bout->opponent = std::move(*opponent);
    }
    bout->encounters = GetGuildChallengeEncounters(guildChallengeBoutDto->encounters, gameConfig);
    bout->encounterSetId = guildChallengeBoutDto->encounterSetId;
    bout->boutWinScore = guildChallengeBoutDto->boutBonus;
    return bout;
}

// The opponent is the player whose line-ups the bout holds, so in the player's own team it is a
// guild mate. That is why isInOwnTeam takes the team's flag unchanged.
std::optional<GuildChallengeOpponentData> GetGuildChallengeOpponent(Maybe<const GuildChallengeOpponentDto> opponent,
                                                                    bool isOwnTeam, const GameConfig& gameConfig) {
    if (opponent == nullptr) {
        return std::nullopt;
    }
    GuildChallengeOpponentData made;
    made.userId = opponent->userId;
    made.avatarId = opponent->avatar;
    made.level = opponent->level;
    made.pvpTitleId = opponent->pvpTitleId;
    made.boutPower = opponent->boutPower;
    made.isInOwnTeam = isOwnTeam;
    made.totalEquipmentLevel = opponent->equipment ? opponent->equipment->totalEquipmentLevel : 0;
    // Set before parsing because the parser fills the map through this field. For a player without
    // equipment the map is present but empty, with a total level of 0.
    made.equipment = EquipmentMap();
    if (opponent->equipment) {
        ResponseDtoTranslator::ParseEquipmentItemsDto(opponent->equipment->equipmentItems, *made.equipment, gameConfig);
    }
    return made;
}

std::vector<std::shared_ptr<GuildChallengeEncounterData>> GetGuildChallengeEncounters(
    const std::vector<GuildChallengeEncounterDto>& encounters, const GameConfig& gameConfig) {
    std::vector<std::shared_ptr<GuildChallengeEncounterData>> made;
    made.reserve(encounters.size());
    for (const GuildChallengeEncounterDto& encounter : encounters) {
        made.push_back(GetGuildChallengeEncounter(encounter, gameConfig));
    }
    return made;
}

// Copies the message first and decides at the end whether the line-up is hidden, so that the
// placeholders replace whatever was copied.
std::shared_ptr<GuildChallengeEncounterData> GetGuildChallengeEncounter(
    Maybe<const GuildChallengeEncounterDto> encounterDto, const GameConfig& gameConfig) {
    if (encounterDto == nullptr) {
        return nullptr;
    }
    const GuildChallengeEncounterDto& dto = *encounterDto;
    auto encounter = std::make_shared<GuildChallengeEncounterData>();
    encounter->hp = dto.hp;
    encounter->currentHp = dto.currentHp;
    // A missing unit list differs from an empty one: only a missing list can lead to the
    // placeholders below.
    if (dto.units) {
        encounter->units = ResponseDtoTranslator::GetUnitInfos(*dto.units);
    }
    encounter->spells = ResponseDtoTranslator::GetSpellInfos(dto.spells);
    encounter->buffIds = dto.buffIds;
    encounter->activeEncounter = GetActiveEncounter(dto.activeEncounter, gameConfig);
    encounter->duelWinScore = dto.duelBonus;
    encounter->duelDamageScore = dto.duelDamageScore;
    encounter->mostDamage = GetMostDamage(dto.mostDamageEntry, gameConfig);
    LineupUtil::SortUnitInfosByColor(encounter->units, gameConfig);
    // All three conditions are needed. A beaten line-up with hp 500 and currentHp 0 keeps its
    // values, as does one with zero hit points but a unit list. The test reads the message, not
    // the record, and comes after the sort, so the blank units never go through the colour
    // sorting.
    if (dto.hp == 0 && dto.currentHp == 0 && !dto.units) {
        encounter->hp = 1;
        encounter->currentHp = 1;
        encounter->units.assign(kHiddenLineupSize, UnitInfo());
    }
    return encounter;
}

// An empty startedOn means no battle, the same as no message part at all. A start time that is
// present but not a number is an error and throws.
std::optional<GuildChallengeActiveEncounterData> GetActiveEncounter(
    Maybe<const GuildChallengeActiveEncounterDto> activeEncounterDto, const GameConfig& gameConfig) {
    if (activeEncounterDto == nullptr || activeEncounterDto->startedOn.empty()) {
        return std::nullopt;
    }
    GuildChallengeActiveEncounterData made;
    made.userId = activeEncounterDto->userId;
    made.startedOn = RequiredTime(activeEncounterDto->startedOn, "activeEncounter.startedOn");
    made.clientInstallId = activeEncounterDto->clientInstallId;
    made.gameRoundId = activeEncounterDto->gameRoundId;
    made.units = SortedUnitInfos(activeEncounterDto->units, gameConfig);
    made.wasReceivedFromServer = true;
    return made;
}

// Leaves avatarId unset, since the message part has only the user id; UpdateMostDamageLineup fills
// it in once both teams are built.
std::optional<GuildChallengeEncounterMostDamageData> GetMostDamage(
    Maybe<const GuildChallengeEncounterMostDamageDto> dto, const GameConfig& gameConfig) {
    if (dto == nullptr) {
        return std::nullopt;
    }
    GuildChallengeEncounterMostDamageData made;
    made.userId = dto->userId;
    made.heroLevel = dto->heroLevel;
    made.units = SortedUnitInfos(dto->units, gameConfig);
    made.buffIds = dto->buffIds;
    return made;
}

// Changes only the encounters of teamData; opposingTeam is the place where players are looked up.
// Null entries are skipped, since the functions that build bouts and encounters can return null.
void UpdateSocialUserOnEncounters(GuildChallengeTeamData& teamData, const GuildChallengeTeamData& opposingTeam) {
    for (const std::shared_ptr<GuildChallengeBoutData>& bout : teamData.bouts) {
        if (bout == nullptr) {
            continue;
        }
        for (const std::shared_ptr<GuildChallengeEncounterData>& encounter : bout->encounters) {
            if (encounter == nullptr) {
                continue;
            }
            UpdateActiveEncounter(*encounter, opposingTeam);
            UpdateMostDamageLineup(*encounter, opposingTeam);
        }
    }
}

// Builds the attacker's profile from the attacker's own bout in the opposing team. If no bout has
// that user id, attackingUser stays as it was and nothing is logged, unlike in
// UpdateMostDamageLineup.
void UpdateActiveEncounter(GuildChallengeEncounterData& encounterData, const GuildChallengeTeamData& opposingTeam) {
    if (!encounterData.activeEncounter) {
        return;
    }
    GuildChallengeActiveEncounterData& active = *encounterData.activeEncounter;
    if (const GuildChallengeBoutData* bout = FindBoutForUserId(active.userId, opposingTeam)) {
        SocialPlayerDto user;
        user.avatar = bout->opponent.avatarId;
        user.displayName = bout->opponent.displayName;
        user.level = bout->opponent.level;
        user.userId = active.userId;
        active.attackingUser = std::move(user);
    }
}

void UpdateMostDamageLineup(GuildChallengeEncounterData& encounterData, const GuildChallengeTeamData& opposingTeam) {
    if (!encounterData.mostDamage) {
        return;
    }
    GuildChallengeEncounterMostDamageData& mostDamage = *encounterData.mostDamage;
    // The hardest hitter fought against this team, so the search goes through the opposing team's
    // bouts. An id not found there is logged and leaves the avatar unset, while the rest of the
    // entry remains usable.
    const GuildChallengeBoutData* bout = FindBoutForUserId(mostDamage.userId, opposingTeam);
    if (bout == nullptr) {
        GrixLogger::LogError("Unknown user: {}", mostDamage.userId);
        return;
    }
    mostDamage.avatarId = bout->opponent.avatarId;
}

// Searches in list order, so with a repeated user id the earliest bout wins. The pointer is not an
// owner: the bout belongs to sourceTeam's list and must not be used after that list lets go of it.
// The bout can be modified through it even though the team is passed as const.
GuildChallengeBoutData* FindBoutForUserId(const std::string& userId, const GuildChallengeTeamData& sourceTeam) {
    for (const std::shared_ptr<GuildChallengeBoutData>& bout : sourceTeam.bouts) {
        if (bout != nullptr && bout->opponent.userId == userId) {
            return bout.get();
        }
    }
    return nullptr;
}

}  // namespace grix::GuildChallengeProgressionDataParser
