// The PvP tournament, a live event of type "Bout": joining with the first opponents on offer, the pick of a bout, its
// line-up and spells, its duels on the battle road against the opponent's line-ups, the claim of a finished bout with
// its points for the event's lanes and leaderboard, and the end of the player's run. The run's record is the live
// event's `config.liveEventGameModes.heroChallenge`, which the client's full state reads.

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitTranslation.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventBoards.h"
#include "server/LiveEventCatalogue.h"
#include "server/ModeCooldowns.h"
#include "server/PlayerChanges.h"
#include "server/ServerArena.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

namespace Rows = ServerPopulation::Kinds;
namespace Boards = ServerPopulation::Boards;
using ServerLeaderboards::EntryKey;

constexpr const char* kBoutType = "Bout";
constexpr int kOpponentsOnOffer = 3;
constexpr int kDefaultMatches = 3;
/// The points of a won bout, and of each won duel in it, by the opponent's place on offer: the weaker, the like and
/// the stronger.
constexpr std::array<int, kOpponentsOnOffer> kBoutPoints{100, 200, 300};
constexpr std::array<int, kOpponentsOnOffer> kDuelPoints{40, 60, 80};
/// How far from the player on the arena's rating board the weaker and the stronger opponents are looked for.
constexpr int64_t kReach = 12;
constexpr int kPercent = 100;

/// The player's tournament run of that id, which must be a "Bout" live event; the refusal otherwise.
std::optional<GameEventOutcome> FindRun(GameEventContext& context, const std::string& liveEventId,
                                        LiveEventPlayerStateDto*& liveEvent, HeroChallengeStateDto*& run) {
    liveEvent = ServerLiveEvents::Find(context.player, liveEventId);
    if (liveEvent == nullptr || liveEvent->type != kBoutType || !liveEvent->config) {
        return GameEventRefusals::BadRequest(fmt::format("The player has no tournament {}", liveEventId));
    }
    std::optional<LiveEventGameModesDto>& modes = liveEvent->config->liveEventGameModes;
    if (!modes) {
        modes.emplace();
    }
    if (!modes->heroChallenge) {
        modes->heroChallenge.emplace();
    }
    run = &*modes->heroChallenge;
    if (!run->boutConfig) {
        run->boutConfig = BoutConfigDto{.numMatches = kDefaultMatches, .playAllMatchesInBout = true};
    }
    return std::nullopt;
}

std::optional<GameEventOutcome> UnlessRunning(const GameEventContext& context, const LiveEventPlayerStateDto& event) {
    if (!ServerLiveEvents::IsActive(event, context.nowMs) || event.claimed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The tournament {} is not running", event.liveEventId));
    }
    return std::nullopt;
}

int BoutsLost(const HeroChallengeStateDto& run) {
    const int needed = run.boutConfig ? run.boutConfig->numMatches / 2 + 1 : 1;
    return static_cast<int>(std::ranges::count_if(
        run.boutResults, [&](const BoutResultDto& result) { return result.matchesWon < needed; }));
}

/// The player's run is over once it has lost the bouts that the event allows.
bool RunIsOver(const HeroChallengeStateDto& run) {
    return run.endCriteriaConfig && run.endCriteriaConfig->numBoutsLost > 0 &&
           BoutsLost(run) >= run.endCriteriaConfig->numBoutsLost;
}

/// A creature's power as the device counts it on a duel's card; 0 for one that the content does not know.
int UnitPower(const GameConfig& content, const UnitPlayerStateDto& unit) {
    const UnitTypeConfig* type = content.GetUnit(unit.unitId, false);
    if (type == nullptr) {
        return 0;
    }
    const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(unit);
    const UnitConfig config = UnitConfigFactory::CreateFromProgression(*type, &info, content, {}, {}, {}, true);
    return UnitCalculator::GetUnitPower(config, content, true, true, true);
}

int TeamPower(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units) {
    int power = 0;
    for (const UnitPlayerStateDto& unit : units) {
        power += UnitPower(content, unit);
    }
    return power;
}

