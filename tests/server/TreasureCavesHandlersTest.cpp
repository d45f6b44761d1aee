#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/units/UnitCalculator.h"
#include "server/HandlerTest.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

using namespace servertest;

constexpr const char* kCave = "treasure_caves_common";
constexpr const char* kScoreItem = "currency_treasurecaves_common";
/// What a kill of the cave's loot creature drops: one score item, worth one point.
constexpr const char* kLootUnit = "unit_imaginary_unit_guaranteed_treasurecaves_common_1";
/// The turns that a cave's fight lasts before it is lost.
constexpr int kCaveTurns = 20;

/// A player who has come as far as the caves open: the first world won, and the hero at the caves' level.
class TreasureCavesHandlers : public HandlerTest {
protected:
    void SetUp() override {
        ASSERT_EQ(OutcomeOf(Cheat("progress", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")),
                  "SUCCESS");
        ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":2})")), "SUCCESS");
    }

    static GameEvent Start(const std::string& round) {
        return Plain("start_" + round, "START_LOCATION_3",
                     fmt::format(R"({{"locationId":"location_treasure_caves","encounterIndex":0,)"
                                 R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                 round, kCave));
    }

    /// The end of a fight of the cave's current set as the device reports it, in which the urns gave `finds` of the
    /// cave's score items: the set's level, the target as the health of the board that the finds take down, and a win
    /// as they reach it, a loss as the level's turns run out.
    GameEvent End(const std::string& round, bool won, int finds) {
        const TreasureCaveStateDto cave = Cave();
        const TreasureCavesSetConfig* set =
            rules->treasureCaves->GetTreasureCavesSetConfig(kCave, cave.tierIndex, cave.setIndex);
        EXPECT_NE(set, nullptr);
        const int target = set != nullptr ? set->scoreTarget : 0;
        const int score = std::min(finds, target);
        CompleteEncounterRequestDto request{
            .locationId = "location_treasure_caves", .gameRoundId = round, .damageDealt = score};
        request.lootData.lootEvents = {
            UnitKilledLootEvent{.params = {.unitId = kLootUnit, .unitLevel = 1}, .amount = finds}};
        request.levelPlayData = LevelPlayDataDto{.levelId = set != nullptr ? set->levelId : "",
                                                 .turnsPlayed = won ? 8 : kCaveTurns,
                                                 .heroHpLeft = 20,
                                                 .enemyHpLeft = target - score,
                                                 .damageDealt = score,
                                                 .levelEndReason = won ? "WIN" : "LOSE",
                                                 .maxTurnsReached = !won,
                                                 .enemyStartHp = target,
                                                 .enemyMaxHp = target};
        return Plain(fmt::format("end_{}_{}", round, ++ends), won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION",
                     ToJson(request));
    }

    CompleteEncounterResponseDto Fight(const std::string& round, bool won, int finds) {
        EXPECT_EQ(OutcomeOf(Start(round)), "SUCCESS") << round;
        const EventResultDto result = Send(End(round, won, finds));
        EXPECT_EQ(Outcome(result), "SUCCESS") << round;
        return FromJson<CompleteEncounterResponseDto>(result.eventResponseData.text);
    }

    TreasureCaveStateDto Cave() {
        const HeroPlayerStateDto hero = Hero();
        for (const TreasureCaveStateDto& cave : hero.progress->gameModes->treasureCaves->treasureCaves) {
            if (cave.treasureCaveProgressId == kCave) {
                return cave;
            }
        }
        ADD_FAILURE() << "no cave " << kCave;
        return {};
    }

    std::string Claim(const std::string& id, int tier, int set) {
        return OutcomeOf(
            Plain(id, "CLAIM_TREASURE_CAVES_SET_REWARD_2",
                  fmt::format(R"({{"treasureCaveProgressId":"{}","tierIndex":{},"setIndex":{}}})", kCave, tier, set)));
    }

    const std::unique_ptr<GameConfig> rules = PackagedContent();
    /// The ends sent, each an event of its own.
    int ends = 0;

    std::string Place(const std::string& id, int tier, int set) {
        return OutcomeOf(Cheat(id, "CHEAT__SET_TREASURE_CAVES_DATA_2",
                               fmt::format(R"({{"treasureCaveProgressId":"{}","tierIndex":{},"setIndex":{},)"
                                           R"("encounterIndex":0}})",
                                           kCave, tier, set)));
    }
};

