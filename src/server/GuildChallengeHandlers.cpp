// The guild challenge, a live event of type "GuildChallenge": a guild matched with another, each member's three
// defensive line-ups, the battle phase with its duels on the battle road, the channel events of both guilds, wipes,
// the end with its result told to every member, and the claims of the end reward and the guild's challenge chest.
// The phases are the back end's clock; the bots of a guild in a challenge fight on it.

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "base/Enum.h"
#include "base/Json.h"
#include "base/Strings.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/EquipmentDto.h"
#include "messages/config/GameConfigDto.h"
#include "messages/config/GameModesConfigDto.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/guild/Participation.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitTranslation.h"
#include "progression/GlobalData.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventCatalogue.h"
#include "server/PlayerChanges.h"
#include "server/ServerBots.h"
#include "server/ServerChannels.h"
#include "server/ServerGuildChallenge.h"
#include "server/ServerGuilds.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerPlayers.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

namespace Kinds = ServerGuildChallenge::Kinds;
using ServerGuildChallenge::Challenge;
using ServerGuildChallenge::kLineups;
using ServerGuildChallenge::kUnitsPerLineup;
using ServerGuildChallenge::TeamString;

void ServerGuildChallenge::Challenge::Describe(Archive& archive) {
    GRIX_FIELDS(archive, challengeId, liveEventId, preparationEndsMs, startDuelEndsMs, endsMs, teams, wipes, duelsWon);
    GRIX_FIELDS(archive, bestDamageKeys, bestDamage, winner, ended, battlePhaseTold, useLowestDefensiveTier,
                offensiveTop, matchedAfterPreparationMs);
}

namespace {

constexpr const char* kNotGuildMember = "NOT_GUILD_MEMBER";
constexpr int64_t kMinuteMs = 60'000;
/// How long a started duel holds its line-up; the last duels may start this long before the event's end.
constexpr int kEncounterTimeoutMinutes = 10;
/// What a scheduled run spends preparing, of its whole length.
constexpr int64_t kPreparationShareDivisor = 4;
/// The points of a duel: for the damage dealt and for the win, and of a bout for beating its last line-up.
constexpr int kDuelDamageScore = 60;
constexpr int kDuelWinScore = 40;
constexpr int kBoutWinScore = 100;
/// The score that a team gains for wiping the other out, and the share of the top of its members' own fortification
/// that each of them gains, in percent.
constexpr int kWipeScore = 500;
constexpr int kWipeOffensivePercentage = 10;
/// What a bot's won duel takes off the defending guild's fortification, and its lost one off its own: a bot fights no
/// battle whose hits could be counted.
constexpr int kBotDefensiveDamage = 50;
constexpr int kBotOffensiveDamage = 100;
/// The source that the challenge's rules give the score event of each hit on a fortification.
constexpr std::string_view kFortificationHitSource = "dummy";
/// The challenge chest's points for the guild's members: a won and a lost challenge. The device's bar draws one step a
/// point, so a chest is a few challenges' worth of steps.
constexpr int kWinPoints = 6;
constexpr int kLossPoints = 2;
/// The duels that each active member counts for the guild's participation.
constexpr int kParticipationPerMember = 6;
/// A member's challenge chest, as the guild's first one is: twenty steps of the bar.
constexpr int kChestScore = 20;
/// The content's participation tiers that the device reads the chest's reward from: the one chest below, whatever
/// the participation.
constexpr const char* kChestConfigId = "GuildChest";
/// A chest of the content, which the device shows and opens.
constexpr const char* kChestReward =
    R"({"chestReward":{"chestId":"chest_silver","lootNodeId":"lootnode_chest_silver","rewardSize":2}})";
constexpr const char* kDefensiveFortificationId = "fortification_gate";
constexpr const char* kOffensiveFortificationId = "fortification_tower";
constexpr const char* kRewardConfigId = "Default";
/// The attempts that a bot makes in a challenge.
constexpr int kBotAttempts = 6;

std::string Ms(int64_t ms) {
    return fmt::format("{}", ms);
}

std::string EntryKey(const std::string& liveEventId, const std::string& guildId) {
    return liveEventId + "/" + guildId;
}

std::string MemberKey(const std::string& challengeId, const std::string& userId) {
    return challengeId + "/" + userId;
}

/// A member's claims in one challenge.
struct MemberRecord {
    int wipeIndexSeen = 0;
    bool endClaimed = false;
    /// The win's reward once the challenge is over, as the member was first shown it; none for a loss.
    bool endRewardKnown = false;
    std::optional<RewardConfigDto> endReward;
    /// The challenge's points were put in the member's chest at its end.
    bool pointsGiven = false;

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, wipeIndexSeen, endClaimed, endRewardKnown, endReward, pointsGiven);
    }
};

/// A member's challenge chest: the points gathered and the challenges whose points wait to be added.
struct ChestRecord {
    int currentScore = 0;
    std::vector<GuildChallengeProgressionRewardEntryDto> unclaimed;
    /// Summed over the challenges whose points went into this chest; the points still waiting add theirs on the
    /// device as they are claimed.
    ParticipationDto participation;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, currentScore, unclaimed, participation); }
};

struct GuildEntry {
    std::string challengeId;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, challengeId); }
};

void Save(SharedRows& rows, const Challenge& challenge) {
    rows.Put(SharedRow{.kind = Kinds::kChallenge,
                       .key = challenge.challengeId,
                       .group = challenge.liveEventId,
                       .value = ToJson(challenge)});
}

std::optional<Challenge> Load(SharedRows& rows, const std::string& challengeId) {
    return rows.Read<Challenge>(Kinds::kChallenge, challengeId);
}

MemberRecord MemberOf(SharedRows& rows, const std::string& challengeId, const std::string& userId) {
    return rows.Read<MemberRecord>(Kinds::kMember, MemberKey(challengeId, userId)).value_or(MemberRecord{});
}

void PutMember(SharedRows& rows, const std::string& challengeId, const std::string& userId,
               const MemberRecord& record) {
    rows.Put(SharedRow{.kind = Kinds::kMember,
                       .key = MemberKey(challengeId, userId),
                       .group = challengeId,
                       .userId = userId,
                       .value = ToJson(record)});
}

/// Whether the player has had this from another challenge of the same run: a member who changes guilds during a run
/// is paid by one of its challenges alone.
bool HadInRun(SharedRows& rows, const std::string& liveEventId, const std::string& challengeId,
              const std::string& userId, bool MemberRecord::* had) {
    return std::ranges::any_of(rows.Group(Kinds::kChallenge, liveEventId), [&](const SharedRow& row) {
        return row.key != challengeId && MemberOf(rows, row.key, userId).*had;
    });
}

ChestRecord ChestOf(SharedRows& rows, const std::string& userId) {
    return rows.Read<ChestRecord>(Kinds::kChest, userId).value_or(ChestRecord{});
}

void PutChest(SharedRows& rows, const std::string& userId, const ChestRecord& chest) {
    rows.Put(SharedRow{.kind = Kinds::kChest, .key = userId, .userId = userId, .value = ToJson(chest)});
}

std::optional<size_t> TeamOf(const Challenge& challenge, const std::string& guildId) {
    for (size_t team = 0; team < challenge.teams.size(); ++team) {
        if (challenge.teams[team].guildId == guildId) {
            return team;
        }
    }
    return std::nullopt;
}

GuildChallengeTeamMemberDto* TeamMember(GuildChallengeTeamDto& team, const std::string& userId) {
    const auto found = std::ranges::find(team.teamMembers, userId, &GuildChallengeTeamMemberDto::userId);
    return found != team.teamMembers.end() ? &*found : nullptr;
}

GuildChallengeBoutDto* BoutOf(GuildChallengeTeamDto& team, const std::string& userId) {
    const auto found = std::ranges::find_if(team.bouts, [&](const GuildChallengeBoutDto& bout) {
        return bout.opponent && bout.opponent->userId == userId;
    });
    return found != team.bouts.end() ? &*found : nullptr;
}

/// The top of a fortification's ladder; with `members`, of the ladder scaled from a full team to that many, as the
/// device reads a guild's defence.
int MaxFortification(const GameConfig& content, const std::string& configId, std::optional<int> members = {}) {
    const GuildChallengeConfig* config =
        content.guild != nullptr && content.guild->guildChallenge ? &*content.guild->guildChallenge : nullptr;
    const FortificationConfig* fortification = config != nullptr ? config->GetFortificationConfig(configId) : nullptr;
    if (fortification == nullptr) {
        return 1000;
    }
    return members ? fortification->ScaledToMembers(*members).maxPoints : fortification->maxPoints;
}

/// A guild's defence starts at the top of its ladder, scaled to its bouts (none without any), or to the smaller
/// team's with the lowest defensive tier.
void StartDefences(const GameConfig& content, std::vector<GuildChallengeTeamDto>& teams, bool useLowestDefensiveTier) {
    size_t smallest = teams.empty() ? 0 : teams.front().bouts.size();
    for (const GuildChallengeTeamDto& team : teams) {
        smallest = std::min(smallest, team.bouts.size());
    }
    for (GuildChallengeTeamDto& team : teams) {
        const size_t members = useLowestDefensiveTier ? smallest : team.bouts.size();
        team.fortification = MaxFortification(content, kDefensiveFortificationId, static_cast<int>(members));
        team.startFortification = team.fortification;
    }
}

// Line-ups

int Power(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units) {
    int power = 0;
    for (const UnitConfig& config : BattleReports::Fielded(content, units)) {
        power += UnitCalculator::GetUnitPower(config, content, true, true, true);
    }
    return power;
}

/// What a member's device counts of its own in a battle besides its creatures: its hero's level and gear, and the
/// buff of its guild's donations, which holds for every mode. The defending line-ups carry it, so that the device that
/// fights one, and the member's own cards, count the defence as the member's line-up editor does.
struct Defender {
    int heroLevel = 1;
    int gearLevel = 0;
    std::vector<std::string> buffIds;
};

Defender DefenderOf(const GameConfig& content, const GuildStateDto& guild, const PlayerStateDto& player) {
    Defender defender;
    if (player.hero) {
        defender.heroLevel = player.hero->level;
        defender.gearLevel = ServerPlayers::GearLevel(content, *player.hero);
    }
    if (content.guild && guild.donations) {
        const std::string donationBuff = content.guild->GetBuffForDonation(guild.donations->totalDonated);
        if (!donationBuff.empty() && content.GetBuff(donationBuff) != nullptr) {
            defender.buffIds.push_back(donationBuff);
        }
    }
    return defender;
}

/// A defending line-up as it is fought: the hero's health with those units, the member's level, gear and buffs.
GuildChallengeEncounterDto Encounter(const GameConfig& content, std::vector<UnitPlayerStateDto> units,
                                     const Defender& defender) {
    std::vector<const BuffConfig*> buffs;
    for (const std::string& buffId : defender.buffIds) {
        buffs.push_back(content.GetBuff(buffId));
    }
    const int hp =
        std::max(1, HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
                        BattleReports::Fielded(content, units), defender.heroLevel, defender.gearLevel, buffs, content)
                        .health());
    return GuildChallengeEncounterDto{.units = std::move(units),
                                      .buffIds = defender.buffIds,
                                      .hp = hp,
                                      .currentHp = hp,
                                      .duelBonus = kDuelWinScore,
                                      .duelDamageScore = kDuelDamageScore};
}