/// The opponent's line-ups of a bout, one a duel, as the device deals a player's own for the tournament's bout power
/// (the strongest of each colour to the first line-up, the next to the second, and so on): the first is its defence,
/// and each later one fields, for each colour of the defence, its strongest creature of that colour that no duel before
/// fields, equals by their id, or the defence's own where it has no other left.
std::vector<UnitsDto> DealLineups(const GameConfig& content, const std::vector<UnitPlayerStateDto>& owned,
                                  const std::vector<UnitPlayerStateDto>& defence, int duels) {
    struct Benched {
        const UnitPlayerStateDto* unit;
        const UnitTypeConfig* type;
        int power;
    };
    std::vector<Benched> bench;
    for (const UnitPlayerStateDto& unit : owned) {
        const UnitTypeConfig* type = content.GetUnit(unit.unitId, false);
        if (type != nullptr && std::ranges::find(defence, unit.unitId, &UnitPlayerStateDto::unitId) == defence.end()) {
            bench.push_back(Benched{.unit = &unit, .type = type, .power = UnitPower(content, unit)});
        }
    }
    std::ranges::sort(bench, [](const Benched& one, const Benched& other) {
        return one.power != other.power ? one.power > other.power : one.unit->unitId < other.unit->unitId;
    });
    std::vector<UnitsDto> lineups{UnitsDto{.units = defence}};
    for (int duel = 1; duel < duels; ++duel) {
        UnitsDto& lineup = lineups.emplace_back();
        for (const UnitPlayerStateDto& defender : defence) {
            const UnitTypeConfig* type = content.GetUnit(defender.unitId, false);
            const auto next = std::ranges::find_if(bench, [&](const Benched& benched) {
                return type != nullptr && benched.unit != nullptr && benched.type->element == type->element;
            });
            if (next == bench.end()) {
                lineup.units.push_back(defender);
                continue;
            }
            lineup.units.push_back(*next->unit);
            next->unit = nullptr;
        }
    }
    return lineups;
}

/// The other players whose defences a tournament offers: the real players of the arena's leagues of now, and the
/// bots above and below the player on the arena's rating board, weakest first.
std::vector<std::string> Candidates(SharedRows& rows, const std::string& userId, PlayerStateDto& player) {
    ServerPlayers::Touch(rows, userId, player);
    std::vector<std::string> ids;
    const ServerArena::Season season = ServerArena::SeasonAt(rows.NowMs());
    for (int league = 0; league < 3; ++league) {
        for (const SharedRow& row :
             rows.Group(ServerArena::Kinds::kDefender, ServerArena::LeagueBoard(season.season, league))) {
            if (row.userId != userId) {
                ids.push_back(row.userId);
            }
        }
    }
    const std::optional<SharedRow> own = rows.Find(Rows::kLeaderboardEntry, EntryKey(Boards::kPvpRating, userId));
    if (own) {
        std::vector<SharedRow> around =
            rows.Around(Rows::kLeaderboardEntry, Boards::kPvpRating, own->score, own->key, kReach, kReach);
        std::ranges::reverse(around);
        for (const SharedRow& row : around) {
            if (row.userId != userId && std::ranges::find(ids, row.userId) == ids.end()) {
                ids.push_back(row.userId);
            }
        }
    }
    return ids;
}

struct Defender {
    std::string userId;
    PvpOpponentDto defence;
    /// Of the defence.
    int power = 0;
    /// One a duel of the bout, the defence first.
    std::vector<UnitsDto> lineups;
    /// Of the line-ups together.
    int boutPower = 0;
};

/// Three opponents with four-unit defences: a real player first when there is one, then the weakest and the
/// strongest of the bots around the player by their defences; ordered by their bouts' power, weakest first.
std::vector<Defender> PickOpponents(GameEventContext& context, int duels) {
    SharedRows& rows = *context.shared;
    std::vector<Defender> found;
    const std::string board = Boards::kPvpRating;
    for (const std::string& id : Candidates(rows, context.userId, context.player)) {
        const PlayerStateDto* other = rows.View(id);
        if (other == nullptr || !other->hero) {
            continue;
        }
        std::optional<PvpOpponentDto> defence = ServerArena::Defence(rows, id, *other, board);
        if (!defence) {
            continue;
        }
        const int power = TeamPower(*context.content, defence->units->units);
        found.push_back(Defender{.userId = id, .defence = std::move(*defence), .power = power});
    }
    std::vector<Defender> picked;
    const auto realPlayer = std::ranges::find_if(found, [&](const Defender& d) { return !rows.IsBot(d.userId); });
    if (realPlayer != found.end()) {
        picked.push_back(*realPlayer);
        found.erase(realPlayer);
    }
    // The bots from the weakest and the strongest end in turn.
    std::ranges::stable_sort(found, {}, &Defender::power);
    bool fromWeak = true;
    while (static_cast<int>(picked.size()) < kOpponentsOnOffer && !found.empty()) {
        picked.push_back(fromWeak ? found.front() : found.back());
        found.erase(fromWeak ? found.begin() : std::prev(found.end()));
        fromWeak = !fromWeak;
    }
    for (Defender& defender : picked) {
        const PlayerStateDto* other = rows.View(defender.userId);
        defender.lineups =
            DealLineups(*context.content, other != nullptr ? other->hero->units->units : defender.defence.units->units,
                        defender.defence.units->units, std::max(duels, 1));
        for (const UnitsDto& lineup : defender.lineups) {
            defender.boutPower += TeamPower(*context.content, lineup.units);
        }
    }
    std::ranges::stable_sort(picked, {}, &Defender::boutPower);
    return picked;
}