TEST_F(TreasureCavesHandlers, AFightScoresItsFindsAWinCompletesTheSetAndItsHarvestIsClaimedOnce) {
    // A lost fight keeps its finds and its best score, and wins nothing.
    const CompleteEncounterResponseDto lost = Fight("lost", false, 4);
    EXPECT_FALSE(lost.rewardResult.has_value());
    TreasureCaveStateDto cave = Cave();
    EXPECT_EQ(cave.highestScoreOnCurrentSet, 4);
    EXPECT_EQ(cave.encounterIndex, 0);
    EXPECT_EQ(Held(Hero(), kScoreItem), 4);
    EXPECT_EQ(Claim("early", 0, 0), "not_allowed") << "a set is claimed once it is won";

    // The set's target of 100 holds the finds, as the battle holds them: the last urn's drops beyond it are lost.
    const CompleteEncounterResponseDto won = Fight("won", true, 125);
    EXPECT_TRUE(won.rewardResult.has_value()) << "the fight's own reward";
    ASSERT_EQ(won.inGameLootItems.size(), 1u);
    EXPECT_EQ(won.inGameLootItems[0].amount, 100);
    cave = Cave();
    EXPECT_EQ(cave.highestScoreOnCurrentSet, 100);
    EXPECT_EQ(cave.encounterIndex, 1) << "the set's one fight is won";
    EXPECT_EQ(OutcomeOf(Start("again")), "not_allowed") << "a complete harvest waits for its claim";

    EXPECT_EQ(Claim("wrong set", 0, 1), "not_allowed");
    const EventResultDto claim = Send(Plain("claim", "CLAIM_TREASURE_CAVES_SET_REWARD_2",
                                            fmt::format(R"({{"treasureCaveProgressId":"{}","tierIndex":0,)"
                                                        R"("setIndex":0}})",
                                                        kCave)));
    ASSERT_EQ(Outcome(claim), "SUCCESS");
    EXPECT_TRUE(FromJson<ClaimTreasureCavesSetResponseDto>(claim.eventResponseData.text).rewardResult.has_value());
    cave = Cave();
    EXPECT_EQ(cave.setIndex, 1);
    EXPECT_EQ(cave.encounterIndex, 0);
    EXPECT_EQ(cave.highestScoreOnCurrentSet, 0);
    EXPECT_EQ(cave.highestTierClaimed, 0);
    EXPECT_EQ(cave.highestSetClaimed, 0);
    EXPECT_EQ(Claim("twice", 0, 0), "not_allowed");
}

// The device wins a cave's fight only as its finds reach the set's target. Two players on one back end: the forger's
// wins short of it are refused and change nothing of its cave, whose fight stays open, and the honest player beside it
// wins its own as the device reports it.
TEST_F(TreasureCavesHandlers, AWinShortOfTheSetsTargetIsRefusedAndTouchesNoOtherPlayer) {
    const Login forger = login;
    ASSERT_EQ(OutcomeOf(Start("forged")), "SUCCESS");
    for (const int finds : {0, 99}) {
        EXPECT_EQ(OutcomeOf(End("forged", true, finds)), "not_allowed") << finds << " finds of 100";
    }
    TreasureCaveStateDto cave = Cave();
    EXPECT_EQ(cave.encounterIndex, 0);
    EXPECT_EQ(cave.highestScoreOnCurrentSet, 0);
    EXPECT_EQ(Held(Hero(), kScoreItem), 0);

    const Login honest = raw.Register("honest-secret");
    login = honest;
    SetUp();
    const CompleteEncounterResponseDto won = Fight("honest", true, 100);
    EXPECT_TRUE(won.rewardResult.has_value());
    EXPECT_EQ(Cave().encounterIndex, 1);
    EXPECT_EQ(Held(Hero(), kScoreItem), 100 + 10) << "the finds and the fight's reward";

    login = forger;
    EXPECT_EQ(Cave().encounterIndex, 0) << "the honest win is no one else's";
    const EventResultDto ended = Send(End("forged", true, 100));
    EXPECT_EQ(Outcome(ended), "SUCCESS") << "the refused fight's honest end: " << ToJson(ended);
    EXPECT_EQ(Cave().encounterIndex, 1);
}