/// The member as the other guild sees it: its hero's look, level and gear.
GuildChallengeOpponentDto OpponentOf(const std::string& userId, const PlayerStateDto& player,
                                     const Defender& defender) {
    GuildChallengeOpponentDto opponent{.userId = userId, .level = defender.heroLevel};
    if (player.hero) {
        opponent.avatar = player.hero->avatar;
    }
    opponent.equipment = EquipmentDto{.totalEquipmentLevel = defender.gearLevel};
    return opponent;
}

int BoutPower(const GameConfig& content, const GuildChallengeBoutDto& bout) {
    int power = 0;
    for (const GuildChallengeEncounterDto& encounter : bout.encounters) {
        power = std::max(power, encounter.units ? Power(content, *encounter.units) : 0);
    }
    return power;
}

/// The member's own three line-ups until it sets its own, one creature of each element to a line-up as the device
/// holds a line-up: the strongest of each element in the first, the next in the second and so on, again from the
/// strongest of an element that it has fewer than three of.
std::vector<GuildChallengeEncounterDto> AutoLineups(const GameConfig& content, const PlayerStateDto& player,
                                                    const Defender& defender) {
    constexpr UnitElement kElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};
    static_assert(std::size(kElements) == kUnitsPerLineup);
    // Each element's creatures, the strongest first.
    std::map<UnitElement, std::vector<std::pair<int, UnitPlayerStateDto>>> byElement;
    if (player.hero && player.hero->units) {
        for (const UnitPlayerStateDto& unit : player.hero->units->units) {
            if (const UnitTypeConfig* config = content.GetUnit(unit.unitId, false)) {
                byElement[config->element].emplace_back(-Power(content, {unit}), unit);
            }
        }
    }
    for (const UnitElement element : kElements) {
        std::ranges::stable_sort(byElement[element], {}, &std::pair<int, UnitPlayerStateDto>::first);
    }
    std::vector<GuildChallengeEncounterDto> encounters;
    for (int lineup = 0; lineup < kLineups; ++lineup) {
        std::vector<UnitPlayerStateDto> units;
        for (const UnitElement element : kElements) {
            const auto& strongestFirst = byElement[element];
            if (!strongestFirst.empty()) {
                units.push_back(strongestFirst[static_cast<size_t>(lineup) % strongestFirst.size()].second);
            }
        }
        encounters.push_back(Encounter(content, std::move(units), defender));
    }
    return encounters;
}

GuildChallengeTeamDto MakeTeam(SharedRows& rows, const GameConfig& content, const GuildStateDto& guild,
                               const std::string& challengeId) {
    GuildChallengeTeamDto team{.guildId = guild.guildId,
                               .teamName = guild.name,
                               .icon = guild.icon,
                               .fortification = MaxFortification(content, kDefensiveFortificationId),
                               .startFortification = MaxFortification(content, kDefensiveFortificationId)};
    const int offensive = MaxFortification(content, kOffensiveFortificationId);
    for (const GuildMemberDto& member : ServerGuilds::Members(rows, guild.guildId)) {
        if (!member.guildChallengeOptIn) {
            continue;
        }
        const PlayerStateDto* player = rows.View(member.userId);
        if (player == nullptr || !player->hero) {
            continue;
        }
        team.teamMembers.push_back(GuildChallengeTeamMemberDto{.userId = member.userId, .fortification = offensive});
        const Defender defender = DefenderOf(content, guild, *player);
        GuildChallengeBoutDto bout{.encounterSetId = MemberKey(challengeId, member.userId),
                                   .opponent = OpponentOf(member.userId, *player, defender),
                                   .encounters = AutoLineups(content, *player, defender),
                                   .boutBonus = kBoutWinScore};
        bout.opponent->boutPower = BoutPower(content, bout);
        team.bouts.push_back(std::move(bout));
    }
    return team;
}

/// What a guild brings to a challenge: its opted-in members, each with three line-ups to defend and its attempts to
/// bring the other's down, and their levels.
struct Strength {
    int members = 0;
    int levels = 0;
};

Strength StrengthOf(SharedRows& rows, const std::string& guildId) {
    Strength strength;
    for (const GuildMemberDto& member : ServerGuilds::Members(rows, guildId)) {
        if (member.guildChallengeOptIn) {
            strength.members += 1;
            strength.levels += member.level;
        }
    }
    return strength;
}

bool HasRealMember(SharedRows& rows, const std::string& guildId) {
    return std::ranges::any_of(ServerGuilds::Members(rows, guildId),
                               [&](const GuildMemberDto& member) { return !rows.IsBot(member.userId); });
}

// Scores, by the client's own record of a bout

GuildChallengeBoutData ScoringBout(const GuildChallengeBoutDto& dto) {
    GuildChallengeBoutData bout;
    bout.boutWinScore = dto.boutBonus;
    for (const GuildChallengeEncounterDto& encounter : dto.encounters) {
        auto data = std::make_shared<GuildChallengeEncounterData>();
        data->hp = encounter.hp;
        data->currentHp = encounter.currentHp;
        data->duelWinScore = encounter.duelBonus;
        data->duelDamageScore = encounter.duelDamageScore;
        bout.encounters.push_back(std::move(data));
    }
    bout.SetParentReferences();
    return bout;
}

bool AllDefeated(const GuildChallengeTeamDto& team) {
    return std::ranges::all_of(team.bouts, [](const GuildChallengeBoutDto& bout) {
        return std::ranges::all_of(bout.encounters, [](const auto& encounter) { return encounter.currentHp <= 0; });
    });
}

/// What a duel's hits took off the two fortifications, as its battle tallied them.
struct FortificationHits {
    /// Off the attacker's own: the enemy's hits on its back line beside its wyrms.
    int offensive = 0;
    /// Off the defending guild's: the attacker's hits on the gate.
    int defensive = 0;
};

bool IsFortification(std::string_view unitId) {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    const UnitType* unit = universe != nullptr ? universe->GetUnit(unitId) : nullptr;
    return unit != nullptr && HasFlag(unit->unitTags, UnitTags::Fortification);
}

/// The fortification hits of a battle's report, read from its score events ("turn;move;damage;score;source;target;
/// player", each ended by "|"): those of the challenge's rules on a unit that the catalogue tags as a fortification,
/// the player's own (1) or the enemy's. The report is the device's word: a hit that is not a number, or less than
/// nothing, counts for nothing, and the sums stop at the largest number a fortification holds.
FortificationHits ReportedHits(const std::optional<LevelPlayDataDto>& report) {
    FortificationHits hits;
    if (!report || !report->s) {
        return hits;
    }
    int64_t offensive = 0;
    int64_t defensive = 0;
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    for (const std::string& entry : Split(*report->s, '|', SplitOptions::RemoveEmpty)) {
        const std::vector<std::string> fields = Split(entry, ';');
        if (fields.size() != 7 || fields[4] != kFortificationHitSource || !IsFortification(fields[5])) {
            continue;
        }
        int64_t damage = 0;
        const std::string& text = fields[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), damage);
        if (error != std::errc() || end != text.data() + text.size() || damage <= 0) {
            continue;
        }
        int64_t& sum = fields[6] == "1" ? offensive : defensive;
        sum = std::min(kMost, sum + std::min(kMost, damage));
    }
    hits.offensive = static_cast<int>(offensive);
    hits.defensive = static_cast<int>(defensive);
    return hits;
}

/// The guild ahead: the higher score, then more duels won, then "team1". It is one rule for the leader that a duel's
/// end and each message name and for the end's winner, so that a tie, at 0 or after both guilds wiped each other, is
/// led and won by the same guild, which both guilds' devices show: they have no result for a draw.
size_t Leader(const Challenge& challenge) {
    if (challenge.teams.size() != 2) {
        return 0;
    }
    const int first = challenge.teams[0].score;
    const int second = challenge.teams[1].score;
    const auto won = [&](size_t team) { return team < challenge.duelsWon.size() ? challenge.duelsWon[team] : 0; };
    return second > first || (second == first && won(1) > won(0)) ? 1 : 0;
}

bool IsUnderWay(const GuildChallengeEncounterDto& encounter, int64_t nowMs) {
    return encounter.activeEncounter &&
           ServerLiveEvents::ReadMs(encounter.activeEncounter->startedOn) + kEncounterTimeoutMinutes * kMinuteMs >
               nowMs;
}