/// The streak bonus in percent of the bouts that the player has won in a row, which multiplies the points of the
/// next bout and of each of its duels, as the device reads it: none before a won bout, then the factor of as many wins
/// as there are, the last one for a longer streak.
int StreakFactor(const HeroChallengeStateDto& run) {
    int streak = 0;
    for (auto result = run.boutResults.rbegin();
         result != run.boutResults.rend() && result->matchesWon * 2 > result->matchesPlayed; ++result) {
        ++streak;
    }
    const std::vector<int>& factors = run.boutConfig->streakBonusFactors;
    if (streak == 0 || factors.empty()) {
        return kPercent;
    }
    return factors[static_cast<size_t>(std::min(streak, static_cast<int>(factors.size())) - 1)];
}

int WithStreak(int points, int factor) {
    return points * factor / kPercent;
}

int MaxPoints(const HeroChallengeStateDto& run, int boutPoints, int duelPoints) {
    const int factor = StreakFactor(run);
    return WithStreak(boutPoints, factor) + WithStreak(duelPoints, factor) * std::max(run.boutConfig->numMatches, 1);
}

/// The line-ups that one opponent on offer fields, one a duel of its bout.
struct OfferedLineups {
    std::vector<UnitsDto> duels;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, duels); }
};

/// The shared record of the opponents on offer: their defences and their bouts' line-ups, kept beside the previews
/// that the player sees. An offer kept before it held line-ups fields its defence in every duel.
struct OfferedBouts {
    std::vector<PvpOpponentDto> defences;
    std::vector<int> powers;
    std::vector<OfferedLineups> lineups;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, defences, powers, lineups); }
};
constexpr const char* kOfferedBouts = "tournament_offer";

std::string OfferKey(const std::string& liveEventId, const std::string& userId) {
    return EntryKey(liveEventId, userId);
}

/// The tournament's board: its places by the points of the claimed bouts, and a reward at the event's end by place.
/// The run's board as its catalogue entry gives it (the catalogue defines it as the run is handed out, so that the
/// device's first look at it finds its final reward), defined here where that was missed.
void DefineBoard(GameEventContext& context, const LiveEventPlayerStateDto& event, const std::string& board) {
    if (ServerLeaderboards::DefinitionOf(*context.shared, board) || context.liveEvents == nullptr) {
        return;
    }
    const LiveEventConfigEntryDto* entry = context.liveEvents->Find(event.liveEventConfigId);
    if (entry != nullptr && entry->leaderboard) {
        ServerLeaderboards::Define(*context.shared, LiveEventBoards::DefinitionOf(event, *entry->leaderboard));
    }
}

GameEventOutcome GetRun(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetHeroChallengeStateRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    return GameEventOutcome::Success(ToJson(GetHeroChallengeStateResponseDto{.heroChallenge = *run}));
}

/// The refusal of a join by a player without the creatures of three full line-ups, counted from the back end's record
/// of the creatures owned as the device counts its own before it offers the join.
std::optional<GameEventOutcome> UnlessTeamsToJoin(const GameEventContext& context) {
    UnitProgressionData::UnitMap owned;
    if (context.player.hero && context.player.hero->units) {
        for (const UnitPlayerStateDto& unit : context.player.hero->units->units) {
            owned[unit.unitId].unitId = unit.unitId;
        }
    }
    if (HeroChallengeProgressionData::HasEnoughUnitsToJoin(*context.content, owned)) {
        return std::nullopt;
    }
    return GameEventOutcome::Refuse(
        GameEventHandlers::kNotAllowed,
        fmt::format("A tournament is joined with at least {} teams of creatures, one creature of each element in "
                    "each, and the player has {}",
                    HeroChallengeProgressionData::GetNumLineups(),
                    UnitProgressionData::GetNumAvailableLineups(*context.content, owned)));
}