TEST_F(TreasureCavesHandlers, TheLastSetOfATierLeadsToTheNextAndTheLastOfTheCaveStaysToPlayAgain) {
    ASSERT_EQ(Place("tier end", 0, 2), "SUCCESS");
    EXPECT_EQ(Cave().highestSetClaimed, 1) << "the set before the place counts as claimed";
    Fight("a", true, 300);
    ASSERT_EQ(Claim("a", 0, 2), "SUCCESS");
    EXPECT_EQ(Cave().tierIndex, 1);
    EXPECT_EQ(Cave().setIndex, 0);

    ASSERT_EQ(Place("cave end", 2, 2), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("reset", "CHEAT__RESET_COOLDOWNS", R"({"gameMode":"DwarvenDwellings"})")), "SUCCESS");
    Fight("b", true, 900);
    ASSERT_EQ(Claim("b", 2, 2), "SUCCESS");
    const TreasureCaveStateDto cave = Cave();
    EXPECT_EQ(cave.tierIndex, 2);
    EXPECT_EQ(cave.setIndex, 2);
    EXPECT_EQ(cave.encounterIndex, 0);
    EXPECT_EQ(Place("no such set", 0, 3), "bad_request");
}

TEST_F(TreasureCavesHandlers, TheRareAndEpicCavesOpenOnceACreatureOfTheirRarityIsCollected) {
    const struct {
        const char* cave;
        const char* creature;
    } caves[] = {{"treasure_caves_rare", "unit_valkyrie"}, {"treasure_caves_epic", "unit_dragon_tamer"}};
    for (const auto& [caveId, creature] : caves) {
        const auto start = [this, caveId](const std::string& round) {
            return Send(Plain(round, "START_LOCATION_3",
                              fmt::format(R"({{"locationId":"location_treasure_caves","encounterIndex":0,)"
                                          R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                          round, caveId)));
        };
        EXPECT_EQ(Outcome(start(fmt::format("without {}", creature))), "locked") << caveId;
        ASSERT_EQ(OutcomeOf(Cheat(creature, "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":["{}"]}})", creature))),
                  "SUCCESS");
        EXPECT_EQ(Outcome(start(fmt::format("with {}", creature))), "SUCCESS") << caveId;
    }
}

TEST_F(TreasureCavesHandlers, ACaveHasThreeAttemptsADayOfThoseAllCavesShareAndADevelopersResetGivesThemBack) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string round = fmt::format("lost{}", attempt);
        ASSERT_EQ(OutcomeOf(Start(round)), "SUCCESS") << attempt;
        ASSERT_EQ(OutcomeOf(End(round, false, 1)), "SUCCESS") << attempt;
    }
    EXPECT_EQ(OutcomeOf(Start("fourth")), "not_enough");
    // The three attempts that all caves share are spent too, as the device counts them, also for the rare cave, which
    // a rare creature opens.
    ASSERT_EQ(OutcomeOf(Cheat("rare", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_valkyrie"]})")), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("other cave", "START_LOCATION_3",
                              R"({"locationId":"location_treasure_caves","encounterIndex":0,)"
                              R"("gameRoundId":"other cave","encounterSetId":"treasure_caves_rare"})")),
              "not_enough");
    ASSERT_EQ(OutcomeOf(Plain("reset", "CHEAT__RESET_COOLDOWNS", R"({"gameMode":"DwarvenDwellings"})")), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Start("after reset")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(End("after reset", false, 1)), "SUCCESS");

    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    EXPECT_EQ(OutcomeOf(Start("next day")), "SUCCESS");
}

TEST_F(TreasureCavesHandlers, APlayPassBoughtWithNoAttemptLeftPaysForOneStartOnly) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string round = fmt::format("lost{}", attempt);
        ASSERT_EQ(OutcomeOf(Start(round)), "SUCCESS") << attempt;
        ASSERT_EQ(OutcomeOf(End(round, false, 1)), "SUCCESS") << attempt;
    }
    ASSERT_EQ(OutcomeOf(Cheat("tickets", "CHEAT__GIVE_ITEM",
                              R"({"itemId":"currency_treasurecaves_play_ticket","amount":2})")),
              "SUCCESS");
    const std::string buy = R"({"productId":"product_treasure_caves_start_encounter_common","purchaseContext":)"
                            R"({"context":"PreGame","costs":{"currency_treasurecaves_play_ticket":1},"amount":1}})";

    ASSERT_EQ(OutcomeOf(Plain("buy", "PURCHASE_PRODUCT_3", buy)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Start("paid")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(End("paid", false, 1)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Start("paid again")), "not_enough") << "one pass pays for one start";

    engine::DeviceClock::Advance(TimeSpan::FromSeconds(1));
    ASSERT_EQ(OutcomeOf(Plain("buy second", "PURCHASE_PRODUCT_3", buy)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Start("second pass")), "SUCCESS");
}