/// A duel's end, for the attacking team against a bout of the other: the line-up's health, the score by the client's
/// record, the best damage, the fortifications less the duel's hits (each down to 0 at most), the duels won and a wipe;
/// told on the challenge's channel.
void EndDuel(SharedRows& rows, Challenge& challenge, size_t attackingTeam, size_t boutIndex, size_t encounterIndex,
             const SocialPlayerDto& attacker, const std::vector<UnitPlayerStateDto>& units, int newHp, bool victory,
             const FortificationHits& hits) {
    const size_t defendingTeam = 1 - attackingTeam;
    GuildChallengeTeamDto& scoring = challenge.teams[attackingTeam];
    GuildChallengeTeamDto& damaged = challenge.teams[defendingTeam];
    GuildChallengeBoutDto& bout = damaged.bouts[boutIndex];
    GuildChallengeEncounterDto& encounter = bout.encounters[encounterIndex];

    GuildChallengeBoutData record = ScoringBout(bout);
    const int before = record.GetTotalBoutScoreLeft();
    const int hp = std::clamp(newHp, 0, encounter.currentHp);
    const int damage = encounter.currentHp - hp;
    record.encounters[encounterIndex]->currentHp = hp;
    const int scored = before - record.GetTotalBoutScoreLeft();
    encounter.currentHp = hp;
    encounter.activeEncounter.reset();
    scoring.score += scored;
    GuildChallengeTeamMemberDto* member = TeamMember(scoring, attacker.userId);
    if (member != nullptr) {
        member->accumulatedScore += scored;
    }

    const std::string damageKey = fmt::format("{}/{}/{}", defendingTeam, boutIndex, encounterIndex);
    const auto known = std::ranges::find(challenge.bestDamageKeys, damageKey);
    const size_t at = static_cast<size_t>(known - challenge.bestDamageKeys.begin());
    if (known == challenge.bestDamageKeys.end()) {
        challenge.bestDamageKeys.push_back(damageKey);
        challenge.bestDamage.push_back(0);
    }
    if (damage > challenge.bestDamage[at]) {
        challenge.bestDamage[at] = damage;
        encounter.mostDamageEntry = GuildChallengeEncounterMostDamageDto{
            .userId = attacker.userId, .units = units, .heroLevel = attacker.level};
    }

    const int defensiveDamage = std::clamp(hits.defensive, 0, std::max(0, damaged.fortification));
    damaged.fortification -= defensiveDamage;
    int offensiveDamage = 0;
    if (member != nullptr) {
        offensiveDamage = std::clamp(hits.offensive, 0, std::max(0, member->fortification));
        member->fortification -= offensiveDamage;
    }
    if (victory) {
        challenge.duelsWon[attackingTeam] += 1;
    }

    // The duel is told as it was fought, before a wipe stands the line-ups again: each device sees every line-up
    // down and wipes the guild itself, as the back end does here.
    const std::optional<GuildChallengeEncounterMostDamageDto> foughtBest = encounter.mostDamageEntry;
    bool wipe = false;
    if (AllDefeated(damaged)) {
        wipe = true;
        damaged.numTimesWiped += 1;
        scoring.score += kWipeScore;
        challenge.wipes.push_back(GuildChallengeWipeDto{.wipeIndex = static_cast<int>(challenge.wipes.size()) + 1,
                                                        .wipedTeam = TeamString(defendingTeam),
                                                        .scoreReward = kWipeScore,
                                                        .offensiveFortificationPercentage = kWipeOffensivePercentage});
        const int bonus = challenge.offensiveTop * kWipeOffensivePercentage / 100;
        for (GuildChallengeTeamMemberDto& wiping : scoring.teamMembers) {
            wiping.fortification =
                std::max(wiping.fortification, std::min(challenge.offensiveTop, wiping.fortification + bonus));
        }
        for (GuildChallengeBoutDto& wiped : damaged.bouts) {
            for (GuildChallengeEncounterDto& line : wiped.encounters) {
                line.currentHp = line.hp;
                line.mostDamageEntry.reset();
            }
        }
        std::erase_if(challenge.bestDamageKeys,
                      [&](const std::string& key) { return key.starts_with(fmt::format("{}/", defendingTeam)); });
        challenge.bestDamage.resize(challenge.bestDamageKeys.size());
    }

    ChallengeEncounterEndedGuildEventDto told;
    told.liveEventId = challenge.liveEventId;
    told.user = attacker;
    told.enemyUserId = bout.opponent ? bout.opponent->userId : std::string();
    told.encounterIndex = static_cast<int>(encounterIndex);
    told.currentHP = hp;
    told.damage = damage;
    told.defensiveFortification = damaged.fortification;
    told.offensiveFortification = member != nullptr ? member->fortification : 0;
    told.defensiveFortificationDamage = defensiveDamage;
    told.offensiveFortificationDamage = offensiveDamage;
    told.numDuelsWonByGuild = challenge.duelsWon[attackingTeam];
    told.winningTeam = TeamString(Leader(challenge));
    told.wipe = wipe;
    told.mostDamageEntry = foughtBest;
    rows.Tell(ServerGuildChallenge::ChallengeChannel(challenge.challengeId), "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT",
              ToJson(told));
}

void TellStarted(SharedRows& rows, const Challenge& challenge, const SocialPlayerDto& attacker,
                 const std::string& defenderId, size_t encounterIndex, const std::vector<UnitPlayerStateDto>& units) {
    ChallengeEncounterStartedGuildEventDto told;
    told.liveEventId = challenge.liveEventId;
    told.user = attacker;
    told.enemyUserId = defenderId;
    told.encounterIndex = static_cast<int>(encounterIndex);
    told.units = units;
    rows.Tell(ServerGuildChallenge::ChallengeChannel(challenge.challengeId), "GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT",
              ToJson(told));
}

ParticipationDto TeamParticipation(const GuildChallengeTeamDto& team) {
    int used = 0;
    int active = 0;
    for (const GuildChallengeTeamMemberDto& member : team.teamMembers) {
        if (!member.spectator) {
            used += member.numAttempts;
            active += 1;
        }
    }
    const int max = active * kParticipationPerMember;
    return ParticipationDto{.current = std::min(used, max), .max = max};
}

/// The end: the winner, the leader as the run ends, each real member told on its own channel and given its guild's
/// points for its challenge chest.
void Settle(SharedRows& rows, Challenge& challenge) {
    if (challenge.ended || rows.NowMs() <= challenge.endsMs || challenge.teams.size() != 2) {
        return;
    }
    challenge.ended = true;
    challenge.winner = TeamString(Leader(challenge));
    for (size_t team = 0; team < 2; ++team) {
        const GuildChallengeTeamDto& own = challenge.teams[team];
        const bool victory = challenge.winner == TeamString(team);
        ChallengeEndedGuildEventDto ended;
        ended.guildChallengeId = challenge.challengeId;
        ended.opponentGuildId = challenge.teams[1 - team].guildId;
        ended.participation = TeamParticipation(own);
        ended.victory = victory;
        ended.points = victory ? kWinPoints : kLossPoints;
        for (const GuildMemberDto& member : ServerGuilds::Members(rows, own.guildId)) {
            if (rows.IsBot(member.userId)) {
                continue;
            }
            rows.Tell(ServerChannels::UserChannel(member.userId), "GuildChallengeEnded", ToJson(ended));
            MemberRecord record = MemberOf(rows, challenge.challengeId, member.userId);
            if (HadInRun(rows, challenge.liveEventId, challenge.challengeId, member.userId,
                         &MemberRecord::pointsGiven)) {
                continue;
            }
            record.pointsGiven = true;
            PutMember(rows, challenge.challengeId, member.userId, record);
            ChestRecord chest = ChestOf(rows, member.userId);
            chest.unclaimed.push_back(GuildChallengeProgressionRewardEntryDto{.guildChallengeId = challenge.challengeId,
                                                                              .opponentGuildId = ended.opponentGuildId,
                                                                              .participation = ended.participation,
                                                                              .victory = victory,
                                                                              .points = ended.points});
            PutChest(rows, member.userId, chest);
        }
    }
    rows.Tell(ServerGuildChallenge::ChallengeChannel(challenge.challengeId), "GuildChallengeEnded", "{}");
    Save(rows, challenge);
}

// Bots

/// One attack of a bot of the team on a line-up standing of the other guild that no one fights: won as likely as its
/// bout's power is of both, or dented. Nothing when every line-up standing is being fought.
bool BotAttack(SharedRows& rows, Challenge& challenge, size_t team, const std::string& botId, uint64_t seed) {
    const int64_t now = rows.NowMs();
    GuildChallengeTeamMemberDto* member = TeamMember(challenge.teams[team], botId);
    const GuildChallengeBoutDto* own = BoutOf(challenge.teams[team], botId);
    const PlayerStateDto* bot = rows.View(botId);
    if (member == nullptr || own == nullptr || bot == nullptr || !bot->hero) {
        return false;
    }
    GuildChallengeTeamDto& other = challenge.teams[1 - team];
    std::vector<size_t> open;
    for (size_t index = 0; index < other.bouts.size(); ++index) {
        const auto& lines = other.bouts[index].encounters;
        const auto standing = std::ranges::find_if(lines, [](const auto& line) { return line.currentHp > 0; });
        if (standing != lines.end() && !IsUnderWay(*standing, now)) {
            open.push_back(index);
        }
    }
    if (open.empty()) {
        return false;
    }
    const size_t boutIndex = open[(seed / 2) % open.size()];
    GuildChallengeBoutDto& bout = other.bouts[boutIndex];
    const size_t encounterIndex =
        static_cast<size_t>(std::ranges::find_if(bout.encounters, [](const auto& line) { return line.currentHp > 0; }) -
                            bout.encounters.begin());
    const SocialPlayerDto attacker = ServerPlayers::Social(botId, *bot);
    const std::vector<UnitPlayerStateDto> units = own->encounters.empty() || !own->encounters.front().units
                                                      ? std::vector<UnitPlayerStateDto>()
                                                      : *own->encounters.front().units;
    const int attack = std::max(1, own->opponent ? own->opponent->boutPower : 1);
    const int defence = std::max(1, bout.opponent ? bout.opponent->boutPower : 1);
    const uint64_t roll = (seed / 7) % 100;
    const bool victory = roll < static_cast<uint64_t>(100 * attack / (attack + defence));
    const int left = bout.encounters[encounterIndex].currentHp;
    const int newHp = victory ? 0 : left - left * static_cast<int>(20 + (seed / 11) % 60) / 100;
    member->numAttempts += 1;
    TellStarted(rows, challenge, attacker, bout.opponent ? bout.opponent->userId : std::string(), encounterIndex,
                units);
    EndDuel(rows, challenge, team, boutIndex, encounterIndex, attacker, units, newHp, victory,
            victory ? FortificationHits{.defensive = kBotDefensiveDamage}
                    : FortificationHits{.offensive = kBotOffensiveDamage});
    return true;
}

/// When the bots' duels begin: at the preparation's end, or at the pairing when the guilds were paired after it.
int64_t BotDuelsFromMs(const Challenge& challenge) {
    return std::max(challenge.preparationEndsMs, challenge.matchedAfterPreparationMs);
}

/// When a bot makes its attempt of that number: at a moment of its own within as many equal shares of its duels.
int64_t BotAttemptAtMs(const Challenge& challenge, const std::string& botId, int attempt) {
    const int64_t from = BotDuelsFromMs(challenge);
    const int64_t duels = challenge.startDuelEndsMs - from;
    const int64_t share = std::max<int64_t>(1, duels / kBotAttempts);
    const std::string salt = fmt::format("{}/{}", botId, attempt);
    return from + attempt * share + PlayerChanges::SeedOf(challenge.challengeId, salt + "/at") % share;
}

/// The bots of both guilds attack on the challenge's own clock: a bot's attempts are spread over the duels, its k-th
/// at a moment of its own within the k-th of as many equal shares of them, and every attack due by now is fought,
/// the earliest first, whenever the challenge is read. So a member who comes back after a day, or travels a day on,
/// finds each bot's attacks of that day told, and no draw of the population's turns, which a busy back end spreads
/// thin and a time travel skips, leaves a guild's bots idle. Saves the challenge when a bot attacked.
void BotsAttackDue(SharedRows& rows, Challenge& challenge) {
    const int64_t now = std::min(rows.NowMs(), challenge.startDuelEndsMs);
    const int64_t from = BotDuelsFromMs(challenge);
    const int64_t duels = challenge.startDuelEndsMs - from;
    if (challenge.ended || challenge.teams.size() != 2 || now <= from || duels <= 0) {
        return;
    }
    struct Due {
        int64_t atMs = 0;
        size_t team = 0;
        std::string botId;
        uint64_t seed = 0;
    };
    std::vector<Due> due;
    for (size_t team = 0; team < 2; ++team) {
        for (const GuildChallengeTeamMemberDto& member : challenge.teams[team].teamMembers) {
            if (member.spectator || !rows.IsBot(member.userId)) {
                continue;
            }
            for (int attempt = member.numAttempts; attempt < kBotAttempts; ++attempt) {
                const std::string salt = fmt::format("{}/{}", member.userId, attempt);
                const int64_t atMs = BotAttemptAtMs(challenge, member.userId, attempt);
                if (atMs > now) {
                    break;
                }
                due.push_back(Due{.atMs = atMs,
                                  .team = team,
                                  .botId = member.userId,
                                  .seed = static_cast<uint64_t>(PlayerChanges::SeedOf(challenge.challengeId, salt))});
            }
        }
    }
    std::ranges::stable_sort(due, {}, &Due::atMs);
    bool attacked = false;
    for (const Due& attack : due) {
        attacked = BotAttack(rows, challenge, attack.team, attack.botId, attack.seed) || attacked;
    }
    if (attacked) {
        Save(rows, challenge);
    }
}