/// The opponents on offer; the first request joins the tournament. Offered again while they wait to be picked.
GameEventOutcome GetOpponents(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetBoutOpponentsRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    if (auto refusal = UnlessRunning(context, *liveEvent)) {
        return *refusal;
    }
    if (run->bout) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "A bout is under way");
    }
    if (RunIsOver(*run)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The player has lost the bouts that {} allows", liveEvent->liveEventId));
    }
    if (!liveEvent->started) {
        if (auto refusal = UnlessTeamsToJoin(context)) {
            return *refusal;
        }
    }
    if (run->possibleOpponents.empty()) {
        OfferedBouts offered;
        int place = 0;
        for (Defender& defender : PickOpponents(context, run->boutConfig->numMatches)) {
            const int index = std::min(place++, kOpponentsOnOffer - 1);
            run->possibleOpponents.push_back(HeroChallengeBoutPreviewDto{
                .maxPointReward =
                    MaxPoints(*run, kBoutPoints[static_cast<size_t>(index)], kDuelPoints[static_cast<size_t>(index)]),
                .boutPower = defender.boutPower,
                .level = defender.defence.level,
                .userId = defender.userId,
                .avatar = defender.defence.avatar,
                .pvpTitleId = defender.defence.pvpTitleId});
            offered.powers.push_back(defender.power);
            offered.defences.push_back(std::move(defender.defence));
            offered.lineups.push_back(OfferedLineups{.duels = std::move(defender.lineups)});
        }
        context.shared->Put(SharedRow{.kind = kOfferedBouts,
                                      .key = OfferKey(liveEvent->liveEventId, context.userId),
                                      .userId = context.userId,
                                      .value = ToJson(offered)});
        if (!liveEvent->started) {
            liveEvent->started = true;
            liveEvent->startedOn = fmt::format("{}", context.nowMs);
        }
        DefineBoard(context, *liveEvent, LiveEventBoards::BoardOf(*liveEvent));
    }
    return GameEventOutcome::Success(ToJson(GetBoutOpponentsResponseDto{.possibleOpponents = run->possibleOpponents}));
}

std::vector<UnitPlayerStateDto> LineupUnits(const HeroPlayerStateDto& hero, const std::vector<std::string>& unitIds) {
    std::vector<UnitPlayerStateDto> units;
    for (const std::string& unitId : unitIds) {
        const auto owned = std::ranges::find(hero.units->units, unitId, &UnitPlayerStateDto::unitId);
        if (owned != hero.units->units.end()) {
            units.push_back(*owned);
        }
    }
    return units;
}

/// The pick sends the opponent's place in the list on offer; the bout is its duels against that opponent's line-ups.
GameEventOutcome SelectOpponent(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SelectBoutOpponentRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    if (auto refusal = UnlessRunning(context, *liveEvent)) {
        return *refusal;
    }
    if (run->bout) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "A bout is under way");
    }
    const auto offered =
        context.shared->Read<OfferedBouts>(kOfferedBouts, OfferKey(liveEvent->liveEventId, context.userId));
    if (request.opponentIndex < 0 || request.opponentIndex >= static_cast<int>(run->possibleOpponents.size()) ||
        !offered || request.opponentIndex >= static_cast<int>(offered->defences.size())) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No opponent {} is on offer", request.opponentIndex));
    }
    const size_t index = static_cast<size_t>(request.opponentIndex);
    const PvpOpponentDto& defence = offered->defences[index];
    const size_t difficulty = std::min(index, kBoutPoints.size() - 1);
    const int streakFactor = StreakFactor(*run);
    BoutDto bout{.opponent = HeroChallengeOpponentDto{.userId = defence.userId,
                                                      .avatar = defence.avatar,
                                                      .pvpTitleId = defence.pvpTitleId,
                                                      .level = defence.level,
                                                      .equipment = defence.equipment},
                 .encounterSetId = fmt::format("bout_{}", event.eventId),
                 .pointReward = WithStreak(kBoutPoints[difficulty], streakFactor),
                 .opponentIndex = request.opponentIndex};
    const std::vector<UnitPlayerStateDto> playerUnits = LineupUnits(*context.player.hero, run->lineup);
    const std::vector<UnitsDto>* lineups = index < offered->lineups.size() ? &offered->lineups[index].duels : nullptr;
    for (int match = 0; match < std::max(run->boutConfig->numMatches, 1); ++match) {
        const auto duel = static_cast<size_t>(match);
        const bool dealt = lineups != nullptr && duel < lineups->size();
        HeroChallengeEncounterOpponentDto opponent{.units = dealt ? (*lineups)[duel].units : defence.units->units,
                                                   .buffIds = defence.buffIds};
        if (defence.spells) {
            opponent.spells = defence.spells->spells;
        }
        const int power = dealt ? TeamPower(*context.content, opponent.units) : offered->powers[index];
        bout.encounters.push_back(
            HeroChallengeEncounterDto{.encounterStatus = "NotStarted",
                                      .encounterPower = power,
                                      .pointsReward = WithStreak(kDuelPoints[difficulty], streakFactor),
                                      .opponent = std::move(opponent),
                                      .player = HeroChallengeEncounterOpponentDto{.units = playerUnits}});
    }
    run->bout = bout;
    run->possibleOpponents.clear();
    context.shared->Remove(kOfferedBouts, OfferKey(liveEvent->liveEventId, context.userId));
    return GameEventOutcome::Success(ToJson(SelectBoutOpponentResponseDto{.bout = std::move(bout)}));
}