TEST_F(TreasureCavesHandlers, AnAutoHarvestRunsTheLastClaimedSetWithTheStrongestLineupsAsTheDevicePredictsIt) {
    const std::string simulate = fmt::format(R"({{"treasureCaveProgressId":"{}"}})", kCave);
    EXPECT_EQ(OutcomeOf(Plain("nothing claimed", "SIMULATE_TREASURE_CAVES_RUN", simulate)), "not_allowed");

    // Up to two common creatures of each element: as many line-ups are full as the scarcest element has creatures.
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    const TreasureCaveConfig& cave = *content->treasureCaves->GetTreasureCave(kCave);
    std::map<UnitElement, std::vector<const UnitTypeConfig*>> byElement;
    for (const UnitTypeConfig* unit : content->playerUnits) {
        const UnitElement element = unit->element;
        if (cave.lineupRestrictions->MatchesAllFilters(unit, unit->startRank) &&
            (element == UnitElement::RED || element == UnitElement::YELLOW || element == UnitElement::GREEN ||
             element == UnitElement::PURPLE) &&
            byElement[element].size() < 2) {
            byElement[element].push_back(unit);
        }
    }
    ASSERT_EQ(byElement.size(), 4u);
    size_t full = 2;
    std::vector<std::string> ids;
    for (const auto& [element, units] : byElement) {
        full = std::min(full, units.size());
        for (const UnitTypeConfig* unit : units) {
            ids.push_back(fmt::format(R"("{}")", unit->id));
        }
    }
    ASSERT_EQ(
        OutcomeOf(Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":[{}]}})", fmt::join(ids, ",")))),
        "SUCCESS");

    // Auto-harvest opens from the third set, and runs the second, the last claimed.
    ASSERT_EQ(Place("third set", 0, 2), "SUCCESS");
    const EventResultDto result = Send(Plain("run", "SIMULATE_TREASURE_CAVES_RUN", simulate));
    ASSERT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
    const auto answer = FromJson<SimulateTreasureCavesRunResponseDto>(result.eventResponseData.text);
    ASSERT_TRUE(answer.lineups && answer.lineups->lineups);
    ASSERT_EQ(answer.lineups->lineups->size(), full) << "only full line-ups count";

    // Each line-up takes the strongest creature of each element that the ones before it left.
    std::map<std::string, int> powers;
    const HeroPlayerStateDto hero = Hero();
    for (const UnitPlayerStateDto& owned : hero.units->units) {
        const UnitTypeConfig* type = content->GetUnit(owned.unitId, false);
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(owned);
        powers[owned.unitId] = UnitCalculator::GetTotalUnitPowerWithIdols(
            UnitConfigFactory::CreateFromProgression(*type, &info, *content, {}, {}, {}, false), *content);
    }
    int total = 0;
    for (size_t lineup = 0; lineup < full; ++lineup) {
        int sum = 0;
        for (const SimulateTreasureCavesRunLineupUnitDto& unit : *(*answer.lineups->lineups)[lineup].units) {
            EXPECT_EQ(unit.power, powers.at(unit.unitId)) << unit.unitId;
            sum += unit.power;
        }
        EXPECT_EQ((*answer.lineups->lineups)[lineup].lineupPower, sum);
        total += sum;
    }
    EXPECT_EQ(answer.lineups->power, total);

    // The score: the set's target in proportion to the power against three times the set's, at most the target.
    const TreasureCavesSetConfig& simulated = *cave.GetSet(0, 1);
    const float quotient =
        static_cast<float>(int64_t{total} * simulated.scoreTarget) / static_cast<float>(3 * simulated.encounterPower);
    const int score = std::min(static_cast<int>(std::round(quotient)), simulated.scoreTarget);
    ASSERT_TRUE(answer.rewardResult.has_value());
    EXPECT_EQ(Held(Hero(), kScoreItem), score) << "one score item, which takes the whole score";
    EXPECT_EQ(Cave().setIndex, 2) << "a run moves the cave nowhere";
}