// Rewards

/// The challenge's part of the game config that the back end hands out, which its rewards are read from.
const GuildChallengeConfigDto* ConfigDto(const GameConfigDto* config) {
    if (config == nullptr || !config->gameModes || !config->gameModes->guildChallenge) {
        return nullptr;
    }
    return &*config->gameModes->guildChallenge;
}

const GuildChallengeConfigDto* ConfigDto(const GameEventContext& context) {
    return ConfigDto(context.config);
}

/// The reward of the tier of the hero's level for the participation, as the content writes it.
std::optional<RewardConfigDto> TierReward(const std::vector<ParticipationRewardConfigsDto>& tiers, int heroLevel,
                                          int participation) {
    const ParticipationRewardConfigsDto* tier = nullptr;
    for (const ParticipationRewardConfigsDto& candidate : tiers) {
        if (candidate.minHeroLevel <= heroLevel) {
            tier = &candidate;
        }
    }
    if (tier == nullptr) {
        return std::nullopt;
    }
    const ParticipationRewardConfigDto* best = nullptr;
    for (const ParticipationRewardConfigDto& reward : tier->participationRewards) {
        if (reward.percentage <= participation && (best == nullptr || reward.percentage > best->percentage)) {
            best = &reward;
        }
    }
    return best != nullptr ? best->reward : std::nullopt;
}

std::optional<RewardConfigDto> EndReward(const GuildChallengeConfigDto* config, const Challenge& challenge, size_t team,
                                         int heroLevel) {
    if (config == nullptr || !challenge.ended || challenge.winner != TeamString(team)) {
        return std::nullopt;
    }
    const auto* tiers = config->participationRewards.Find(kRewardConfigId);
    if (tiers == nullptr) {
        return std::nullopt;
    }
    const ParticipationDto participation = TeamParticipation(challenge.teams[team]);
    return TierReward(*tiers, heroLevel, Participation::GetPercentage(participation.current, participation.max));
}

/// Whether the player fights in the team, rather than watching it: a member who joined or opted in after the match
/// watches, and the device shows a watcher no reward of the challenge's end.
bool FightsIn(const Challenge& challenge, size_t team, const std::string& userId) {
    const std::vector<GuildChallengeTeamMemberDto>& members = challenge.teams[team].teamMembers;
    const auto found = std::ranges::find(members, userId, &GuildChallengeTeamMemberDto::userId);
    return found != members.end() && !found->spectator;
}

/// The member's end reward, fixed at its first sight after the end; none for a member who watched.
std::optional<RewardConfigDto> EndRewardOf(SharedRows& rows, const GuildChallengeConfigDto* config,
                                           const Challenge& challenge, size_t team, const std::string& userId,
                                           int heroLevel, MemberRecord& member) {
    if (!challenge.ended || !FightsIn(challenge, team, userId)) {
        return std::nullopt;
    }
    if (!member.endRewardKnown && config != nullptr) {
        member.endReward = EndReward(config, challenge, team, heroLevel);
        member.endRewardKnown = true;
        PutMember(rows, challenge.challengeId, userId, member);
    }
    return member.endReward;
}

// The message

void Hide(GuildChallengeTeamDto& team) {
    for (GuildChallengeBoutDto& bout : team.bouts) {
        for (GuildChallengeEncounterDto& encounter : bout.encounters) {
            encounter = GuildChallengeEncounterDto{};
        }
    }
}

/// The start cooldown of the player's run of the live event: the attempts of its duels.
const GeneralCooldownDto* StartCooldownOf(const PlayerStateDto& player, const std::string& liveEventId) {
    if (!player.hero || !player.hero->liveEvents) {
        return nullptr;
    }
    for (const LiveEventPlayerStateDto& run : player.hero->liveEvents->liveEvents) {
        if (run.liveEventId == liveEventId && run.config && run.config->startEncounterCooldown) {
            return &*run.config->startEncounterCooldown;
        }
    }
    return nullptr;
}

/// A bot's attempts so far on the run's start cooldown, each at its moment on the challenge's clock, as a player's
/// cooldown holds them.
GeneralCooldownDto BotCooldown(const Challenge& challenge, const GuildChallengeTeamMemberDto& bot,
                               const GeneralCooldownDto& attempts) {
    GeneralCooldownDto cooldown = attempts;
    cooldown.cooldown.reset();
    const std::optional<GeneralCooldownData> data =
        ResponseDtoTranslator::GetGeneralCooldown(&attempts, "a guild challenge bot's duel");
    if (!data || !data->config) {
        return cooldown;
    }
    CooldownState state;
    for (int attempt = 0; attempt < bot.numAttempts; ++attempt) {
        const DateTime at = DateTime::FromUnixMilliseconds(BotAttemptAtMs(challenge, bot.userId, attempt));
        state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(state, &*data->config, at));
    }
    cooldown.cooldown = CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
    return cooldown;
}

/// The attempts of a member that its start cooldown holds at the moment, which the device takes from the most that a
/// member has for a team's attempts left: a player's from its own run (the asking player's as its event leaves it),
/// a bot's from its attacks so far. The challenge's own count of the duels that each member fought, which only grows
/// and which the participation and the bots' schedule read, stays the back end's.
int AttemptsInUse(SharedRows& rows, const Challenge& challenge, const GuildChallengeTeamMemberDto& member,
                  const std::string& userId, const PlayerStateDto& player) {
    constexpr std::string_view kWhat = "a guild challenge duel";
    const int64_t now = rows.NowMs();
    if (member.userId == userId) {
        const GeneralCooldownDto* own = StartCooldownOf(player, challenge.liveEventId);
        return own != nullptr ? PlayerChanges::ActivationsInUse(now, *own, kWhat) : 0;
    }
    if (rows.IsBot(member.userId)) {
        const GeneralCooldownDto* attempts = StartCooldownOf(player, challenge.liveEventId);
        return attempts != nullptr
                   ? PlayerChanges::ActivationsInUse(now, BotCooldown(challenge, member, *attempts), kWhat)
                   : 0;
    }
    const PlayerStateDto* other = rows.View(member.userId);
    const GeneralCooldownDto* theirs = other != nullptr ? StartCooldownOf(*other, challenge.liveEventId) : nullptr;
    return theirs != nullptr ? PlayerChanges::ActivationsInUse(now, *theirs, kWhat) : 0;
}

std::optional<size_t> BoutIndex(const GuildChallengeTeamDto& team, const std::string& encounterSetId) {
    for (size_t index = 0; index < team.bouts.size(); ++index) {
        if (team.bouts[index].encounterSetId == encounterSetId) {
            return index;
        }
    }
    return std::nullopt;
}

// Handlers

/// The player's run and its challenge; the refusal otherwise.
struct Found {
    LiveEventPlayerStateDto* liveEvent = nullptr;
    Challenge challenge;
    std::string guildId;
    size_t team = 0;
};

std::optional<GameEventOutcome> Find(GameEventContext& context, const std::string& liveEventId, Found& found) {
    found.liveEvent = ServerLiveEvents::Find(context.player, liveEventId);
    if (found.liveEvent == nullptr || found.liveEvent->type != ServerGuildChallenge::kLiveEventType) {
        return GameEventRefusals::BadRequest(fmt::format("The player has no guild challenge {}", liveEventId));
    }
    found.guildId = ServerGuilds::GuildOf(*context.shared, context.userId);
    if (found.guildId.empty()) {
        return GameEventOutcome::Refuse(kNotGuildMember, "A guild challenge is fought by a guild's members");
    }
    std::optional<Challenge> challenge =
        ServerGuildChallenge::Ensure(*context.shared, *context.content, *found.liveEvent, found.guildId);
    if (!challenge) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No other guild can be matched");
    }
    BotsAttackDue(*context.shared, *challenge);
    Settle(*context.shared, *challenge);
    found.challenge = std::move(*challenge);
    found.team = *TeamOf(found.challenge, found.guildId);
    return std::nullopt;
}

GuildChallengeDto Message(GameEventContext& context, const Found& found) {
    return ServerGuildChallenge::MessageFor(*context.shared, ConfigDto(context), found.challenge, found.guildId,
                                            context.userId, context.player);
}

/// The message is kept in the player's run too, as a full state hands it out.
void KeepInRun(LiveEventPlayerStateDto& liveEvent, GuildChallengeDto message) {
    if (!liveEvent.config) {
        liveEvent.config.emplace();
    }
    if (!liveEvent.config->liveEventGameModes) {
        liveEvent.config->liveEventGameModes.emplace();
    }
    liveEvent.config->liveEventGameModes->guildChallenge = std::move(message);
}

GameEventOutcome GetState(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetGuildChallengeStateRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    GuildChallengeDto message = Message(context, found);
    KeepInRun(*found.liveEvent, message);
    return GameEventOutcome::Success(ToJson(GetGuildChallengeStateResponseDto{.guildChallenge = std::move(message)}));
}

/// The duels open once the preparation is over: the answer shows the other guild's line-ups.
GameEventOutcome StartBattlePhase(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartBattlePhaseRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    if (context.nowMs <= found.challenge.preparationEndsMs) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The preparation is not over");
    }
    if (!found.challenge.battlePhaseTold) {
        found.challenge.battlePhaseTold = true;
        context.shared->Tell(ServerGuildChallenge::ChallengeChannel(found.challenge.challengeId),
                             "GuildChallengeStarted", "{}");
        Save(*context.shared, found.challenge);
    }
    GuildChallengeDto message = Message(context, found);
    KeepInRun(*found.liveEvent, message);
    return GameEventOutcome::Success(ToJson(StartBattlePhaseResponseDto{.guildChallenge = std::move(message)}));
}