GameEventOutcome UpdateLineup(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateHeroChallengeLineupRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    constexpr size_t kMostUnits = 5;
    std::vector<std::string> seen;
    for (const std::string& unitId : request.unitIds) {
        const auto& units = context.player.hero->units->units;
        if (std::ranges::find(units, unitId, &UnitPlayerStateDto::unitId) == units.end()) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", unitId));
        }
        if (std::ranges::find(seen, unitId) != seen.end()) {
            return GameEventRefusals::BadRequest(fmt::format("{} stands twice in the line-up", unitId));
        }
        seen.push_back(unitId);
    }
    if (request.unitIds.empty() || request.unitIds.size() > kMostUnits) {
        return GameEventRefusals::BadRequest(fmt::format("A line-up of {} units", request.unitIds.size()));
    }
    // As the device edits it: each unit sent takes the place of the line-up's unit of its element.
    const GameConfig& content = *context.content;
    for (const std::string& unitId : request.unitIds) {
        const UnitTypeConfig* unit = content.GetUnit(unitId, false);
        if (unit == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("No unit is called {}", unitId));
        }
        if (std::ranges::find(run->lineup, unitId) != run->lineup.end()) {
            continue;
        }
        std::erase_if(run->lineup, [&](const std::string& listed) {
            const UnitTypeConfig* other = content.GetUnit(listed, false);
            return other != nullptr && other->element == unit->element;
        });
        run->lineup.push_back(unitId);
    }
    return GameEventOutcome::Success();
}

GameEventOutcome UpdateLineupSpells(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateHeroChallengeLineupSpellsRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    const GameConfig& content = *context.content;
    for (const std::string& spellId : request.spellItemIds) {
        const auto& spells = context.player.hero->spells;
        if (!spells || spells->spells.Find(spellId) == nullptr) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", spellId));
        }
        const ItemConfig* item = content.GetItem(spellId, false);
        if (item == nullptr || !item->heroSpell) {
            return GameEventRefusals::BadRequest(fmt::format("{} is no hero spell", spellId));
        }
    }
    // As the device edits them: each spell sent takes the place of the listed spells of its slot.
    for (const std::string& spellId : request.spellItemIds) {
        if (std::ranges::find(run->lineupSpells, spellId) != run->lineupSpells.end()) {
            continue;
        }
        const SpellSlotType slot = content.GetItem(spellId, false)->heroSpell->slotType;
        std::erase_if(run->lineupSpells, [&](const std::string& listed) {
            const ItemConfig* other = content.GetItem(listed, false);
            return other != nullptr && (!other->heroSpell || other->heroSpell->slotType == slot);
        });
        run->lineupSpells.push_back(spellId);
    }
    return GameEventOutcome::Success();
}

bool Completed(const HeroChallengeEncounterDto& encounter) {
    return encounter.encounterStatus == "Win" || encounter.encounterStatus == "Loss";
}

int Wins(const BoutDto& bout) {
    return static_cast<int>(std::ranges::count_if(bout.encounters, [](const HeroChallengeEncounterDto& encounter) {
        return encounter.encounterStatus == "Win";
    }));
}

/// The duels' points and, once its last duel is over with the most of its duels won, the bout's bonus, as the device
/// counts it.
int BoutScore(const BoutDto& bout) {
    const bool won =
        !bout.encounters.empty() && Completed(bout.encounters.back()) && Wins(bout) * 2 > std::ssize(bout.encounters);
    int score = won ? bout.pointReward : 0;
    for (const HeroChallengeEncounterDto& encounter : bout.encounters) {
        score += encounter.score;
    }
    return score;
}

/// The points of the bouts claimed.
int HistoryScore(const HeroChallengeStateDto& run) {
    int score = 0;
    for (const BoutResultDto& result : run.boutResults) {
        score += result.score;
    }
    return score;
}

// Duels on the battle road.