// A device lists the player's creatures in an order of its own until its next full state: the back end's line-ups
// are those that the device predicts from its order, also where two creatures of one element are of one power.
TEST_F(TreasureCavesHandlers, AnAutoHarvestDealsCreaturesOfOnePowerAsADeviceThatListsThemTheOtherWayRound) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    const TreasureCaveConfig& cave = *content->treasureCaves->GetTreasureCave(kCave);
    std::vector<std::string> ids;
    for (const UnitTypeConfig* unit : content->playerUnits) {
        if (cave.lineupRestrictions->MatchesAllFilters(unit, unit->startRank)) {
            ids.push_back(fmt::format(R"("{}")", unit->id));
        }
    }
    ASSERT_EQ(
        OutcomeOf(Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":[{}]}})", fmt::join(ids, ",")))),
        "SUCCESS");

    // The device's creatures, listed the other way round from the back end's.
    const HeroPlayerStateDto hero = Hero();
    std::vector<UnitCalculator::UnitPower> listed;
    std::map<std::pair<UnitElement, int>, int> ofOnePower;
    for (auto owned = hero.units->units.rbegin(); owned != hero.units->units.rend(); ++owned) {
        const UnitTypeConfig* type = content->GetUnit(owned->unitId, false);
        if (type == nullptr || !cave.lineupRestrictions->MatchesAllFilters(type, owned->rank)) {
            continue;
        }
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(*owned);
        UnitConfig unit = UnitConfigFactory::CreateFromProgression(*type, &info, *content, {}, {}, {}, false);
        const int power = UnitCalculator::GetTotalUnitPowerWithIdols(unit, *content);
        ++ofOnePower[{type->element, power}];
        listed.push_back({.unitConfig = std::move(unit), .power = power});
    }
    ASSERT_TRUE(std::ranges::any_of(ofOnePower, [](const auto& entry) { return entry.second > 1; }))
        << "two creatures of one element and one power";
    std::vector<std::vector<std::string>> predicted;
    for (const auto& lineup : UnitCalculator::DealTreasureCavesSimulateLineups(std::move(listed))) {
        if (lineup.size() == 4) {
            std::vector<std::string>& row = predicted.emplace_back();
            for (const UnitCalculator::UnitPower& unit : lineup) {
                row.push_back(unit.unitConfig.Type().id);
            }
        }
    }

    ASSERT_EQ(Place("third set", 0, 2), "SUCCESS");
    const EventResultDto result =
        Send(Plain("run", "SIMULATE_TREASURE_CAVES_RUN", fmt::format(R"({{"treasureCaveProgressId":"{}"}})", kCave)));
    ASSERT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
    const auto answer = FromJson<SimulateTreasureCavesRunResponseDto>(result.eventResponseData.text);
    ASSERT_TRUE(answer.lineups && answer.lineups->lineups);
    std::vector<std::vector<std::string>> answered;
    for (const SimulateTreasureCavesRunLineupDto& lineup : *answer.lineups->lineups) {
        std::vector<std::string>& row = answered.emplace_back();
        for (const SimulateTreasureCavesRunLineupUnitDto& unit : *lineup.units) {
            row.push_back(unit.unitId);
        }
    }
    EXPECT_EQ(answered, predicted);
}

/// The caves event's battle at its first cave: a level of 800 health that is won by lasting its 10 turns too.
constexpr const char* kCavesEventLevel = "treasure_caves_event_1";
constexpr int kCavesEventHp = 800;
constexpr int kCavesEventTurns = 10;

/// A player in a running caves event, whose battles it fights as the device reports them.
class CavesEvent : public TreasureCavesHandlers {
protected:
    void SetUp() override {
        TreasureCavesHandlers::SetUp();
        ASSERT_EQ(OutcomeOf(Cheat("energy", "CHEAT__ENERGY", R"({"delta":50})")), "SUCCESS");
        liveEventId = StartForADay("eventconfig_treasure_caves");
        ASSERT_FALSE(liveEventId.empty());
    }