/// Three line-ups of four owned creatures, each once in its line-up, during the preparation alone.
GameEventOutcome SetDefensiveLineup(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetDefensiveLineupRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    if (context.nowMs > found.challenge.preparationEndsMs) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The preparation is over");
    }
    GuildChallengeTeamDto& team = found.challenge.teams[found.team];
    GuildChallengeBoutDto* bout = BoutOf(team, context.userId);
    if (bout == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        "The player watches this challenge and defends nothing");
    }
    if (request.matchSetups.size() != static_cast<size_t>(kLineups)) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} line-ups, where {} are set", request.matchSetups.size(), kLineups));
    }
    const std::vector<UnitPlayerStateDto>& owned = context.player.hero->units->units;
    const std::optional<GuildStateDto> guild = ServerGuilds::Find(*context.shared, found.guildId);
    const Defender defender =
        DefenderOf(*context.content, guild ? *guild : GuildStateDto{.guildId = found.guildId}, context.player);
    std::vector<GuildChallengeEncounterDto> encounters;
    for (const MatchSetupDto& setup : request.matchSetups) {
        if (setup.lineup.size() != static_cast<size_t>(kUnitsPerLineup)) {
            return GameEventRefusals::BadRequest(fmt::format("A line-up of {} units", setup.lineup.size()));
        }
        std::vector<UnitPlayerStateDto> units;
        for (const std::string& unitId : setup.lineup) {
            const auto unit = std::ranges::find(owned, unitId, &UnitPlayerStateDto::unitId);
            if (unit == owned.end() || context.content->GetUnit(unitId, false) == nullptr) {
                return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", unitId));
            }
            if (std::ranges::find(units, unitId, &UnitPlayerStateDto::unitId) != units.end()) {
                return GameEventRefusals::BadRequest(fmt::format("{} stands twice in a line-up", unitId));
            }
            units.push_back(*unit);
        }
        encounters.push_back(Encounter(*context.content, std::move(units), defender));
    }
    bout->encounters = std::move(encounters);
    bout->opponent->level = defender.heroLevel;
    bout->opponent->equipment = EquipmentDto{.totalEquipmentLevel = defender.gearLevel};
    bout->opponent->boutPower = BoutPower(*context.content, *bout);
    Save(*context.shared, found.challenge);

    ChallengeDefensiveLineupUpdatedGuildEventDto told;
    told.liveEventId = found.challenge.liveEventId;
    told.guildChallengeId = found.challenge.challengeId;
    told.user = ChallengeDefensiveLineupUpdatedGuildEventDto::UserDto{.userId = context.userId,
                                                                      .level = context.player.hero->level};
    told.boutPower = bout->opponent->boutPower;
    told.encounters = bout->encounters;
    context.shared->Tell(ServerGuildChallenge::TeamChannel(found.guildId), "GUILD_CHALLENGE_DEFENSIVE_LINEUP_UPDATED",
                         ToJson(told));
    return GameEventOutcome::Success();
}

GameEventOutcome ClaimWipe(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimGuildChallengeWipeRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    if (request.wipeIndex < 1 || request.wipeIndex > static_cast<int>(found.challenge.wipes.size())) {
        return GameEventRefusals::BadRequest(fmt::format("No wipe {} has happened", request.wipeIndex));
    }
    MemberRecord member = MemberOf(*context.shared, found.challenge.challengeId, context.userId);
    member.wipeIndexSeen = std::max(member.wipeIndexSeen, request.wipeIndex);
    PutMember(*context.shared, found.challenge.challengeId, context.userId, member);
    return GameEventOutcome::Success();
}

/// Once the challenge is over, once: the win's reward by the guild's participation, and each duel that the guild won
/// paid by the duel-win tiers in turn, to a member who fought in the challenge.
GameEventOutcome ClaimEndReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimChallengeEndRewardRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    const Challenge& challenge = found.challenge;
    if (!challenge.ended) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The challenge is not over");
    }
    MemberRecord member = MemberOf(*context.shared, challenge.challengeId, context.userId);
    if (member.endClaimed || HadInRun(*context.shared, challenge.liveEventId, challenge.challengeId, context.userId,
                                      &MemberRecord::endClaimed)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The end reward has been claimed");
    }
    const GuildChallengeConfigDto* config = ConfigDto(context);
    const int level = context.player.hero->level;
    ClaimTeamChallengeEndRewardResponseDto answer;
    if (std::optional<RewardConfigDto> reward =
            EndRewardOf(*context.shared, config, challenge, found.team, context.userId, level, member)) {
        if (std::shared_ptr<const Reward> content = GameConfigParser::GetReward(*context.content, *reward, "end")) {
            answer.rewardResult =
                PlayerChanges::Grant(context, *content, PlayerChanges::SeedOf(event.eventId, "end reward"));
        }
    }
    const auto* tiers = config != nullptr ? config->duelWinRewards.Find(kRewardConfigId) : nullptr;
    // A member who watched is paid for no duel: the claim ends the challenge for it all the same.
    const int duels = FightsIn(challenge, found.team, context.userId) ? challenge.duelsWon[found.team] : 0;
    if (tiers != nullptr && duels > 0) {
        const ParticipationDto participation = TeamParticipation(challenge.teams[found.team]);
        const int percent = Participation::GetPercentage(participation.current, participation.max);
        RewardConfigDto total;
        std::vector<std::optional<RewardConfigDto>> byTier;
        for (const ParticipationRewardConfigsDto& tier : *tiers) {
            if (tier.minHeroLevel <= level) {
                byTier.push_back(TierReward({tier}, level, percent));
            }
        }
        for (int duel = 0; duel < duels && !byTier.empty(); ++duel) {
            const std::optional<RewardConfigDto>& reward = byTier[static_cast<size_t>(duel) % byTier.size()];
            if (!reward) {
                continue;
            }
            for (const auto& [itemId, item] : reward->items) {
                LootItemDto* sum = total.items.Find(itemId);
                if (sum == nullptr) {
                    total.items.insert_or_assign(itemId, LootItemDto{.min = item.min});
                } else {
                    sum->min += item.min;
                }
            }
        }
        if (!total.items.empty()) {
            if (std::shared_ptr<const Reward> content =
                    GameConfigParser::GetReward(*context.content, total, "duel wins")) {
                answer.duelWinRewardResult =
                    PlayerChanges::Grant(context, *content, PlayerChanges::SeedOf(event.eventId, "duel wins"));
            }
        }
    }
    member.endClaimed = true;
    PutMember(*context.shared, challenge.challengeId, context.userId, member);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome SetOptIn(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetGuildChallengeOptInRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    const std::string guildId = ServerGuilds::GuildOf(rows, context.userId);
    std::optional<GuildMemberDto> member = ServerGuilds::Member(rows, context.userId);
    if (guildId.empty() || !member) {
        return GameEventOutcome::Refuse(kNotGuildMember, "Only a guild's member takes part in its challenges");
    }
    member->guildChallengeOptIn = request.optIn;
    const std::optional<SharedRow> row = rows.Find(ServerPopulation::Kinds::kGuildMember, context.userId);
    ServerGuilds::PutMember(rows, guildId, *member, row ? row->score : context.nowMs);
    auto& modes = context.player.hero->progress->gameModes;
    if (!modes) {
        modes.emplace();
    }
    if (!modes->guildChallenge) {
        modes->guildChallenge.emplace();
    }
    modes->guildChallenge->optIn = request.optIn;
    GuildMemberOptedGuildChallengeEventDto told;
    told.user = GuildMemberOptedGuildChallengeEventDto::UserDto{.userId = context.userId};
    told.optedIn = request.optIn;
    rows.Tell(ServerChannels::GuildChannel("guild", guildId), "GuildMemberOptedGuildChallengeEvent", ToJson(told));
    return GameEventOutcome::Success();
}

std::optional<GameEventOutcome> UnlessOwnGuild(GameEventContext& context, const std::string& guildId) {
    if (guildId.empty() || ServerGuilds::GuildOf(*context.shared, context.userId) != guildId) {
        return GameEventOutcome::Refuse(kNotGuildMember, fmt::format("The player is no member of {}", guildId));
    }
    return std::nullopt;
}

/// The member's challenge chest as the guild's state shows it.
GuildChallengeGameModeDto ChestMode(SharedRows& rows, const std::string& userId) {
    const ChestRecord chest = ChestOf(rows, userId);
    GuildChallengeProgressionRewardDto track;
    track.currentScore = chest.currentScore;
    track.scoreNeeded = kChestScore;
    track.reward = FromJson<RewardConfigDto>(kChestReward);
    track.challengeRewardConfigId = kChestConfigId;
    track.unclaimedChallenges = chest.unclaimed;
    track.participation = chest.participation;
    GuildChallengeGameModeDto mode;
    mode.rewards.push_back(std::move(track));
    return mode;
}

GameEventOutcome GetGuildState(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetGuildChallengeGuildStateRequestDto>(event.eventData.text);
    if (auto refusal = UnlessOwnGuild(context, request.guildId)) {
        return *refusal;
    }
    return GameEventOutcome::Success(ToJson(
        GetGuildChallengeGuildStateResponseDto{.challengeGameMode = ChestMode(*context.shared, context.userId)}));
}

/// An ended challenge's points go into the member's chest.
GameEventOutcome ClaimRewardPoints(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimGuildRewardPointsRequestDto>(event.eventData.text);
    if (auto refusal = UnlessOwnGuild(context, request.guildId)) {
        return *refusal;
    }
    ChestRecord chest = ChestOf(*context.shared, context.userId);
    const auto entry = std::ranges::find(chest.unclaimed, request.guildChallengeId,
                                         &GuildChallengeProgressionRewardEntryDto::guildChallengeId);
    if (entry == chest.unclaimed.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No points of {} wait", request.guildChallengeId));
    }
    chest.currentScore += entry->points;
    if (entry->participation) {
        chest.participation.current += entry->participation->current;
        chest.participation.max += entry->participation->max;
    }
    chest.unclaimed.erase(entry);
    PutChest(*context.shared, context.userId, chest);
    return GameEventOutcome::Success();
}

/// A full chest pays its reward, and the points past it stay for the next.
GameEventOutcome ClaimChest(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimGuildChallengeScoreRequestDto>(event.eventData.text);
    if (auto refusal = UnlessOwnGuild(context, request.guildId)) {
        return *refusal;
    }
    ChestRecord chest = ChestOf(*context.shared, context.userId);
    if (chest.currentScore < kChestScore) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("The chest holds {} of {} points",
                                                                                    chest.currentScore, kChestScore));
    }
    ClaimRewardResponseDto answer;
    if (std::shared_ptr<const Reward> reward =
            GameConfigParser::GetReward(*context.content, FromJson<RewardConfigDto>(kChestReward), "chest")) {
        answer.rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "chest"));
    }
    // The challenges that filled it are paid; the next chest counts its own.
    chest.currentScore -= kChestScore;
    chest.participation = ParticipationDto{};
    PutChest(*context.shared, context.userId, chest);
    answer.rewards = ChestMode(*context.shared, context.userId).rewards;
    return GameEventOutcome::Success(ToJson(answer));
}

/// A developer sets a team's fortification, or a member's own.
GameEventOutcome CheatSetFortification(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetGuildChallengeFortificationRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    const int value = std::max(0, request.fortification);
    if (!request.userId.empty()) {
        GuildChallengeTeamMemberDto* member = nullptr;
        for (GuildChallengeTeamDto& team : found.challenge.teams) {
            member = member != nullptr ? member : TeamMember(team, request.userId);
        }
        if (member == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("{} fights in no team of the challenge", request.userId));
        }
        member->fortification = value;
    } else {
        const auto team = std::ranges::find(found.challenge.teams, request.team,
                                            [](const GuildChallengeTeamDto& team) { return team.guildId; });
        const bool byString = request.team == "team1" || request.team == "team2";
        if (!byString && team == found.challenge.teams.end()) {
            return GameEventRefusals::BadRequest(fmt::format("No team {}", request.team));
        }
        GuildChallengeTeamDto& chosen = byString ? found.challenge.teams[request.team == "team1" ? 0 : 1] : *team;
        chosen.fortification = value;
    }
    Save(*context.shared, found.challenge);
    return GameEventOutcome::Success();
}