// Creatures' rest. As the device keeps it: each creature of a duel's line-up takes an activation in the event's unit
// pool at the duel's start; one that has none left plays only on a play pass bought just before, which the purchase
// pool counts. The pools are the player state's, so a full sync hands the device the same rest.

/// The ids of the fielded creatures in the order in which the device exhausts them.
std::vector<std::string> FieldedUnits(const StartEncounterInfoDto& info) {
    std::vector<std::string> unitIds;
    for (const std::optional<UnitDataDto>* unit :
         {&info.unitRed, &info.unitGreen, &info.unitPurple, &info.unitYellow}) {
        if (*unit && !(*unit)->unitId.empty()) {
            unitIds.push_back((*unit)->unitId);
        }
    }
    return unitIds;
}

/// One pool of the player's, with the configuration that the content gives it.
struct RestPool {
    CooldownPoolDto* stored = nullptr;
    const CooldownPoolConfig* config = nullptr;

    /// The entry of that id as the device reads it, at the time given.
    GeneralCooldownData Entry(const std::string& id, DateTime now) const {
        GeneralCooldownData entry{.config = config->cooldownConfig, .resetScheduler = config->resetScheduler};
        if (const CooldownStateDto* state = stored->cooldowns.Find(id)) {
            entry.state = ResponseDtoTranslator::ToCooldownState(state);
        }
        if (entry.state) {
            entry.state->ResetIfInNewSchedulerSlot(entry.resetScheduler, now);
        }
        return entry;
    }

    bool CanActivate(const std::string& id, DateTime now) const { return Entry(id, now).CanActivate(now); }

    void Activate(const std::string& id, DateTime now) {
        GeneralCooldownData entry = Entry(id, now);
        CooldownState& state = entry.state ? *entry.state : entry.state.emplace();
        state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(state, entry.config, now));
        stored->cooldowns.insert_or_assign(
            id, CooldownStateDto{.numActivations = state.numActivations,
                                 .numRestarts = state.numRestarts,
                                 .lastActivatedOn = std::to_string(state.lastActivatedOn->ToUnixMilliseconds())});
    }
};

/// The player's pool of that id, added on first use; none when the content has no such pool configuration.
std::optional<RestPool> FindRestPool(GameEventContext& context, const std::string& poolId,
                                     const std::string& configId) {
    const CooldownPoolsConfig* configs = context.content->cooldownPools.get();
    const CooldownPoolConfig* config = configs != nullptr ? configs->cooldownPools.Find(configId) : nullptr;
    if (poolId.empty() || config == nullptr) {
        return std::nullopt;
    }
    std::optional<CooldownPoolsDto>& pools = context.player.hero->cooldownPools;
    if (!pools) {
        pools.emplace();
    }
    auto stored = std::ranges::find(pools->cooldownPools, poolId, &CooldownPoolDto::cooldownPoolId);
    if (stored == pools->cooldownPools.end()) {
        pools->cooldownPools.push_back(CooldownPoolDto{.cooldownPoolId = poolId, .cooldownPoolConfigId = configId});
        stored = std::prev(pools->cooldownPools.end());
    }
    return RestPool{.stored = &*stored, .config = config};
}

/// Takes an activation of each fielded creature; refuses, with nothing changed, a duel with a creature that is still
/// resting unless a play pass was bought for it.
std::optional<GameEventOutcome> RestFieldedUnits(GameEventContext& context, const LiveEventPlayerStateDto& event,
                                                 const std::vector<std::string>& fielded) {
    const LiveEventsPlayerStateDto& held = *context.player.hero->liveEvents;
    const UnitExhaustedConfigDto* exhaustion = held.unitExhausts.Find(event.config->unitExhaustedId);
    if (exhaustion == nullptr) {
        return std::nullopt;
    }
    std::optional<RestPool> units =
        FindRestPool(context, exhaustion->unitCooldownPoolId, exhaustion->unitCooldownPoolConfigId);
    if (!units) {
        return std::nullopt;
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    std::vector<std::string> resting;
    for (const std::string& unitId : fielded) {
        if (!units->CanActivate(unitId, now)) {
            resting.push_back(unitId);
        }
    }
    if (!resting.empty() && !ModeCooldowns::SpendPaidStart(
                                context, context.content->standardProducts.heroChallengeStartEncounterProduct.get())) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("Can't activate cooldown: {} still rest{} in {} and no play pass was bought for this duel",
                        fmt::join(resting, ", "), resting.size() == 1 ? "s" : "", exhaustion->unitCooldownPoolId));
    }

    for (const std::string& unitId : fielded) {
        if (std::ranges::find(resting, unitId) == resting.end()) {
            units->Activate(unitId, now);
        }
    }
    // Found only now: adding a pool moves the others.
    std::optional<RestPool> purchases =
        FindRestPool(context, exhaustion->unitPurchasePoolId, exhaustion->unitPurchasePoolId);
    for (const std::string& unitId : resting) {
        if (purchases && purchases->CanActivate(unitId, now)) {
            purchases->Activate(unitId, now);
        }
    }
    return std::nullopt;
}