    std::string Start(const std::string& round) {
        return OutcomeOf(Plain("start " + round, "START_LOCATION_3",
                               fmt::format(R"({{"locationId":"location_treasure_caves_live","encounterIndex":0,)"
                                           R"("gameRoundId":"{}","liveEventId":"{}"}})",
                                           round, liveEventId)));
    }

    /// The report of a battle of the first cave that took `taken` of its health in `turns`, won or lost, in which the
    /// board gave `firestones` (what a player breaks for the finds, two each); the device's clock moves on by as long
    /// as a quick player takes over those turns.
    static CompleteEncounterRequestDto Report(const std::string& round, bool won, int turns, int taken, int firestones,
                                              bool played = true) {
        if (played) {
            engine::DeviceClock::Advance(TimeSpan::FromSeconds(turns));
        }
        CompleteEncounterRequestDto request{
            .locationId = "location_treasure_caves_live", .gameRoundId = round, .damageDealt = taken};
        request.lootData.lootEvents = {
            UnitKilledLootEvent{.params = {.unitId = "unit_enemy_firestone", .unitLevel = 1}, .amount = firestones}};
        request.levelPlayData = LevelPlayDataDto{.levelId = kCavesEventLevel,
                                                 .turnsPlayed = turns,
                                                 .heroHpLeft = won ? 20 : 0,
                                                 .enemyHpLeft = kCavesEventHp - taken,
                                                 .damageDealt = taken,
                                                 .levelEndReason = won ? "WIN" : "LOSE",
                                                 .maxTurnsReached = won && taken < kCavesEventHp,
                                                 .enemyStartHp = kCavesEventHp,
                                                 .enemyMaxHp = kCavesEventHp};
        return request;
    }

    EventResultDto End(const std::string& round, const CompleteEncounterRequestDto& request) {
        const bool won = request.levelPlayData->levelEndReason == "WIN";
        return Send(Plain("end " + round, won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(request)));
    }

    /// A battle begun and ended as the device reports it: its end's answer.
    std::string Fight(const std::string& round, bool won, int firestones) {
        EXPECT_EQ(Start(round), "SUCCESS") << round;
        const EventResultDto ended =
            End(round, Report(round, won, won ? kCavesEventTurns : kCavesEventTurns / 2, 100, firestones));
        EXPECT_EQ(Outcome(ended), "SUCCESS") << round << ": " << ToJson(ended);
        return ended.eventResponseData.text;
    }

    TreasureCavesLiveEventStateDto Caves() {
        const HeroPlayerStateDto hero = Hero();
        for (const LiveEventPlayerStateDto& event : hero.liveEvents->liveEvents) {
            if (event.liveEventId == liveEventId) {
                return *event.config->treasureCaves;
            }
        }
        ADD_FAILURE() << "no event " << liveEventId;
        return TreasureCavesLiveEventStateDto{};
    }

    /// The wins of the event's first cave.
    int Wins() {
        const HeroPlayerStateDto hero = Hero();
        for (const LiveEventPlayerStateDto& event : hero.liveEvents->liveEvents) {
            if (event.liveEventId == liveEventId) {
                return event.config->encounters.at(0).numCompleted;
            }
        }
        return 0;
    }

    std::string liveEventId;
};

TEST_F(CavesEvent, ItCountsItsFindsAndOpensItsNextCaveOnceEnoughAreFound) {
    // The first cave needs 20 finds; a lost fight's finds count too.
    Fight("lost", false, 4);
    EXPECT_EQ(Caves().numCollected, 8);
    EXPECT_EQ(Caves().encounterIndex, 0);
    const std::string won = Fight("won", true, 8);
    EXPECT_EQ(Caves().encounterIndex, 1) << "the next cave opens";
    EXPECT_EQ(Caves().numCollected, 0);
    EXPECT_EQ(Held(Hero(), "currency_treasurecaves_rare"), 24) << "every find";
    // The device makes the caves' battles from their place and checks the win's reward against the place's.
    const auto answer = FromJson<CompleteEncounterResponseDto>(won);
    ASSERT_TRUE(answer.rewardResult && answer.rewardResult->lootNodeResult);
    EXPECT_EQ(answer.rewardResult->lootNodeResult->lootNodeId, "lootnode_chest_oak") << "the place's own reward";

    Fight("stones", true, 3);
    EXPECT_EQ(Caves().encounterIndex, 1);
    EXPECT_EQ(Caves().numCollected, 6);
    EXPECT_EQ(Held(Hero(), "currency_treasurecaves_rare"), 30);

    // A cave's urns stand in the caves' own fights, never in the event's: their coins are no finds here.
    ASSERT_EQ(Start("urns"), "SUCCESS");
    CompleteEncounterRequestDto urns = Report("urns", true, kCavesEventTurns, 100, 0);
    urns.lootData.lootEvents = {UnitKilledLootEvent{
        .params = {.unitId = "unit_imaginary_unit_guaranteed_treasurecaves_rare_1", .unitLevel = 1}, .amount = 20}};
    EXPECT_EQ(Outcome(End("urns", urns)), "not_allowed");
    EXPECT_EQ(Caves().numCollected, 6);
}