/// A developer's challenge starts again: the guild is matched afresh at its next request.
GameEventOutcome CheatReset(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ResetGuildChallengeRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    for (const GuildChallengeTeamDto& team : found.challenge.teams) {
        context.shared->Remove(Kinds::kGuildEntry, EntryKey(found.challenge.liveEventId, team.guildId));
    }
    context.shared->Remove(Kinds::kChallenge, found.challenge.challengeId);
    if (found.liveEvent->config && found.liveEvent->config->liveEventGameModes) {
        found.liveEvent->config->liveEventGameModes->guildChallenge.reset();
    }
    return GameEventOutcome::Success();
}

/// A developer's points go into the member's chest as its device counts them: up to a full chest, so that the chest
/// opens once they fill it. The chest pays the same by any participation, so the participation sent counts for
/// nothing here.
GameEventOutcome CheatAddScore(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<AddGuildScoreRequestDto>(event.eventData.text);
    if (auto refusal = UnlessOwnGuild(context, request.guildId)) {
        return *refusal;
    }
    ChestRecord chest = ChestOf(*context.shared, context.userId);
    chest.currentScore += std::clamp(kChestScore - chest.currentScore, 0, std::max(0, request.score));
    PutChest(*context.shared, context.userId, chest);
    return GameEventOutcome::Success();
}

/// A developer empties the member's chest of its points; the challenges whose points wait stay.
GameEventOutcome CheatClearScore(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClearGuildScoreRequestDto>(event.eventData.text);
    if (auto refusal = UnlessOwnGuild(context, request.guildId)) {
        return *refusal;
    }
    ChestRecord chest = ChestOf(*context.shared, context.userId);
    chest.currentScore = 0;
    PutChest(*context.shared, context.userId, chest);
    return GameEventOutcome::Success();
}

// Duels on the battle road

std::vector<UnitPlayerStateDto> AttackingUnits(const GameEventContext& context, const StartEncounterInfoDto& info) {
    std::vector<UnitPlayerStateDto> units;
    const std::vector<UnitPlayerStateDto>& owned = context.player.hero->units->units;
    for (const std::optional<UnitDataDto>* slot :
         {&info.unitRed, &info.unitYellow, &info.unitGreen, &info.unitPurple}) {
        if (!*slot) {
            continue;
        }
        const auto unit = std::ranges::find(owned, (*slot)->unitId, &UnitPlayerStateDto::unitId);
        if (unit != owned.end()) {
            units.push_back(*unit);
        }
    }
    return units;
}

/// A duel against the other guild's bout: its first line-up standing, during the battle phase, by a member of the
/// team with an attempt left, while no one else fights it.
GameEventOutcome StartDuel(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    Found found;
    if (auto refusal = Find(context, request.liveEventId, found)) {
        return *refusal;
    }
    Challenge& challenge = found.challenge;
    if (context.nowMs <= challenge.preparationEndsMs || context.nowMs > challenge.startDuelEndsMs) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No duel starts outside the battle phase");
    }
    if (request.gameRoundId.empty() || context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest("A duel needs a game round of its own");
    }
    GuildChallengeTeamDto& own = challenge.teams[found.team];
    GuildChallengeTeamMemberDto* member = TeamMember(own, context.userId);
    if (member == nullptr || member->spectator) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The player watches this challenge");
    }
    GuildChallengeTeamDto& other = challenge.teams[1 - found.team];
    const std::optional<size_t> boutIndex = BoutIndex(other, request.encounterSetId);
    if (!boutIndex) {
        return GameEventRefusals::BadRequest(fmt::format("The other guild has no bout {}", request.encounterSetId));
    }
    GuildChallengeBoutDto& bout = other.bouts[*boutIndex];
    const auto standing = std::ranges::find_if(
        bout.encounters, [](const GuildChallengeEncounterDto& line) { return line.currentHp > 0; });
    if (standing == bout.encounters.end() || standing - bout.encounters.begin() != request.encounterIndex) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("Line-up {} of the bout is not the one standing", request.encounterIndex));
    }
    if (IsUnderWay(*standing, context.nowMs) && standing->activeEncounter->userId != context.userId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "Another member fights this line-up");
    }
    std::optional<GeneralCooldownDto>& attempts = found.liveEvent->config->startEncounterCooldown;
    if (attempts) {
        if (auto refusal = PlayerChanges::Activate(context, *attempts, "a guild challenge duel")) {
            return *refusal;
        }
    }
    const std::vector<UnitPlayerStateDto> units = AttackingUnits(context, request.startLocationInfo);
    // The member's duel before this one is closed below: its line-up is free for the other members at once.
    for (GuildChallengeBoutDto& fought : other.bouts) {
        for (GuildChallengeEncounterDto& line : fought.encounters) {
            if (line.activeEncounter && line.activeEncounter->userId == context.userId) {
                line.activeEncounter.reset();
            }
        }
    }
    standing->activeEncounter = GuildChallengeActiveEncounterDto{
        .userId = context.userId, .gameRoundId = request.gameRoundId, .startedOn = Ms(context.nowMs), .units = units};
    member->numAttempts += 1;
    const SocialPlayerDto attacker = ServerPlayers::Social(context.userId, context.player);
    TellStarted(*context.shared, challenge, attacker, bout.opponent ? bout.opponent->userId : std::string(),
                static_cast<size_t>(request.encounterIndex), units);
    Save(*context.shared, challenge);

    GameRoundRecord round{.gameRoundId = request.gameRoundId,
                          .locationId = found.liveEvent->config->locationId,
                          .encounterIndex = request.encounterIndex,
                          .liveEventId = found.liveEvent->liveEventId,
                          .encounterSetId = request.encounterSetId,
                          .gameplaySeed = PlayerChanges::SeedOf(event.eventId, "gameplay"),
                          .unitLootSeed = PlayerChanges::SeedOf(event.eventId, "loot"),
                          .droppableUnitIds = std::vector<std::string>(),
                          .startedOnMs = context.nowMs,
                          .startedOnMachineMs = context.machineNowMs,
                          .startHp = standing->currentHp};
    StartEncounterResponseDto answer{.gameplaySeed = round.gameplaySeed, .unitLootSeed = round.unitLootSeed};
    // A device plays one duel at a time: a new start closes the one before, whose report could otherwise claim its
    // damage in the same time as this one's.
    context.rounds->EndAt(round.locationId);
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

/// A duel won pays its place's reward of the line-up's encounter, first time or again, as the device adds it (its
/// experience among it) after a won encounter, and the encounter is won at the place, as the device marks it.
std::optional<RewardResultDto> PayWin(GameEventContext& context, const LocationConfig& location, int encounterIndex,
                                      const GameEvent& event) {
    if (encounterIndex < 0) {
        return std::nullopt;
    }
    const bool completedBefore = PlayerChanges::CompletedOnce(context, location.id, encounterIndex);
    auto& locations = context.player.hero->progress->locations;
    auto place = std::ranges::find(locations, location.id, &LocationPlayerStateDto::locationId);
    if (place == locations.end()) {
        locations.push_back(LocationPlayerStateDto{.locationId = location.id});
        place = std::prev(locations.end());
    }
    if (std::ssize(place->encounters) <= encounterIndex) {
        place->encounters.resize(static_cast<size_t>(encounterIndex) + 1);
    }
    place->encounters[static_cast<size_t>(encounterIndex)].completed = true;
    place->encounters[static_cast<size_t>(encounterIndex)].completedOnce = true;
    const std::shared_ptr<const Reward> reward = location.GetReward(encounterIndex, !completedBefore);
    if (reward == nullptr) {
        return std::nullopt;
    }
    RewardResultDto result = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
    result.eventId = event.eventId;
    return result;
}