/// A bout's duels are fought in their order, each once.
GameEventOutcome StartDuel(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    if (auto refusal = UnlessRunning(context, *liveEvent)) {
        return *refusal;
    }
    if (request.gameRoundId.empty() || context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest("A duel needs a game round of its own");
    }
    if (!run->bout || run->bout->encounterSetId != request.encounterSetId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No bout {} is under way", request.encounterSetId));
    }
    std::vector<HeroChallengeEncounterDto>& encounters = run->bout->encounters;
    const auto next = std::ranges::find_if(encounters, [](const auto& encounter) { return !Completed(encounter); });
    if (next == encounters.end() || next - encounters.begin() != request.encounterIndex) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("Duel {} of the bout is not the next", request.encounterIndex));
    }
    // The duel is fought with the creatures that its start fields, else with the line-up set for it.
    std::vector<std::string> fielded = FieldedUnits(request.startLocationInfo);
    const auto& owned = context.player.hero->units->units;
    for (const std::string& unitId : fielded) {
        if (std::ranges::find(owned, unitId, &UnitPlayerStateDto::unitId) == owned.end()) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", unitId));
        }
    }
    if (fielded.empty()) {
        fielded = run->lineup;
    }
    if (fielded.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The tournament line-up is empty");
    }
    // The creatures that the duel fields rest, whether the start named them or the run's line-up did.
    if (auto refusal = RestFieldedUnits(context, *liveEvent, fielded)) {
        return *refusal;
    }
    next->encounterStatus = "InProgress";
    next->gameRoundId = request.gameRoundId;
    next->player = HeroChallengeEncounterOpponentDto{.units = LineupUnits(*context.player.hero, fielded)};
    // Each duel needs a line-up of its own: its start clears the one set, as the device does.
    run->lineup.clear();
    // The duel's report is checked against the opponent's health and the time since this start.
    const LocationConfig* location = context.content->GetLocation(liveEvent->config->locationId, false);
    const auto played = location != nullptr ? location->GetEncounterInData(0) : nullptr;
    const HeroChallengeOpponentDto* opponent = run->bout->opponent ? &*run->bout->opponent : nullptr;
    const int opponentHp =
        next->opponent ? BattleReports::Health(
                             *context.content, next->opponent->units, opponent != nullptr ? opponent->level : 1,
                             opponent != nullptr && opponent->equipment ? opponent->equipment->totalEquipmentLevel : 0,
                             next->opponent->buffIds)
                       : 0;
    GameRoundRecord round{.gameRoundId = request.gameRoundId,
                          .locationId = liveEvent->config->locationId,
                          .encounterIndex = request.encounterIndex,
                          .liveEventId = liveEvent->liveEventId,
                          .gameplaySeed = PlayerChanges::SeedOf(event.eventId, "gameplay"),
                          .unitLootSeed = PlayerChanges::SeedOf(event.eventId, "loot"),
                          .droppableUnitIds = std::vector<std::string>(),
                          .startedOnMs = context.nowMs,
                          .startedOnMachineMs = context.machineNowMs,
                          .levelId = played != nullptr && opponentHp > 0 ? played->levelId : std::string(),
                          .enemyHp = opponentHp};
    StartEncounterResponseDto answer{.gameplaySeed = round.gameplaySeed, .unitLootSeed = round.unitLootSeed};
    // A device plays one duel at a time: a new start closes the one before.
    context.rounds->EndAt(round.locationId);
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