// The caves event's battle is one of its encounter's health, whose level is won by lasting its turns too: a win lasted
// them or took the health, within the time since its start and the line-up's reach, as every mode's. Two players on
// one back end: the forger's wins are refused and pay nothing, and the honest player beside it wins as the device
// reports it.
TEST_F(CavesEvent, AWinLastsItsTurnsOrTakesItsHealthAndAForgedOneTouchesNoOtherPlayer) {
    const Login forger = login;
    const std::string forgerEvent = liveEventId;
    const Login honest = raw.Register("honest-secret");
    login = honest;
    SetUp();
    FieldStrongCreatures();
    const std::string honestEvent = liveEventId;

    login = forger;
    liveEventId = forgerEvent;
    FieldStrongCreatures();
    const HeroPlayerStateDto before = Hero();
    const auto refused = [&](const std::string& round, const CompleteEncounterRequestDto& request) {
        EXPECT_EQ(Outcome(End(round, request)), "not_allowed") << round;
    };
    ASSERT_EQ(Start("forged"), "SUCCESS");
    // A win in one turn that took 1 health, with the most firestones claimed that a turn's board holds.
    refused("one turn", Report("forged", true, 1, 1, 4));
    // A win one turn short of lasting them.
    refused("short", Report("forged", true, kCavesEventTurns - 1, 100, 4));
    // A win that tells its other side 1 health to take.
    CompleteEncounterRequestDto one = Report("forged", true, 1, 0, 4);
    one.levelPlayData->enemyStartHp = 1;
    one.levelPlayData->enemyHpLeft = 0;
    one.levelPlayData->damageDealt = one.damageDealt = 1;
    refused("start of 1", one);
    // A win that took the whole health sent at once after its start, before its turns could have been played.
    ASSERT_EQ(Start("at once"), "SUCCESS");
    refused("at once", Report("at once", true, kCavesEventTurns, kCavesEventHp, 4, false));
    EXPECT_EQ(Caves().numCollected, 0) << "no find of a forged battle";
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(Held(Hero(), "currency_treasurecaves_rare"), Held(before, "currency_treasurecaves_rare"));

    login = honest;
    liveEventId = honestEvent;
    const HeroPlayerStateDto honestBefore = Hero();
    // A win that lasted the level's turns with the other side standing, and one that took its whole health first,
    // its last strike past zero.
    ASSERT_EQ(Start("lasted"), "SUCCESS");
    const EventResultDto lasted = End("lasted", Report("lasted", true, kCavesEventTurns, 300, 4));
    EXPECT_EQ(Outcome(lasted), "SUCCESS") << ToJson(lasted);
    ASSERT_EQ(Start("took it"), "SUCCESS");
    CompleteEncounterRequestDto tookIt = Report("took it", true, 4, kCavesEventHp, 2);
    tookIt.levelPlayData->enemyHpLeft = -40;
    tookIt.levelPlayData->damageDealt = tookIt.damageDealt = kCavesEventHp + 40;
    const EventResultDto took = End("took it", tookIt);
    EXPECT_EQ(Outcome(took), "SUCCESS") << ToJson(took);
    EXPECT_EQ(Wins(), 2);
    EXPECT_EQ(Caves().numCollected, 12) << "the finds of both";
    EXPECT_EQ(Held(Hero(), "currency_treasurecaves_rare"), Held(honestBefore, "currency_treasurecaves_rare") + 12);
}

}  // namespace
}  // namespace grix