/// A duel's end: a win brings the line-up down and pays its encounter's reward, a loss leaves it the health that the
/// battle left it; a forfeit is a loss that dealt nothing.
template <class Request>
GameEventOutcome EndDuelOnRoad(GameEventContext& context, const GameEvent& event, bool victory) {
    const auto request = FromJson<Request>(event.eventData.text);
    const std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    if (!round || round->liveEventId.empty()) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("No guild challenge duel {} has been started", request.gameRoundId));
    }
    Found found;
    if (auto refusal = Find(context, round->liveEventId, found)) {
        return *refusal;
    }
    const LocationConfig* location = context.content->GetLocation(round->locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", round->locationId));
    }
    Challenge& challenge = found.challenge;
    GuildChallengeTeamDto& other = challenge.teams[1 - found.team];
    const std::optional<size_t> boutIndex = BoutIndex(other, round->encounterSetId);
    const size_t encounterIndex = static_cast<size_t>(round->encounterIndex);
    // A line-up reset by a wipe since the start, or fought by another since a time-out, is not this duel's, and an
    // ended challenge has no duels: the report of such a duel would take its hits off fortifications that it no
    // longer fights.
    GuildChallengeEncounterDto* encounter = boutIndex && encounterIndex < other.bouts[*boutIndex].encounters.size()
                                                ? &other.bouts[*boutIndex].encounters[encounterIndex]
                                                : nullptr;
    if (encounter == nullptr || challenge.ended || !encounter->activeEncounter ||
        encounter->activeEncounter->gameRoundId != round->gameRoundId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The duel {} is no longer under way", round->gameRoundId));
    }
    const std::optional<LevelPlayDataDto>& report = request.levelPlayData;
    const std::shared_ptr<const EncounterConfig> played = location->GetEncounterInData(0);
    const bool developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value();
    // The device starts from the health that it last heard of, which a bot's attack or another member's duel may have
    // dented since, even in the request that began the duel: what the duel takes off counts from ours.
    const BattleGate::Verdict verdict =
        BattleGate::Judge(context, *location, &*round, report, request.damageDealt,
                          BattleGate::Ending{.victory = victory, .developersWin = developersWin, .defeatCounts = true},
                          BattleGate::Fought{.levelId = played != nullptr ? played->levelId : std::string(),
                                             .mostHp = encounter->hp,
                                             .startHp = round->startHp > 0 ? round->startHp : encounter->currentHp,
                                             .leftHp = encounter->currentHp});
    if (verdict.refusal) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
    }
    int newHp = 0;
    if (!victory) {
        // A loss leaves the line-up the health that the battle reported, counted from the health that the device
        // last heard of, but takes off no more than the gate counts of the battle; a battle given up on the device
        // reports nothing of its fight, and a quit only the damage dealt. Only a win brings it down: a battle whose
        // enemy falls is won, so a loss leaves it standing.
        const bool givenUp = !report || report->levelId.empty() || report->levelEndReason == "QUIT";
        const int afterStrike = encounter->currentHp - verdict.struck;
        newHp = givenUp ? afterStrike : std::max(afterStrike, std::min(encounter->currentHp, report->enemyHpLeft));
        newHp = std::max(1, newHp);
    }
    const FortificationHits hits = ReportedHits(report);
    if (report && !developersWin && hits.defensive > 0) {
        const int64_t taken = int64_t{encounter->currentHp} - newHp + hits.defensive;
        if (auto overreached = BattleReports::Overreached(context, *location, &*round, *report, taken)) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *overreached);
        }
    }
    context.rounds->End(round->gameRoundId);
    // What the duel took off the line-up's health as the back end holds it, never an overkill past zero.
    const int struck = std::max(0, encounter->currentHp - newHp);
    const std::vector<UnitPlayerStateDto> units = encounter->activeEncounter->units;
    EndDuel(*context.shared, challenge, found.team, *boutIndex, encounterIndex,
            ServerPlayers::Social(context.userId, context.player), units, newHp, victory, hits);
    Save(*context.shared, challenge);
    const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelEndReason == "QUIT");
    CompleteEncounterResponseDto answer;
    if (victory) {
        answer.rewardResult = PayWin(context, *location, round->encounterIndex, event);
    }
    ServerQuests::OnEncounterCompleted(context, *location, 0, victory, quit, false, struck);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteDuel(GameEventContext& context, const GameEvent& event) {
    return EndDuelOnRoad<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailDuel(GameEventContext& context, const GameEvent& event) {
    return EndDuelOnRoad<FailEncounterRequestDto>(context, event, false);
}

// Bots

/// A bot of a guild in its battle phase attacks in some of its turns: the first line-up standing of a bout of the
/// other guild that no one fights, won by the power of its own bout against the defender's, or dented.
/// A bot's turn on the population's clock brings its guild's challenges up to now: their end, and their bots'
/// attacks that are due.
void BotAttacks(SharedRows& rows, const ServerBots::Turn& turn) {
    const std::string guildId = ServerGuilds::GuildOf(rows, turn.botId);
    if (guildId.empty()) {
        return;
    }
    for (const SharedRow& entry : rows.Group(Kinds::kGuildEntry, guildId)) {
        std::optional<Challenge> challenge = Load(rows, FromJson<GuildEntry>(entry.value).challengeId);
        if (!challenge || challenge->teams.size() != 2) {
            continue;
        }
        BotsAttackDue(rows, *challenge);
        Settle(rows, *challenge);
    }
}

/// What a member's guild state shows: its challenge chest; and the member's run of a challenge carries its message,
/// so that a full state brings the challenge.
void ChallengePart(SharedRows& rows, const GameConfig* content, const GameConfigDto* config,
                   const GuildStateAsker& asker, GuildStateDto& guild) {
    guild.challengeGameMode = ChestMode(rows, asker.userId);
    if (content != nullptr) {
        ServerGuildChallenge::KeepInRuns(rows, *content, config, guild.guildId, asker.userId, asker.player);
    }
}

}  // namespace

// The shared rules

std::string ServerGuildChallenge::TeamString(size_t team) {
    return team == 0 ? "team1" : "team2";
}

std::string ServerGuildChallenge::ChallengeChannel(const std::string& challengeId) {
    return "guildchallengematch." + challengeId;
}

std::string ServerGuildChallenge::TeamChannel(const std::string& guildId) {
    return ServerChannels::GuildChannel("guildchallenge", guildId);
}

std::string ServerGuildChallenge::Pair(SharedRows& rows, const GameConfig& content, const std::string& liveEventId,
                                       const std::string& firstGuildId, const std::string& secondGuildId,
                                       int64_t preparationEndsMs, int64_t startDuelEndsMs, int64_t endsMs,
                                       bool useLowestDefensiveTier) {
    const std::string challengeId = fmt::format("{}_{}_{}", liveEventId, firstGuildId, secondGuildId);
    Challenge challenge{.challengeId = challengeId,
                        .liveEventId = liveEventId,
                        .preparationEndsMs = preparationEndsMs,
                        .startDuelEndsMs = startDuelEndsMs,
                        .endsMs = endsMs,
                        .duelsWon = {0, 0},
                        .useLowestDefensiveTier = useLowestDefensiveTier,
                        .offensiveTop = MaxFortification(content, kOffensiveFortificationId)};
    for (const std::string& guildId : {firstGuildId, secondGuildId}) {
        const std::optional<GuildStateDto> guild = ServerGuilds::Find(rows, guildId);
        challenge.teams.push_back(
            MakeTeam(rows, content, guild ? *guild : GuildStateDto{.guildId = guildId}, challengeId));
        if (const std::optional<GuildEntry> earlier =
                rows.Read<GuildEntry>(Kinds::kGuildEntry, EntryKey(liveEventId, guildId))) {
            rows.Remove(Kinds::kChallenge, earlier->challengeId);
        }
        rows.Put(SharedRow{.kind = Kinds::kGuildEntry,
                           .key = EntryKey(liveEventId, guildId),
                           .group = guildId,
                           .value = ToJson(GuildEntry{.challengeId = challengeId})});
    }
    StartDefences(content, challenge.teams, useLowestDefensiveTier);
    Save(rows, challenge);
    // Each guild's challenge chat opens the clash with its notice, as its members set their line-ups.
    for (size_t team = 0; team < challenge.teams.size(); ++team) {
        ChallengeStartedGuildChatEventDto started;
        started.enemyGuildName = challenge.teams[(team + 1) % challenge.teams.size()].teamName;
        rows.Tell(ServerChannels::GuildChannel("guildchallengechat", challenge.teams[team].guildId),
                  "GuildChallengeStarted", ToJson(started));
    }
    return challengeId;
}

std::optional<Challenge> ServerGuildChallenge::Ensure(SharedRows& rows, const GameConfig& content,
                                                      const LiveEventPlayerStateDto& liveEvent,
                                                      const std::string& guildId) {
    if (const std::optional<GuildEntry> entry =
            rows.Read<GuildEntry>(Kinds::kGuildEntry, EntryKey(liveEvent.liveEventId, guildId))) {
        return Load(rows, entry->challengeId);
    }
    const int64_t startsOn = ServerLiveEvents::ReadMs(liveEvent.startsOn);
    const int64_t endsOn = ServerLiveEvents::ReadMs(liveEvent.endsOn);
    if (endsOn <= startsOn) {
        return std::nullopt;
    }
    // The guild that it meets: another with real players in it first, so that players meet players; else the bot
    // guild nearest in strength: in its opted-in members first, since a guild of many meeting one of few could never
    // bring down the many's line-ups with the few's attempts, then in their levels.
    const Strength strength = StrengthOf(rows, guildId);
    std::optional<std::string> match;
    std::pair<int, int> bestDistance;
    bool bestReal = false;
    for (const GuildStateDto& other : ServerGuilds::All(rows)) {
        const Strength theirs = StrengthOf(rows, other.guildId);
        if (other.guildId == guildId || theirs.members == 0 ||
            rows.Find(Kinds::kGuildEntry, EntryKey(liveEvent.liveEventId, other.guildId))) {
            continue;
        }
        const bool real = HasRealMember(rows, other.guildId);
        const std::pair<int, int> distance{std::abs(theirs.members - strength.members),
                                           std::abs(theirs.levels - strength.levels)};
        if (!match || (real && !bestReal) || (real == bestReal && distance < bestDistance)) {
            match = other.guildId;
            bestDistance = distance;
            bestReal = real;
        }
    }
    if (!match) {
        return std::nullopt;
    }
    const int64_t preparationEnds = startsOn + (endsOn - startsOn) / kPreparationShareDivisor;
    const std::string challengeId = Pair(rows, content, liveEvent.liveEventId, guildId, *match, preparationEnds,
                                         endsOn - kEncounterTimeoutMinutes * kMinuteMs, endsOn, false);
    std::optional<Challenge> challenge = Load(rows, challengeId);
    // A guild that first asks in the duels (founded then, or its members back only now) meets its rival from now on:
    // no bot's attack falls before the pairing.
    if (challenge && rows.NowMs() > preparationEnds) {
        challenge->matchedAfterPreparationMs = rows.NowMs();
        Save(rows, *challenge);
    }
    return challenge;
}

void ServerGuildChallenge::KeepInRuns(SharedRows& rows, const GameConfig& content, const GameConfigDto* config,
                                      const std::string& guildId, const std::string& userId, PlayerStateDto& player) {
    if (guildId.empty() || !player.hero || !player.hero->liveEvents) {
        return;
    }
    for (LiveEventPlayerStateDto& liveEvent : player.hero->liveEvents->liveEvents) {
        // A run from its start until the device has claimed it: an ended challenge keeps its end to be claimed.
        if (liveEvent.type != kLiveEventType || liveEvent.claimed ||
            ServerLiveEvents::ReadMs(liveEvent.startsOn) > rows.NowMs()) {
            continue;
        }
        // A run that ended before its guild was matched has no challenge to fight any more.
        const bool over = ServerLiveEvents::ReadMs(liveEvent.endsOn) < rows.NowMs();
        if (over && !rows.Find(Kinds::kGuildEntry, EntryKey(liveEvent.liveEventId, guildId))) {
            continue;
        }
        std::optional<Challenge> challenge = Ensure(rows, content, liveEvent, guildId);
        if (!challenge) {
            continue;
        }
        BotsAttackDue(rows, *challenge);
        Settle(rows, *challenge);
        KeepInRun(liveEvent, MessageFor(rows, ConfigDto(config), *challenge, guildId, userId, player));
    }
}