template <class Request>
GameEventOutcome EndDuel(GameEventContext& context, const GameEvent& event, bool victory) {
    const auto request = FromJson<Request>(event.eventData.text);
    const std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    if (!round || round->liveEventId.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No tournament duel {} has been started", request.gameRoundId));
    }
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, round->liveEventId, liveEvent, run)) {
        return *refusal;
    }
    const LocationConfig* location = context.content->GetLocation(round->locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", round->locationId));
    }
    const bool developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value();
    const BattleGate::Verdict verdict = BattleGate::JudgeDuel(context, *location, *round, request.levelPlayData,
                                                              request.damageDealt, victory, developersWin);
    if (verdict.refusal) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
    }
    if (run->bout) {
        const int scoreBefore = BoutScore(*run->bout);
        // A won duel scores its points, which hold the streak's bonus since the pick, as the device scores it.
        for (HeroChallengeEncounterDto& encounter : run->bout->encounters) {
            if (encounter.gameRoundId == round->gameRoundId && encounter.encounterStatus == "InProgress") {
                encounter.encounterStatus = victory ? "Win" : "Loss";
                encounter.score = victory ? encounter.pointsReward : 0;
                break;
            }
        }
        // The event's lanes move with each duel, as the device counts them: the run's points (its history's and the
        // bout's, whose bonus counts once it is won), which the run keeps in place of a score pool, as the device does.
        const int history = HistoryScore(*run);
        ServerLiveEvents::MoveLanes(*liveEvent, history + scoreBefore, history + BoutScore(*run->bout));
    }
    // A won duel pays the reward of its encounter in the place, as the device reads it by the duel's index: the
    // place's one encounter pays the bout's first duel.
    CompleteEncounterResponseDto answer;
    if (victory) {
        if (const std::shared_ptr<const Reward> reward = location->GetReward(round->encounterIndex, false)) {
            answer.rewardResult =
                PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
            answer.rewardResult->eventId = event.eventId;
        }
    }
    context.rounds->End(round->gameRoundId);
    const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelEndReason == "QUIT");
    ServerQuests::OnEncounterCompleted(context, *location, 0, victory, quit, false, verdict.struck);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteDuel(GameEventContext& context, const GameEvent& event) {
    return EndDuel<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailDuel(GameEventContext& context, const GameEvent& event) {
    return EndDuel<FailEncounterRequestDto>(context, event, false);
}

/// A bout whose duels have all been fought goes into the history with its points, which climb the event's lanes and
/// its board; a won bout adds its own points and raises the tier, a lost one lowers it.
GameEventOutcome ClaimBout(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimBoutRequestDto>(event.eventData.text);
    LiveEventPlayerStateDto* liveEvent = nullptr;
    HeroChallengeStateDto* run = nullptr;
    if (auto refusal = FindRun(context, request.liveEventId, liveEvent, run)) {
        return *refusal;
    }
    if (liveEvent->claimed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The tournament has been claimed");
    }
    if (!run->bout || run->bout->encounterSetId != request.encounterSetId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No bout {} is under way", request.encounterSetId));
    }
    const BoutDto& bout = *run->bout;
    if (!std::ranges::all_of(bout.encounters, Completed)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The bout has duels left to fight");
    }
    const int won = Wins(bout);
    const int played = static_cast<int>(bout.encounters.size());
    const bool boutWon = won * 2 > played;
    const int score = BoutScore(bout);
    run->boutResults.push_back(
        BoutResultDto{.opponent = bout.opponent, .matchesPlayed = played, .matchesWon = won, .score = score});
    // As the device moves it: up to the content's last tier, down to the first.
    const int lastTier = static_cast<int>(context.content->heroChallenge.tierPowerFactors.size()) - 1;
    run->tier = boutWon ? std::max(0, std::min(run->tier + 1, lastTier)) : std::max(0, run->tier - 1);
    run->bout.reset();
    run->possibleOpponents.clear();

    // The bout's score has gone to the event's lanes duel by duel.
    const int total = HistoryScore(*run);
    const std::string board = LiveEventBoards::BoardOf(*liveEvent);
    DefineBoard(context, *liveEvent, board);
    // A bout claimed once the board's places all stand moves none of them.
    const std::optional<ServerLeaderboards::Definition> definition =
        ServerLeaderboards::DefinitionOf(*context.shared, board);
    if (!definition || !LiveEventBoards::Stands(*definition, context.shared->NowMs())) {
        ServerLeaderboards::SetScore(*context.shared, board, context.userId, context.player, total);
    }
    return GameEventOutcome::Success();
}

}  // namespace

void AddTournamentHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add({LocationType::PvpTournament},
                        BattleRules{.start = StartDuel, .complete = CompleteDuel, .fail = FailDuel});
    handlers.AddNeedingConfig({
        {"GET_PVP_TOURNAMENT_RUN", GetRun},
        {"GET_BOUT_OPPONENTS", GetOpponents},
        {"SELECT_BOUT_OPPONENT", SelectOpponent},
        {"UPDATE_PVP_TOURNAMENT_LINEUP", UpdateLineup},
        {"UPDATE_PVP_TOURNAMENT_LINEUP_SPELLS", UpdateLineupSpells},
        {"CLAIM_BOUT", ClaimBout},
    });
}

}  // namespace grix