GuildChallengeDto ServerGuildChallenge::MessageFor(SharedRows& rows, const GuildChallengeConfigDto* config,
                                                   const Challenge& challenge, const std::string& guildId,
                                                   const std::string& userId, const PlayerStateDto& player) {
    const int heroLevel = player.hero ? player.hero->level : 1;
    const size_t own = TeamOf(challenge, guildId).value_or(0);
    const size_t other = 1 - own;
    GuildChallengeDto message;
    message.guildChallengeId = challenge.challengeId;
    message.preparationPhaseEndsOn = Ms(challenge.preparationEndsMs);
    message.startDuelEndsOn = Ms(challenge.startDuelEndsMs);
    message.myTeam = TeamString(own);
    std::vector<GuildChallengeTeamDto> teams = challenge.teams;
    const int64_t now = rows.NowMs();
    for (GuildChallengeTeamDto& team : teams) {
        for (GuildChallengeBoutDto& bout : team.bouts) {
            for (GuildChallengeEncounterDto& encounter : bout.encounters) {
                if (!IsUnderWay(encounter, now)) {
                    encounter.activeEncounter.reset();
                }
            }
        }
        for (GuildChallengeTeamMemberDto& member : team.teamMembers) {
            member.numAttempts = AttemptsInUse(rows, challenge, member, userId, player);
        }
    }
    // The other guild's line-ups stay hidden until the preparation is over, and its channel is its own.
    if (now <= challenge.preparationEndsMs) {
        Hide(teams[other]);
    }
    teams[own].events = LongPollingChannelDto{.channelId = TeamChannel(guildId),
                                              .lastEventId = static_cast<int>(rows.LastSeq(TeamChannel(guildId)))};
    teams[other].events.reset();
    message.team1 = std::move(teams[0]);
    message.team2 = std::move(teams[1]);
    const std::string channel = ChallengeChannel(challenge.challengeId);
    message.events =
        LongPollingChannelDto{.channelId = channel, .lastEventId = static_cast<int>(rows.LastSeq(channel))};
    message.encounterTimeout = DurationDto{.minutes = kEncounterTimeoutMinutes};
    const GuildChallengeTeamDto& mine = challenge.teams[own];
    message.spectator =
        std::ranges::find(mine.teamMembers, userId, &GuildChallengeTeamMemberDto::userId) == mine.teamMembers.end();
    message.challengeWinRewardConfigId = kRewardConfigId;
    message.duelWinRewardConfigId = kRewardConfigId;
    MemberRecord member = MemberOf(rows, challenge.challengeId, userId);
    if (!member.endClaimed &&
        !HadInRun(rows, challenge.liveEventId, challenge.challengeId, userId, &MemberRecord::endClaimed)) {
        // What the device shows as the reward to claim: the win's, by the guild's participation.
        message.unclaimedChallengeWinReward = EndRewardOf(rows, config, challenge, own, userId, heroLevel, member);
    }
    message.winner = challenge.winner;
    message.winningTeam = challenge.ended ? challenge.winner : TeamString(Leader(challenge));
    message.winPoints = kWinPoints;
    message.lossPoints = kLossPoints;
    message.participation = TeamParticipation(mine);
    message.defensiveFortificationConfigId = kDefensiveFortificationId;
    message.offensiveFortificationConfigId = kOffensiveFortificationId;
    message.wipes = challenge.wipes;
    message.wipeIndexSeen = member.wipeIndexSeen;
    message.numDuelsWonByGuild = challenge.duelsWon.size() > own ? challenge.duelsWon[own] : 0;
    message.useLowestDefensiveTier = challenge.useLowestDefensiveTier;
    return message;
}

namespace {

bool IsUnderWay(const LiveEventPlayerStateDto& run, int64_t nowMs) {
    return ServerLiveEvents::ReadMs(run.startsOn) <= nowMs && nowMs < ServerLiveEvents::ReadMs(run.endsOn);
}

/// The run handed to the member in place of the runs of the challenge under way that it holds.
void HandOutInPlace(SharedRows& rows, const LiveEventConfigEntryDto& entry, const LiveEventPlayerStateDto& run,
                    PlayerStateDto& member) {
    if (!member.hero || !member.hero->liveEvents) {
        return;
    }
    for (LiveEventPlayerStateDto& held : member.hero->liveEvents->liveEvents) {
        // Kept as claimed, so that the catalogue does not hand it again while it is in sight.
        if (held.type == ServerGuildChallenge::kLiveEventType && held.liveEventId != run.liveEventId && !held.claimed &&
            IsUnderWay(held, rows.NowMs())) {
            held.claimed = true;
        }
    }
    LiveEventCatalogue::HandOut(member, entry, run);
}

}  // namespace

NewLiveEventAvailableChannelEventDto ServerGuildChallenge::EveryRunHeld(const PlayerStateDto& player) {
    NewLiveEventAvailableChannelEventDto told{.refresh = true};
    if (player.hero && player.hero->liveEvents) {
        for (const LiveEventPlayerStateDto& held : player.hero->liveEvents->liveEvents) {
            told.liveEventIds.push_back(held.liveEventId);
        }
        for (const LiveEventPreviewPlayerStateDto& preview : player.hero->liveEvents->liveEventPreviews) {
            told.liveEventIds.push_back(preview.liveEventId);
        }
    }
    return told;
}

void ServerGuildChallenge::HandOutDevelopersRun(SharedRows& rows, const LiveEventConfigEntryDto& entry,
                                                const LiveEventPlayerStateDto& run, const std::string& userId,
                                                PlayerStateDto& player) {
    const auto handOut = [&rows, &entry, &run](PlayerStateDto& member) { HandOutInPlace(rows, entry, run, member); };

    handOut(player);
    const std::string guildId = ServerGuilds::GuildOf(rows, userId);
    if (guildId.empty()) {
        return;
    }
    for (const GuildMemberDto& member : ServerGuilds::Members(rows, guildId)) {
        if (member.userId == userId || rows.IsBot(member.userId)) {
            continue;
        }
        if (PlayerStateDto* other = rows.Player(member.userId)) {
            handOut(*other);
            // Every run that the member holds, to be fetched afresh: a device adds a fetched run beside those it
            // holds and keeps their records as they were, so the runs given way would stay under way on it, the
            // earliest of them shown in place of the new one, until its next full state.
            rows.Tell(ServerChannels::UserChannel(member.userId), "NewLiveEventAvailable",
                      ToJson(EveryRunHeld(*other)));
        }
    }
}

bool ServerGuildChallenge::HandOutGuildsRuns(SharedRows& rows, const LiveEventCatalogue& catalogue,
                                             const std::string& guildId, const std::string& userId,
                                             PlayerStateDto& newcomer) {
    if (!newcomer.hero || !newcomer.hero->liveEvents) {
        return false;
    }
    const auto holds = [&newcomer](const std::string& liveEventId) {
        return std::ranges::any_of(newcomer.hero->liveEvents->liveEvents,
                                   [&liveEventId](const auto& held) { return held.liveEventId == liveEventId; });
    };
    bool handed = false;
    for (const GuildMemberDto& member : ServerGuilds::Members(rows, guildId)) {
        const PlayerStateDto* other =
            member.userId == userId || rows.IsBot(member.userId) ? nullptr : rows.Player(member.userId);
        if (other == nullptr || !other->hero || !other->hero->liveEvents) {
            continue;
        }
        for (const LiveEventPlayerStateDto& held : other->hero->liveEvents->liveEvents) {
            if (held.type != kLiveEventType || held.claimed || !IsUnderWay(held, rows.NowMs()) ||
                holds(held.liveEventId)) {
                continue;
            }
            const LiveEventConfigEntryDto* entry = catalogue.Find(held.liveEventConfigId);
            if (entry == nullptr) {
                continue;
            }
            const LiveEventPlayerStateDto run = catalogue.MakeRun(
                *entry, entry->schedules.empty() ? nullptr : &entry->schedules.front(), held.liveEventId,
                ServerLiveEvents::ReadMs(held.startsOn), ServerLiveEvents::ReadMs(held.endsOn), "");
            HandOutInPlace(rows, *entry, run, newcomer);
            handed = true;
        }
    }
    return handed;
}

std::optional<std::string> ServerGuildChallenge::AddTournament(SharedRows& rows, const GameConfig& content,
                                                               const LiveEventCatalogue& catalogue,
                                                               const std::string& tournamentId,
                                                               const std::vector<std::string>& guildIds,
                                                               int64_t startsOnMs, int64_t phaseMs, int numPlayPhases,
                                                               bool useLowestDefensiveTier) {
    if (guildIds.size() != 2 || guildIds[0] == guildIds[1]) {
        return "A challenge is fought by two guilds";
    }
    for (const std::string& guildId : guildIds) {
        if (!ServerGuilds::Find(rows, guildId)) {
            return fmt::format("No guild {}", guildId);
        }
    }
    const LiveEventConfigEntryDto* entry = catalogue.Find(kConfigId);
    if (entry == nullptr) {
        return fmt::format("The catalogue has no {}", kConfigId);
    }
    const int64_t phase = std::max<int64_t>(phaseMs, kMinuteMs);
    const int64_t preparationEnds = startsOnMs + phase;
    const int64_t duelsEnd = preparationEnds + phase * std::max(1, numPlayPhases);
    const int64_t endsOn = duelsEnd + kEncounterTimeoutMinutes * kMinuteMs;
    const std::string liveEventId = tournamentId.empty() ? fmt::format("guild_challenge_{}", startsOnMs) : tournamentId;
    const std::optional<Challenge> challenge =
        Load(rows, Pair(rows, content, liveEventId, guildIds[0], guildIds[1], preparationEnds, duelsEnd, endsOn,
                        useLowestDefensiveTier));
    for (const std::string& guildId : guildIds) {
        for (const GuildMemberDto& member : ServerGuilds::Members(rows, guildId)) {
            if (rows.IsBot(member.userId)) {
                continue;
            }
            if (PlayerStateDto* player = rows.Player(member.userId)) {
                // The run carries its challenge, as a full state would: a running device fetches the run that it is
                // told of and shows the challenge from it.
                LiveEventPlayerStateDto run = catalogue.MakeRun(*entry, nullptr, liveEventId, startsOnMs, endsOn, "");
                if (challenge) {
                    KeepInRun(run, MessageFor(rows, nullptr, *challenge, guildId, member.userId, *player));
                }
                LiveEventCatalogue::HandOut(*player, *entry, std::move(run));
                rows.Tell(ServerChannels::UserChannel(member.userId), "NewLiveEventAvailable",
                          ToJson(NewLiveEventAvailableChannelEventDto{.liveEventIds = {liveEventId}}));
            }
        }
    }
    return std::nullopt;
}

void AddGuildChallengeHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add({LocationType::GuildChallenge},
                        BattleRules{.start = StartDuel, .complete = CompleteDuel, .fail = FailDuel});
    handlers.AddNeedingConfig({
        {"GET_GUILD_CHALLENGE_STATE", GetState},
        {"TEAM_CHALLENGE_START_BATTLE_PHASE", StartBattlePhase},
        {"SET_DEFENSIVE_LINEUP", SetDefensiveLineup},
        {"CLAIM_GUILD_CHALLENGE_WIPE", ClaimWipe},
        {"CLAIM_CHALLENGE_END_REWARD", ClaimEndReward},
        {"SET_GUILD_CHALLENGE_OPT_IN", SetOptIn},
        {"GET_GUILD_CHALLENGE_GUILD_STATE", GetGuildState},
        {"CLAIM_GUILD_REWARD_POINTS", ClaimRewardPoints},
        {"CLAIM_GUILD_REWARD_FROM_GUILD", ClaimChest},
    });
    handlers.AddCheats({
        {"CHEAT__SET_GUILD_CHALLENGE_FORTIFICATION", CheatSetFortification},
        {"CHEAT__SET_RESET_GUILD_CHALLENGE", CheatReset},
        {"CHEAT__ADD_GUILD_SCORE", CheatAddScore},
        {"CHEAT__CLEAR_GUILD_SCORE", CheatClearScore},
    });
    handlers.AddBotAction(BotAttacks);
    handlers.AddGuildStatePart(ChallengePart);
}

}  // namespace grix
